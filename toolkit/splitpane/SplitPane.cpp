/*
 * A view holding two child panes with a splitter bar between them. Their layout follows a single
 * proportion along the split axis. SetProportion is the one path that changes it: it limits the
 * proportion by the panes' minimum sizes, places the panes and splitter (snapping to an edge while
 * dragging), and then works out which panes count as collapsed. Dragging the splitter, the arrow
 * keys, the collapse markers and resizing the view all end in SetProportion. fSavedProportions
 * remembers where a collapsed pane returns to.
 */
#include <toolkit/SplitPane.h>

#include "SplitPaneLayout.h"
#include "SplitterDrawing.h"

#include <app/Message.h>
#include <interface/ControlDrawing.h>
#include <interface/Cursor.h>
#include <interface/Window.h>
#include <support/Debug.h>

#include <math.h>

namespace Orv {
namespace Experimental {
namespace Interface {

using namespace Private;

namespace {

const char* const kNullPaneStop
	= "BSplitPane: You may not pass a NULL BView pointer for a pane! "
		"Exiting.\n";
const char* const kParentedPaneStop
	= "BSplitPane: The passed BView already belongs to another view! "
		"Exiting.\n";

// How far an arrow key moves the splitter.
const float kKeyStep = 0.01f;
// Where a pane that was never collapsed comes back to.
const float kDefaultSavedProportion = 0.5f;


//! What the message being handled says about the keys or buttons held.
int32
held(const BView* view, const char* field, int32 fallback)
{
	// The fallback is used when the view has no window or the window is not handling a message.
	BWindow* window = view->Window();
	BMessage* message = window != nullptr ? window->CurrentMessage()
		: nullptr;
	int32 value = fallback;
	if (message != nullptr)
		message->FindInt32(field, &value);
	return value;
}

} // namespace


// B_WILL_DRAW is added so Draw paints the splitter, and B_FRAME_EVENTS so FrameResized keeps the
// first pane's size.
BSplitPane::BSplitPane(BRect frame, const char* name, BView* first,
	BView* second, orientation o, collapse_mode mode, float proportion,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags | B_WILL_DRAW | B_FRAME_EVENTS),
	fPanes{ nullptr, nullptr },
	fOrientation(o),
	fCollapseMode(mode),
	fProportion(kDefaultSavedProportion),
	fMinimumSizes{ 0, 0 },
	fAtMinimum{ false, false },
	fSplitterFrame(),
	fMarkerFrames{ BRect(), BRect() },
	fDotsFrame(),
	fMarkerHovered{ false, false },
	fMarkerPressed{ false, false },
	fCollapsed{ false, false },
	fMarkerPressedOn(-1),
	fSavedProportions{ kDefaultSavedProportion, kDefaultSavedProportion },
	fDragging(false),
	fPaneHidden{ false, false },
	fCursor(nullptr)
{
	// Only a proportion strictly between 0 and 1 becomes a restore point, because 0 or 1 collapses
	// a pane. For example, passing 0 starts with the first pane collapsed, and it reopens at 0.5.
	if (proportion > 0 && proportion < 1) {
		fSavedProportions[0] = proportion;
		fSavedProportions[1] = proportion;
	}
	// Both panes are attached before the final SetProportion places them at the requested
	// proportion.
	SetPane(B_FIRST_PANE, first);
	SetPane(B_SECOND_PANE, second);
	SetProportion(proportion);
}


BSplitPane::~BSplitPane()
{
}


void
BSplitPane::SetPane(pane_which which, BView* view)
{
	int32 index = _Index(which);
	if (index < 0)
		return;
	// Setting the same view again changes nothing.
	if (view != nullptr && view == fPanes[index])
		return;
	if (view == nullptr) {
		debugger(kNullPaneStop);
		// Going on from the debugger: a pane is never null, so an empty
		// view stands in for the missing one.
		if (fPanes[index] != nullptr)
			return;
		view = new BView(BRect(0, 0, -1, -1), "empty pane", B_FOLLOW_NONE,
			0);
	} else if (view->Parent() != nullptr) {
		// A view that already has a parent is refused, and the slot keeps its current view.
		debugger(kParentedPaneStop);
		return;
	}

	BView* old = fPanes[index];
	if (old != nullptr) {
		// The old view is detached, not deleted. If it was hidden it is shown again, so it leaves
		// in a visible state.
		RemoveChild(old);
		if (fPaneHidden[index])
			old->Show();
	}
	fPanes[index] = view;
	fPaneHidden[index] = false;
	bool sideBySide = fOrientation == B_VERTICAL;
	// The second pane follows every edge and absorbs any resize. The first keeps its length along
	// the split axis, which FrameResized relies on.
	if (index == 1)
		view->SetResizingMode(B_FOLLOW_ALL);
	else if (sideBySide)
		view->SetResizingMode(B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM);
	else
		view->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	AddChild(view);
	PlacePanes();
}


BView*
BSplitPane::Pane(pane_which which) const
{
	int32 index = _Index(which);
	return index >= 0 ? fPanes[index] : nullptr;
}


void
BSplitPane::SetPaneMinimumSize(pane_which which, float size)
{
	int32 index = _Index(which);
	if (index < 0)
		return;
	// This test also turns NaN into 0.
	if (!(size > 0))
		size = 0;
	if (size == fMinimumSizes[index])
		return;
	fMinimumSizes[index] = size;
	// A pane below its new minimum grows to it at once.
	SetProportion(fProportion);
}


void
BSplitPane::SetProportion(float proportion)
{
	if (isnan(proportion))
		return;
	// Example: with a length of 400, a first minimum of 100 and a proportion of 0.1, the wanted 40
	// is below 104. The proportion becomes 104/400 = 0.26 and the first pane counts as at its
	// minimum.
	LimitedProportion limited = limit_proportion(proportion, _Length(),
		fMinimumSizes[0], fMinimumSizes[1]);
	fProportion = limited.proportion;
	fAtMinimum[0] = limited.firstAtMinimum;
	fAtMinimum[1] = limited.secondAtMinimum;
	PlacePanes();
	// This runs after PlacePanes, so a proportion snapped to 0 or 1 during a drag already counts
	// as collapsed.
	_UpdateCollapsed();
}


float
BSplitPane::GetProportion() const
{
	return fProportion;
}


void
BSplitPane::SetPaneDimension(pane_which which, float size)
{
	float proportion;
	// Example: asking for a first pane of 100 in a length of 400 gives (100 + 4.5) / 400. A zero
	// length or NaN size changes nothing.
	if (proportion_for_pane_size(which, size, _Length(), &proportion))
		SetProportion(proportion);
}


float
BSplitPane::GetPaneDimension(pane_which which) const
{
	int32 index = _Index(which);
	if (index < 0 || fPanes[index] == nullptr || fPaneHidden[index])
		return 0;
	BRect frame = fPanes[index]->Frame();
	// B_VERTICAL places the panes side by side, so the width is the pane's size.
	return fOrientation == B_VERTICAL ? frame.Width() : frame.Height();
}


void
BSplitPane::CollapsePane(pane_which which, bool collapse)
{
	int32 index = _Index(which);
	if (index < 0 || collapse == fCollapsed[index])
		return;
	if (!collapse) {
		// Expanding returns to the saved proportion, which still passes through the minimum
		// limits.
		SetProportion(fSavedProportions[index]);
		return;
	}
	if (fProportion > 0 && fProportion < 1 && !fAtMinimum[index])
		fSavedProportions[index] = fProportion;
	// With a minimum size, proportion 0 or 1 is raised to that minimum. The pane then stays at its
	// minimum and counts as collapsed through fAtMinimum.
	SetProportion(index == 0 ? 0 : 1);
}


bool
BSplitPane::IsCollapsed(pane_which which) const
{
	int32 index = _Index(which);
	return index >= 0 && fCollapsed[index];
}


orientation
BSplitPane::GetOrientation() const
{
	return fOrientation;
}


collapse_mode
BSplitPane::CollapseMode() const
{
	return fCollapseMode;
}


BRect
BSplitPane::SplitterFrame() const
{
	return fSplitterFrame;
}


BRect
BSplitPane::MarkerFrame(pane_which which) const
{
	int32 index = _Index(which);
	return index >= 0 ? fMarkerFrames[index] : BRect();
}


collapse_marker_state
BSplitPane::MarkerState(pane_which which) const
{
	int32 index = _Index(which);
	if (index < 0)
		return B_MARKER_NORMAL;
	// A pressed look wins over hover, and hover wins over the collapsed look.
	if (fMarkerPressed[index])
		return B_MARKER_PRESSED;
	if (fMarkerHovered[index])
		return B_MARKER_HOVERED;
	if (fCollapsed[index])
		return B_MARKER_COLLAPSED;
	return B_MARKER_NORMAL;
}


void
BSplitPane::PlacePanes()
{
	float length = _Length();
	// Only while dragging does the splitter snap to an edge near it, and only to a side that has
	// no minimum.
	if (fDragging) {
		fProportion = snap_dragged_proportion(fProportion, length,
			fMinimumSizes[0], fMinimumSizes[1]);
	}
	// Example: for bounds 0..399 at 0.5, the position is floor(399 × 0.5) = 199, and the splitter
	// starts three pixels before it, at 196.
	SplitPanePlacement placement = place_split_panes(Bounds(), fProportion,
		fOrientation);
	// A pane given an invalid frame is hidden.
	_PlacePane(0, placement.first);
	_PlacePane(1, placement.second);

	// When the splitter has not moved, its markers have not either, so nothing needs redrawing.
	if (placement.splitter == fSplitterFrame)
		return;
	// Both the old and the new splitter areas are redrawn.
	if (fSplitterFrame.IsValid())
		Invalidate(fSplitterFrame);
	fSplitterFrame = placement.splitter;
	CollapseMarkerFrames markers = collapse_marker_frames(fSplitterFrame,
		fOrientation, fCollapseMode);
	fMarkerFrames[0] = markers.first;
	fMarkerFrames[1] = markers.second;
	fDotsFrame = markers.dots;
	Invalidate(fSplitterFrame);
}


void
BSplitPane::AttachedToWindow()
{
	// The splitter is painted in the parent's background colour, so it blends into its
	// surroundings.
	rgb_color background = BPrivate::parent_background(this);
	SetViewColor(background);
	SetLowColor(background);
	PlacePanes();
}


void
BSplitPane::Draw(BRect updateRect)
{
	// This view paints only the splitter; the panes draw themselves.
	if (!fSplitterFrame.IsValid() || !fSplitterFrame.Intersects(updateRect))
		return;
	DrawSplitterBackground(fSplitterFrame);
	if (fDotsFrame.IsValid())
		DrawSplitterDots(fDotsFrame);
	// Markers are drawn last so they sit on top of the background and dots.
	for (int32 index = 0; index < 2; index++) {
		if (_HasMarker(index))
			DrawCollapseMarker(_Which(index), MarkerState(_Which(index)));
	}
}


void
BSplitPane::DrawSplitterBackground(BRect frame)
{
	draw_splitter_background(this, frame, fOrientation, ViewColor());
}


void
BSplitPane::DrawSplitterDots(BRect frame)
{
	draw_splitter_dots(this, frame, fOrientation, ViewColor(), IsFocus());
}


void
BSplitPane::DrawCollapseMarker(pane_which which, collapse_marker_state state)
{
	int32 index = _Index(which);
	if (index < 0)
		return;
	// The dots show the focus; beside a lone marker, its arrow does.
	draw_collapse_marker(this, fMarkerFrames[index], fOrientation, which,
		state, fCollapsed[index], IsFocus() && !fDotsFrame.IsValid());
}


void
BSplitPane::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	// The first pane follows only the left (or top) edge, so it kept its
	// size; the proportion follows it. A collapsed pane stays collapsed:
	// its hidden view's frame says nothing about where the splitter goes.
	float proportion = fProportion;
	if (fCollapsed[1])
		proportion = 1;
	else if (fCollapsed[0])
		proportion = 0;
	else if (!fPaneHidden[0] && fPanes[0] != nullptr) {
		float first;
		// Example: after a resize to length 600, a first pane 150 wide gives (150 + 4.5) / 600 =
		// 0.2575. That places the splitter at 151, leaving the first pane 150 wide.
		if (proportion_keeping_first_pane(
				GetPaneDimension(B_FIRST_PANE), _Length(), &first)) {
			proportion = first;
		}
	}
	// Minimums are applied again for the new length.
	SetProportion(proportion);
}


void
BSplitPane::KeyDown(const char* bytes, int32 numBytes)
{
	// Multi-byte keys go to BView.
	if (numBytes != 1) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	bool sideBySide = fOrientation == B_VERTICAL;
	// The modifiers come from the message being handled, falling back to the current modifier
	// state.
	bool shift = (held(this, "modifiers", (int32)modifiers()) & B_SHIFT_KEY)
		!= 0;
	int32 direction = 0;
	switch (bytes[0]) {
		case B_LEFT_ARROW:
			direction = sideBySide ? -1 : 0;
			break;
		case B_RIGHT_ARROW:
			direction = sideBySide ? 1 : 0;
			break;
		case B_UP_ARROW:
			direction = sideBySide ? 0 : -1;
			break;
		case B_DOWN_ARROW:
			direction = sideBySide ? 0 : 1;
			break;
		default:
			BView::KeyDown(bytes, numBytes);
			return;
	}
	// The arrows across the splitter do nothing.
	if (direction == 0)
		return;
	// Shift with left or up toggles the first pane, and shift with right or down toggles the
	// second.
	if (shift) {
		pane_which which = direction < 0 ? B_FIRST_PANE : B_SECOND_PANE;
		CollapsePane(which, !IsCollapsed(which));
	} else
		SetProportion(fProportion + direction * kKeyStep);
}


void
BSplitPane::MakeFocus(bool focus)
{
	bool was = IsFocus();
	BView::MakeFocus(focus);
	// The splitter is redrawn because its dots, or a lone marker's arrow, show focus.
	if (IsFocus() != was && fSplitterFrame.IsValid())
		Invalidate(fSplitterFrame);
}


void
BSplitPane::MouseDown(BPoint where)
{
	// Taking focus on a click lets the arrow keys act next.
	MakeFocus(true);
	int32 marker = _MarkerAt(where);
	if (marker >= 0) {
		// The pointer mask keeps mouse events coming after the pointer leaves the marker or the
		// view, so MouseUp always clears fMarkerPressedOn.
		fMarkerPressedOn = marker;
		_SetMarkerLook(marker, true);
		SetMouseEventMask(B_POINTER_EVENTS);
		return;
	}
	if (!fSplitterFrame.Contains(where) || !Bounds().Contains(where))
		return;
	fDragging = true;
	// Where a pane the drag collapses comes back to.
	if (fProportion > 0 && fProportion < 1 && !fAtMinimum[0]
		&& !fAtMinimum[1]) {
		fSavedProportions[0] = fProportion;
		fSavedProportions[1] = fProportion;
	}
	_ShowCursor(_SplitterCursor());
	// With B_NO_POINTER_HISTORY only the latest pointer position arrives, so the splitter does not
	// lag behind the pointer.
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}


void
BSplitPane::MouseMoved(BPoint where, uint32 transit,
	const BMessage* /*dragMessage*/)
{
	if (fDragging) {
		float length = _Length();
		// A zero length is skipped so the division cannot fail.
		if (length > 0)
			SetProportion(_Position(where) / length);
		return;
	}
	// Leaving the view clears any hover look and restores the default cursor.
	if (transit == B_EXITED_VIEW || transit == B_OUTSIDE_VIEW) {
		_SetMarkerLook(-1, false);
		_ShowCursor(B_CURSOR_SYSTEM_DEFAULT);
		return;
	}
	int32 marker = _MarkerAt(where);
	if (marker >= 0) {
		// Only the marker the button went down on looks pressed under it.
		bool down = held(this, "buttons", 0) != 0
			&& fMarkerPressedOn == marker;
		_SetMarkerLook(marker, down);
		_ShowCursor(B_CURSOR_SYSTEM_DEFAULT);
	} else {
		_SetMarkerLook(-1, false);
		_ShowCursor(fSplitterFrame.Contains(where) ? _SplitterCursor()
			: B_CURSOR_SYSTEM_DEFAULT);
	}
}


void
BSplitPane::MouseUp(BPoint where)
{
	if (fDragging) {
		fDragging = false;
		if (!fSplitterFrame.Contains(where))
			_ShowCursor(B_CURSOR_SYSTEM_DEFAULT);
	}
	int32 pressed = fMarkerPressedOn;
	// The marker is cleared before any check, so a release anywhere ends the press.
	fMarkerPressedOn = -1;
	if (pressed < 0)
		return;
	// A pane is toggled only when the button comes up over the same marker that still looks
	// pressed.
	bool released = fMarkerPressed[pressed] && _MarkerAt(where) == pressed;
	_SetMarkerLook(_MarkerAt(where), false);
	if (released) {
		pane_which which = _Which(pressed);
		CollapsePane(which, !IsCollapsed(which));
		// The splitter moved away from under the pointer.
		_SetMarkerLook(-1, false);
	}
}


int32
BSplitPane::_Index(pane_which which)
{
	switch (which) {
		case B_FIRST_PANE:
			return 0;
		case B_SECOND_PANE:
			return 1;
		default:
			return -1;
	}
}


pane_which
BSplitPane::_Which(int32 index)
{
	// Every index other than 0 maps to the second pane.
	return index == 0 ? B_FIRST_PANE : B_SECOND_PANE;
}


float
BSplitPane::_Length() const
{
	BRect bounds = Bounds();
	// Bounds() widths are one less than the pixel count, for example 399 for a 400-pixel view.
	return fOrientation == B_VERTICAL ? bounds.Width() : bounds.Height();
}


float
BSplitPane::_Position(BPoint where) const
{
	BRect bounds = Bounds();
	return fOrientation == B_VERTICAL ? where.x - bounds.left
		: where.y - bounds.top;
}


void
BSplitPane::_PlacePane(int32 index, BRect frame)
{
	BView* pane = fPanes[index];
	if (pane == nullptr)
		return;
	if (!frame.IsValid()) {
		// The flag keeps Hide and Show paired, since BView counts nested Hide calls.
		if (!fPaneHidden[index]) {
			pane->Hide();
			fPaneHidden[index] = true;
		}
		return;
	}
	// The pane is moved or resized only when something actually changed.
	if (pane->Frame().LeftTop() != frame.LeftTop())
		pane->MoveTo(frame.LeftTop());
	if (pane->Frame().Width() != frame.Width()
		|| pane->Frame().Height() != frame.Height()) {
		pane->ResizeTo(frame.Width(), frame.Height());
	}
	if (fPaneHidden[index]) {
		pane->Show();
		fPaneHidden[index] = false;
	}
}


void
BSplitPane::_UpdateCollapsed()
{
	// A pane counts as collapsed at its edge or when it is pinned to its minimum size.
	bool first = fProportion <= 0 || fAtMinimum[0];
	bool second = fProportion >= 1 || fAtMinimum[1];
	if (first == fCollapsed[0] && second == fCollapsed[1])
		return;
	fCollapsed[0] = first;
	fCollapsed[1] = second;
	if (fSplitterFrame.IsValid())
		Invalidate(fSplitterFrame);
}


int32
BSplitPane::_MarkerAt(BPoint where) const
{
	if (!Bounds().Contains(where))
		return -1;
	for (int32 index = 0; index < 2; index++) {
		if (_HasMarker(index) && fMarkerFrames[index].Contains(where))
			return index;
	}
	return -1;
}


bool
BSplitPane::_HasMarker(int32 index) const
{
	// Whether a marker exists depends on the collapse mode: collapse_marker_frames leaves the
	// frame invalid for a pane that cannot collapse.
	return fMarkerFrames[index].IsValid();
}


void
BSplitPane::_SetMarkerLook(int32 hovered, bool pressed)
{
	for (int32 index = 0; index < 2; index++) {
		bool hover = index == hovered;
		bool press = hover && pressed;
		// Only markers whose look changed are redrawn.
		if (hover == fMarkerHovered[index] && press == fMarkerPressed[index])
			continue;
		fMarkerHovered[index] = hover;
		fMarkerPressed[index] = press;
		if (_HasMarker(index))
			Invalidate(fMarkerFrames[index]);
	}
}


void
BSplitPane::_ShowCursor(const BCursor* cursor)
{
	// SetViewCursor is called only when the cursor actually changes.
	if (cursor == fCursor)
		return;
	fCursor = cursor;
	SetViewCursor(cursor);
}


const BCursor*
BSplitPane::_SplitterCursor() const
{
	// The bar stands upright between panes side by side, so the pointer
	// shows it moves left and right; stacked, up and down.
	static const BCursor sEastWest(B_CURSOR_ID_RESIZE_EAST_WEST);
	// Both cursors are built once and shared by every split pane.
	static const BCursor sNorthSouth(B_CURSOR_ID_RESIZE_NORTH_SOUTH);
	return fOrientation == B_VERTICAL ? &sEastWest : &sNorthSouth;
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
