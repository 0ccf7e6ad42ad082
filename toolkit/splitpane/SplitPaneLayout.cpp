#include "SplitPaneLayout.h"

#include <math.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

// Proportions made from pixel positions ((4 + minimum) / length) must land
// on their pixel, not one short of it through float rounding.
const double kPixelSlack = 1e-3;
// Where the splitter starts relative to its position.
const float kSplitterLead = 3;
// How far the markers stand from the splitter's centre when both are there.
const float kMarkerGap = 9;
// Half the length of the grip dots' square.
const float kDotsHalf = 4;


//! floor(length × proportion), the splitter's position from the edge.
float
splitter_position(float length, float proportion)
{
	return (float)floor((double)length * proportion + kPixelSlack);
}


float
clamp_unit(float value)
{
	if (!(value > 0))
		return 0;
	return value < 1 ? value : 1;
}


/*! A rectangle from `from` to `to` in x (`horizontal`) or y, spanning
	`cross` in the other direction. */
BRect
along(bool horizontal, float from, float to, BRect cross)
{
	if (horizontal)
		return BRect(from, cross.top, to, cross.bottom);
	return BRect(cross.left, from, cross.right, to);
}

} // namespace


SplitPanePlacement
place_split_panes(BRect bounds, float proportion, orientation o)
{
	bool sideBySide = o == B_VERTICAL;
	float start = sideBySide ? bounds.left : bounds.top;
	float end = sideBySide ? bounds.right : bounds.bottom;
	float last = fmaxf(start, end - (kSplitterThickness - 1));

	float splitter;
	if (!(proportion > 0))
		splitter = start;
	else if (proportion >= 1)
		splitter = last;
	else {
		splitter = start + splitter_position(end - start, proportion)
			- kSplitterLead;
	}
	// A splitter pushed past an edge would give a pane a rectangle
	// reaching outside the view; at the edge, that pane is simply empty.
	splitter = fminf(fmaxf(splitter, start), last);

	SplitPanePlacement placement;
	placement.first = along(sideBySide, start, splitter - 1, bounds);
	placement.splitter = along(sideBySide, splitter,
		splitter + kSplitterThickness - 1, bounds);
	placement.second = along(sideBySide, splitter + kSplitterThickness, end,
		bounds);
	return placement;
}


LimitedProportion
limit_proportion(float proportion, float length, float firstMinimum,
	float secondMinimum)
{
	LimitedProportion limited = { clamp_unit(proportion), false, false };
	if (!(length > 0))
		return limited;
	float wanted = limited.proportion * length;
	if (firstMinimum > 0 && 4 + firstMinimum > wanted) {
		limited.proportion = (4 + firstMinimum) / length;
		limited.firstAtMinimum = true;
	} else if (secondMinimum > 0 && length - secondMinimum - 4 < wanted) {
		limited.proportion = (length - 1 - secondMinimum - 4) / length;
		limited.secondAtMinimum = true;
	}
	// A view smaller than a minimum cannot honour it; the splitter stays
	// inside the view all the same.
	limited.proportion = clamp_unit(limited.proportion);
	return limited;
}


float
snap_dragged_proportion(float proportion, float length, float firstMinimum,
	float secondMinimum)
{
	float position = splitter_position(length, proportion);
	if (position <= kSplitterSnapDistance && !(firstMinimum > 0))
		return 0;
	if (position >= length - kSplitterSnapDistance && !(secondMinimum > 0))
		return 1;
	return proportion;
}


bool
proportion_for_pane_size(pane_which which, float size, float length,
	float* proportion)
{
	if (!(length > 0) || isnan(size)
		|| (which != B_FIRST_PANE && which != B_SECOND_PANE)) {
		return false;
	}
	bool first = which == B_FIRST_PANE;
	// No room asked for collapses the pane, more than there is the other.
	if (size <= 0)
		*proportion = first ? 0 : 1;
	else if (size > length)
		*proportion = first ? 1 : 0;
	else if (first)
		*proportion = (size + 4.5f) / length;
	else
		*proportion = (length - size - 4.5f) / length;
	*proportion = clamp_unit(*proportion);
	return true;
}


bool
proportion_keeping_first_pane(float firstSize, float length,
	float* proportion)
{
	if (!(length > 0) || isnan(firstSize))
		return false;
	*proportion = clamp_unit((firstSize + 4.5f) / length);
	return true;
}


CollapseMarkerFrames
collapse_marker_frames(BRect splitter, orientation o, collapse_mode mode)
{
	CollapseMarkerFrames frames;
	if (!splitter.IsValid())
		return frames;
	// The markers run along the splitter, across the panes' axis: down an
	// upright splitter, along a lying one.
	bool lying = o != B_VERTICAL;
	float from = lying ? splitter.left : splitter.top;
	float to = lying ? splitter.right : splitter.bottom;
	float centre = floorf((from + to) / 2);
	bool first = (mode & B_COLLAPSE_FIRST) != 0;
	bool second = (mode & B_COLLAPSE_SECOND) != 0;

	if (first && second) {
		frames.first = along(lying,
			centre - kMarkerGap - kCollapseMarkerLength, centre - kMarkerGap,
			splitter);
		frames.second = along(lying, centre + kMarkerGap,
			centre + kMarkerGap + kCollapseMarkerLength, splitter);
	} else if (first || second) {
		float half = floorf(kCollapseMarkerLength / 2);
		BRect marker = along(lying, centre - half,
			centre - half + kCollapseMarkerLength, splitter);
		(first ? frames.first : frames.second) = marker;
	}
	if (first == second) {
		frames.dots = along(lying, centre - kDotsHalf,
			centre + kDotsHalf, splitter);
	}
	return frames;
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
