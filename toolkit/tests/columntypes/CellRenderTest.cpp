// The columns' titles and cells drawn on the headless display, checked at
// probe points: where texts sit for each alignment, that fitted texts stay
// in their cells and follow a changed field, the percentage bar and its
// label, bitmaps with their transparency, and that a column leaves a field
// of another type undrawn and the view's colours and drawing mode as it
// found them. The run leaves a picture of a list drawn with every column
// type beside the test program ("columntypes.png").

#include "ColumnTypesTestSupport.h"

#include <toolkit/columnlistview/Row.h>
#include <toolkit/columntypes/CellLayout.h>

#include <interface/Font.h>
#include <translation/TranslationUtils.h>

#include <gtest/gtest.h>

#include <math.h>

using namespace columntypes_test;

namespace {

const rgb_color kWhite = make_color(255, 255, 255);
const rgb_color kBlack = make_color(0, 0, 0);
const rgb_color kBar = make_color(0, 0, 190);
// The label inverted over the bar.
const rgb_color kLabelOnBar = make_color(255, 255, 65);
const rgb_color kRed = make_color(220, 30, 30);

//! The pixels of `rect` that are whole: what a cell may ink.
BRect
inside(BRect rect)
{
	return BRect(ceilf(rect.left), ceilf(rect.top), floorf(rect.right),
		floorf(rect.bottom));
}

} // namespace


TEST(ColumnRender, TitlesSitThreePixelsInByTheirAlignment)
{
	BTitledColumn left("Name", 160, 20, 300, B_ALIGN_LEFT);
	BTitledColumn right("Size", 160, 20, 300, B_ALIGN_RIGHT);
	BTitledColumn centred("Kind", 160, 20, 300, B_ALIGN_CENTER);
	BTitledColumn longTitle("A title far too long for its narrow column",
		80, 20, 300, B_ALIGN_LEFT);
	const BRect kLeft(10, 10, 170, 27);
	const BRect kRight(10, 40, 170, 57);
	const BRect kCentred(10, 70, 170, 87);
	const BRect kLong(10, 100, 90, 117);
	PaintWindow window(200, 130, [&](BView* view) {
		left.DrawTitle(kLeft, view);
		right.DrawTitle(kRight, view);
		centred.DrawTitle(kCentred, view);
		longTitle.DrawTitle(kLong, view);
	});
	std::unique_ptr<BBitmap> shot = window.Capture();

	// Glyphs have a pixel or so of side bearing.
	Ink ink = ink_in(shot.get(), kLeft);
	ASSERT_TRUE(ink.Any());
	EXPECT_NEAR(ink.left, kLeft.left + 3, 2);
	ink = ink_in(shot.get(), kRight);
	ASSERT_TRUE(ink.Any());
	EXPECT_NEAR(ink.right, kRight.right - 3, 2);
	ink = ink_in(shot.get(), kCentred);
	ASSERT_TRUE(ink.Any());
	float roomMiddle = ((kCentred.left + 3) + (kCentred.right - 3)) / 2;
	EXPECT_NEAR(ink.Middle(), roomMiddle, 1.5f);
	EXPECT_NEAR(ink.right - ink.left + 1,
		be_plain_font->StringWidth("Kind"), 2);
	// Vertically the text is in its rect, whatever the alignment.
	EXPECT_GE(ink.top, kCentred.top);
	EXPECT_LE(ink.bottom, kCentred.bottom);

	// A long title is cut at its end, and stays within the room it was
	// truncated to.
	ink = ink_in(shot.get(), BRect(kLong.left, kLong.top, 199, kLong.bottom));
	ASSERT_TRUE(ink.Any());
	EXPECT_LE(ink.right, kLong.right - 1);
	EXPECT_GT(ink.right, kLong.right - 20);
}


