/*
 * BPoint: a position in a view's coordinate system.
 */
#ifndef _POINT_H
#define _POINT_H

#include <support/SupportDefs.h>

// A declaration is enough for ConstrainTo(), and it keeps this header from including Rect.h, which
// includes this one.
class BRect;

class BPoint {
public:
	float x;
	float y;

	constexpr BPoint() : x(0), y(0) {}
	constexpr BPoint(float x, float y) : x(x), y(y) {}

	void Set(float newX, float newY) { x = newX; y = newY; }
	//! Moves the point inside `rect` when it lies outside.
	void ConstrainTo(BRect rect);
	void PrintToStream() const;

	// Negates both coordinates; (3, -2) becomes (-3, 2).
	BPoint operator-() const { return BPoint(-x, -y); }
	BPoint operator+(const BPoint& other) const
		{ return BPoint(x + other.x, y + other.y); }
	BPoint operator-(const BPoint& other) const
		{ return BPoint(x - other.x, y - other.y); }
	BPoint& operator+=(const BPoint& other)
		{ x += other.x; y += other.y; return *this; }
	BPoint& operator-=(const BPoint& other)
		{ x -= other.x; y -= other.y; return *this; }
	// Exact float equality: points that differ only by rounding compare unequal.
	bool operator==(const BPoint& other) const
		{ return x == other.x && y == other.y; }
	bool operator!=(const BPoint& other) const { return !(*this == other); }
};

extern const BPoint B_ORIGIN;

#endif // _POINT_H
