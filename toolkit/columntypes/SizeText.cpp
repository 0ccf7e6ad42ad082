/*
 * Turns a byte count into the text for a size cell. Sizes below one kilobyte, negative ones
 * included, show as a whole byte count. Larger ones are divided by the biggest power of 1024 they
 * reach and printed with the matching unit. Formats are tried from most to fewest decimals until
 * the measurer reports a width that fits. Whatever text results is then truncated by the measurer.
 */
#include "SizeText.h"

#include "CellMeasurer.h"

#include <interface/InterfaceDefs.h>

#include <inttypes.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

// Units are binary: each step up is a factor of 1024, so 1 MB is 1048576 bytes.
const off_t kKilobyte = 1024;

const char* const kSizeFormats[] = {
	"%.2f %s",
	"%.1f %s",
	"%.f %s",
	"%.f%s"
};
const int32 kSizeFormatCount
	= (int32)(sizeof(kSizeFormats) / sizeof(kSizeFormats[0]));


//! "1.50 MB" reads better as "1.5 MB"; "1.25 MB" keeps both decimals.
void
drop_second_zero_decimal(BString* text)
{
	// A text with no point, or with nothing after the first decimal, is left unchanged. For
	// example "2 KB" has no point, and in "1.5 KB" the character two past the point is the space.
	int32 point = text->FindLast('.');
	if (point < 0 || point + 2 >= text->Length())
		return;
	if (text->String()[point + 2] == '0')
		text->Remove(point + 2, 1);
}

} // namespace


BString
size_text(off_t size, float availableWidth, const CellMeasurer& measurer)
{
	BString text;
	// Example: 512 gives "512 bytes", or "512 B" if that is too wide for the cell.
	if (size < kKilobyte) {
		text.SetToFormat("%" PRId64 " bytes", (int64)size);
		if (measurer.Width(text.String()) > availableWidth)
			text.SetToFormat("%" PRId64 " B", (int64)size);
	} else {
		const char* unit;
		double value;
		// 1024 to the fourth power is 2^40, so this product still fits in off_t.
		if (size >= kKilobyte * kKilobyte * kKilobyte * kKilobyte) {
			unit = "TB";
			value = size / (double)(kKilobyte * kKilobyte * kKilobyte
				* kKilobyte);
		} else if (size >= kKilobyte * kKilobyte * kKilobyte) {
			unit = "GB";
			value = size / (double)(kKilobyte * kKilobyte * kKilobyte);
		} else if (size >= kKilobyte * kKilobyte) {
			unit = "MB";
			value = size / (double)(kKilobyte * kKilobyte);
		} else {
			unit = "KB";
			value = size / (double)kKilobyte;
		}
		// Example: 1536 bytes is 1.5 KB, so the first format gives "1.50 KB", which is shortened
		// to "1.5 KB". If no format fits, the loop ends holding the last, most compact one, such
		// as "2KB".
		for (int32 i = 0; i < kSizeFormatCount; i++) {
			text.SetToFormat(kSizeFormats[i], value, unit);
			drop_second_zero_decimal(&text);
			if (measurer.Width(text.String()) <= availableWidth)
				break;
		}
	}
	// The text is truncated in both branches, so even the most compact form never overflows the
	// cell.
	measurer.Truncate(&text, B_TRUNCATE_MIDDLE, availableWidth + 2);
	return text;
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
