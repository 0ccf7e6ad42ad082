/*
 * Builds a demo page with one of each standard control, laid out in two columns of hand-computed
 * rectangles, plus a view that draws four Widget samples. The constructor runs the two column
 * builders, which create and attach every child. AllAttached then walks the view tree and
 * retargets each invoker, and the menu field's items, at the page itself. MessageReceived turns
 * each command into a sentence in the report view. The alert button opens a three-button alert
 * whose reply returns as another command. List items are owned by the page through fItems rather
 * than by the lists.
 */
#include "ControlsPage.h"

#include <app/Invoker.h>
#include <app/Message.h>
#include <interface/Alert.h>
#include <interface/Bitmap.h>
#include <interface/Box.h>
#include <interface/Button.h>
#include <interface/CheckBox.h>
#include <interface/ListView.h>
#include <interface/MenuField.h>
#include <interface/MenuItem.h>
#include <interface/OutlineListView.h>
#include <interface/PopUpMenu.h>
#include <interface/RadioButton.h>
#include <interface/ScrollView.h>
#include <interface/Slider.h>
#include <interface/StatusBar.h>
#include <interface/StringItem.h>
#include <interface/StringView.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <orvane/BitmapMenuItem.h>
#include <orvane/Separator.h>
#include <orvane/Widget.h>

#include <stdio.h>

using Orv::Interface::BBitmapMenuItem;
using Orv::Interface::BSeparator;
using Orv::Interface::Widget;

namespace {

// Left margin, and the usual vertical step from one row of controls to the next; taller rows add
// their own amounts instead.
const float kMargin = 10;
const float kRow = 30;


//! A row of the maker's widgets in their looks.
class WidgetSamples : public BView {
public:
	WidgetSamples(BRect frame)
		:
		BView(frame, "widgets", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
	{
	}

	// The gaps between samples are never drawn, so taking the parent's view colour keeps them the
	// page's background.
	virtual void AttachedToWindow()
	{
		SetViewColor(Parent()->ViewColor());
	}

	virtual void Draw(BRect /*updateRect*/)
	{
		// Draws four 60 × 40 samples 70 pixels apart; the first object keeps its earlier settings,
		// so each of its three samples adds to the one before (plain with shadow, then glossy and
		// focused, then unfocused and disabled), and the fourth is a separate widget with its own
		// gradient and parts mask.
		Widget widget;
		widget.SetCornerRadius(4);
		widget.SetShadow(true);
		widget.Draw(this, BRect(0, 0, 59, 39));

		widget.SetFaceType(Orv::Interface::kFaceGlossy);
		widget.SetFocused(true);
		widget.Draw(this, BRect(70, 0, 129, 39));

		widget.SetFocused(false);
		widget.SetEnabled(false);
		widget.Draw(this, BRect(140, 0, 199, 39));

		Widget tab;
		tab.SetCornerRadius(4);
		tab.SetGradientDirection(Orv::Interface::kGradientBottomToTop);
		tab.SetPartsMask(287);
		tab.Draw(this, BRect(210, 0, 269, 39));
	}
};


BBitmap*
swatch(rgb_color color)
{
	// A 16 × 16 colour chip for a menu item: a one-pixel dark gray border around the given colour;
	// the bitmap is allocated here and handed to the caller.
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 15, 15), B_RGBA32);
	for (int32 y = 0; y < 16; y++) {
		for (int32 x = 0; x < 16; x++) {
			bool edge = x == 0 || y == 0 || x == 15 || y == 15;
			bitmap->SetColorAt(x, y, edge ? make_color(60, 60, 60) : color);
		}
	}
	return bitmap;
}

} // namespace


ControlsPage::ControlsPage(BRect frame)
	:
	BView(frame, "controls", B_FOLLOW_ALL, B_WILL_DRAW),
	fReport(nullptr)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	// The right column reads Bounds(), which the frame given to BView already sets, and creates
	// fReport, so _Report shows nothing before this point.
	_BuildLeftColumn();
	_BuildRightColumn();
}


ControlsPage::~ControlsPage()
{
}


