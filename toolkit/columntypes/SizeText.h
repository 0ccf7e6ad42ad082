/*
 * The text a size cell shows: bytes below a kilobyte, else the value in
 * KB, MB, GB or TB with as many decimals as the cell has room for.
 */
#ifndef _TOOLKIT_SIZE_TEXT_H
#define _TOOLKIT_SIZE_TEXT_H

#include <support/String.h>
#include <support/SupportDefs.h>

#include <sys/types.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

class CellMeasurer;

/*! The text for `size` bytes in a cell with `availableWidth` pixels for
	text. Sizes below 1024 (negative ones too) are "N bytes", or "N B" when
	that is too wide. Larger ones take the biggest unit they reach and the
	first of "%.2f %s", "%.1f %s", "%.f %s" and "%.f%s" that fits, a second
	decimal 0 dropped ("1.50 MB" shows as "1.5 MB"); when none fits, the
	last. Whatever is chosen is then truncated in the middle to two pixels
	more than the available width. */
BString size_text(off_t size, float availableWidth,
	const CellMeasurer& measurer);

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_SIZE_TEXT_H
