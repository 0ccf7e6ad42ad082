/*
 * Implements BView, a node in a tree of rectangles that a ViewHost draws and hit-tests. Each view
 * keeps its frame in parent coordinates, a scroll offset that sets its bounds, and a child list
 * whose order is drawing order. Host and owner pointers are set only while the tree is attached.
 * Attaching runs _Attach top-down and then the AllAttached hooks bottom-up; detaching runs
 * AllDetached and then _Detach, children first in both. Geometry changes go through _SetFrame, and
 * invalidation is converted to host coordinates and clipped to what the ancestors leave visible.
 */
#include <interface/View.h>

#include <app/Message.h>
#include <interface/Bitmap.h>
#include <interface/ViewDrawer.h>
#include <interface/ViewHost.h>
#include <interface/ViewState.h>
#include <interface/Window.h>

#include <algorithm>
#include <math.h>
#include <string.h>

using namespace BPrivate;

const pattern B_SOLID_HIGH = { { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
	0xff } };
const pattern B_SOLID_LOW = { { 0, 0, 0, 0, 0, 0, 0, 0 } };
const pattern B_MIXED_COLORS = { { 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa,
	0x55 } };

namespace {

//! How far an edge with `rule` moves when its parent grows by `delta`.
float
edge_shift(uint32 rule, uint32 farRule, float delta)
{
	// An edge bound to the far side moves by the full delta, a centred one by half of it rounded,
	// and any other rule stays put. For example, a delta of 15 gives 15, 8 or 0.
	if (rule == farRule)
		return delta;
	if (rule == _VIEW_CENTER_)
		return roundf(delta / 2);
	return 0;
}

} // namespace


// The frame edges are rounded to whole pixels. The view starts detached and shown, with a white
// view colour and its own drawing state.
BView::BView(BRect frame, const char* name, uint32 resizingMode,
	uint32 flags)
	:
	BHandler(name),
	fFrame(roundf(frame.left), roundf(frame.top), roundf(frame.right),
		roundf(frame.bottom)),
	fResizingMode(resizingMode),
	fFlags(flags),
	fParent(nullptr),
	fHost(nullptr),
	fOwner(nullptr),
	fHidden(0),
	fState(new ViewState),
	fViewColor(make_color(255, 255, 255)),
	fViewBitmap(nullptr),
	fViewBitmapOptions(0),
	fEventMask(0),
	fEventOptions(0),
	fMouseEventMask(0),
	fMouseEventOptions(0),
	fCursor(nullptr),
	fInLineArray(false)
{
}


namespace {

BRect
ArchivedFrame(BMessage* archive)
{
	// With no archive or no "_frame" field, the frame stays (0,0,-1,-1), an empty rectangle.
	BRect frame(0, 0, -1, -1);
	if (archive != nullptr)
		archive->FindRect("_frame", &frame);
	return frame;
}


const char*
ArchivedName(BMessage* archive)
{
	const char* name = nullptr;
	if (archive == nullptr || archive->FindString("_name", &name) != B_OK)
		return nullptr;
	return name;
}


uint32
ArchivedValue(BMessage* archive, const char* field, uint32 fallback)
{
	int32 value;
	// The field is read as signed, and the cast back keeps the bit pattern Archive stored, so flag
	// bits in the top bit survive.
	if (archive == nullptr || archive->FindInt32(field, &value) != B_OK)
		return fallback;
	return (uint32)value;
}

} // namespace


