#include <toolkit/tabview/TabLayout.h>

#include <algorithm>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

const float TabLayout::kLeadingGap = 4;
const float TabLayout::kContentInset = 4;

namespace {

// Room the header keeps beyond its tabs: after the last tab along the
// row, and beside the tabs across it (on the side away from the pages).
const float kTrailingGap = 5;
const float kOuterGap = 4;


bool
is_vertical(tab_orientation orientation)
{
	return orientation != toTop && orientation != toBottom;
}

} // namespace


std::vector<BRect>
TabLayout::TabFrames(const std::vector<BRect>& sizes,
	tab_orientation orientation)
{
	bool vertical = is_vertical(orientation);
	float thickness = 0;
	for (const BRect& size : sizes)
		thickness = std::max(thickness, vertical ? size.Width() : size.Height());

	// Tabs on the top keep a gap above them; tabs on the bottom hang from
	// the header's top, where the pages end.
	float across = orientation == toBottom ? 0 : kOuterGap;
	std::vector<BRect> frames;
	frames.reserve(sizes.size());
	float offset = kLeadingGap;
	for (const BRect& size : sizes) {
		float extent = vertical ? size.Height() : size.Width();
		if (vertical) {
			frames.push_back(BRect(across, offset, across + thickness,
				offset + extent));
		} else {
			frames.push_back(BRect(offset, across, offset + extent,
				across + thickness));
		}
		offset += extent + 1;
	}
	return frames;
}


BPoint
TabLayout::HeaderPreferredSize(BRect lastFrame, tab_orientation orientation)
{
	if (is_vertical(orientation)) {
		return BPoint(lastFrame.Width() + kOuterGap,
			lastFrame.bottom + kTrailingGap);
	}
	return BPoint(lastFrame.right + kTrailingGap,
		lastFrame.Height() + kOuterGap);
}


uint32
TabLayout::HeaderResizingMode(tab_orientation orientation)
{
	switch (orientation) {
		case toTop:
			return B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP;
		case toBottom:
			return B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM;
		default:
			return B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM;
	}
}


float
TabLayout::Thickness(BPoint size, tab_orientation orientation)
{
	return is_vertical(orientation) ? size.x : size.y;
}


BRect
TabLayout::HeaderRect(BRect bounds, tab_orientation orientation,
	float thickness)
{
	BRect rect = bounds;
	switch (orientation) {
		case toTop:
			rect.bottom = bounds.top + thickness;
			break;
		case toBottom:
			rect.top = bounds.bottom - thickness;
			break;
		default:
			rect.right = bounds.left + thickness;
			break;
	}
	return rect;
}


BRect
TabLayout::ContentRect(BRect bounds, tab_orientation orientation,
	float thickness)
{
	BRect rect = bounds;
	switch (orientation) {
		case toTop:
			rect.top = bounds.top + thickness + 1;
			break;
		case toBottom:
			rect.bottom = bounds.bottom - thickness - 1;
			break;
		default:
			rect.left = bounds.left + thickness + 1;
			break;
	}
	rect.InsetBy(kContentInset, kContentInset);
	// The frame around the pages is a pixel wider on its far sides.
	rect.right--;
	rect.bottom--;
	return rect;
}


BPoint
TabLayout::SizeForPages(BPoint pageSize, tab_orientation orientation,
	float thickness)
{
	// Both insets, the far sides' extra pixel, and on the header's axis
	// the header and the pixel between it and the pages' frame.
	float around = 2 * kContentInset + 1;
	if (is_vertical(orientation))
		return BPoint(pageSize.x + around + thickness + 1, pageSize.y + around);
	return BPoint(pageSize.x + around, pageSize.y + around + thickness + 1);
}


BPoint
TabLayout::PreferredSize(BPoint headerSize, BPoint pageSize,
	tab_orientation orientation)
{
	float around = 2 * kContentInset + 1;
	if (is_vertical(orientation)) {
		return BPoint(headerSize.x + pageSize.x + around + 1,
			std::max(headerSize.y, pageSize.y) + around);
	}
	return BPoint(std::max(headerSize.x, pageSize.x) + around,
		headerSize.y + pageSize.y + around + 1);
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
