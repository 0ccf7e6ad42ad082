/*
 * How the text field rounds the drop of its value below the top when the
 * label's font sits lower: up or down by the heights of the two fonts, so
 * that the value's baseline lands on the label's for the common sizes.
 */
#ifndef _TOOLKIT_BASELINE_ROUNDING_H
#define _TOOLKIT_BASELINE_ROUNDING_H

#include <support/SupportDefs.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

/*! Whether the drop rounds up for a value font `valueHeight` and a label
	font `labelHeight` high (ascent + descent); otherwise it rounds down. */
bool BaselineDropRoundsUp(float valueHeight, float labelHeight);

//! `drop` rounded up or down as BaselineDropRoundsUp() says.
float RoundBaselineDrop(float drop, float valueHeight, float labelHeight);

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_BASELINE_ROUNDING_H
