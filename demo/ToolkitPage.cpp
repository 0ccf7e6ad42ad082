/*
 * Builds the toolkit demo page as a tree of child views and reports on its bottom line what the
 * widgets send. The constructor adds the tool bar first, then the report line, then the tab view.
 * That order must stay, because the tab view's frame starts below the tool bar's resized frame and
 * ends above the report line. Each tab's page comes from one of the _...Page helpers. A view can
 * only be given as a message target once it is in a window, so AllAttached points the tools, the
 * tabs, the links and the nested tab views at the page. MessageReceived then turns each message
 * into the text of the report line.
 */
#include "ToolkitPage.h"

#include <app/Message.h>
#include <interface/Bitmap.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/StringView.h>
#include <orvane/BitmapMenuItem.h>
#include <orvane/TrackerIcon.h>
#include <toolkit/BitmapTools.h>
#include <toolkit/SplitPane.h>
#include <toolkit/StringView.h>
#include <toolkit/TabView.h>
#include <toolkit/TextField.h>
#include <toolkit/ToolBar.h>

#include <algorithm>
#include <memory>
#include <stdio.h>

namespace Toolkit = Orv::Experimental::Interface;

namespace {

// Every icon name passed to icon() is appended to this folder, so it must keep its trailing slash.
const char* const kIconFolder = "/boot/beos/etc/icons/svg/";
const float kMargin = 10;


// Returns whatever GetTrackerIcon gives for the file in kIconFolder at `size` pixels;
// BitmapSamples checks that result for null.
BBitmap*
icon(const char* name, int32 size)
{
	BString path(kIconFolder);
	path << name;
	return Orv::Tracker::GetTrackerIcon(path.String(), size);
}


// Makes a kTool message whose "tool" string names the tool; MessageReceived prints that string,
// e.g. "Tool: Find".
BMessage*
tool_message(const char* name)
{
	BMessage* message = new BMessage(ToolkitPage::kTool);
	message->AddString("tool", name);
	return message;
}


//! A plain page in the panel colour that follows its tab view.
BView*
new_page(BRect frame, const char* name)
{
	BView* page = new BView(frame, name, B_FOLLOW_ALL, B_WILL_DRAW);
	page->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	return page;
}


/*! One icon scaled to several sizes and converted to the 8-bit and 16-bit
	colour spaces, each with its caption. */
class BitmapSamples : public BView {
public:
	BitmapSamples(BRect frame)
		:
		BView(frame, "bitmap samples", B_FOLLOW_ALL, B_WILL_DRAW)
	{
		SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		// The source is only needed while the samples are made and is freed when the constructor
		// returns; if it cannot be loaded, the view stays empty and Draw paints nothing.
		std::unique_ptr<BBitmap> source(icon("CDrom-shiny.svg", 64));
		if (source == nullptr)
			return;
		const int32 sizes[] = { 64, 48, 32, 16 };
		for (int32 size : sizes) {
			// BRect bounds are inclusive, so 0..size-1 gives a bitmap of exactly `size` pixels,
			// e.g. 0..15 for 16.
			BBitmap* scaled = new BBitmap(BRect(0, 0, size - 1, size - 1),
				B_RGBA32);
			BExperimental::scale_bitmap(scaled, source.get());
			BString caption;
			caption << size << " px";
			_Add(scaled, caption);
		}
		// The converted copies keep the source's 64-pixel size; only the colour space and the
		// dithering differ.
		_AddConverted(source.get(), B_CMAP8, false, "8-bit");
		_AddConverted(source.get(), B_CMAP8, true, "8-bit dithered");
		_AddConverted(source.get(), B_RGB16, true, "16-bit");
	}