BView::BView(BMessage* archive)
	:
	BView(ArchivedFrame(archive), ArchivedName(archive),
		ArchivedValue(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		ArchivedValue(archive, "_flags", 0))
{
	if (archive == nullptr)
		return;
	rgb_color color;
	if (archive->FindColor("_color", &color) == B_OK)
		fViewColor = color;
	BMessage childArchive;
	// Children are read by index until FindMessage fails. An archived object that is not a BView
	// is deleted instead of being added.
	for (int32 i = 0; archive->FindMessage("_views", i, &childArchive) == B_OK;
			i++) {
		BArchivable* object = instantiate_object(&childArchive);
		BView* child = dynamic_cast<BView*>(object);
		if (child != nullptr)
			AddChild(child);
		else
			delete object;
	}
}


status_t
BView::Archive(BMessage* into, bool deep) const
{
	// Each field is written only while every earlier write succeeded, so the first failure is the
	// status returned.
	status_t status = BHandler::Archive(into, deep);
	if (status == B_OK)
		status = into->AddRect("_frame", fFrame);
	if (status == B_OK)
		status = into->AddInt32("_resize_mode", (int32)fResizingMode);
	if (status == B_OK)
		status = into->AddInt32("_flags", (int32)fFlags);
	if (status == B_OK)
		status = into->AddColor("_color", fViewColor);
	// Children archive themselves deeply and nest under "_views" in order. The archive constructor
	// reads them back in that order, so drawing order is kept.
	for (size_t i = 0; deep && status == B_OK && i < fChildren.size(); i++) {
		BMessage childArchive;
		status = fChildren[i]->Archive(&childArchive, true);
		if (status == B_OK)
			status = into->AddMessage("_views", &childArchive);
	}
	return status;
}


BArchivable*
BView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BView"))
		return nullptr;
	return new BView(archive);
}


BView::~BView()
{
	// The view leaves its parent first. Then each child is removed, which detaches it if attached,
	// and deleted, last child first.
	if (fParent != nullptr)
		fParent->RemoveChild(this);
	while (!fChildren.empty()) {
		BView* child = fChildren.back();
		RemoveChild(child);
		delete child;
	}
	// The view bitmap is the copy made by SetViewBitmap, so the view frees it.
	delete fViewBitmap;
}


// #pragma mark - hooks


void BView::AttachedToWindow() {}
void BView::AllAttached() {}
void BView::DetachedFromWindow() {}
void BView::AllDetached() {}
void BView::Draw(BRect /*updateRect*/) {}
void BView::DrawAfterChildren(BRect /*updateRect*/) {}
void BView::FrameMoved(BPoint /*parentPoint*/) {}
void BView::FrameResized(float /*width*/, float /*height*/) {}
void BView::WindowActivated(bool /*active*/) {}
void BView::MouseDown(BPoint /*where*/) {}
void BView::MouseUp(BPoint /*where*/) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::KeyUp(const char* /*bytes*/, int32 /*numBytes*/) {}
void BView::Pulse() {}
void BView::UISettingsChanged(const BMessage* /*changes*/, uint32 /*flags*/) {}


void
BView::MakeFocus(bool focus)
{
	if (fOwner == nullptr)
		return;
	// The window decides the focus; a view without a window does nothing.
	fOwner->_SetFocus(this, focus);
}


void
BView::KeyDown(const char* bytes, int32 numBytes)
{
	// Only single-byte keys are handled here.
	if (fOwner == nullptr || numBytes != 1)
		return;
	if (bytes[0] == B_TAB) {
		// The modifiers held when the key went down, not those of now.
		int32 held = (int32)modifiers();
		// If the current message has no "modifiers" field, the live value from modifiers() is
		// kept.
		BMessage* message = fOwner->CurrentMessage();
		if (message != nullptr)
			message->FindInt32("modifiers", &held);
		// Without Shift the focus moves forward; with Shift it moves backward.
		fOwner->_NavigateFocus((held & B_SHIFT_KEY) == 0);
		return;
	}
	// The default button itself takes Enter as a press of its own.
	if (bytes[0] == B_ENTER && fOwner->DefaultButton() != this)
		fOwner->_PressDefaultButton();
}


void
BView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_MOUSE_WHEEL_CHANGED:
			// Unhandled wheel turns go to the parent view, which may scroll.
			if (fParent != nullptr) {
				// The same message object goes straight to the parent, so a wheel event climbs the
				// tree until some view handles it or the top passes it to BHandler.
				fParent->MessageReceived(message);
				return;
			}
			break;
	}
	BHandler::MessageReceived(message);
}


