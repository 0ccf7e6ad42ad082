/*
 * BSplitPane: a view that shows two panes side by side or one above the
 * other, with a 9-pixel splitter between them that the user drags with the
 * mouse or moves with the arrow keys.
 *
 * The splitter's place is a proportion of the view's width (side by side)
 * or height (stacked). Either pane may have a minimum size, and either may
 * carry a collapse marker on the splitter: a click on it collapses the pane
 * (the splitter goes to that edge, or the pane shrinks to its minimum) and
 * a second click brings back the proportion it had before. Dragging the
 * splitter to within 9 pixels of an edge collapses the pane there too.
 *
 * When the split pane is resized, the first pane keeps its size and the
 * second takes the change; a collapsed pane stays collapsed.
 */
#ifndef _TOOLKIT_SPLIT_PANE_H
#define _TOOLKIT_SPLIT_PANE_H

#include <interface/View.h>

class BCursor;

namespace Orv {
namespace Experimental {
namespace Interface {

//! Which panes have a collapse marker on the splitter.
enum collapse_mode {
	B_COLLAPSE_NONE		= 0,
	B_COLLAPSE_FIRST	= 2,
	B_COLLAPSE_SECOND	= 4,
	B_COLLAPSE_BOTH		= 6
};

//! The first pane is the left (or top) one, the second the right (or bottom).
enum pane_which {
	B_FIRST_PANE	= 0,
	B_SECOND_PANE	= 2
};

//! How a collapse marker looks.
enum collapse_marker_state {
	B_MARKER_NORMAL = 0,
	B_MARKER_HOVERED,
	B_MARKER_PRESSED,
	//! Its pane is collapsed (and the pointer is elsewhere).
	B_MARKER_COLLAPSED
};

class BSplitPane : public BView {
public:
	/*! A split pane over `frame` showing `first` and `second` (which
		become its children) side by side with `B_VERTICAL`, or stacked
		with `B_HORIZONTAL`, the splitter at `proportion`. A null pane is a
		programming error and stops in the debugger. The view always draws
		and gets frame events, on top of `flags`. */
							BSplitPane(BRect frame, const char* name,
								BView* first, BView* second,
								orientation o = B_VERTICAL,
								collapse_mode mode = B_COLLAPSE_BOTH,
								float proportion = 0.5f,
								uint32 resizingMode = B_FOLLOW_ALL,
								uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS);
	virtual					~BSplitPane();

	/*! Puts `view` in place of pane `which`. The view must have no parent
		(one that has stops in the debugger, as a null view does). The old
		pane is taken out, shown, and belongs to the caller again. */
	void					SetPane(pane_which which, BView* view);
	//! The view of pane `which` (null for an unknown pane).
	BView*					Pane(pane_which which) const;

	/*! The smallest width (side by side) or height (stacked) pane `which`
		may have; 0, the default, lets it collapse to nothing. Negative
		values count as 0. A pane with a minimum never disappears:
		collapsing it shrinks it to its minimum. */
	void					SetPaneMinimumSize(pane_which which, float size);

	/*! Moves the splitter to `proportion` (0 to 1) of the view's width or
		height, as far as the minimum sizes allow. 0 collapses the first
		pane, 1 the second. */
	void					SetProportion(float proportion);
	float					GetProportion() const;

	/*! Moves the splitter so that pane `which` gets `size` pixels of width
		or height; 0 collapses it, more than the view has collapses the
		other. Nothing happens while the view has no size. */
	void					SetPaneDimension(pane_which which, float size);
	//! The width or height pane `which` has now (0 while collapsed).
	float					GetPaneDimension(pane_which which) const;

	/*! Collapses pane `which`, remembering the proportion, or brings that
		proportion back; collapsing a collapsed pane, or expanding one that
		is not, does nothing. */
	void					CollapsePane(pane_which which, bool collapse);
	bool					IsCollapsed(pane_which which) const;

	orientation				GetOrientation() const;
	collapse_mode			CollapseMode() const;
	//! The splitter bar, in the view's coordinates.
	BRect					SplitterFrame() const;
	//! Pane `which`'s collapse marker (invalid when it has none).
	BRect					MarkerFrame(pane_which which) const;
	//! The look pane `which`'s collapse marker has now.
	collapse_marker_state	MarkerState(pane_which which) const;

	//! Places the panes and the splitter for the current proportion.
	void					PlacePanes();

	// Hooks
	//! Takes the parent's colours and places the panes.
	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	//! Paints the whole splitter bar `frame`, under the dots and markers.
	virtual void			DrawSplitterBackground(BRect frame);
	//! Paints the grip dots in `frame`.
	virtual void			DrawSplitterDots(BRect frame);
	//! Paints pane `which`'s collapse marker in `state`.
	virtual void			DrawCollapseMarker(pane_which which,
								collapse_marker_state state);
	//! Keeps the first pane's size; a collapsed pane stays collapsed.
	virtual void			FrameResized(float width, float height);
	/*! Left and Right (side by side) or Up and Down (stacked) move the
		splitter by a hundredth; with Shift they collapse or expand the
		first (Left, Up) or the second pane (Right, Down). */
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	//! Redraws the splitter, which shows the focus.
	virtual void			MakeFocus(bool focus = true);
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);

private:
							BSplitPane(const BSplitPane&) = delete;
	BSplitPane&				operator=(const BSplitPane&) = delete;

	//! 0 for the first pane, 1 for the second, -1 for anything else.
	static	int32			_Index(pane_which which);
	static	pane_which		_Which(int32 index);
	//! The width (side by side) or height (stacked) of the bounds.
			float			_Length() const;
	//! `where`'s distance from the bounds' left (or top) edge.
			float			_Position(BPoint where) const;
			void			_PlacePane(int32 index, BRect frame);
			void			_UpdateCollapsed();
			int32			_MarkerAt(BPoint where) const;
			bool			_HasMarker(int32 index) const;
			void			_SetMarkerLook(int32 hovered, bool pressed);
			void			_ShowCursor(const BCursor* cursor);
			const BCursor*	_SplitterCursor() const;

	BView*					fPanes[2];
	orientation				fOrientation;
	collapse_mode			fCollapseMode;
	float					fProportion;
	float					fMinimumSizes[2];
	bool					fAtMinimum[2];
	BRect					fSplitterFrame;
	BRect					fMarkerFrames[2];
	BRect					fDotsFrame;
	bool					fMarkerHovered[2];
	bool					fMarkerPressed[2];
	bool					fCollapsed[2];
	//! The marker a button went down on, or -1.
	int32					fMarkerPressedOn;
	float					fSavedProportions[2];
	bool					fDragging;
	//! Whether this view hid the pane (its rectangle was empty).
	bool					fPaneHidden[2];
	const BCursor*			fCursor;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_SPLIT_PANE_H
