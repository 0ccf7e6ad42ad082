/*
 * Builds a borderless floating window sized to fit one line of tooltip text, then fills it with a
 * view that paints the text over the tooltip background colour and outlines it. The frame is
 * computed from be_plain_font's metrics before the window exists, so the window's size and the
 * text's placement share the same inset.
 */
#include <interface/ToolTipWindow.h>

#include <interface/DisplayBackend.h>

#include <math.h>

using namespace BPrivate;

namespace {

// Gap in pixels between the text and each side of the tooltip, used both when sizing the window
// and when placing the baseline.
const float kTextInset = 4.0f;


class ToolTipView : public BView {
public:
	ToolTipView(BRect frame, const char* text)
		:
		BView(frame, "tooltip", B_FOLLOW_ALL, B_WILL_DRAW),
		fText(text)
	{
		SetViewColor(ui_color(B_TOOL_TIP_BACKGROUND_COLOR));
		SetLowColor(ViewColor());
		SetHighColor(ui_color(B_TOOL_TIP_TEXT_COLOR));
	}

	virtual void Draw(BRect /*updateRect*/)
	{
		font_height height;
		GetFontHeight(&height);
		// The baseline sits kTextInset plus the rounded-up ascent below the top, so the glyphs'
		// tops land on the inset.
		DrawString(fText.String(), BPoint(kTextInset,
			kTextInset + ceilf(height.ascent)));
		// The outline uses a darker tint of the background. The text colour is restored afterwards
		// so the next Draw starts with it.
		SetHighColor(tint_color(ViewColor(), B_DARKEN_2_TINT));
		StrokeRect(Bounds());
		SetHighColor(ui_color(B_TOOL_TIP_TEXT_COLOR));
	}

private:
	BString fText;
};


BRect
tool_tip_frame(const char* text, BPoint where)
{
	font_height height;
	be_plain_font->GetHeight(&height);
	// Each size adds the inset twice, once for each side, and rounds the font metrics up to whole
	// pixels.
	float width = ceilf(be_plain_font->StringWidth(text)) + 2 * kTextInset;
	float tall = ceilf(height.ascent + height.descent) + 2 * kTextInset;
	return BRect(where.x, where.y, where.x + width, where.y + tall);
}

} // namespace


ToolTipWindow::ToolTipWindow(const char* text, BPoint screenWhere)
	:
	BWindow(tool_tip_frame(text, screenWhere), "tooltip",
		B_NO_BORDER_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL,
		B_AVOID_FOCUS | B_NOT_MOVABLE | B_NOT_RESIZABLE)
{
	// The window is registered as a tooltip with the display backend before its view is added.
	DisplayBackend::Default()->SetWindowKind(this, kToolTipWindow);
	AddChild(new ToolTipView(Bounds(), text));
}
