/*
 * BRegion: an area made of rectangles, kept as disjoint rectangles with
 * whole-pixel, inclusive edges.
 */
#ifndef _REGION_H
#define _REGION_H

#include <support/Rect.h>

#include <vector>

class BRegion {
public:
							BRegion();
	//! A region of one rectangle.
	explicit				BRegion(BRect rect);
							BRegion(const BRegion& region) = default;
	BRegion&				operator=(const BRegion& region) = default;
	bool					operator==(const BRegion& region) const;

	void					Set(BRect rect);
	void					MakeEmpty();

	//! The smallest rectangle around the whole region (invalid if empty).
	BRect					Frame() const;
	int32					CountRects() const;
	BRect					RectAt(int32 index) const;

	bool					Contains(BPoint point) const;
	bool					Intersects(BRect rect) const;

	void					Include(BRect rect);
	void					Include(const BRegion* region);
	void					Exclude(BRect rect);
	void					Exclude(const BRegion* region);
	//! Keeps only what also lies in `region`.
	void					IntersectWith(const BRegion* region);
	void					OffsetBy(float dx, float dy);

	void					PrintToStream() const;

private:
	std::vector<BRect>		fRects;
};

#endif // _REGION_H
