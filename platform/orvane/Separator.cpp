/*
 * Draws an engraved separator: a vertical one down the middle of the view, a horizontal one across
 * its vertical middle, broken where the label sits. LabelFrame() places the label by alignment,
 * Draw() leaves kLabelGap on each side of it, and _DrawLine() paints each segment as a dark line
 * with a light one beside it. The setters redraw only when the value changes.
 */
#include <orvane/Separator.h>

#include <interface/ControlDrawing.h>

#include <math.h>

namespace Orv {
namespace Interface {

namespace {

// The line runs this far past the label's ends, and a left or right
// label starts this far in from the end of the line.
const float kLabelGap = 4;
const float kLabelIndent = 8;

} // namespace


BSeparator::BSeparator(BRect frame, const char* name, const char* label,
	orientation direction, alignment labelAlignment, uint32 resizingMode,
	uint32 flags)
	:
	BView(frame, name, resizingMode, flags | B_WILL_DRAW),
	fLabel(label),
	fOrientation(direction),
	fAlignment(labelAlignment)
{
}


BSeparator::~BSeparator()
{
}


void
BSeparator::AttachedToWindow()
{
	// Taking the parent's background for both colours makes the separator blend in and the label's
	// text sit on the same colour.
	rgb_color background = BPrivate::parent_background(this);
	SetViewColor(background);
	SetLowColor(background);
	BView::AttachedToWindow();
}


void
BSeparator::SetLabel(const char* label)
{
	if (fLabel == BString(label))
		return;
	fLabel = label;
	Invalidate();
}


const char*
BSeparator::Label() const
{
	return fLabel.String();
}


void
BSeparator::SetAlignment(alignment labelAlignment)
{
	if (fAlignment == labelAlignment)
		return;
	fAlignment = labelAlignment;
	Invalidate();
}


alignment
BSeparator::Alignment() const
{
	return fAlignment;
}


orientation
BSeparator::Orientation() const
{
	return fOrientation;
}


BRect
BSeparator::LabelFrame() const
{
	if (fOrientation != B_HORIZONTAL || fLabel.IsEmpty())
		return BRect();
	BRect bounds = Bounds();
	float width = ceilf(StringWidth(fLabel.String()));
	float left;
	switch (fAlignment) {
		case B_ALIGN_RIGHT:
			left = bounds.right - kLabelIndent - width;
			break;
		case B_ALIGN_CENTER:
			// Bounds are inclusive, so the view is right - left + 1 pixels wide: with bounds
			// 0..199 and a 50-pixel label, left = floor(150 / 2) = 75 and the label spans 75..124.
			left = floorf((bounds.left + bounds.right + 1 - width) / 2);
			break;
		default:
			left = bounds.left + kLabelIndent;
			break;
	}
	// A label wider than the view is clamped at both edges, so its frame stays inside the bounds.
	left = fmaxf(left, bounds.left);
	return BRect(left, bounds.top, fminf(left + width - 1, bounds.right),
		bounds.bottom);
}


void
BSeparator::GetPreferredSize(float* width, float* height)
{
	float lineHeight = ceilf(BPrivate::line_height(this));
	if (fOrientation == B_VERTICAL) {
		if (width != nullptr)
			*width = 5;
		if (height != nullptr)
			*height = Bounds().Height();
		return;
	}
	// Without a label the current width is kept; with one, the text width plus an indent on each
	// side.
	if (width != nullptr) {
		*width = fLabel.IsEmpty() ? Bounds().Width()
			: ceilf(StringWidth(fLabel.String())) + 2 * kLabelIndent;
	}
	if (height != nullptr)
		*height = fLabel.IsEmpty() ? 5 : lineHeight;
}


void
BSeparator::_DrawLine(BPoint from, BPoint to)
{
	// An engraved line: a dark line with a light one beside it.
	rgb_color background = ViewColor();
	// The light line lies one pixel below a horizontal line or to the right of a vertical one.
	BPoint step = fOrientation == B_HORIZONTAL ? BPoint(0, 1) : BPoint(1, 0);
	BeginLineArray(2);
	AddLine(from, to, tint_color(background, B_DARKEN_2_TINT));
	AddLine(from + step, to + step, tint_color(background, B_LIGHTEN_2_TINT));
	EndLineArray();
}


void
BSeparator::Draw(BRect /*updateRect*/)
{
	BRect bounds = Bounds();
	if (fOrientation == B_VERTICAL) {
		float x = floorf((bounds.left + bounds.right) / 2);
		_DrawLine(BPoint(x, bounds.top), BPoint(x, bounds.bottom));
		return;
	}

	float y = floorf((bounds.top + bounds.bottom) / 2);
	BRect label = LabelFrame();
	if (!label.IsValid()) {
		_DrawLine(BPoint(bounds.left, y), BPoint(bounds.right, y));
		return;
	}
	// A side's segment is drawn only when the gap leaves some line; a label at or past an edge has
	// none on that side.
	if (label.left - kLabelGap > bounds.left) {
		_DrawLine(BPoint(bounds.left, y),
			BPoint(label.left - kLabelGap, y));
	}
	if (label.right + kLabelGap < bounds.right) {
		_DrawLine(BPoint(label.right + kLabelGap, y),
			BPoint(bounds.right, y));
	}
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
	SetLowColor(ViewColor());
	DrawString(fLabel.String(),
		BPoint(label.left, BPrivate::centered_baseline(this, bounds)));
}

} // namespace Interface
} // namespace Orv