	// Lays the samples out in columns 100 pixels apart. Indices 0 to 3, the scaled copies, go on
	// the first row; the rest go on a second row 110 pixels lower, starting again at the margin.
	// Each bitmap ends on a baseline 64 pixels below its row's top: a 16-pixel bitmap has height
	// 15, so it is drawn at top+49. Its caption goes 20 pixels under that baseline.
	virtual void Draw(BRect /*updateRect*/)
	{
		SetDrawingMode(B_OP_ALPHA);
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		float x = kMargin;
		for (size_t i = 0; i < fSamples.size(); i++) {
			const BBitmap* bitmap = fSamples[i].bitmap.get();
			float top = kMargin + (i < 4 ? 0 : 110);
			if (i == 4)
				x = kMargin;
			DrawBitmap(bitmap, BPoint(x, top + 64 - bitmap->Bounds().Height()));
			DrawString(fSamples[i].caption.String(), BPoint(x, top + 84));
			x += 100;
		}
	}

private:
	// Each sample owns its bitmap, so the vector frees all of them when the view is destroyed.
	struct Sample {
		std::unique_ptr<BBitmap>	bitmap;
		BString						caption;
	};

	void _Add(BBitmap* bitmap, const BString& caption)
	{
		Sample sample;
		sample.bitmap.reset(bitmap);
		sample.caption = caption;
		fSamples.push_back(std::move(sample));
	}

	void _AddConverted(const BBitmap* source, color_space space, bool dither,
		const char* caption)
	{
		BBitmap* converted = new BBitmap(source->Bounds(), space);
		BExperimental::set_bitmap(converted, source, dither);
		_Add(converted, caption);
	}

	std::vector<Sample>		fSamples;
};

} // namespace


ToolkitPage::ToolkitPage(BRect frame)
	:
	BView(frame, "toolkit", B_FOLLOW_ALL, B_WILL_DRAW),
	fToolBar(nullptr),
	fTabs(nullptr),
	fReport(nullptr)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	_BuildToolBar();

	BRect bounds = Bounds();
	fReport = new ::BStringView(BRect(kMargin, bounds.bottom - 20,
		bounds.right - kMargin, bounds.bottom - 4), "report",
		"Use a widget: what it sends shows here.",
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
	AddChild(fReport);

	// The tabs run from 8 pixels under the tool bar to 26 pixels above the bottom, which keeps the
	// report line (bottom-20 to bottom-4) clear.
	_BuildTabs(BRect(kMargin, fToolBar->Frame().bottom + 8,
		bounds.right - kMargin, bounds.bottom - 26));
}


ToolkitPage::~ToolkitPage()
{
}


void
ToolkitPage::_BuildToolBar()
{
	// Starts 34 pixels tall across the page; ResizeToPreferred below sets its final size before it
	// is added.
	fToolBar = new Toolkit::BToolBar(BRect(0, 0, Bounds().right, 33),
		"toolbar", B_HORIZONTAL, Toolkit::NU_BORDER,
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW);
	fToolBar->AddTool(new Toolkit::BBitmapTool("new", icon("New.svg", 24),
		"New", tool_message("New")));
	fToolBar->AddTool(new Toolkit::BBitmapTool("open",
		icon("Load_1.svg", 24), "Open", tool_message("Open")));

	// The burn tool offers other disc jobs; choosing one makes the tool
	// do that job from then on.
	Toolkit::BBitmapTool* burn = new Toolkit::BBitmapTool("burn",
		icon("burn.svg", 24), "Burn", tool_message("Burn"));
	// In radio mode one job stays marked; item 0, Burn, is marked to match the message the tool is
	// created with.
	BPopUpMenu* jobs = new BPopUpMenu("jobs");
	jobs->SetRadioMode(true);
	const char* names[] = { "Burn", "Blank", "Copy" };
	const char* icons[] = { "burn.svg", "trash-empty.svg", "CloneCD.svg" };
	// names[] and icons[] are parallel: entry i of each makes item i, and each item sends a kTool
	// message that names its job.
	for (int32 i = 0; i < 3; i++) {
		BMenuItem* item = new Orv::Interface::BBitmapMenuItem(names[i],
			icon(icons[i], 24), tool_message(names[i]));
		jobs->AddItem(item);
	}
	jobs->ItemAt(0)->SetMarked(true);
	burn->SetDropMenu(jobs);
	fToolBar->AddTool(burn);

	fToolBar->AddTool(new Toolkit::BDividerTool());
	fToolBar->AddTool(new Toolkit::BBitmapTool("find", icon("find.svg", 24),
		"Find", tool_message("Find")));
	Toolkit::BBitmapTool* trash = new Toolkit::BBitmapTool("trash",
		icon("trash-empty.svg", 24), "Trash", tool_message("Trash"));
	trash->SetEnabled(false);
	fToolBar->AddTool(trash);
	fToolBar->AddTool(new Toolkit::BDividerTool());
	fToolBar->AddTool(new Toolkit::BStringTool("settings", "Settings",
		tool_message("Settings")));
	fToolBar->AddTool(new Toolkit::BBitmapTool("help",
		icon("help_book.svg", 24), "Help", tool_message("Help")));
	fToolBar->ResizeToPreferred();
	AddChild(fToolBar);
}


