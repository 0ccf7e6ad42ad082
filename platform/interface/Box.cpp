/*
 * Draws a frame that groups views. Its top edge is lowered to the middle of the label, which is
 * either text the box draws itself or a child view placed at the top left. _TopInset feeds
 * BorderFrame, which Draw strokes; InnerFrame gives the area left for content. Setting either kind
 * of label clears the other, and each change invalidates the whole view.
 */
#include <interface/Box.h>

#include <interface/ControlDrawing.h>

#include <math.h>

using namespace BPrivate;

namespace {

// The label starts this far from the box's left edge.
const float kLabelIndent = 10;
// Space kept on each side of the text label, inside its background patch.
const float kLabelPadding = 3;

} // namespace


BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags,
	border_style border)
	:
	BView(frame, name, resizingMode, flags | B_WILL_DRAW | B_FRAME_EVENTS),
	fLabelView(nullptr),
	fBorder(border)
{
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
}


BBox::~BBox()
{
}


void
BBox::AttachedToWindow()
{
	// The border is drawn on the parent's colour, so the label's background patch blends with it.
	rgb_color background = BPrivate::parent_background(this);
	SetViewColor(background);
	SetLowColor(background);
	BView::AttachedToWindow();
}


float
BBox::_TopInset() const
{
	// Half the label's height, so the border line runs through the label's middle; a view 17 high
	// gives 8.
	if (fLabelView != nullptr)
		return floorf(fLabelView->Bounds().Height() / 2);
	if (fLabel.Length() > 0) {
		font_height height;
		GetFontHeight(&height);
		return floorf((height.ascent + height.descent) / 2);
	}
	return 0;
}


BRect
BBox::BorderFrame() const
{
	BRect frame = Bounds();
	frame.top += _TopInset();
	return frame;
}


BRect
BBox::InnerFrame() const
{
	BRect inner = Bounds();
	// Border thickness: 2 for fancy, 1 for plain, 0 for none.
	float edge = fBorder == B_FANCY_BORDER ? 2 : fBorder == B_PLAIN_BORDER
		? 1 : 0;
	// With a label, content starts below it instead of below the border.
	if (fLabelView != nullptr)
		inner.top += fLabelView->Bounds().Height() + 1;
	else if (fLabel.Length() > 0)
		inner.top += line_height(this);
	else
		inner.top += edge;
	inner.left += edge;
	inner.right -= edge;
	inner.bottom -= edge;
	return inner;
}


void
BBox::Draw(BRect /*updateRect*/)
{
	BRect frame = BorderFrame();
	rgb_color shadow = tint_color(ViewColor(), B_DARKEN_2_TINT);
	if (fBorder == B_FANCY_BORDER) {
		// An etched line: dark outside, light inside.
		SetHighColor(shadow);
		// The dark rectangle is drawn one pixel up and left of the light one, which gives the
		// etched look.
		StrokeRect(BRect(frame.left, frame.top, frame.right - 1,
			frame.bottom - 1));
		SetHighColor(ui_color(B_SHINE_COLOR));
		StrokeRect(BRect(frame.left + 1, frame.top + 1, frame.right,
			frame.bottom));
	} else if (fBorder == B_PLAIN_BORDER) {
		SetHighColor(shadow);
		StrokeRect(frame);
	}

	if (fLabelView == nullptr && fLabel.Length() > 0) {
		float width = StringWidth(fLabel.String());
		// Paints over the border behind the text: it runs from the indent across the text plus
		// padding on both sides, one line high.
		BRect back(kLabelIndent, Bounds().top, kLabelIndent + width
			+ 2 * kLabelPadding, Bounds().top + line_height(this));
		SetHighColor(ViewColor());
		FillRect(back);
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		font_height height;
		GetFontHeight(&height);
		// Baseline sits at the rounded-up ascent below the top.
		DrawString(fLabel.String(), BPoint(kLabelIndent + kLabelPadding,
			Bounds().top + ceilf(height.ascent)));
	}
}


void
BBox::FrameResized(float /*width*/, float /*height*/)
{
	// The border runs along the edges, so all of it moves.
	Invalidate();
}


void
BBox::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	Invalidate();
}


border_style
BBox::Border() const
{
	return fBorder;
}


void
BBox::SetLabel(const char* label)
{
	if (fLabelView != nullptr) {
		// The box owns its label view, so replacing it deletes it.
		RemoveChild(fLabelView);
		delete fLabelView;
		fLabelView = nullptr;
	}
	fLabel = label != nullptr ? label : "";
	Invalidate();
}


status_t
BBox::SetLabel(BView* view)
{
	if (view == fLabelView)
		return B_OK;
	// A view that already has a parent is refused.
	if (view != nullptr && view->Parent() != nullptr)
		return B_BAD_VALUE;
	// The cast picks the text overload; this clears the text and deletes any previous label view.
	SetLabel((const char*)nullptr);
	fLabelView = view;
	if (view != nullptr) {
		// Inserted before the first child, so the label comes first among the children.
		AddChild(view, ChildAt(0));
		_PlaceLabelView();
	}
	Invalidate();
	return B_OK;
}


const char*
BBox::Label() const
{
	return fLabelView == nullptr && fLabel.Length() > 0 ? fLabel.String()
		: nullptr;
}


BView*
BBox::LabelView() const
{
	return fLabelView;
}


void
BBox::_PlaceLabelView()
{
	fLabelView->MoveTo(kLabelIndent, 0);
}
