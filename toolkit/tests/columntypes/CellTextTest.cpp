// The texts the size and date cells choose for the room they have, and
// where texts, bitmaps and bars go in a cell: plain arithmetic, checked
// with a measurer of fixed widths (7 pixels a character) and a few times
// with the real font.

#include "ColumnTypesTestSupport.h"

#include <toolkit/columntypes/CellLayout.h>
#include <toolkit/columntypes/DateText.h>
#include <toolkit/columntypes/SizeText.h>

#include <gtest/gtest.h>

#include <stdint.h>

using namespace columntypes_test;
using namespace Orv::Experimental::Interface::Private;

namespace {

const off_t kKB = 1024;
const off_t kMB = kKB * kKB;
const off_t kGB = kMB * kKB;
const off_t kTB = kGB * kKB;

//! Room for exactly `characters` of the fixed measurer.
float
room(int32 characters)
{
	return (float)(characters * FixedMeasurer::kCharWidth);
}


//! Sunday, 7 March 2004, 14:05:09.
struct tm
sunday_afternoon()
{
	struct tm time = {};
	time.tm_year = 104;
	time.tm_mon = 2;
	time.tm_mday = 7;
	time.tm_hour = 14;
	time.tm_min = 5;
	time.tm_sec = 9;
	time.tm_wday = 0;
	time.tm_yday = 66;
	time.tm_isdst = -1;
	return time;
}

} // namespace


TEST(SizeText, ChoosesUnitAndDecimalsByTheRoomThereIs)
{
	struct Case {
		off_t		size;
		float		available;
		const char*	expected;
	};
	const Case kCases[] = {
		// Below a kilobyte: bytes, or "B" when that is too wide, and
		// shortened in the middle when even that is.
		{ 0, room(20), "0 bytes" },
		{ 1023, room(10), "1023 bytes" },
		{ 1023, room(10) - 1, "1023 B" },
		{ 1023, room(6), "1023 B" },
		{ 1023, room(4), "10…B" },
		{ -5, room(20), "-5 bytes" },
		{ INT64_MIN, room(40), "-9223372036854775808 bytes" },
		// Each unit from its first byte on; a second decimal 0 is dropped.
		{ 1024, room(20), "1.0 KB" },
		{ 1536, room(20), "1.5 KB" },
		{ kMB - 1, room(20), "1024.0 KB" },
		{ kMB, room(20), "1.0 MB" },
		{ 1572864, room(20), "1.5 MB" },
		{ kMB + kMB / 4, room(20), "1.25 MB" },
		{ kMB + kMB / 20, room(20), "1.05 MB" },
		{ kGB, room(20), "1.0 GB" },
		{ 5 * kGB, room(20), "5.0 GB" },
		{ kTB, room(20), "1.0 TB" },
		{ 1536 * kTB, room(20), "1536.0 TB" },
		{ INT64_MAX, room(20), "8388608.0 TB" },
		// Narrower: one decimal, none, no blank, then middle truncation.
		{ kMB + kMB / 4, room(7) - 1, "1.2 MB" },
		{ 2 * kMB, room(6), "2.0 MB" },
		{ 2 * kMB, room(6) - 1, "2 MB" },
		{ 2 * kMB, room(4) - 1, "2MB" },
		// The last is kept when it is within the two pixels of slack.
		{ 2 * kMB, room(3) - 1, "2MB" },
		{ 2 * kMB, room(2), "2…" },
		{ 2 * kMB, 0, "" },
	};
	FixedMeasurer measurer;
	for (const Case& test : kCases) {
		SCOPED_TRACE(std::to_string((long long)test.size) + " in "
			+ std::to_string(test.available));
		EXPECT_STREQ(size_text(test.size, test.available, measurer).String(),
			test.expected);
	}
}


TEST(SizeText, FitsWithTheFont)
{
	FontCellMeasurer measurer(*be_plain_font);
	float bytes = be_plain_font->StringWidth("1023 bytes");
	EXPECT_STREQ(size_text(1023, bytes, measurer).String(), "1023 bytes");
	EXPECT_STREQ(size_text(1023, bytes - 1, measurer).String(), "1023 B");
	float mb = be_plain_font->StringWidth("1.5 MB");
	EXPECT_STREQ(size_text(1572864, mb, measurer).String(), "1.5 MB");
	EXPECT_STREQ(size_text(1572864, mb - 1, measurer).String(), "2 MB");

	// Whatever is left fits the room it was truncated to.
	for (float available = 0; available < 60; available += 3) {
		BString text = size_text(1234567890123LL, available, measurer);
		EXPECT_LE(be_plain_font->StringWidth(text.String()), available + 2)
			<< text.String();
	}
}