void
ControlsPage::_BuildLeftColumn()
{
	// top runs down the column as rows are added: 10, then 44 after the buttons, 68 after the
	// check boxes, 98 after the radios, 128, 188, 238, 312 after the text view and 332 after the
	// separator.
	float top = kMargin;
	float right = 250;

	BButton* button = new BButton(BRect(kMargin, top, 100, top + 24),
		"button", "Button", new BMessage(kButton));
	// Makes this the window's default button, the one Enter presses.
	button->MakeDefault(true);
	AddChild(button);
	// Shares kButton with the enabled button, but being disabled it never sends.
	BButton* disabled = new BButton(BRect(110, top, 200, top + 24),
		"disabled", "Disabled", new BMessage(kButton));
	disabled->SetEnabled(false);
	AddChild(disabled);
	top += kRow + 4;

	BCheckBox* check = new BCheckBox(BRect(kMargin, top, 120, top + 19),
		"check", "Check box", new BMessage(kCheckBox));
	check->SetValue(B_CONTROL_ON);
	AddChild(check);
	BCheckBox* checkOff = new BCheckBox(BRect(130, top, right, top + 19),
		"checkoff", "Unchecked", new BMessage(kCheckBox));
	AddChild(checkOff);
	top += kRow - 6;

	const char* radios[] = { "Data", "Audio", "Video" };
	// Radio buttons at x = 10, 90 and 170, each 75 wide; they share a parent, so they act as one
	// group, and only the first starts on.
	for (int32 i = 0; i < 3; i++) {
		BRadioButton* radio = new BRadioButton(BRect(kMargin + i * 80, top,
			kMargin + i * 80 + 75, top + 19), radios[i], radios[i],
			new BMessage(kRadio));
		if (i == 0)
			radio->SetValue(B_CONTROL_ON);
		AddChild(radio);
	}
	top += kRow;

	AddChild(new BTextControl(BRect(kMargin, top, right, top + 20), "name",
		"Name:", "Kilnrite", new BMessage(kText)));
	top += kRow;

	// Range 1 to 48 with matching end labels; the starting value 16 lies inside it.
	BSlider* slider = new BSlider(BRect(kMargin, top, right, top + 50),
		"speed", "Speed", new BMessage(kSlider), 1, 48);
	slider->SetHashMarks(B_HASH_MARKS_BOTTOM);
	slider->SetLimitLabels("1x", "48x");
	slider->SetValue(16);
	AddChild(slider);
	top += 60;

	BStatusBar* status = new BStatusBar(BRect(kMargin, top, right, top + 40),
		"progress", "Writing", "track 3");
	status->SetMaxValue(100);
	// Update adds its delta to the current value, so from 0 the bar reaches 62 of the 100 set just
	// above.
	status->Update(62, "62%");
	AddChild(status);
	top += 50;

	// The text view is made at the origin, 225 × 61, with its text rect inset by two pixels; the
	// scroll view wraps it with a vertical bar and is then moved into the row, so only the scroll
	// view is added.
	BTextView* text = new BTextView(BRect(0, 0, right - kMargin - 16, 60),
		"text", BRect(2, 2, right - kMargin - 20, 58), B_FOLLOW_LEFT
			| B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	text->SetText("A text view in a scroll view. Type here: it wraps "
		"its lines to the view's width.");
	BScrollView* textScroll = new BScrollView("textscroll", text,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true);
	textScroll->MoveTo(kMargin, top);
	AddChild(textScroll);
	top += 74;

	AddChild(new BSeparator(BRect(kMargin, top, right, top + 15),
		"separator", "Maker's widgets"));
	top += 20;
	// The samples reach x = 269, so 280 × 42 pixels hold all four.
	AddChild(new WidgetSamples(BRect(kMargin, top, kMargin + 279, top + 41)));
}


void
ControlsPage::_BuildRightColumn()
{
	// The column starts at x = 280 and ends a margin short of the page's right edge, so the menu
	// field and box take their width from the constructor's frame.
	float left = 280;
	float right = Bounds().right - kMargin;
	float top = kMargin;

	// Both lists are 141 × 81, built at the origin and placed by moving their scroll views, 165
	// pixels apart.
	BListView* list = new BListView(BRect(0, 0, 140, 80), "list");
	const char* tracks[] = { "01 Overture.wav", "02 Allegro.wav",
		"03 Adagio.wav", "04 Finale.wav", "05 Encore.wav", "06 Bonus.wav" };
	for (const char* track : tracks)
		list->AddItem(_Item(track));
	// The second track starts selected; later selection changes send kList.
	list->Select(1);
	list->SetSelectionMessage(new BMessage(kList));
	BScrollView* listScroll = new BScrollView("listscroll", list,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true);
	listScroll->MoveTo(left, top);
	AddChild(listScroll);

	BOutlineListView* outline = new BOutlineListView(BRect(0, 0, 140, 80),
		"outline");
	// Items come from _Item, so the page frees them; AddUnder nests each file under its group
	// item.
	BListItem* sources = _Item("Sources");
	outline->AddItem(sources);
	outline->AddUnder(_Item("main.cpp"), sources);
	outline->AddUnder(_Item("window.cpp"), sources);
	BListItem* headers = _Item("Headers");
	outline->AddItem(headers);
	outline->AddUnder(_Item("window.h"), headers);
	BScrollView* outlineScroll = new BScrollView("outlinescroll", outline,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true);
	outlineScroll->MoveTo(left + 165, top);
	AddChild(outlineScroll);
	top += 96;

	BPopUpMenu* menu = new BPopUpMenu("File System");
	const char* systems[] = { "ISO 9660", "BFS (Beos)", "UDF", "HFS" };
	for (const char* system : systems)
		menu->AddItem(new BMenuItem(system, new BMessage(kMenu)));
	// The first file system starts marked; the item after the separator takes its picture from
	// swatch.
	menu->ItemAt(0)->SetMarked(true);
	menu->AddSeparatorItem();
	menu->AddItem(new BBitmapMenuItem("With a picture",
		swatch(make_color(200, 60, 40)), new BMessage(kMenu)));
	AddChild(new BMenuField(BRect(left, top, right, top + 22), "filesystem",
		"File System:", menu));
	top += kRow + 4;

	BBox* box = new BBox(BRect(left, top, right, top + 90), "box");
	box->SetLabel("Box");
	// The box's children use the box's coordinates, so (10, 20) lies inside it, below the label.
	box->AddChild(new BStringView(BRect(10, 20, 250, 36), "string",
		"A string view inside a labelled box."));
	box->AddChild(new BButton(BRect(10, 48, 140, 72), "alert",
		"Show an alert", new BMessage(kAlert)));
	AddChild(box);
	top += 100;

	fReport = new BStringView(BRect(left, top, right, top + 18), "report",
		"Use a control: what it sends shows here.");
	AddChild(fReport);
}


BListItem*
ControlsPage::_Item(const char* text)
{
	// The vector keeps the item alive as long as the page; the raw pointer returned is what the
	// lists store.
	fItems.emplace_back(new BStringItem(text));
	return fItems.back().get();
}


void
ControlsPage::AllAttached()
{
	// Runs after every child is attached, so the targets set below replace any the children chose
	// while attaching.
	BView::AllAttached();
	// Every control of the page reports here rather than to the window.
	_TargetAll(this);
	// Menu items are invokers but not views, so the walk never reaches them; the field is found by
	// name and its items are targeted here.
	if (BMenuField* field = dynamic_cast<BMenuField*>(FindView("filesystem")))
		field->Menu()->SetTargetForItems(this);
}


void
ControlsPage::_TargetAll(BView* parent)
{
	// Depth first over the whole tree, so the button inside the box and the lists inside their
	// scroll views are reached too.
	for (int32 i = 0; i < parent->CountChildren(); i++) {
		BView* child = parent->ChildAt(i);
		if (BInvoker* invoker = dynamic_cast<BInvoker*>(child))
			invoker->SetTarget(this);
		_TargetAll(child);
	}
}


void
ControlsPage::_Report(const char* what)
{
	// fReport is null until _BuildRightColumn has created it.
	if (fReport != nullptr)
		fReport->SetText(what);
}


void
ControlsPage::MessageReceived(BMessage* message)
{
	// snprintf cuts a long menu label to the 128 bytes rather than overrunning.
	char line[128];
	int32 value = 0;
	// Read once for every command; messages without be:value, such as the button's, leave it 0.
	message->FindInt32("be:value", &value);
	switch (message->what) {
		case kButton:
			_Report("The button was pressed.");
			break;
		case kCheckBox:
		case kRadio:
		case kSlider:
			snprintf(line, sizeof(line), "Value is now %d.", (int)value);
			_Report(line);
			break;
		case kText:
			_Report("The text control's text changed.");
			break;
		case kList:
			_Report("The list's selection changed.");
			break;
		case kMenu:
		{
			BMenuItem* item = nullptr;
			// The chosen item is read from the message's source pointer; if none is found the
			// label shows as ?.
			message->FindPointer("source", (void**)&item);
			snprintf(line, sizeof(line), "Chose \"%s\".",
				item != nullptr ? item->Label() : "?");
			_Report(line);
			break;
		}
		case kAlert:
		{
			BAlert* alert = new BAlert("Demo", "An alert with three buttons. "
				"Which one?", "Cancel", "No", "Yes", B_WIDTH_AS_USUAL,
				B_WARNING_ALERT);
			// Escape presses button 0, Cancel.
			alert->SetShortcut(0, B_ESCAPE);
			// With an invoker, Go returns at once; the pressed button's index comes back later as
			// kAlertAnswer with a which field, handled below.
			alert->Go(new BInvoker(new BMessage(kAlertAnswer), this));
			break;
		}
		case kAlertAnswer:
		{
			// -1 stays if the reply has no which field.
			int32 which = -1;
			message->FindInt32("which", &which);
			snprintf(line, sizeof(line), "The alert's button %d was pressed.",
				(int)which);
			_Report(line);
			break;
		}
		default:
			// Any other command, kProgress included, goes to BView.
			BView::MessageReceived(message);
			break;
	}
}
