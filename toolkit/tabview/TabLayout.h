/*
 * TabLayout: the arithmetic of a tab view's layout, without views: where
 * the tabs lie in the header, how big the header wants to be, and where
 * the header and the pages go in the tab view.
 *
 * Sizes and rectangles follow BRect: a width is right - left, so a size
 * of (0, 0, 20, 10) covers 21 × 11 pixels. "Thickness" is the header's
 * width for tabs on the left and its height for tabs on the top or bottom.
 */
#ifndef _TOOLKIT_TAB_LAYOUT_H
#define _TOOLKIT_TAB_LAYOUT_H

#include <toolkit/TabView.h>

#include <vector>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

class TabLayout {
public:
	//! How far the first tab lies from the header's start.
	static const float		kLeadingGap;
	//! The space between the pages and the frame around them.
	static const float		kContentInset;

	/*! The frames, in header coordinates, of tabs whose contents measure
		`sizes`: a row from the header's start, each tab one pixel longer
		than its content, all as thick as the thickest. */
	static std::vector<BRect> TabFrames(const std::vector<BRect>& sizes,
								tab_orientation orientation);
	/*! The header's preferred width (x) and height (y), from the frame of
		its last tab. */
	static BPoint			HeaderPreferredSize(BRect lastFrame,
								tab_orientation orientation);
	/*! How the header follows the tab view's resizing: along its edge,
		staying at it. */
	static uint32			HeaderResizingMode(tab_orientation orientation);
	//! The thickness part of a header size.
	static float			Thickness(BPoint size, tab_orientation orientation);
	//! Where a header `thickness` thick lies in a tab view of `bounds`.
	static BRect			HeaderRect(BRect bounds,
								tab_orientation orientation, float thickness);
	//! Where the page stack lies beside a header `thickness` thick.
	static BRect			ContentRect(BRect bounds,
								tab_orientation orientation, float thickness);
	/*! The width (x) and height (y) a tab view needs for pages of
		`pageSize` beside a header `thickness` thick. */
	static BPoint			SizeForPages(BPoint pageSize,
								tab_orientation orientation, float thickness);
	/*! The tab view's preferred size: the header (`headerSize`) and the
		largest page (`pageSize`) side by side along the header's axis,
		the larger of the two across it. */
	static BPoint			PreferredSize(BPoint headerSize, BPoint pageSize,
								tab_orientation orientation);
};

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_TAB_LAYOUT_H