TEST(DateText, StepsThroughShorterFormatsAsTheCellNarrows)
{
	const char* const kTexts[] = {
		"Sunday, March 07 2004, 02:05:09 PM",
		"Sun, Mar 07 2004, 02:05:09 PM",
		"Sun, Mar 07 2004, 02:05 PM",
		"Mar 07 2004, 02:05 PM",
		"03/07/04, 02:05 PM",
		"03/07/04",
	};
	ASSERT_EQ(kDateFormatCount, 6);
	struct tm time = sunday_afternoon();
	FixedMeasurer measurer;
	for (int32 i = 0; i < kDateFormatCount; i++) {
		SCOPED_TRACE(date_format(i));
		EXPECT_STREQ(format_date(time, i).String(), kTexts[i]);
		float exact = measurer.Width(kTexts[i]);
		EXPECT_STREQ(date_text(time, exact, measurer).String(), kTexts[i]);
		if (i + 1 < kDateFormatCount) {
			EXPECT_STREQ(date_text(time, exact - 1, measurer).String(),
				kTexts[i + 1]);
		}
	}
	EXPECT_STREQ(date_text(time, 1000, measurer).String(), kTexts[0]);
	// Narrower than the shortest: that one, shortened in the middle to
	// two pixels more than the room.
	EXPECT_STREQ(date_text(time, room(8) - 1, measurer).String(),
		"03/07/04") << "within the two pixels of slack";
	EXPECT_STREQ(date_text(time, room(7) - 1, measurer).String(),
		"03/…/04");
	EXPECT_STREQ(date_text(time, room(5), measurer).String(), "03…04");
	EXPECT_STREQ(date_text(time, room(2) - 3, measurer).String(), "…");
	EXPECT_STREQ(date_text(time, 0, measurer).String(), "");
	EXPECT_STREQ(date_format(kDateFormatCount), nullptr);
	EXPECT_STREQ(date_format(-1), nullptr);
	EXPECT_STREQ(format_date(time, 6).String(), "");
}


TEST(CellLayout, PlacesTextsByAlignmentThreePixelsIn)
{
	// 14 pixels of text (ascent 10, descent 3, leading 1) in a 20 pixel
	// high cell: 3 pixels above it, the baseline 2 pixels above its foot.
	const font_height kHeight = { 10, 3, 1 };
	struct Case {
		BRect		rect;
		alignment	align;
		float		textWidth;
		float		x;
		float		y;
	};
	const Case kCases[] = {
		{ BRect(10, 0, 110, 20), B_ALIGN_LEFT, 40, 13, 14 },
		{ BRect(10, 0, 110, 20), B_ALIGN_RIGHT, 40, 67, 14 },
		// Centred between left + 3 and right - 3.
		{ BRect(10, 0, 110, 20), B_ALIGN_CENTER, 40, 40, 14 },
		{ BRect(10, 0, 110, 20), B_ALIGN_CENTER, 94, 13, 14 },
		// Too wide: the text starts left of the room, still centred.
		{ BRect(10, 0, 110, 20), B_ALIGN_CENTER, 100, 10, 14 },
		{ BRect(0, 50, 30, 66), B_ALIGN_LEFT, 5, 3, 62 },
		{ BRect(0, 50, 30, 66), B_ALIGN_RIGHT, 5, 22, 62 },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(std::to_string(test.align) + " "
			+ std::to_string(test.textWidth));
		BPoint origin(-1, -1);
		ASSERT_TRUE(cell_text_origin(test.rect, test.align, test.textWidth,
			kHeight, &origin));
		EXPECT_FLOAT_EQ(origin.x, test.x);
		EXPECT_FLOAT_EQ(origin.y, test.y);
	}
	// Any other alignment leaves the pen where it is.
	BPoint origin(-1, -1);
	EXPECT_FALSE(cell_text_origin(BRect(0, 0, 50, 20), (alignment)7, 10,
		kHeight, &origin));
	EXPECT_EQ(origin, BPoint(-1, -1));
	EXPECT_FLOAT_EQ(cell_available_width(BRect(10, 0, 110, 20)), 94);
}


TEST(CellLayout, PlacesBitmapsAndBars)
{
	// A 16 x 16 bitmap (bounds 0…15: 15 wide as the cell counts it).
	const BRect kIcon(0, 0, 15, 15);
	struct BitmapCase {
		alignment	align;
		BPoint		expected;
	};
	const BitmapCase kBitmaps[] = {
		{ B_ALIGN_LEFT, BPoint(23, 102.5f) },
		{ B_ALIGN_RIGHT, BPoint(62, 102.5f) },
		{ B_ALIGN_CENTER, BPoint(42.5f, 102.5f) },
	};
	for (const BitmapCase& test : kBitmaps) {
		EXPECT_EQ(cell_bitmap_origin(BRect(20, 100, 80, 120), test.align,
			kIcon), test.expected) << test.align;
	}

	struct BarCase {
		int32	value;
		int32	percent;
		float	fillRight;
	};
	// A 100 pixel cell: the frame 90 wide, the inside from 6 to 94.
	const BRect kCell(0, 0, 100, 20);
	EXPECT_EQ(graph_frame(kCell), BRect(5, 3, 95, 17));
	const BarCase kBars[] = {
		{ 150, 100, 94 },
		{ 100, 100, 94 },
		{ 50, 50, 50 },
		{ 1, 1, 6.88f },
		{ 0, 0, -1 },
		{ -5, 0, -1 },
		{ INT32_MIN, 0, -1 },
		{ INT32_MAX, 100, 94 },
	};
	for (const BarCase& test : kBars) {
		SCOPED_TRACE(test.value);
		EXPECT_EQ(graph_percent(test.value), test.percent);
		BRect fill = graph_fill(graph_frame(kCell), test.value);
		if (test.fillRight < 0) {
			EXPECT_FALSE(fill.IsValid());
			continue;
		}
		EXPECT_EQ(fill.LeftTop(), BPoint(6, 4));
		EXPECT_FLOAT_EQ(fill.right, test.fillRight);
		EXPECT_FLOAT_EQ(fill.bottom, 16);
	}
}
