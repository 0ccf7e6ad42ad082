/*
 * Builds a bordered container around a target view and lays out the target and up to two scroll
 * bars inside it. The static _FrameAround runs before the BView base exists, so the container's
 * frame is known from the target's frame, the border width and the bars asked for. The constructor
 * then re-derives the border width and places children relative to Bounds(). Layout is fixed at
 * construction. Drawing only strokes the border, and mouse-wheel messages are handed to one of the
 * bars.
 */
#include <interface/ScrollView.h>

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/ControlDrawing.h>

using namespace BPrivate;

BScrollView::BScrollView(const char* name, BView* target,
	uint32 resizingMode, uint32 flags, bool horizontal, bool vertical,
	border_style border)
	:
	BView(_FrameAround(target, horizontal, vertical, border), name,
		resizingMode, flags | B_WILL_DRAW | B_FRAME_EVENTS
			| B_FULL_UPDATE_ON_RESIZE),
	fTarget(target),
	fHorizontal(nullptr),
	fVertical(nullptr),
	fBorder(border)
{
	float edge = _BorderSize(border);
	BRect bounds = Bounds();
	if (target != nullptr) {
		target->MoveTo(edge, edge);
		target->SetResizingMode(B_FOLLOW_ALL);
		AddChild(target);
	}
	// With a null target the bars are laid out around an empty inset area instead.
	BRect targetFrame = target != nullptr ? target->Frame()
		: bounds.InsetByCopy(edge, edge);
	if (vertical) {
		// With a border the bar spans one pixel further up, down and right, covering the inner
		// border line. For example, a fancy border (edge 2) with a vertical bar only, and a target
		// originally at (0,0,99,99), gives bounds (0,0,117,103) and a target at (2,2,101,101). The
		// bar is then at (102,1,116,102), which is 14 wide.
		BRect frame(targetFrame.right + 1, edge - (edge > 0 ? 1 : 0),
			bounds.right - (edge > 0 ? edge - 1 : 0),
			targetFrame.bottom + (edge > 0 ? 1 : 0));
		fVertical = new BScrollBar(frame, "_VSB_", target, 0, 0,
			B_VERTICAL);
		AddChild(fVertical);
	}
	if (horizontal) {
		BRect frame(edge - (edge > 0 ? 1 : 0), targetFrame.bottom + 1,
			targetFrame.right + (edge > 0 ? 1 : 0),
			bounds.bottom - (edge > 0 ? edge - 1 : 0));
		fHorizontal = new BScrollBar(frame, "_HSB_", target, 0, 0,
			B_HORIZONTAL);
		AddChild(fHorizontal);
	}
}


BScrollView::~BScrollView()
{
}


float
BScrollView::_BorderSize(border_style border)
{
	// Border thickness in pixels: 2 for fancy, 1 for plain, 0 otherwise.
	return border == B_FANCY_BORDER ? 2 : border == B_PLAIN_BORDER ? 1 : 0;
}


BRect
BScrollView::_FrameAround(BView* target, bool horizontal, bool vertical,
	border_style border)
{
	// A null target gets a 100×100 placeholder frame.
	BRect frame = target != nullptr ? target->Frame() : BRect(0, 0, 99, 99);
	float edge = _BorderSize(border);
	frame.InsetBy(-edge, -edge);
	// Without a border the bar starts one pixel past the target and has no border line to overlap,
	// so one extra pixel is needed. For example, a target at (0,0,99,99) gives a right edge of 99
	// + 14 + 1 = 114.
	if (vertical)
		frame.right += B_V_SCROLL_BAR_WIDTH + (edge > 0 ? 0 : 1);
	if (horizontal)
		frame.bottom += B_H_SCROLL_BAR_HEIGHT + (edge > 0 ? 0 : 1);
	return frame;
}


void
BScrollView::AttachedToWindow()
{
	// Takes the parent's background before the base class attaches.
	SetViewColor(parent_background(this));
	BView::AttachedToWindow();
}


void
BScrollView::Draw(BRect /*updateRect*/)
{
	BRect bounds = Bounds();
	if (fBorder == B_FANCY_BORDER) {
		draw_bevel(this, bounds, true);
		SetHighColor(mix_color(ui_color(B_CONTROL_BORDER_COLOR), ViewColor(),
			0.4f));
		StrokeRect(bounds.InsetByCopy(1, 1));
	} else if (fBorder == B_PLAIN_BORDER) {
		SetHighColor(mix_color(ui_color(B_CONTROL_BORDER_COLOR), ViewColor(),
			0.4f));
		StrokeRect(bounds);
	}
}


void
BScrollView::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		float dy = 0;
		float dx = 0;
		// A missing field leaves its delta at 0.
		message->FindFloat("be:wheel_delta_y", &dy);
		message->FindFloat("be:wheel_delta_x", &dx);
		// A vertical delta goes to the vertical bar when there is one. Every other case goes to
		// the horizontal bar, which may be null; with no bar at all the base class handles the
		// message.
		BScrollBar* bar = dy != 0 && fVertical != nullptr ? fVertical
			: fHorizontal;
		if (bar != nullptr) {
			bar->MessageReceived(message);
			return;
		}
	}
	BView::MessageReceived(message);
}


BScrollBar*
BScrollView::ScrollBar(orientation direction) const
{
	return direction == B_VERTICAL ? fVertical : fHorizontal;
}


BView*
BScrollView::Target() const
{
	return fTarget;
}


void
BScrollView::SetBorder(border_style border)
{
	// Changing the border would move the target and the bars; only the
	// drawing changes here, the layout stays that of construction.
	if (border == fBorder)
		return;
	fBorder = border;
	Invalidate();
}


border_style
BScrollView::Border() const
{
	return fBorder;
}