// #pragma mark - tree


void
BView::AddChild(BView* child, BView* before)
{
	// A null child, a child that already has a parent, or the view itself is ignored without
	// error.
	if (child == nullptr || child->fParent != nullptr || child == this)
		return;
	// When before is null or not a child, find returns end and the child is appended, drawing over
	// its siblings.
	auto place = std::find(fChildren.begin(), fChildren.end(), before);
	fChildren.insert(place, child);
	child->fParent = this;
	// Only an attached tree attaches the child: _Attach walks it top-down, AllAttached runs
	// bottom-up, and then its area is repainted.
	if (fHost != nullptr) {
		child->_Attach(fHost, fOwner);
		child->_CallAllAttached();
		child->Invalidate(child->Bounds());
	}
}


bool
BView::RemoveChild(BView* child)
{
	if (child == nullptr || child->fParent != this)
		return false;
	if (fHost != nullptr) {
		// The child's frame, in this view's coordinates, is the area to repaint once the child is
		// gone.
		BRect frame = child->fFrame;
		// AllDetached hooks run while every view still has its window, children first, mirroring
		// the attach order.
		child->_CallAllDetached();
		child->_Detach();
		Invalidate(frame);
	}
	// Because fParent == this was checked, the child is in the list and the erase always finds it.
	fChildren.erase(std::find(fChildren.begin(), fChildren.end(), child));
	child->fParent = nullptr;
	return true;
}


bool
BView::RemoveSelf()
{
	if (fParent == nullptr)
		return false;
	return fParent->RemoveChild(this);
}


int32
BView::CountChildren() const
{
	return (int32)fChildren.size();
}


BView*
BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= (int32)fChildren.size())
		return nullptr;
	return fChildren[index];
}


BView*
BView::NextSibling() const
{
	if (fParent == nullptr)
		return nullptr;
	auto& siblings = fParent->fChildren;
	auto self = std::find(siblings.begin(), siblings.end(), this);
	if (self == siblings.end() || self + 1 == siblings.end())
		return nullptr;
	return *(self + 1);
}


BView*
BView::PreviousSibling() const
{
	if (fParent == nullptr)
		return nullptr;
	auto& siblings = fParent->fChildren;
	auto self = std::find(siblings.begin(), siblings.end(), this);
	if (self == siblings.end() || self == siblings.begin())
		return nullptr;
	return *(self - 1);
}


BView*
BView::Parent() const
{
	// The host's root view is nobody's business.
	if (fParent != nullptr && fHost != nullptr
		&& fParent == fHost->RootView())
		return nullptr;
	return fParent;
}


