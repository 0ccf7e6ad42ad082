/*
 * Private to the bitmap tools: which source pixels a scaled pixel covers,
 * and how their colours are averaged.
 */
#ifndef _TOOLKIT_SCALE_ARITHMETIC_H
#define _TOOLKIT_SCALE_ARITHMETIC_H

#include <support/Color.h>
#include <support/SupportDefs.h>

namespace BExperimental {
namespace Private {

/*! The source columns (or rows) [*first, *end) that pixel `index` of
	`destSize` covers when `sourceSize` pixels are scaled to `destSize`:
	from index × source / dest up to (index + 1) × source / dest, at least
	one pixel and never past the source. Both sizes must be positive. */
void					scale_span(int32 index, int32 sourceSize,
							int32 destSize, int32* first, int32* end);

//! Colours added up for an alpha-weighted mean.
class ColorSum {
public:
							ColorSum();

	void					Add(rgb_color color);
	/*! Red, green and blue weighted by alpha (rounded), alpha the plain
		mean; B_TRANSPARENT_COLOR when no colour had any alpha. */
	rgb_color				Mean() const;

private:
	uint64					fRed;
	uint64					fGreen;
	uint64					fBlue;
	uint64					fAlpha;
	uint64					fCount;
};

} // namespace Private
} // namespace BExperimental

#endif // _TOOLKIT_SCALE_ARITHMETIC_H