TEST(ColumnRender, StringCellsFitTheirTextAndFollowAChangedField)
{
	BStringColumn endColumn("Name", 120, 20, 300, B_TRUNCATE_END);
	BStringColumn rightColumn("Path", 120, 20, 300, B_TRUNCATE_MIDDLE,
		B_ALIGN_RIGHT);
	BStringField shortText("Short");
	BStringField longText("/boot/home/music/a rather long file name.wav");
	BStringField pathText("/boot/home/music/a rather long file name.wav");
	BSizeField stranger(100);
	const BRect kShort(10, 10, 130, 27);
	const BRect kLong(10, 40, 130, 57);
	const BRect kPath(10, 70, 130, 87);
	const BRect kStranger(10, 100, 130, 117);
	PaintWindow window(220, 130, [&](BView* view) {
		endColumn.DrawField(&shortText, kShort, view);
		endColumn.DrawField(&longText, kLong, view);
		rightColumn.DrawField(&pathText, kPath, view);
		endColumn.DrawField(&stranger, kStranger, view);
	});
	std::unique_ptr<BBitmap> shot = window.Capture();

	Ink shortInk = ink_in(shot.get(), kShort);
	ASSERT_TRUE(shortInk.Any());
	EXPECT_NEAR(shortInk.left, kShort.left + 3, 2);
	EXPECT_NEAR(shortInk.right - shortInk.left + 1,
		be_plain_font->StringWidth("Short"), 2);
	// Truncated texts end inside their cells: nothing spills beyond.
	Ink longInk = ink_in(shot.get(), BRect(kLong.left, kLong.top, 219,
		kLong.bottom));
	EXPECT_LE(longInk.right, kLong.right - 1);
	EXPECT_GT(longInk.right, kLong.right - 15);
	Ink pathInk = ink_in(shot.get(), BRect(0, kPath.top, 219, kPath.bottom));
	EXPECT_GE(pathInk.left, kPath.left);
	EXPECT_NEAR(pathInk.right, kPath.right - 3, 2);
	EXPECT_EQ(longText.Width(), Private::cell_available_width(kLong));
	BString path(pathText.ClippedString());
	EXPECT_TRUE(path.StartsWith("/boot")) << path.String();
	EXPECT_TRUE(path.EndsWith(".wav")) << path.String();
	EXPECT_GE(path.FindFirst("…"), 0) << path.String();
	// A field of another type is left undrawn.
	EXPECT_FALSE(ink_in(shot.get(), kStranger).Any());

	// A new text shows at the same width: the fitted one is dropped.
	window.Locked([&] {
		shortText.SetString("A much longer replacement text");
	});
	shot = window.Redraw();
	Ink changed = ink_in(shot.get(), BRect(kShort.left, kShort.top, 219,
		kShort.bottom));
	EXPECT_GT(changed.right, shortInk.right + 40);
	EXPECT_LE(changed.right, kShort.right - 1);
	BString clipped(shortText.ClippedString());
	EXPECT_TRUE(clipped.StartsWith("A much")) << clipped.String();

	// At an unchanged width the fitted text is drawn as it is, unmeasured.
	window.Locked([&] {
		shortText.SetClippedString("");
	});
	shot = window.Redraw();
	EXPECT_FALSE(ink_in(shot.get(), kShort).Any());
}