BView*
BView::FindView(const char* name) const
{
	if (name == nullptr)
		return nullptr;
	// The search is depth-first, this view before its children and children in list order; the
	// first match wins.
	if (Name() != nullptr && strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	for (BView* child : fChildren) {
		BView* found = child->FindView(name);
		if (found != nullptr)
			return found;
	}
	return nullptr;
}


BWindow*
BView::Window() const
{
	return fOwner;
}


void
BView::_Attach(ViewHost* host, BWindow* window)
{
	fHost = host;
	fOwner = window;
	// Registering with the window makes the view one of its handlers. The next handler is the
	// parent, so unhandled messages climb the tree.
	if (window != nullptr)
		window->AddHandler(this);
	// Each pulse-needing view adds one to the window's count; _Detach or SetFlags takes it back.
	if (window != nullptr && (fFlags & B_PULSE_NEEDED) != 0)
		window->_PulseViewsChanged(1);
	if (fParent != nullptr)
		SetNextHandler(fParent);
	// AttachedToWindow runs on the parent before its children are attached.
	AttachedToWindow();
	for (BView* child : fChildren)
		child->_Attach(host, window);
}


void
BView::_CallAllAttached()
{
	for (BView* child : fChildren)
		child->_CallAllAttached();
	AllAttached();
}


void
BView::_CallAllDetached()
{
	for (BView* child : fChildren)
		child->_CallAllDetached();
	AllDetached();
}


void
BView::_Detach()
{
	for (BView* child : fChildren)
		child->_Detach();
	// Children are detached before the view's own DetachedFromWindow runs, reversing the attach
	// order.
	DetachedFromWindow();
	if (fOwner != nullptr) {
		if ((fFlags & B_PULSE_NEEDED) != 0)
			fOwner->_PulseViewsChanged(-1);
		fOwner->_ViewDetached(this);
		fOwner->RemoveHandler(this);
	}
	// Host and owner are cleared last, which also stops later Invalidate calls from reaching the
	// host.
	fHost = nullptr;
	fOwner = nullptr;
}


// #pragma mark - geometry


BRect
BView::Frame() const
{
	return fFrame;
}


BRect
BView::Bounds() const
{
	// Bounds have the frame's size but start at the scroll offset. For example, frame
	// (10,10,19,29) scrolled to (5,0) gives bounds (5,0,14,19).
	return BRect(fScroll.x, fScroll.y, fScroll.x + fFrame.Width(),
		fScroll.y + fFrame.Height());
}


void
BView::MoveBy(float dx, float dy)
{
	BRect frame = fFrame;
	// The deltas are rounded so the frame stays on whole pixels.
	frame.OffsetBy(roundf(dx), roundf(dy));
	_SetFrame(frame);
}


void
BView::MoveTo(BPoint where)
{
	MoveBy(where.x - fFrame.left, where.y - fFrame.top);
}


void
BView::MoveTo(float x, float y)
{
	MoveTo(BPoint(x, y));
}


void
BView::ResizeBy(float dx, float dy)
{
	BRect frame = fFrame;
	frame.right += roundf(dx);
	frame.bottom += roundf(dy);
	_SetFrame(frame);
}


void
BView::ResizeTo(float width, float height)
{
	// Width is right minus left, so ResizeTo(9, 9) makes a 10×10 pixel view.
	ResizeBy(width - fFrame.Width(), height - fFrame.Height());
}


void
BView::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = fFrame.Width();
	if (height != nullptr)
		*height = fFrame.Height();
}


void
BView::ResizeToPreferred()
{
	float width;
	float height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}


void
BView::_SetFrame(BRect frame)
{
	// An unchanged frame returns early, so no repaint or hook fires.
	if (frame == fFrame)
		return;
	BRect old = fFrame;
	// Repainting happens only when the view is attached and has a parent. The old area is
	// invalidated first so whatever it covered gets redrawn.
	bool shown = fHost != nullptr && fParent != nullptr;
	if (shown)
		fParent->Invalidate(old);
	fFrame = frame;
	float dw = frame.Width() - old.Width();
	float dh = frame.Height() - old.Height();
	// Children react only to size changes, not moves, since they sit in this view's coordinates.
	if (dw != 0 || dh != 0) {
		for (BView* child : fChildren)
			child->_ParentResized(dw, dh);
	}
	if (shown) {
		// Shrinking, moving or B_FULL_UPDATE_ON_RESIZE repaints the whole new frame. For example,
		// growing in place from (0,0,9,9) to (0,0,19,9) repaints only (10,0,19,9).
		if ((fFlags & B_FULL_UPDATE_ON_RESIZE) != 0 || dw < 0 || dh < 0
			|| old.LeftTop() != frame.LeftTop())
			fParent->Invalidate(frame);
		else {
			// Only the uncovered strips need drawing.
			BRegion fresh(frame);
			fresh.Exclude(old);
			fParent->Invalidate(&fresh);
		}
	}
	// Frame hooks fire only for attached views with B_FRAME_EVENTS, after the frame and the
	// children have changed.
	if ((fFlags & B_FRAME_EVENTS) != 0 && fHost != nullptr) {
		if (old.LeftTop() != frame.LeftTop())
			FrameMoved(frame.LeftTop());
		if (dw != 0 || dh != 0)
			FrameResized(frame.Width(), frame.Height());
	}
}


