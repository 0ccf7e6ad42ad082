/*
 * Draws an alert's badge: a filled circle in a colour chosen by the alert type, with a
 * one-character sign centred in it. B_EMPTY_ALERT draws nothing. The transparent view colour lets
 * the panel show around the circle.
 */
#include <interface/AlertIconView.h>

#include <math.h>

namespace BPrivate {

AlertIconView::AlertIconView(BRect frame, alert_type type)
	:
	BView(frame, "_icon_", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fType(type)
{
	SetViewColor(B_TRANSPARENT_COLOR);
}


void
AlertIconView::Draw(BRect /*updateRect*/)
{
	if (fType == B_EMPTY_ALERT)
		return;
	BRect bounds = Bounds();
	rgb_color badge;
	const char* sign;
	switch (fType) {
		case B_STOP_ALERT:
			badge = ui_color(B_FAILURE_COLOR);
			sign = "\xC3\x97";	// ×
			break;
		case B_WARNING_ALERT:
			// Warnings are amber whatever the colour scheme.
			badge = make_color(232, 160, 0);
			sign = "!";
			break;
		case B_IDEA_ALERT:
			badge = ui_color(B_SUCCESS_COLOR);
			sign = "?";
			break;
		default:
			badge = ui_color(B_KEYBOARD_NAVIGATION_COLOR);
			sign = "i";
			break;
	}
	SetHighColor(badge);
	FillEllipse(bounds);
	BFont font;
	GetFont(&font);
	// The sign is 60% of the icon's height, rounded down: for 32-pixel bounds, Height() is 31,
	// giving 18.6 and then 18.
	font.SetSize(floorf(bounds.Height() * 0.6f));
	font.SetFace(B_BOLD_FACE);
	SetFont(&font);
	font_height height;
	font.GetHeight(&height);
	SetHighColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetLowColor(badge);
	float width = StringWidth(sign);
	// Centres the sign's width across the circle, and places the baseline so the span from ascent
	// to descent sits in the middle vertically.
	DrawString(sign, BPoint(floorf((bounds.Width() + 1 - width) / 2),
		floorf((bounds.Height() + 1 + height.ascent - height.descent) / 2)));
}

} // namespace BPrivate