TEST(ColumnRender, NumbersSizesAndDatesFillTheirCells)
{
	BSizeColumn sizes("Size", 100, 20, 300, B_ALIGN_RIGHT);
	BIntegerColumn integers("Count", 40, 20, 300, B_ALIGN_RIGHT);
	BDateColumn dates("Modified", 300, 20, 400);
	BSizeField size(1572864);
	BIntegerField integer(INT32_MIN);
	time_t moment = 1078668309;
	BDateField wideDate(&moment);
	BDateField narrowDate(&moment);
	BStringField stranger("not a number");
	const BRect kSize(10, 10, 110, 27);
	const BRect kInteger(10, 40, 50, 57);
	const BRect kWideDate(10, 70, 310, 87);
	const BRect kNarrowDate(10, 100, 80, 117);
	const BRect kStrangers(10, 130, 310, 147);
	PaintWindow window(330, 160, [&](BView* view) {
		sizes.DrawField(&size, kSize, view);
		integers.DrawField(&integer, kInteger, view);
		dates.DrawField(&wideDate, kWideDate, view);
		dates.DrawField(&narrowDate, kNarrowDate, view);
		sizes.DrawField(&stranger, kStrangers, view);
		integers.DrawField(&stranger, kStrangers, view);
		dates.DrawField(&stranger, kStrangers, view);
	});
	std::unique_ptr<BBitmap> shot = window.Capture();

	Ink ink = ink_in(shot.get(), kSize);
	ASSERT_TRUE(ink.Any());
	EXPECT_NEAR(ink.right, kSize.right - 3, 2);
	EXPECT_NEAR(ink.right - ink.left + 1, be_plain_font->StringWidth("1.5 MB"),
		2);
	// "-2147483648" does not fit 34 pixels: shortened, and kept inside.
	ink = ink_in(shot.get(), BRect(0, kInteger.top, 329, kInteger.bottom));
	ASSERT_TRUE(ink.Any());
	EXPECT_GE(ink.left, kInteger.left);
	EXPECT_LE(ink.right, kInteger.right);

	struct tm local;
	ASSERT_NE(localtime_r(&moment, &local), nullptr);
	char longest[256];
	strftime(longest, sizeof(longest), "%A, %B %d %Y, %I:%M:%S %p", &local);
	EXPECT_STREQ(wideDate.ClippedString(), longest);
	EXPECT_EQ(wideDate.Width(), Private::cell_available_width(kWideDate));
	char shortest[256];
	strftime(shortest, sizeof(shortest), "%m/%d/%y", &local);
	EXPECT_STREQ(narrowDate.ClippedString(), shortest);
	ink = ink_in(shot.get(), kWideDate);
	EXPECT_NEAR(ink.right - ink.left + 1, be_plain_font->StringWidth(longest),
		2);

	EXPECT_FALSE(ink_in(shot.get(), kStrangers).Any());
}


TEST(ColumnRender, GraphBarsClampTheirValueAndLeaveTheViewAsItWas)
{
	BGraphColumn graphs("Done", 120, 20, 300);
	BStringColumn names("Name", 120, 20, 300, B_TRUNCATE_END);
	BIntegerField over(150);
	BIntegerField under(-5);
	BIntegerField half(50);
	BStringField after("after");
	BSizeField stranger(1);
	const BRect kOver(10, 10, 130, 30);
	const BRect kUnder(10, 40, 130, 60);
	const BRect kHalf(10, 70, 130, 90);
	const BRect kAfter(140, 70, 260, 90);
	const BRect kStranger(10, 100, 130, 120);
	rgb_color highAfter = {};
	drawing_mode modeAfter = B_OP_BLEND;
	PaintWindow window(280, 130, [&](BView* view) {
		view->SetHighColor(kBlack);
		graphs.DrawField(&over, kOver, view);
		graphs.DrawField(&under, kUnder, view);
		graphs.DrawField(&half, kHalf, view);
		highAfter = view->HighColor();
		modeAfter = view->DrawingMode();
		// The next field of the row draws in the row's colour.
		names.DrawField(&after, kAfter, view);
		graphs.DrawField(&stranger, kStranger, view);
	});
	std::unique_ptr<BBitmap> shot = window.Capture();
	EXPECT_TRUE(near_color(highAfter, kBlack, 0)) << describe(highAfter);
	EXPECT_EQ(modeAfter, B_OP_COPY);

	// 150 is a full bar: blue from the frame's inside left to its right.
	BRect frame = Private::graph_frame(kOver);
	float middleY = floorf((frame.top + frame.bottom) / 2);
	EXPECT_PIXEL(shot, (int32)frame.left, (int32)middleY, kBlack);
	EXPECT_PIXEL(shot, (int32)frame.left + 2, (int32)middleY, kBar);
	EXPECT_PIXEL(shot, (int32)frame.right - 2, (int32)middleY, kBar);
	EXPECT_PIXEL(shot, (int32)frame.right, (int32)middleY, kBlack);
	// Its label, inverted over the bar, is "100%", centred in the cell.
	BRect bar = inside(frame.InsetByCopy(1, 1));
	Ink label = ink_in(shot.get(), bar, kBar, 40);
	ASSERT_TRUE(label.Any());
	EXPECT_GT(count_near(shot.get(), bar, kLabelOnBar, 40), 0);
	EXPECT_NEAR(label.right - label.left + 1,
		be_plain_font->StringWidth("100%"), 2);
	EXPECT_NEAR(label.Middle(), (kOver.left + kOver.right) / 2, 1.5f);

	// -5 is an empty frame labelled "0%".
	frame = Private::graph_frame(kUnder);
	bar = inside(frame.InsetByCopy(1, 1));
	EXPECT_EQ(count_near(shot.get(), bar, kBar, 40), 0);
	EXPECT_PIXEL(shot, (int32)frame.left, (int32)middleY + 30, kBlack);
	EXPECT_PIXEL(shot, (int32)frame.left + 2, (int32)middleY + 30, kWhite);
	label = ink_in(shot.get(), bar);
	ASSERT_TRUE(label.Any());
	EXPECT_NEAR(label.right - label.left + 1,
		be_plain_font->StringWidth("0%"), 2);

	// 50 fills the inside's left half (the label is in the middle).
	frame = Private::graph_frame(kHalf);
	EXPECT_PIXEL(shot, (int32)frame.left + 30, (int32)middleY + 60, kBar);
	EXPECT_PIXEL(shot, (int32)frame.right - 3, (int32)middleY + 60, kWhite);

	// The text after the bars is black, not the label's grey (whose
	// darkest pixels would be grey).
	Ink text = ink_in(shot.get(), kAfter);
	ASSERT_TRUE(text.Any());
	EXPECT_GT(count_near(shot.get(), kAfter, kBlack, 30), 0);
	EXPECT_FALSE(ink_in(shot.get(), kStranger).Any());
}