void
BView::_ParentResized(float dx, float dy)
{
	// The resizing mode holds one four-bit rule per edge: top in bits 12–15, left in 8–11, bottom
	// in 4–7 and right in 0–3.
	uint32 top = (fResizingMode >> 12) & 0xf;
	uint32 left = (fResizingMode >> 8) & 0xf;
	uint32 bottom = (fResizingMode >> 4) & 0xf;
	uint32 right = fResizingMode & 0xf;
	BRect frame = fFrame;
	// Horizontal edges compare against _VIEW_RIGHT_ and vertical ones against _VIEW_BOTTOM_. For
	// example, a view following both left and right keeps its left edge and widens by dx.
	frame.left += edge_shift(left, _VIEW_RIGHT_, dx);
	frame.right += edge_shift(right, _VIEW_RIGHT_, dx);
	frame.top += edge_shift(top, _VIEW_BOTTOM_, dy);
	frame.bottom += edge_shift(bottom, _VIEW_BOTTOM_, dy);
	// A shrinking parent can push right past left. That edge is clamped to left minus 1, giving an
	// empty frame of width -1.
	if (frame.right < frame.left)
		frame.right = frame.left - 1;
	if (frame.bottom < frame.top)
		frame.bottom = frame.top - 1;
	_SetFrame(frame);
}


uint32
BView::ResizingMode() const
{
	return fResizingMode;
}


void
BView::SetResizingMode(uint32 mode)
{
	fResizingMode = mode;
}


uint32
BView::Flags() const
{
	return fFlags;
}


void
BView::SetFlags(uint32 flags)
{
	// The window's pulse count changes only when the B_PULSE_NEEDED bit flips while the view is in
	// a window.
	if (fOwner != nullptr && ((fFlags ^ flags) & B_PULSE_NEEDED) != 0)
		fOwner->_PulseViewsChanged((flags & B_PULSE_NEEDED) != 0 ? 1 : -1);
	fFlags = flags;
}


void
BView::Show()
{
	// fHidden counts Hide calls, and each one needs a matching Show. A Show with no pending Hide
	// does nothing.
	if (fHidden == 0)
		return;
	fHidden--;
	// Only the Show that brings the count back to zero repaints.
	if (fHidden == 0 && fParent != nullptr)
		fParent->Invalidate(fFrame);
}


void
BView::Hide()
{
	// Only the first Hide repaints the area and tells the window; later calls just count.
	if (fHidden == 0 && fParent != nullptr)
		fParent->Invalidate(fFrame);
	fHidden++;
	if (fOwner != nullptr && fHidden == 1)
		fOwner->_ViewDetached(this);
}


bool
BView::IsHidden() const
{
	for (const BView* view = this; view != nullptr; view = view->fParent) {
		if (view->fHidden > 0)
			return true;
	}
	// If no view in the chain is hidden, the window's own hidden state decides.
	return fOwner != nullptr && fOwner->IsHidden();
}


bool
BView::_IsShownInTree() const
{
	// Unlike IsHidden, this ignores the window and checks only the view chain.
	for (const BView* view = this; view != nullptr; view = view->fParent) {
		if (view->fHidden > 0)
			return false;
	}
	return true;
}


bool
BView::IsFocus() const
{
	return fOwner != nullptr && fOwner->CurrentFocus() == this;
}


// #pragma mark - coordinates


void BView::ConvertToParent(BPoint* point) const
	{ *point = ConvertToParent(*point); }
void BView::ConvertFromParent(BPoint* point) const
	{ *point = ConvertFromParent(*point); }
void BView::ConvertToParent(BRect* rect) const
	{ *rect = ConvertToParent(*rect); }
void BView::ConvertFromParent(BRect* rect) const
	{ *rect = ConvertFromParent(*rect); }
void BView::ConvertToScreen(BPoint* point) const
	{ *point = ConvertToScreen(*point); }
