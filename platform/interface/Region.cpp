/*
 * BRegion keeps its area as a list of disjoint rectangles snapped outwards to whole pixels.
 * Include adds only the parts of a rectangle that the existing rects do not cover. Exclude splits
 * each rectangle around the cut with subtract. As a result the rectangles never overlap, and how
 * the area is split depends on the order of calls.
 */
#include <interface/Region.h>

#include <math.h>
#include <stdio.h>

namespace {

//! `rect` snapped outwards to whole pixels.
BRect
pixel_rect(BRect rect)
{
	// Rounds outwards so the region covers at least the given area: (0.5, 0.2, 3.7, 4.1) becomes
	// (0, 0, 4, 5).
	return BRect(floorf(rect.left), floorf(rect.top), ceilf(rect.right),
		ceilf(rect.bottom));
}


//! Appends the parts of `rect` that lie outside `cut`.
void
subtract(const BRect& rect, const BRect& cut, std::vector<BRect>& out)
{
	if (!rect.Intersects(cut)) {
		out.push_back(rect);
		return;
	}
	// Full-width bands above and below the cut come first, and the left and right pieces span only
	// the rows the cut covers. For (0,0,9,9) minus (3,3,5,5) this gives (0,0,9,2), (0,6,9,9),
	// (0,3,2,5) and (6,3,9,5).
	BRect middle = rect;
	if (cut.top > rect.top) {
		out.push_back(BRect(rect.left, rect.top, rect.right, cut.top - 1));
		middle.top = cut.top;
	}
	if (cut.bottom < rect.bottom) {
		out.push_back(BRect(rect.left, cut.bottom + 1, rect.right,
			rect.bottom));
		middle.bottom = cut.bottom;
	}
	if (cut.left > rect.left)
		out.push_back(BRect(rect.left, middle.top, cut.left - 1,
			middle.bottom));
	if (cut.right < rect.right)
		out.push_back(BRect(cut.right + 1, middle.top, rect.right,
			middle.bottom));
}

} // namespace


BRegion::BRegion()
{
}


BRegion::BRegion(BRect rect)
{
	Set(rect);
}


bool
BRegion::operator==(const BRegion& region) const
{
	// The same area can be split into different rectangles, so equality checks that each region
	// minus the other is empty rather than comparing the lists.
	BRegion a(*this);
	a.Exclude(&region);
	BRegion b(region);
	b.Exclude(this);
	return a.CountRects() == 0 && b.CountRects() == 0;
}


void
BRegion::Set(BRect rect)
{
	fRects.clear();
	Include(rect);
}


void
BRegion::MakeEmpty()
{
	fRects.clear();
}


BRect
BRegion::Frame() const
{
	if (fRects.empty())
		return BRect();
	BRect frame = fRects[0];
	for (const BRect& rect : fRects)
		frame = frame | rect;
	return frame;
}


int32
BRegion::CountRects() const
{
	return (int32)fRects.size();
}


BRect
BRegion::RectAt(int32 index) const
{
	if (index < 0 || index >= (int32)fRects.size())
		return BRect();
	return fRects[index];
}


bool
BRegion::Contains(BPoint point) const
{
	for (const BRect& rect : fRects) {
		if (rect.Contains(point))
			return true;
	}
	return false;
}


bool
BRegion::Intersects(BRect rect) const
{
	for (const BRect& own : fRects) {
		if (own.Intersects(rect))
			return true;
	}
	return false;
}


void
BRegion::Include(BRect rect)
{
	if (!rect.IsValid())
		return;
	rect = pixel_rect(rect);
	// Only the parts not yet covered are added, so the rectangles stay
	// disjoint.
	std::vector<BRect> pieces { rect };
	for (const BRect& own : fRects) {
		std::vector<BRect> rest;
		for (const BRect& piece : pieces)
			subtract(piece, own, rest);
		pieces.swap(rest);
		// Once every piece lies under existing rects there is nothing left to add.
		if (pieces.empty())
			return;
	}
	fRects.insert(fRects.end(), pieces.begin(), pieces.end());
}


void
BRegion::Include(const BRegion* region)
{
	// Including a region in itself would change nothing.
	if (region == nullptr || region == this)
		return;
	for (const BRect& rect : region->fRects)
		Include(rect);
}


void
BRegion::Exclude(BRect rect)
{
	if (!rect.IsValid())
		return;
	rect = pixel_rect(rect);
	std::vector<BRect> rest;
	for (const BRect& own : fRects)
		subtract(own, rect, rest);
	fRects.swap(rest);
}


void
BRegion::Exclude(const BRegion* region)
{
	if (region == nullptr)
		return;
	if (region == this) {
		MakeEmpty();
		return;
	}
	for (const BRect& rect : region->fRects)
		Exclude(rect);
}


void
BRegion::IntersectWith(const BRegion* region)
{
	if (region == nullptr) {
		MakeEmpty();
		return;
	}
	if (region == this)
		return;
	std::vector<BRect> result;
	for (const BRect& own : fRects) {
		for (const BRect& other : region->fRects) {
			// Pairwise intersections of two disjoint lists are themselves disjoint, so the result
			// needs no further splitting.
			BRect both = own & other;
			if (both.IsValid())
				result.push_back(both);
		}
	}
	fRects.swap(result);
}


void
BRegion::OffsetBy(float dx, float dy)
{
	for (BRect& rect : fRects)
		rect.OffsetBy(dx, dy);
}


void
BRegion::PrintToStream() const
{
	printf("BRegion(%d rects)\n", (int)fRects.size());
	for (const BRect& rect : fRects)
		rect.PrintToStream();
}
