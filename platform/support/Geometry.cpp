/*
 * Defines the origin point, clamps points into rectangles and prints both types to standard
 * output.
 */
#include <support/Rect.h>

#include <stdio.h>

const BPoint B_ORIGIN(0, 0);


void
BPoint::ConstrainTo(BRect rect)
{
	// Clamps to the right edge first, then the left one, so when left lies beyond right the result
	// is left.
	x = fmaxf(fminf(x, rect.right), rect.left);
	y = fmaxf(fminf(y, rect.bottom), rect.top);
}


void
BPoint::PrintToStream() const
{
	printf("BPoint(x:%.0f, y:%.0f)\n", x, y);
}


void
BRect::PrintToStream() const
{
	printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right,
		bottom);
}