void BView::ConvertFromScreen(BPoint* point) const
	{ *point = ConvertFromScreen(*point); }
void BView::ConvertToScreen(BRect* rect) const
	{ *rect = ConvertToScreen(*rect); }
void BView::ConvertFromScreen(BRect* rect) const
	{ *rect = ConvertFromScreen(*rect); }


BPoint
BView::ConvertToParent(BPoint point) const
{
	// For example, frame left-top (10,10), scroll (0,5) and point (3,8) give (13,13) in the
	// parent.
	return point - fScroll + fFrame.LeftTop();
}


BPoint
BView::ConvertFromParent(BPoint point) const
{
	return point - fFrame.LeftTop() + fScroll;
}


BRect
BView::ConvertToParent(BRect rect) const
{
	return BRect(ConvertToParent(rect.LeftTop()),
		ConvertToParent(rect.RightBottom()));
}


BRect
BView::ConvertFromParent(BRect rect) const
{
	return BRect(ConvertFromParent(rect.LeftTop()),
		ConvertFromParent(rect.RightBottom()));
}


BPoint
BView::ConvertToScreen(BPoint point) const
{
	// A detached view converts as if its host sat at the screen origin.
	BPoint screen = fHost != nullptr ? fHost->ScreenOffset() : BPoint();
	return point + _HostOffset() + screen;
}


BPoint
BView::ConvertFromScreen(BPoint point) const
{
	BPoint screen = fHost != nullptr ? fHost->ScreenOffset() : BPoint();
	return point - _HostOffset() - screen;
}


BRect
BView::ConvertToScreen(BRect rect) const
{
	return BRect(ConvertToScreen(rect.LeftTop()),
		ConvertToScreen(rect.RightBottom()));
}


BRect
BView::ConvertFromScreen(BRect rect) const
{
	return BRect(ConvertFromScreen(rect.LeftTop()),
		ConvertFromScreen(rect.RightBottom()));
}


BPoint
BView::_HostOffset() const
{
	BPoint offset;
	// Summing frame left-top minus scroll over the view and every ancestor gives an offset that
	// maps a bounds point to host coordinates by addition.
	for (const BView* view = this; view != nullptr; view = view->fParent)
		offset += view->fFrame.LeftTop() - view->fScroll;
	return offset;
}


BRect
BView::_VisibleHostRect() const
{
	BRect visible = Bounds();
	visible.OffsetBy(_HostOffset());
	// Each ancestor's bounds, moved into host coordinates, clips the result, so any part sticking
	// out of an ancestor is cut off. The result is invalid when nothing shows.
	for (const BView* view = fParent; view != nullptr; view = view->fParent) {
		BRect bounds = view->Bounds();
		bounds.OffsetBy(view->_HostOffset());
		visible = visible & bounds;
	}
	return visible;
}


// #pragma mark - updating


void
BView::Invalidate()
{
	Invalidate(Bounds());
}


void
BView::Invalidate(BRect rect)
{
	// Nothing happens while the view is detached, when it or an ancestor is hidden, or for an
	// invalid rectangle.
	if (fHost == nullptr || !_IsShownInTree() || !rect.IsValid())
		return;
	rect.OffsetBy(_HostOffset());
	_InvalidateHostRect(rect);
}


void
BView::Invalidate(const BRegion* region)
{
	if (region == nullptr)
		return;
	for (int32 i = 0; i < region->CountRects(); i++)
		Invalidate(region->RectAt(i));
}


void
BView::_InvalidateHostRect(BRect hostRect)
{
	BRect visible = _VisibleHostRect();
	// An empty intersection with the visible part sends nothing to the host.
	hostRect = hostRect & visible;
	if (hostRect.IsValid())
		fHost->Invalidated(hostRect);
}


void
BView::Flush() const
{
	if (fOwner != nullptr)
		fOwner->Flush();
}


void
BView::Sync() const
{
	if (fOwner != nullptr)
		fOwner->Sync();
}


