/*
 * Works out which run of source pixels each scaled pixel covers, and averages their colours
 * weighted by alpha, so that see-through pixels add no colour.
 */
#include <toolkit/bitmaptools/ScaleArithmetic.h>

#include <interface/GraphicsDefs.h>

using namespace BExperimental::Private;


void
BExperimental::Private::scale_span(int32 index, int32 sourceSize,
	int32 destSize, int32* first, int32* end)
{
	// Example: index 1 of 3 from a source of 10 gives start 10 / 3 = 3 and stop 20 / 3 = 6, so
	// source pixels 3 to 5; int64 keeps the products from overflowing.
	int64 start = (int64)index * sourceSize / destSize;
	int64 stop = ((int64)index + 1) * sourceSize / destSize;
	if (start > sourceSize - 1)
		start = sourceSize - 1;
	// Enlarging: several pixels share one source pixel.
	if (stop <= start)
		stop = start + 1;
	if (stop > sourceSize)
		stop = sourceSize;
	*first = (int32)start;
	*end = (int32)stop;
}


ColorSum::ColorSum()
	:
	fRed(0),
	fGreen(0),
	fBlue(0),
	fAlpha(0),
	fCount(0)
{
}


void
ColorSum::Add(rgb_color color)
{
	// Weighting by alpha keeps a transparent pixel's colour out of the mean: red 200 at alpha 0
	// adds nothing to fRed.
	fRed += (uint64)color.red * color.alpha;
	fGreen += (uint64)color.green * color.alpha;
	fBlue += (uint64)color.blue * color.alpha;
	fAlpha += color.alpha;
	fCount++;
}


rgb_color
ColorSum::Mean() const
{
	if (fAlpha == 0)
		return B_TRANSPARENT_COLOR;
	// Adding half the divisor rounds to the nearest value: a red sum of 300 over alpha 200 gives
	// (300 + 100) / 200 = 2.
	uint64 half = fAlpha / 2;
	return make_color((uint8)((fRed + half) / fAlpha),
		(uint8)((fGreen + half) / fAlpha), (uint8)((fBlue + half) / fAlpha),
		(uint8)((fAlpha + fCount / 2) / fCount));
}
