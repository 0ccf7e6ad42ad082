/*
 * Decides, from the heights of the value font and the label font, whether the value's drop below
 * the label's baseline rounds up or down. RoundBaselineDrop then applies ceilf or floorf to the
 * drop by that choice.
 */
#include "BaselineRounding.h"

#include <math.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

//! Whether `value` lies strictly between `low` and `high`.
bool
Between(float value, float low, float high)
{
	return value > low && value < high;
}

} // namespace


bool
BaselineDropRoundsUp(float valueHeight, float labelHeight)
{
	float v = valueHeight;
	float l = labelHeight;
	// The bands are open intervals, so an exact edge such as v == 17 matches none and rounds down.
	// Example: v = 16, l = 20 falls in (14.5, 17) and 20 > 19, so it rounds up.
	if (v < 12)
		return l < 14.5f || l > 57;
	if (Between(v, 12, 13.5f) && l < 14.5f)
		return true;
	if (Between(v, 12, 14.5f) && l > 57)
		return true;
	if (Between(v, 14.5f, 17))
		return l > 19;
	if (Between(v, 17, 19.5f))
		return l > 21;
	if (Between(v, 19.5f, 22))
		return l > 28.5f;
	if (Between(v, 22, 29))
		return l > 57;
	return false;
}


float
RoundBaselineDrop(float drop, float valueHeight, float labelHeight)
{
	return BaselineDropRoundsUp(valueHeight, labelHeight)
		? ceilf(drop) : floorf(drop);
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