void
ToolkitPage::_BuildTabs(BRect frame)
{
	// Tabs run down the left edge, and each change of tab sends kTabChosen.
	fTabs = new Toolkit::BTabView(frame, "tabs", B_FOLLOW_ALL, B_WILL_DRAW,
		new BMessage(kTabChosen), Toolkit::toLeft);
	// Every page is built in this same small frame; _TextPage sizes its wrapped text from it.
	BRect page(0, 0, 100, 100);
	fTabs->AddTab(new Toolkit::BitmapTab(icon("Library.svg", 16),
		"Split pane", _SplitPage(page)));
	fTabs->AddTab(new Toolkit::BitmapTab(icon("doc-text.svg", 16), "Text",
		_TextPage(page)));
	fTabs->AddTab(new Toolkit::BitmapTab(icon("Picture.svg", 16), "Bitmaps",
		_BitmapPage(page)));
	fTabs->AddTab(new Toolkit::BStringTab("Tabs", _TabsPage(page)));
	AddChild(fTabs);
}


BView*
ToolkitPage::_SplitPage(BRect frame)
{
	Toolkit::BStringView* left = new Toolkit::BStringView(frame, "left",
		"The splitter between these panes moves with the mouse or the "
		"arrow keys. Its markers fold a pane away; a click on a folded "
		"pane's marker brings it back.\n\nShift with an arrow key folds "
		"the pane on that side.", nullptr, B_FOLLOW_ALL);
	Toolkit::BStringView* top = new Toolkit::BStringView(frame, "top",
		"The right side splits again, one pane above the other.", nullptr,
		B_FOLLOW_ALL);
	Toolkit::BStringView* bottom = new Toolkit::BStringView(frame, "bottom",
		"This pane keeps at least 40 pixels.", nullptr, B_FOLLOW_ALL);
	Toolkit::BSplitPane* right = new Toolkit::BSplitPane(frame, "stacked",
		top, bottom, B_HORIZONTAL, Toolkit::B_COLLAPSE_BOTH, 0.5f);
	// Keeps the bottom pane at 40 pixels or more, as its own text says.
	right->SetPaneMinimumSize(Toolkit::B_SECOND_PANE, 40);
	BView* page = new_page(frame, "split page");
	page->AddChild(new Toolkit::BSplitPane(frame, "split", left, right,
		B_VERTICAL, Toolkit::B_COLLAPSE_BOTH, 0.4f));
	return page;
}


BView*
ToolkitPage::_TextPage(BRect frame)
{
	BView* page = new_page(frame, "text page");
	Toolkit::BTextField* name = new Toolkit::BTextField(
		BRect(kMargin, kMargin, 300, 28), "name", "Project: ",
		"Kilnrite Demo");
	page->AddChild(name);
	name->ResizeToPreferred();
	Toolkit::BTextField* version = new Toolkit::BTextField(
		BRect(kMargin, 32, 300, 50), "version", "Version: ", "1.0.2");
	page->AddChild(version);
	version->ResizeToPreferred();
	// Both values start after the wider of the two labels.
	float divider = std::max(name->GetDivider(), version->GetDivider());
	name->SetDivider(divider);
	version->SetDivider(divider);

	// AllAttached passes SetClickText two phrases of this text, "open the licence" and "read the
	// notes of this release", so changes to the wording must keep them intact.
	Toolkit::BStringView* text = new Toolkit::BStringView(
		BRect(kMargin, 60, frame.right - kMargin, frame.bottom - kMargin),
		"wrapped", "A string view wraps its text at blanks to the width it "
		"has, and keeps paragraphs apart.\n\nParts of the text can be "
		"links: open the licence, or read the notes of this release. A "
		"link that wraps onto the next line stays one link.",
		new BMessage(kLink), B_FOLLOW_ALL);
	page->AddChild(text);
	return page;
}


