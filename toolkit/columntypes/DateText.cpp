#include "DateText.h"

#include "CellMeasurer.h"

#include <interface/InterfaceDefs.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

const char* const kDateFormats[] = {
	"%A, %B %d %Y, %I:%M:%S %p",
	"%a, %b %d %Y, %I:%M:%S %p",
	"%a, %b %d %Y, %I:%M %p",
	"%b %d %Y, %I:%M %p",
	"%m/%d/%y, %I:%M %p",
	"%m/%d/%y"
};

const size_t kDateBufferSize = 256;

} // namespace


const int32 kDateFormatCount
	= (int32)(sizeof(kDateFormats) / sizeof(kDateFormats[0]));


const char*
date_format(int32 index)
{
	if (index < 0 || index >= kDateFormatCount)
		return nullptr;
	return kDateFormats[index];
}


BString
format_date(const struct tm& time, int32 index)
{
	const char* format = date_format(index);
	if (format == nullptr)
		return BString();
	char buffer[kDateBufferSize];
	// strftime gives 0 and leaves the buffer undefined when the text does
	// not fit (a long month name in some language, say).
	size_t length = strftime(buffer, sizeof(buffer), format, &time);
	if (length == 0 || length >= sizeof(buffer))
		return BString();
	return BString(buffer, (int32)length);
}


BString
date_text(const struct tm& time, float availableWidth,
	const CellMeasurer& measurer)
{
	BString text;
	for (int32 i = 0; i < kDateFormatCount; i++) {
		text = format_date(time, i);
		if (text.Length() > 0
			&& measurer.Width(text.String()) <= availableWidth)
			return text;
	}
	measurer.Truncate(&text, B_TRUNCATE_MIDDLE, availableWidth + 2);
	return text;
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
