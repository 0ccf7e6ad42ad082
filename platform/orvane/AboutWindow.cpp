/*
 * Builds the about box at a fixed size. The height is the sum of an optional picture, a bold title
 * line, an optional signature line and a bottom-right OK button, with kMargin between them. The
 * constructor takes over the picture, shows it centered in a splash view and then deletes it. The
 * OK button sends kCloseAbout, and MessageReceived answers that message by quitting the window.
 */
#include <orvane/AboutWindow.h>

#include <app/Message.h>
#include <interface/Bitmap.h>
#include <interface/Button.h>
#include <interface/StringView.h>
#include <orvane/Locale.h>

#include <math.h>

namespace Orv {
namespace Private {
namespace Interface {

namespace {

const float kMargin = 10;
const float kTextWidth = 300;
const float kLineHeight = 18;
const float kButtonWidth = 80;
const float kButtonHeight = 26;

} // namespace


AboutWindow::AboutWindow(const char* title, BBitmap* picture,
	const char* signature)
	:
	BWindow(BRect(0, 0, kTextWidth - 1, 99), title, B_TITLED_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS)
{
	float width = kTextWidth;
	float pictureHeight = 0;
	if (picture != nullptr && picture->IsValid()) {
		// The width is the larger of 300 and the picture's pixel width; IntegerWidth() + 1 turns
		// inclusive bounds into a pixel count.
		width = fmaxf(width, picture->Bounds().IntegerWidth() + 1);
		pictureHeight = picture->Bounds().IntegerHeight() + 1;
	}

	bool hasSignature = signature != nullptr && signature[0] != '\0';
	// Example: a 64-pixel-high picture with a signature gives 64 + 10 + 18 + 18 + 10 + 26 + 10 =
	// 156.
	float height = pictureHeight + kMargin + kLineHeight
		+ (hasSignature ? kLineHeight : 0) + kMargin + kButtonHeight
		+ kMargin;
	// Frames are inclusive, so a window w pixels wide is resized to w - 1.
	ResizeTo(width - 1, height - 1);

	BView* panel = new BView(Bounds(), "AboutView", B_FOLLOW_ALL,
		B_WILL_DRAW);
	panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	AddChild(panel);

	if (pictureHeight > 0) {
		BView* splash = new BView(BRect(0, 0, width - 1, pictureHeight - 1),
			"splash", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
		// Centers the picture across the window: a 100-pixel picture in a width of 300 gets left =
		// floor(200 / 2) = 100.
		float left = floorf((width - picture->Bounds().IntegerWidth() - 1)
			/ 2);
		splash->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		splash->SetViewBitmap(picture, picture->Bounds(),
			picture->Bounds().OffsetToCopy(left, 0));
		panel->AddChild(splash);
	}
	// The picture is deleted on every path, including when it was invalid and not shown.
	delete picture;

	float top = pictureHeight + kMargin;
	BStringView* name = new BStringView(BRect(kMargin, top,
		width - kMargin - 1, top + kLineHeight - 1), "title", title);
	BFont bold(be_bold_font);
	name->SetFont(&bold);
	panel->AddChild(name);
	top += kLineHeight;
	if (hasSignature) {
		panel->AddChild(new BStringView(BRect(kMargin, top,
			width - kMargin - 1, top + kLineHeight - 1), "signature",
			signature));
		top += kLineHeight;
	}

	// The button is placed from the bottom-right of the computed height, so the optional lines
	// above do not move it.
	BButton* ok = new BButton(BRect(width - kMargin - kButtonWidth,
		height - kMargin - kButtonHeight, width - kMargin - 1,
		height - kMargin - 1), "ok", be_locale->GetString("OK"),
		new BMessage(kCloseAbout), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	panel->AddChild(ok);
	SetDefaultButton(ok);
	CenterOnScreen();
}


AboutWindow::~AboutWindow()
{
}


void
AboutWindow::MessageReceived(BMessage* message)
{
	// Quit() ends the window, so the method returns at once; any other message goes to BWindow.
	if (message->what == kCloseAbout) {
		Quit();
		return;
	}
	BWindow::MessageReceived(message);
}

} // namespace Interface
} // namespace Private
} // namespace Orv
