/*
 * interface_demo: a window of three pages, chosen from its "Page" menu. The
 * drawing page shows what the interface kit draws — the drawing modes, the
 * system fonts, a bitmap and an SVG icon — and answers the mouse (a click
 * leaves a mark and shows where) and the keyboard (typed text appears, the
 * arrow keys move the marker). The controls page holds one of every
 * control and of the maker's widgets; the toolkit page the shared
 * toolkit's tool bar, tab views, split panes, string views, text fields
 * and bitmap tools.
 */
#include "ControlsPage.h"
#include "ToolkitPage.h"

#include <app/Application.h>
#include <app/Message.h>
#include <interface/Bitmap.h>
#include <interface/Menu.h>
#include <interface/MenuBar.h>
#include <interface/MenuItem.h>
#include <interface/View.h>
#include <interface/Window.h>
#include <orvane/IconMenu.h>
#include <orvane/InfoServer.h>
#include <orvane/OrvaneAbout.h>
#include <orvane/StackedViewManager.h>
#include <orvane/TrackerIcon.h>
#include <translation/TranslationUtils.h>

#include <memory>
#include <stdio.h>
#include <string.h>

namespace {

// Used both to register the application and by the About box.
const char* const kSignature = "application/x-vnd.Orvane-InterfaceDemo";

// Inline SVG for the drawing page's icon; GetBitmap is passed its length without the terminating
// NUL.
const char kIcon[] =
	"<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
	"<circle cx='24' cy='24' r='22' fill='#3366cc' stroke='#102040'"
	" stroke-width='2'/>"
	"<circle cx='24' cy='24' r='7' fill='#e8e8e8'/>"
	"<path d='M24 4 A20 20 0 0 1 44 24 L31 24 A7 7 0 0 0 24 17 Z'"
	" fill='#ffcb00' opacity='0.8'/></svg>";


// Returns a 64 by 48 RGBA bitmap that the caller owns. At the far corner (x 63, y 47) the colour
// is red 252, green 235, blue 3, alpha 222, so no channel wraps.
BBitmap*
make_gradient()
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 63, 47), B_RGBA32);
	for (int32 y = 0; y < 48; y++) {
		for (int32 x = 0; x < 64; x++) {
			bitmap->SetColorAt(x, y, make_color((uint8)(x * 4),
				(uint8)(y * 5), (uint8)(255 - x * 4), (uint8)(128 + y * 2)));
		}
	}
	return bitmap;
}


// The drawing page. Draw repaints all four sections every time, which matches the
// full-update-on-resize flag, and each input handler only changes a field and calls Invalidate.
class DemoView : public BView {
public:
	DemoView(BRect frame)
		:
		BView(frame, "demo", B_FOLLOW_ALL,
			B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE),
		fBitmap(make_gradient()),
		fIcon(BTranslationUtils::GetBitmap(kIcon, sizeof(kIcon) - 1)),
		fMarker(420, 300),
		fClick(-1, -1)
	{
		SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		SetLowColor(ViewColor());
	}

	virtual void AttachedToWindow()
	{
		// Taking focus on attach lets typing reach KeyDown before any click.
		MakeFocus(true);
	}

	virtual void Draw(BRect /*updateRect*/)
	{
		_DrawModes();
		_DrawFonts();
		_DrawImages();
		_DrawInput();
	}

	virtual void MouseDown(BPoint where)
	{
		fClick = where;
		// Takes focus back so keys come here again after focus moved elsewhere.
		MakeFocus(true);
		Invalidate();
	}

	virtual void KeyDown(const char* bytes, int32 numBytes)
	{
		// Only single-byte keys can be arrows or editing keys. Arrows move the marker 8 pixels,
		// and Tab, Enter and Escape are dropped. Any other key, multi-byte UTF-8 included, is
		// appended.
		if (numBytes == 1) {
			switch (bytes[0]) {
				case B_LEFT_ARROW:	_MoveMarker(-8, 0); return;
				case B_RIGHT_ARROW:	_MoveMarker(8, 0); return;
				case B_UP_ARROW:	_MoveMarker(0, -8); return;
				case B_DOWN_ARROW:	_MoveMarker(0, 8); return;
				case B_BACKSPACE:
					if (fTyped.Length() > 0) {
						// Whole characters only.
						int32 end = fTyped.Length() - 1;
						// Steps back over UTF-8 continuation bytes (10xxxxxx). For "aé", bytes 61
						// C3 A9, end goes from 2 to 1, and truncating leaves "a".
						while (end > 0
							&& ((uint8)fTyped.String()[end] & 0xc0) == 0x80)
							end--;
						fTyped.Truncate(end);
						Invalidate();
					}
					return;
				case B_TAB:
				case B_ENTER:
				case B_ESCAPE:
					return;
			}
		}
		fTyped.Append(bytes, numBytes);
		Invalidate();
	}

private:
	void _MoveMarker(float dx, float dy)
	{
		fMarker += BPoint(dx, dy);
		Invalidate();
	}