BView*
ToolkitPage::_BitmapPage(BRect frame)
{
	return new BitmapSamples(frame);
}


BView*
ToolkitPage::_TabsPage(BRect frame)
{
	BView* page = new_page(frame, "tabs page");
	// Both nested tab views use this 290 by 120 frame; the second is moved 140 pixels down, which
	// leaves 20 pixels between them.
	BRect half(kMargin, kMargin, 300, 130);
	Toolkit::BTabView* top = new Toolkit::BTabView(half, "top tabs",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW, new BMessage(kTabChosen),
		Toolkit::toTop);
	const char* labels[] = { "General", "Advanced", "Sound" };
	for (const char* label : labels)
		top->AddTab(new Toolkit::BStringTab(label, new_page(frame, label)));
	page->AddChild(top);

	half.OffsetBy(0, 140);
	Toolkit::BTabView* bottom = new Toolkit::BTabView(half, "bottom tabs",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW, new BMessage(kTabChosen),
		Toolkit::toBottom);
	const char* more[] = { "Output", "Errors" };
	for (const char* label : more)
		bottom->AddTab(new Toolkit::BStringTab(label, new_page(frame, label)));
	page->AddChild(bottom);
	return page;
}


void
ToolkitPage::AllAttached()
{
	BView::AllAttached();
	// The tools, the main tab view and the nested tab views all report to this page. It tells tab
	// views apart by the sender's name.
	fToolBar->SetTargetForItems(this);
	fTabs->SetTarget(this);
	// The links send to this page, which can only be reached once it is
	// in the window.
	BView* text = FindView("wrapped");
	if (Toolkit::BStringView* links = dynamic_cast<Toolkit::BStringView*>(text)) {
		BMessage licence(kLink);
		licence.AddString("link", "licence");
		// Each link sends its own kLink message with a "link" field, "licence" or "notes", which
		// MessageReceived prints.
		links->SetClickText("open the licence", *this, licence);
		BMessage notes(kLink);
		notes.AddString("link", "notes");
		links->SetClickText("read the notes of this release", *this, notes);
	}
	// These names must match the ones given in _TabsPage, or those tab views are not retargeted
	// here.
	const char* nested[] = { "top tabs", "bottom tabs" };
	for (const char* name : nested) {
		if (Toolkit::BTabView* tabs
				= dynamic_cast<Toolkit::BTabView*>(FindView(name))) {
			tabs->SetTarget(this);
		}
	}
}


void
ToolkitPage::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kTool:
		{
			BString text("Tool: ");
			text << message->GetString("tool", "?");
			_Report(text.String());
			break;
		}
		case kTabChosen:
		{
			// The sending tab view comes from the message's "source" pointer; if that field is
			// missing, the pointer stays null and nothing is reported.
			void* source = nullptr;
			message->FindPointer("source", &source);
			Toolkit::BTabView* tabs = static_cast<Toolkit::BTabView*>(
				static_cast<BControl*>(source));
			if (tabs == nullptr)
				break;
			BString text("Tab: ");
			Toolkit::BTab* tab = tabs->GetSelectedTab();
			// The label is read only from string tabs, and any other tab is shown as "?". The
			// sender's name in brackets tells the tab views apart, e.g. "Tab: Advanced (top
			// tabs)".
			Toolkit::BStringTab* named = dynamic_cast<Toolkit::BStringTab*>(tab);
			text << (named != nullptr ? named->GetLabel().String() : "?")
				<< " (" << tabs->Name() << ")";
			_Report(text.String());
			break;
		}
		case kLink:
		{
			BString text("Link: ");
			text << message->GetString("link", "?");
			_Report(text.String());
			break;
		}
		// Collapsing and expanding the tool bar.
		case 0:
		case 1:
			_Report(message->what == 1 ? "Tool bar collapsed"
				: "Tool bar expanded");
			break;
		default:
			BView::MessageReceived(message);
			break;
	}
}


void
ToolkitPage::_Report(const char* what)
{
	// Each report replaces the one before, so only the last message is shown.
	fReport->SetText(what);
}