TEST(ColumnRender, BitmapsSitByAlignmentWithTheirTransparency)
{
	// Opaque red on the left half, see-through on the right.
	std::unique_ptr<BBitmap> icon(filled_bitmap(16, kRed));
	for (int32 y = 0; y < 16; y++) {
		for (int32 x = 8; x < 16; x++)
			icon->SetColorAt(x, y, make_color(0, 0, 0, 0));
	}
	BBitmapColumn left("", 60, 20, 300, B_ALIGN_LEFT);
	BBitmapColumn right("", 60, 20, 300, B_ALIGN_RIGHT);
	BBitmapColumn centred("", 60, 20, 300, B_ALIGN_CENTER);
	BBitmapField field(icon.get());
	BBitmapField empty(nullptr);
	BIntegerField stranger(1);
	const BRect kLeft(10, 10, 70, 30);
	const BRect kRight(10, 40, 70, 60);
	const BRect kCentred(10, 70, 70, 90);
	const BRect kNothing(10, 100, 70, 120);
	drawing_mode modeAfter = B_OP_BLEND;
	PaintWindow window(100, 130, [&](BView* view) {
		left.DrawField(&field, kLeft, view);
		right.DrawField(&field, kRight, view);
		centred.DrawField(&field, kCentred, view);
		left.DrawField(&empty, kNothing, view);
		left.DrawField(&stranger, kNothing, view);
		modeAfter = view->DrawingMode();
	});
	std::unique_ptr<BBitmap> shot = window.Capture();
	EXPECT_EQ(modeAfter, B_OP_COPY);

	struct Case {
		const char*	name;
		BRect		cell;
		alignment	align;
	};
	const Case kCases[] = {
		{ "left", kLeft, B_ALIGN_LEFT },
		{ "right", kRight, B_ALIGN_RIGHT },
		{ "centre", kCentred, B_ALIGN_CENTER },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		BPoint origin = Private::cell_bitmap_origin(test.cell, test.align,
			icon->Bounds());
		Ink ink = ink_in(shot.get(), test.cell);
		ASSERT_TRUE(ink.Any());
		// Only the opaque half shows; the rest is the view's white.
		EXPECT_NEAR(ink.left, origin.x, 1);
		EXPECT_NEAR(ink.right, origin.x + 7, 1);
		EXPECT_NEAR(ink.top, origin.y, 1);
		EXPECT_NEAR(ink.bottom, origin.y + 15, 1);
		EXPECT_PIXEL(shot, (int32)ceilf(origin.x) + 3,
			(int32)ceilf(origin.y) + 8, kRed);
		EXPECT_PIXEL(shot, (int32)ceilf(origin.x) + 12,
			(int32)ceilf(origin.y) + 8, kWhite);
	}
	EXPECT_FALSE(ink_in(shot.get(), kNothing).Any());
}