	// Draws five 80-pixel boxes spaced 90 apart. Each has light 4-pixel stripes every 8 pixels
	// under a half-transparent red ellipse drawn in one of the modes.
	void _DrawModes()
	{
		static const struct {
			drawing_mode	mode;
			const char*		name;
		} kModes[] = {
			{ B_OP_COPY, "copy" }, { B_OP_OVER, "over" },
			{ B_OP_ALPHA, "alpha" }, { B_OP_INVERT, "invert" },
			{ B_OP_BLEND, "blend" }
		};
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		DrawString("Drawing modes", BPoint(10, 20));
		for (int32 i = 0; i < 5; i++) {
			BRect box(10 + i * 90, 30, 90 + i * 90, 90);
			// A striped background shows how each mode treats it.
			SetHighColor(40, 40, 40);
			FillRect(box);
			SetHighColor(240, 240, 240);
			for (float x = box.left; x < box.right; x += 8)
				FillRect(BRect(x, box.top, x + 3, box.bottom));
			SetDrawingMode(kModes[i].mode);
			SetHighColor(220, 40, 40, 128);
			FillEllipse(box.InsetByCopy(8, 8));
			// Back to B_OP_COPY so the labels and the later sections draw normally.
			SetDrawingMode(B_OP_COPY);
			SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
			DrawString(kModes[i].name, BPoint(box.left, box.bottom + 14));
		}
	}

	void _DrawFonts()
	{
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		const struct {
			const BFont*	font;
			const char*		text;
		} kFonts[] = {
			{ be_plain_font, "Plain: DejaVu Sans at 12 pixels" },
			{ be_bold_font, "Bold: DejaVu Sans Bold" },
			{ be_fixed_font, "Fixed: DejaVu Sans Mono 0O1lI" }
		};
		// Rows at 140, 160 and 180 leave y at 200, so the large text sits at 210 and the truncated
		// label at 236.
		float y = 140;
		for (const auto& entry : kFonts) {
			SetFont(entry.font);
			DrawString(entry.text, BPoint(10, y));
			y += 20;
		}
		BFont large(be_plain_font);
		large.SetSize(24);
		SetFont(&large);
		DrawString("Large text", BPoint(10, y + 10));
		// Restores the plain font, which the later sections and the next Draw use.
		SetFont(be_plain_font);
		BString truncated("A long label truncated in the middle to fit");
		// Shortens the label to at most 180 pixels by cutting out its middle.
		TruncateString(&truncated, B_TRUNCATE_MIDDLE, 180);
		DrawString(truncated.String(), BPoint(10, y + 36));
	}

	void _DrawImages()
	{
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		DrawString("Bitmap and SVG icon", BPoint(300, 130));
		// B_OP_ALPHA lets the bitmaps' alpha channel blend with the background.
		SetDrawingMode(B_OP_ALPHA);
		DrawBitmap(fBitmap.get(), BPoint(300, 140));
		// This rect is 64 by 24, so the 64 by 48 bitmap is drawn at half height.
		DrawBitmap(fBitmap.get(), BRect(370, 140, 433, 163));
		// fIcon is null when the SVG could not be turned into a bitmap, and the icon is then
		// skipped.
		if (fIcon != nullptr)
			DrawBitmap(fIcon.get(), BPoint(450, 140));
		SetDrawingMode(B_OP_COPY);
	}

	void _DrawInput()
	{
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		DrawString("Click anywhere, type, or use the arrow keys.",
			BPoint(10, 270));
		BString typed("Typed: ");
		typed += fTyped;
		DrawString(typed.String(), BPoint(10, 290));
		// Drawn only after a click; the ring of radius 4 marks the point.
		if (fClick.x >= 0) {
			char where[64];
			snprintf(where, sizeof(where), "Clicked at %.0f, %.0f", fClick.x,
				fClick.y);
			DrawString(where, BPoint(10, 310));
			SetHighColor(0, 120, 0);
			StrokeEllipse(fClick, 4, 4);
		}
		SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		// The marker is a right-pointing triangle 12 pixels high whose top left corner is fMarker.
		FillTriangle(fMarker, fMarker + BPoint(12, 6),
			fMarker + BPoint(0, 12));
	}

