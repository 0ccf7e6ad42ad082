/*
 * The split pane's arithmetic, apart from any view: where the panes, the
 * splitter and the collapse markers lie for a proportion, and which
 * proportion minimum sizes, a drag, a pane size or a resize ask for.
 *
 * Lengths are widths side by side (B_VERTICAL) and heights stacked
 * (B_HORIZONTAL), measured as BRect does (right minus left).
 */
#ifndef _TOOLKIT_SPLIT_PANE_LAYOUT_H
#define _TOOLKIT_SPLIT_PANE_LAYOUT_H

#include <toolkit/SplitPane.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

//! How thick the splitter bar is, in pixels.
const float kSplitterThickness = 9;
//! A dragged splitter this close to an edge snaps to it.
const float kSplitterSnapDistance = 9;
//! How long a collapse marker is along the splitter (right minus left).
const float kCollapseMarkerLength = 27;

//! The panes' and the splitter's rectangles in a split pane's bounds.
struct SplitPanePlacement {
	//! Invalid when the first pane has no room (it is then hidden).
	BRect	first;
	BRect	splitter;
	//! Invalid when the second pane has no room.
	BRect	second;
};

/*! Where the panes and the splitter lie in `bounds` for `proportion`.
	The splitter's left (or top) is floor(length × proportion) − 3; at 0 it
	starts at the bounds' edge, at 1 it ends at the far edge. The splitter
	never leaves the bounds, so neither pane ever gets a rectangle that
	reaches outside them. */
SplitPanePlacement	place_split_panes(BRect bounds, float proportion,
						orientation o);

//! The proportion that `proportion` comes to, and whether a minimum did it.
struct LimitedProportion {
	float	proportion;
	bool	firstAtMinimum;
	bool	secondAtMinimum;
};

/*! `proportion` clamped to 0…1 and kept off the minimum sizes (0 for a
	pane without one) in a split pane of `length`: a first pane below its
	minimum gets (4 + minimum) / length, a second pane below its own
	(length − 5 − minimum) / length, the first taking precedence. Without
	a length the minimums cannot apply. A NaN proportion counts as 0. */
LimitedProportion	limit_proportion(float proportion, float length,
						float firstMinimum, float secondMinimum);

/*! The proportion a dragged splitter at `proportion` takes: within the
	snap distance of an edge it jumps to 0 or 1, except towards a pane
	with a minimum size: that pane never disappears, and its minimum
	(see limit_proportion()) already stops the splitter. */
float				snap_dragged_proportion(float proportion, float length,
						float firstMinimum, float secondMinimum);

/*! The proportion that gives pane `which` `size` pixels in a split pane
	of `length`: (size + 4.5) / length for the first pane, (length − size
	− 4.5) / length for the second; a size of 0 or less collapses the pane
	and one beyond the length collapses the other. False, and no
	proportion, when `length` is not positive or `which` is unknown. */
bool				proportion_for_pane_size(pane_which which, float size,
						float length, float* proportion);

/*! The proportion that keeps a first pane of `firstSize` as it is in a
	split pane of `length`, clamped to 0…1; false without a length. */
bool				proportion_keeping_first_pane(float firstSize,
						float length, float* proportion);

//! Where the collapse markers and the grip dots lie on a splitter.
struct CollapseMarkerFrames {
	//! Invalid when the mode gives the pane no marker.
	BRect	first;
	BRect	second;
	//! Invalid where no dots are drawn.
	BRect	dots;
};

/*! The markers and dots on `splitter`. One marker is centred along the
	splitter; with both, the first pane's spans centre − 36 … centre − 9
	and the second's centre + 9 … centre + 36, with the dots over the 9
	pixels around the centre. Without markers the dots sit at the centre;
	beside one marker there are none. Markers and dots span the splitter's
	whole thickness. */
CollapseMarkerFrames collapse_marker_frames(BRect splitter, orientation o,
						collapse_mode mode);

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_SPLIT_PANE_LAYOUT_H