void
BView::_Draw(const BRegion& hostRegion)
{
	// A hidden view skips itself and its whole subtree.
	if (fHidden > 0)
		return;
	BRect visible = _VisibleHostRect();
	if (!visible.IsValid() || !hostRegion.Intersects(visible))
		return;
	BRegion region(visible);
	region.IntersectWith(&hostRegion);
	// The update rectangle is the bounding frame of the clipped region, moved back into bounds
	// coordinates.
	BRect updateRect = region.Frame();
	updateRect.OffsetBy(-_HostOffset());

	// The background is painted even without B_WILL_DRAW; Draw runs only with that flag.
	ViewDrawer::DrawBackground(this);
	if ((fFlags & B_WILL_DRAW) != 0)
		Draw(updateRect);
	// Children get the whole host region and clip it themselves; later children paint over earlier
	// ones.
	for (BView* child : fChildren)
		child->_Draw(hostRegion);
	// DrawAfterChildren runs only when both flags are set.
	if ((fFlags & (B_WILL_DRAW | B_DRAW_ON_CHILDREN))
			== (B_WILL_DRAW | B_DRAW_ON_CHILDREN))
		DrawAfterChildren(updateRect);
}


BView*
BView::_ViewAt(BPoint hostPoint)
{
	// Hidden views and points outside the visible rectangle miss. The deepest child that is hit
	// wins; otherwise the view itself does.
	if (fHidden > 0 || !_VisibleHostRect().Contains(hostPoint))
		return nullptr;
	// The last child is on top.
	for (auto child = fChildren.rbegin(); child != fChildren.rend();
			child++) {
		BView* found = (*child)->_ViewAt(hostPoint);
		if (found != nullptr)
			return found;
	}
	return this;
}


void
BView::_CollectNavigable(std::vector<BView*>& out)
{
	if (fHidden > 0)
		return;
	// out receives views depth-first, parent before children, and hidden subtrees are skipped.
	if ((fFlags & B_NAVIGABLE) != 0)
		out.push_back(this);
	for (BView* child : fChildren)
		child->_CollectNavigable(out);
}


void
BView::_WindowActivated(bool active)
{
	WindowActivated(active);
	for (BView* child : fChildren)
		child->_WindowActivated(active);
}


void
BView::_UISettingsChanged(const BMessage* changes)
{
	UISettingsChanged(changes, 0);
	for (BView* child : fChildren)
		child->_UISettingsChanged(changes);
}


// #pragma mark - scrolling


void
BView::ScrollBy(float dx, float dy)
{
	ScrollTo(BPoint(fScroll.x + dx, fScroll.y + dy));
}


void
BView::ScrollTo(float x, float y)
{
	ScrollTo(BPoint(x, y));
}


void
BView::ScrollTo(BPoint where)
{
	where.x = roundf(where.x);
	where.y = roundf(where.y);
	// Scroll positions are rounded to whole pixels, and an unchanged position skips the repaint.
	if (where == fScroll)
		return;
	fScroll = where;
	// The whole view is repainted, since all its contents and children moved.
	Invalidate();
}


// #pragma mark - view colour and bitmap


void
BView::SetViewColor(rgb_color color)
{
	if (color == fViewColor)
		return;
	fViewColor = color;
	Invalidate();
}


void
BView::SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a)
{
	SetViewColor(make_color(r, g, b, a));
}


rgb_color
BView::ViewColor() const
{
	return fViewColor;
}


void
BView::SetViewBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect,
	uint32 /*followFlags*/, uint32 options)
{
	// Any previous bitmap is freed first. A null or invalid bitmap leaves none, yet the view is
	// still repainted.
	delete fViewBitmap;
	fViewBitmap = nullptr;
	if (bitmap != nullptr && bitmap->IsValid()) {
		// The view stores its own copy, so the caller keeps ownership of the bitmap it passed.
		fViewBitmap = new BBitmap(bitmap);
		fViewBitmapSource = srcRect;
		fViewBitmapDest = dstRect;
		fViewBitmapOptions = options;
	}
	Invalidate();
}