	std::unique_ptr<BBitmap>	fBitmap;
	std::unique_ptr<BBitmap>	fIcon;
	BPoint						fMarker;
	// Last click point, or -1, -1 before any click.
	BPoint						fClick;
	// Typed text as raw UTF-8 bytes.
	BString						fTyped;
};


class DemoWindow : public BWindow {
public:
	// Message codes of the Page menu items and of the Notify item.
	enum {
		kShowPage = 'dpag',
		kNotify = 'dntf'
	};

	DemoWindow()
		:
		BWindow(BRect(0, 0, 639, 479), "Interface demo", B_TITLED_WINDOW,
			B_QUIT_ON_WINDOW_CLOSE),
		fAbout("About Interface demo", "splashscreen", kSignature)
	{
		BMenuBar* bar = _BuildMenuBar();
		AddChild(bar);
		// Pages start one pixel below the menu bar and fill the rest of the window.
		float top = bar->Frame().bottom + 1;

		fPages = new Orv::Interface::BStackedViewManager(
			BRect(0, top, Bounds().right, Bounds().bottom), "pages");
		AddChild(fPages);
		BRect page = fPages->Bounds();
		// Views are added in the Page menu's order, so index 0 is drawing, 1 controls and 2
		// toolkit.
		fPages->AddView(new DemoView(page));
		fPages->AddView(new ControlsPage(page));
		// Kept so the tool bar's collapse messages can be forwarded to it.
		fToolkitPage = new ToolkitPage(page);
		fPages->AddView(fToolkitPage);
		fInfo.Register("Interface demo", "/boot/beos/etc/icons/svg/demos.svg");
		CenterOnScreen();
	}

	virtual void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kShowPage:
			{
				int32 page = 0;
				// page stays 0 when the field is missing.
				message->FindInt32("page", &page);
				fPages->SetCurrentView(page);
				break;
			}
			// The tool bar tells its window when it collapses (1) and
			// expands (0); the page that holds it reports it.
			case 0:
			case 1:
				// Posted to this window's looper with the toolkit page as handler, so the page
				// receives the same what code.
				PostMessage(message, fToolkitPage);
				break;
			case B_ABOUT_REQUESTED:
				fAbout.Show();
				break;
			case kNotify:
				fInfo.Notify("Interface demo", "A desktop notification from "
					"the demo.");
				break;
			default:
				BWindow::MessageReceived(message);
				break;
		}
	}

private:
	BMenuBar* _BuildMenuBar()
	{
		BMenuBar* bar = new BMenuBar(BRect(0, 0, Bounds().right, 19),
			"menubar");
		BMenu* appMenu = new BMenu("App");
		appMenu->AddItem(new BMenuItem("About…",
			new BMessage(B_ABOUT_REQUESTED)));
		appMenu->AddItem(new BMenuItem("Notify",
			new BMessage(kNotify)));
		appMenu->AddSeparatorItem();
		appMenu->AddItem(new BMenuItem("Quit",
			new BMessage(B_QUIT_REQUESTED), 'Q'));
		bar->AddItem(new Orv::Interface::BIconMenu(appMenu,
			Orv::Tracker::GetTrackerIcon(
				"/boot/beos/etc/icons/svg/demos.svg", 16)));

		BMenu* pages = new BMenu("Page");
		pages->SetRadioMode(true);
		// Shortcuts '1' to '3' follow the indexes. Radio mode keeps one item marked, starting with
		// Drawing to match the first page shown.
		const char* names[] = { "Drawing", "Controls", "Toolkit" };
		for (int32 i = 0; i < 3; i++) {
			BMessage* message = new BMessage(kShowPage);
			message->AddInt32("page", i);
			pages->AddItem(new BMenuItem(names[i], message, '1' + i));
		}
		pages->ItemAt(0)->SetMarked(true);
		bar->AddItem(pages);
		return bar;
	}

	Orv::Interface::BStackedViewManager*	fPages;
	ToolkitPage*							fToolkitPage;
	Orv::Private::Interface::OrvaneAbout	fAbout;
	Orv::SysApps::BInfoServer				fInfo;
};

} // namespace


int
main()
{
	// Must exist before any window is made, and its signature is the one the About box uses.
	BApplication app(kSignature);
	if (app.InitCheck() != B_OK) {
		fprintf(stderr, "interface_demo: cannot start the application.\n");
		return 1;
	}
	(new DemoWindow())->Show();
	app.Run();
	return 0;
}
