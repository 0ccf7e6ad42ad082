/*
 * BRect: a rectangle whose edges are inclusive, so the rectangle from
 * (0, 0) to (9, 9) covers ten pixels in each direction and Width() is 9.
 * A rectangle is valid while left <= right and top <= bottom; the default
 * rectangle (0, 0, -1, -1) is invalid (empty).
 */
#ifndef _RECT_H
#define _RECT_H

#include <support/Point.h>

#include <math.h>

class BRect {
public:
	float left;
	float top;
	float right;
	float bottom;

	// right and bottom below left and top make Width() and Height() -1 and IsValid() false.
	constexpr BRect() : left(0), top(0), right(-1), bottom(-1) {}
	constexpr BRect(float l, float t, float r, float b)
		: left(l), top(t), right(r), bottom(b) {}
	constexpr BRect(BPoint leftTop, BPoint rightBottom)
		: left(leftTop.x), top(leftTop.y), right(rightBottom.x),
		  bottom(rightBottom.y) {}
	//! A square of `side` + 1 pixels at the origin.
	explicit constexpr BRect(float side)
		: left(0), top(0), right(side), bottom(side) {}

	void Set(float l, float t, float r, float b)
		{ left = l; top = t; right = r; bottom = b; }
	void PrintToStream() const;

	BPoint LeftTop() const { return BPoint(left, top); }
	BPoint RightBottom() const { return BPoint(right, bottom); }
	BPoint LeftBottom() const { return BPoint(left, bottom); }
	BPoint RightTop() const { return BPoint(right, top); }
	void SetLeftTop(BPoint p) { left = p.x; top = p.y; }
	void SetRightBottom(BPoint p) { right = p.x; bottom = p.y; }
	void SetLeftBottom(BPoint p) { left = p.x; bottom = p.y; }
	void SetRightTop(BPoint p) { right = p.x; top = p.y; }

	// Moving and sizing
	void InsetBy(BPoint delta) { InsetBy(delta.x, delta.y); }
	// Positive values shrink the rectangle and negative ones grow it; (0, 0, 9, 9) inset by 5
	// gives (5, 5, 4, 4), which is invalid.
	void InsetBy(float dx, float dy)
		{ left += dx; right -= dx; top += dy; bottom -= dy; }
	void OffsetBy(BPoint delta) { OffsetBy(delta.x, delta.y); }
	void OffsetBy(float dx, float dy)
		{ left += dx; right += dx; top += dy; bottom += dy; }
	void OffsetTo(BPoint where) { OffsetTo(where.x, where.y); }
	void OffsetTo(float x, float y)
		{ right = x + Width(); bottom = y + Height(); left = x; top = y; }

	// The Self forms return this rectangle for chaining; the Copy forms leave it unchanged and
	// return the result.
	BRect& InsetBySelf(float dx, float dy) { InsetBy(dx, dy); return *this; }
	BRect InsetByCopy(float dx, float dy) const
		{ BRect copy(*this); copy.InsetBy(dx, dy); return copy; }
	BRect& OffsetBySelf(float dx, float dy) { OffsetBy(dx, dy); return *this; }
	BRect OffsetByCopy(float dx, float dy) const
		{ BRect copy(*this); copy.OffsetBy(dx, dy); return copy; }
	BRect& OffsetToSelf(float x, float y) { OffsetTo(x, y); return *this; }
	BRect OffsetToCopy(float x, float y) const
		{ BRect copy(*this); copy.OffsetTo(x, y); return copy; }
	BRect OffsetToCopy(BPoint where) const
		{ return OffsetToCopy(where.x, where.y); }

	bool operator==(const BRect& r) const
		{ return left == r.left && top == r.top && right == r.right
			&& bottom == r.bottom; }
	bool operator!=(const BRect& r) const { return !(*this == r); }

	//! The intersection; invalid when the two do not meet.
	BRect operator&(const BRect& r) const
		{ return BRect(fmaxf(left, r.left), fmaxf(top, r.top),
			fminf(right, r.right), fminf(bottom, r.bottom)); }
	//! The smallest rectangle holding both.
	BRect operator|(const BRect& r) const
		{ return BRect(fminf(left, r.left), fminf(top, r.top),
			fmaxf(right, r.right), fmaxf(bottom, r.bottom)); }

	bool IsValid() const { return left <= right && top <= bottom; }
	float Width() const { return right - left; }
	// Rounds a fractional width up, 9.5 to 10; it is still the edge distance, one less than the
	// pixel count.
	int32 IntegerWidth() const { return (int32)ceilf(right - left); }
	float Height() const { return bottom - top; }
	int32 IntegerHeight() const { return (int32)ceilf(bottom - top); }

	// Because edges are inclusive, rectangles that share only an edge intersect: (0, 0, 9, 9) and
	// (9, 0, 20, 9) do.
	bool Intersects(const BRect& r) const
		{ return IsValid() && r.IsValid() && left <= r.right
			&& r.left <= right && top <= r.bottom && r.top <= bottom; }
	// Points lying on an edge count as inside.
	bool Contains(BPoint p) const
		{ return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
	// Only the four edges are compared; the validity of either rectangle plays no part.
	bool Contains(const BRect& r) const
		{ return r.left >= left && r.right <= right && r.top >= top
			&& r.bottom <= bottom; }
};

#endif // _RECT_H
