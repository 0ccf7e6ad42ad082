/*
 * The text a date cell shows: the longest of a fixed list of date formats
 * that fits the cell, from "Sunday, March 07 2004, 02:05:09 PM" down to
 * "03/07/04".
 */
#ifndef _TOOLKIT_DATE_TEXT_H
#define _TOOLKIT_DATE_TEXT_H

#include <support/String.h>
#include <support/SupportDefs.h>

#include <time.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

class CellMeasurer;

//! How many date formats a cell chooses from.
extern const int32 kDateFormatCount;

//! The strftime pattern of format `index` (0 the longest), null past them.
const char* date_format(int32 index);

/*! `time` written with format `index`; empty when the format is out of
	range or its text would not fit the formatting buffer. */
BString format_date(const struct tm& time, int32 index);

/*! The text for `time` in a cell with `availableWidth` pixels for text:
	the first format, longest first, whose text is at most that wide; when
	even the shortest is wider, the shortest truncated in the middle to
	two pixels more than the available width. */
BString date_text(const struct tm& time, float availableWidth,
	const CellMeasurer& measurer);

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_DATE_TEXT_H