void
BView::SetViewBitmap(const BBitmap* bitmap, uint32 followFlags,
	uint32 options)
{
	// Source and destination are both the bitmap's bounds moved to the origin, so it is drawn
	// unscaled at the view's left-top.
	BRect rect = bitmap != nullptr ? bitmap->Bounds() : BRect();
	rect.OffsetTo(0, 0);
	SetViewBitmap(bitmap, rect, rect, followFlags, options);
}


void
BView::ClearViewBitmap()
{
	SetViewBitmap(nullptr, BRect(), BRect());
}


// #pragma mark - input


void
BView::GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue)
{
	BPoint where;
	uint32 pressed = 0;
	// Without a window, the position is the screen origin converted into the view, with no buttons
	// pressed.
	if (fOwner != nullptr)
		fOwner->_GetMouse(&where, &pressed, checkMessageQueue);
	if (location != nullptr)
		*location = ConvertFromScreen(where);
	if (buttons != nullptr)
		*buttons = pressed;
}


status_t
BView::SetMouseEventMask(uint32 mask, uint32 options)
{
	// The window routes these events, so without one the call fails with B_ERROR.
	if (fOwner == nullptr)
		return B_ERROR;
	fMouseEventMask = mask;
	fMouseEventOptions = options;
	fOwner->_SetEventTarget(this, mask, options);
	return B_OK;
}


status_t
BView::SetEventMask(uint32 mask, uint32 options)
{
	fEventMask = mask;
	fEventOptions = options;
	return B_OK;
}


uint32
BView::EventMask() const
{
	// The result is the union of the lasting mask and the one set by SetMouseEventMask.
	return fEventMask | fMouseEventMask;
}


void
BView::DragMessage(BMessage* message, BBitmap* bitmap, BPoint offset,
	BHandler* replyTo)
{
	// The call takes over the bitmap, so it is deleted even when no drag can start.
	if (message == nullptr || fOwner == nullptr) {
		delete bitmap;
		return;
	}
	fOwner->_StartDrag(this, *message, bitmap, offset, replyTo);
}


void
BView::DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo)
{
	if (message == nullptr || fOwner == nullptr)
		return;
	BPoint where;
	uint32 buttons;
	GetMouse(&where, &buttons, false);
	// The drag offset is the pointer's distance from dragRect's left-top, so the outline keeps its
	// place relative to the pointer.
	fOwner->_StartDrag(this, *message, nullptr, where - dragRect.LeftTop(),
		replyTo);
}


void
BView::SetViewCursor(const BCursor* cursor, bool /*sync*/)
{
	fCursor = cursor;
	if (fOwner != nullptr)
		fOwner->_ViewCursorChanged(this);
}


void
BView::SetToolTip(const char* text)
{
	// Null is stored as an empty string, which ToolTipText reports as null.
	fToolTip = text != nullptr ? text : "";
}


const char*
BView::ToolTipText() const
{
	return fToolTip.Length() > 0 ? fToolTip.String() : nullptr;
}


// #pragma mark - host access


void
ViewHost::AttachRoot(BView* root, ViewHost* host, BWindow* window)
{
	// Same order as AddChild: attach top-down, then run AllAttached bottom-up.
	root->_Attach(host, window);
	root->_CallAllAttached();
}


void
ViewHost::DetachRoot(BView* root)
{
	root->_CallAllDetached();
	root->_Detach();
}


void
ViewHost::DrawTree(BView* root, const BRegion& region)
{
	root->_Draw(region);
}


void
ViewHost::ResizeRoot(BView* root, float width, float height)
{
	// Resizing the root goes through _SetFrame, so its children follow their resizing modes.
	root->ResizeTo(width, height);
}


BView*
ViewHost::ViewAt(BView* root, BPoint hostPoint)
{
	return root->_ViewAt(hostPoint);
}
