/*
 * Draws a list item as one line of text and sizes it from a font. Update stores the rounded-up
 * ascent plus one as the baseline offset and sets the item width to the text width plus an inset
 * on each side. DrawItem draws the text at that offset below the frame top, or centres the
 * baseline in the frame while the offset is still 0 because Update has not run.
 */
#include <interface/StringItem.h>

#include <interface/ControlDrawing.h>
#include <interface/Font.h>
#include <interface/View.h>

#include <math.h>

using namespace BPrivate;

namespace {

const float kTextInset = 4;

} // namespace


BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded)
	:
	BListItem(outlineLevel, expanded),
	fText(text != nullptr ? text : ""),
	fBaselineOffset(0)
{
}


BStringItem::~BStringItem()
{
}


void
BStringItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	rgb_color background = IsSelected()
		? ui_color(B_MENU_SELECTION_BACKGROUND_COLOR)
		: owner->ViewColor();
	// An unselected item paints its background only on a complete redraw; otherwise whatever the
	// owner already drew behind it stays.
	if (IsSelected() || complete) {
		owner->SetHighColor(background);
		owner->FillRect(frame);
	}
	rgb_color text = IsSelected() ? ui_color(B_MENU_SELECTED_ITEM_TEXT_COLOR)
		: ui_color(B_DOCUMENT_TEXT_COLOR);
	if (!IsEnabled())
		text = mix_color(text, background, 0.6f);
	owner->SetHighColor(text);
	owner->SetLowColor(background);
	float baseline = fBaselineOffset > 0 ? frame.top + fBaselineOffset
		: centered_baseline(owner, frame);
	owner->DrawString(fText.String(), BPoint(frame.left + kTextInset,
		baseline));
	owner->SetLowColor(owner->ViewColor());
}


void
BStringItem::Update(BView* owner, const BFont* font)
{
	BListItem::Update(owner, font);
	font_height height;
	font->GetHeight(&height);
	// Example: an ascent of 11.3 gives ceilf 12 plus 1, so DrawItem puts the baseline 13 pixels
	// below the frame top.
	fBaselineOffset = ceilf(height.ascent) + 1;
	SetWidth(font->StringWidth(fText.String()) + 2 * kTextInset);
}


void
BStringItem::SetText(const char* text)
{
	fText = text != nullptr ? text : "";
}


const char*
BStringItem::Text() const
{
	return fText.String();
}
