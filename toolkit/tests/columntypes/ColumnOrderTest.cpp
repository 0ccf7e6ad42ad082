// How the ready-made columns order their fields and which fields they
// take, and what the fields and the titled column keep.

#include "ColumnTypesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdint.h>
#include <vector>

using namespace columntypes_test;

namespace {

// Folds a comparison result to -1, 0 or 1, so the string column's result can be checked against
// the table's signs whatever size of difference it returns.
int
sign(int value)
{
	return value < 0 ? -1 : value > 0 ? 1 : 0;
}


//! A string field of an application's own.
class NameField : public BStringField {
public:
	// Adds nothing to BStringField; it is here so the tests can show that a subclass of the string
	// field is compared and accepted like the field itself.
	NameField(const char* name) : BStringField(name) {}
};

} // namespace


// The expected values are exactly -1, 0 or 1, so a column that returned the raw difference would
// fail even where that difference had the right sign.
TEST(ColumnOrder, NumbersAndDatesCompareBySignWithoutOverflow)
{
	BIntegerColumn integers("Count", 60, 20, 200);
	BGraphColumn graphs("Done", 60, 20, 200);
	BDateColumn dates("Modified", 120, 20, 300);
	BSizeColumn sizes("Size", 80, 20, 200);

	struct IntegerCase {
		int32	a;
		int32	b;
		int		expected;
	};
	// value a - value b is positive for INT32_MIN - 1, and wraps the
	// other extreme pairs round.
	const IntegerCase kIntegers[] = {
		{ INT32_MIN, INT32_MAX, -1 },
		{ INT32_MAX, INT32_MIN, 1 },
		{ INT32_MIN, 1, -1 },
		{ 1, INT32_MIN, 1 },
		{ INT32_MAX, -1, 1 },
		{ -7, -7, 0 },
		{ 3, 4, -1 },
	};
	// The same pair of integer fields goes to the integer and the graph column, so the graph
	// column must order its bars by the same value.
	for (const IntegerCase& test : kIntegers) {
		SCOPED_TRACE(std::to_string(test.a) + " vs " + std::to_string(test.b));
		BIntegerField a(test.a);
		BIntegerField b(test.b);
		EXPECT_EQ(integers.CompareFields(&a, &b), test.expected);
		EXPECT_EQ(graphs.CompareFields(&a, &b), test.expected);
	}

	// The moments are time_t, so the table can hold differences wider than 32 bits.
	struct MomentCase {
		time_t	a;
		time_t	b;
		int		expected;
	};
	// Differences that a 32-bit result would cut to nothing or turn round.
	const MomentCase kMoments[] = {
		{ 5, (time_t)1 << 32 | 5, -1 },
		{ (time_t)1 << 33, 0, 1 },
		{ 0, (time_t)INT32_MAX + 10, -1 },
		{ -(time_t)INT32_MAX - 10, (time_t)INT32_MAX, -1 },
		{ 1078668309, 1078668309, 0 },
		{ 1078668310, 1078668309, 1 },
	};
	for (const MomentCase& test : kMoments) {
		SCOPED_TRACE(std::to_string((long long)test.a) + " vs "
			+ std::to_string((long long)test.b));
		// A date field is built from a pointer to a moment, so each value needs a variable of its
		// own.
		time_t momentA = test.a;
		time_t momentB = test.b;
		BDateField a(&momentA);
		BDateField b(&momentB);
		EXPECT_EQ(dates.CompareFields(&a, &b), test.expected);
	}

	struct SizeCase {
		off_t	a;
		off_t	b;
		int		expected;
	};
	// 1 << 32 against 0 differs only above the low 32 bits, so an int cut from the difference
	// would read as equal; INT64_MIN against INT64_MAX overflows even a 64-bit subtraction.
	const SizeCase kSizes[] = {
		{ (off_t)1 << 32, 0, 1 },
		{ ((off_t)1 << 32) + 1, 1, 1 },
		{ -1, 0, -1 },
		{ INT64_MIN, INT64_MAX, -1 },
		{ 4096, 4096, 0 },
	};
	for (const SizeCase& test : kSizes) {
		SCOPED_TRACE(std::to_string((long long)test.a) + " vs "
			+ std::to_string((long long)test.b));
		BSizeField a(test.a);
		BSizeField b(test.b);
		EXPECT_EQ(sizes.CompareFields(&a, &b), test.expected);
		// Swapping the fields must turn the result round, so the order is the same whichever side
		// a field is on.
		EXPECT_EQ(sizes.CompareFields(&b, &a), -test.expected);
	}
}


TEST(ColumnOrder, SortsFilesBySizeAndNamesWithoutCase)
{
	const off_t kGB = (off_t)1 << 30;
	BSizeColumn sizes("Size", 80, 20, 200);
	// The vector owns the fields; the sort works on plain BField pointers, the form a list hands
	// its column.
	std::vector<std::unique_ptr<BSizeField>> owned;
	for (off_t size : { 5 * kGB, (off_t)100, 3 * kGB, (off_t)4097, kGB })
		owned.emplace_back(new BSizeField(size));
	std::vector<BField*> order;
	for (auto& field : owned)
		order.push_back(field.get());
	// std::sort needs a strict order, so only a result below 0 counts as less.
	std::sort(order.begin(), order.end(), [&](BField* a, BField* b) {
		return sizes.CompareFields(a, b) < 0;
	});
	std::vector<off_t> sorted;
	for (BField* field : order)
		sorted.push_back(static_cast<BSizeField*>(field)->Size());
	EXPECT_EQ(sorted, (std::vector<off_t> { 100, 4097, kGB, 3 * kGB,
		5 * kGB }));

	BStringColumn names("Name", 100, 20, 300, B_TRUNCATE_END);
	struct NameCase {
		const char*	a;
		const char*	b;
		int			expected;
	};
	// Case is ignored ("README" equals "readme"), and names compare character by character, not by
	// number: "track 10" comes before "Track 9" because '1' sorts before '9'.
	const NameCase kNames[] = {
		{ "apple", "Banana", -1 },
		{ "Banana", "apple", 1 },
		{ "README", "readme", 0 },
		{ "", "a", -1 },
		{ "track 10", "Track 9", -1 },
	};
	for (const NameCase& test : kNames) {
		SCOPED_TRACE(std::string(test.a) + " vs " + test.b);
		BStringField a(test.a);
		// The right-hand field is the subclass, so comparing a plain string field with a NameField
		// is checked too.
		NameField b(test.b);
		EXPECT_EQ(sign(names.CompareFields(&a, &b)), test.expected);
	}

	// Pictures have no order: every pair is equal, so a stable sort keeps
	// the rows as they were.
	BBitmapColumn icons("", 20, 20, 20);
	// Bitmap fields with no bitmap still compare, and the picture column returns 0 even against an
	// integer field.
	BBitmapField first(nullptr);
	BBitmapField second(nullptr);
	BIntegerField other(3);
	EXPECT_EQ(icons.CompareFields(&first, &second), 0);
	EXPECT_EQ(icons.CompareFields(&second, &first), 0);
	EXPECT_EQ(icons.CompareFields(&first, &other), 0);
}


TEST(ColumnOrder, FieldsOfAnotherTypeSortAfterTheColumnsOwn)
{
	BStringField text("text");
	BSizeField size(10);
	BIntegerField integer(10);
	BBitmapField bitmap(nullptr);
	time_t moment = 1000;
	BDateField date(&moment);

	BStringColumn strings("Name", 100, 20, 300, B_TRUNCATE_END);
	BSizeColumn sizes("Size", 80, 20, 200);
	BIntegerColumn integers("Count", 60, 20, 200);
	BGraphColumn graphs("Done", 60, 20, 200);
	BDateColumn dates("Modified", 120, 20, 300);
	struct Case {
		const char*	name;
		BColumn*	column;
		BField*		own;
		BField*		stranger;
	};
	// Each column gets one field of its own type and one of another.
	const Case kCases[] = {
		{ "string", &strings, &text, &size },
		{ "size", &sizes, &size, &text },
		{ "integer", &integers, &integer, &size },
		{ "graph", &graphs, &integer, &date },
		{ "date", &dates, &date, &integer },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		// Its own field comes first in both argument orders; two strangers, even of different
		// types, are equal; a null field sorts after a real one, and two nulls are equal.
		EXPECT_EQ(test.column->CompareFields(test.own, test.stranger), -1);
		EXPECT_EQ(test.column->CompareFields(test.stranger, test.own), 1);
		EXPECT_EQ(test.column->CompareFields(test.stranger, &bitmap), 0);
		EXPECT_EQ(test.column->CompareFields(nullptr, test.own), 1);
		EXPECT_EQ(test.column->CompareFields(nullptr, nullptr), 0);
	}
}


TEST(ColumnOrder, StringAndBitmapColumnsTakeOnlyTheirOwnFields)
{
	BStringField text("text");
	NameField name("name");
	BSizeField size(10);
	BIntegerField integer(10);
	BBitmapField bitmap(nullptr);
	time_t moment = 1000;
	BDateField date(&moment);

	BStringColumn strings("Name", 100, 20, 300, B_TRUNCATE_END);
	BBitmapColumn icons("Icon", 20, 20, 20);
	BSizeColumn sizes("Size", 80, 20, 200);
	BIntegerColumn integers("Count", 60, 20, 200);
	BGraphColumn graphs("Done", 60, 20, 200);
	BDateColumn dates("Modified", 120, 20, 300);

	// These two arrays and every accepts row share one order and the count 6; changing one means
	// changing all of them.
	const BField* const kFields[] = { &text, &name, &size, &integer,
		&bitmap, &date };
	const char* const kFieldNames[] = { "string", "subclass", "size",
		"integer", "bitmap", "date" };
	struct Case {
		const char*		name;
		const BColumn*	column;
		bool			accepts[6];
	};
	const Case kCases[] = {
		{ "string", &strings, { true, true, false, false, false, false } },
		{ "bitmap", &icons, { false, false, false, false, true, false } },
		// The others take any field and draw only their own.
		{ "size", &sizes, { true, true, true, true, true, true } },
		{ "integer", &integers, { true, true, true, true, true, true } },
		{ "graph", &graphs, { true, true, true, true, true, true } },
		{ "date", &dates, { true, true, true, true, true, true } },
	};
	for (const Case& test : kCases) {
		for (int32 i = 0; i < 6; i++) {
			EXPECT_EQ(test.column->AcceptsField(kFields[i]), test.accepts[i])
				<< test.name << " column, " << kFieldNames[i] << " field";
		}
	}
	// Neither the string nor the bitmap column takes a null field.
	EXPECT_FALSE(strings.AcceptsField(nullptr));
	EXPECT_FALSE(icons.AcceptsField(nullptr));
}


TEST(ColumnFields, KeepWhatTheyAreGivenAndForgetTheFittedText)
{
	BStringField text(nullptr);
	EXPECT_STREQ(text.String(), "");
	// Setting a new string drops the fitted text and its width, so the cell cannot draw a clipped
	// form of the old string.
	text.SetClippedString("fitted");
	text.SetWidth(40);
	text.SetString("new text");
	EXPECT_STREQ(text.String(), "new text");
	EXPECT_STREQ(text.ClippedString(), "");
	EXPECT_EQ(text.Width(), 0);
	text.SetString(nullptr);
	EXPECT_STREQ(text.String(), "");
	// A field that is only constructed starts with its whole string as the fitted text, unlike one
	// whose string was set later, whose fitted text is empty.
	BStringField fresh("Track 1");
	EXPECT_STREQ(fresh.ClippedString(), "Track 1");
	EXPECT_EQ(fresh.Width(), 0);

	time_t moment = 1078668309;
	BDateField date(&moment);
	EXPECT_EQ(date.UnixTime(), moment);
	EXPECT_EQ(date.Seconds(), moment);
	EXPECT_STREQ(date.ClippedString(), "");
	EXPECT_EQ(date.Width(), 0);
	// Changing the variable after construction leaves the field's moment as it was.
	moment = 0;
	EXPECT_EQ(date.UnixTime(), 1078668309) << "the field keeps a copy";
	// A null moment gives 0.
	BDateField none(nullptr);
	EXPECT_EQ(none.UnixTime(), 0);

	// SetSize replaces the constructor's value, here with one wider than 32 bits.
	BSizeField size(-1);
	size.SetSize((off_t)1 << 40);
	EXPECT_EQ(size.Size(), (off_t)1 << 40);
	BIntegerField integer(INT32_MIN);
	EXPECT_EQ(integer.Value(), INT32_MIN);

	// The bitmap is not the field's: deleting or replacing the field's
	// picture leaves it to its owner (ASan reports a second deletion).
	std::unique_ptr<BBitmap> icon(filled_bitmap(8, make_color(1, 2, 3)));
	std::unique_ptr<BBitmap> other(filled_bitmap(8, make_color(4, 5, 6)));
	// The field is on the heap so it can be deleted while both bitmaps are still alive; the pixel
	// reads afterwards need both to be intact.
	BBitmapField* field = new BBitmapField(icon.get());
	EXPECT_EQ(field->Bitmap(), icon.get());
	field->SetBitmap(other.get());
	EXPECT_EQ(field->Bitmap(), other.get());
	delete field;
	// The blue channel tells the two pictures apart: 3 for the first and 6 for the second.
	EXPECT_EQ(icon->ColorAt(1, 1).blue, 3);
	EXPECT_EQ(other->ColorAt(1, 1).blue, 6);
}


TEST(ColumnFields, TitledColumnNamesItselfByItsTitle)
{
	BStringColumn column("Name", 100, 20, 300, B_TRUNCATE_MIDDLE,
		B_ALIGN_RIGHT);
	BString title;
	column.Title(&title);
	EXPECT_STREQ(title.String(), "Name");
	// Title accepts a null output; the test only needs the call to return.
	column.Title(nullptr);
	column.SetTitle("File name");
	BString name;
	column.GetColumnName(&name);
	EXPECT_STREQ(name.String(), "File name");
	// A null title leaves an empty column name.
	column.SetTitle(nullptr);
	column.GetColumnName(&name);
	EXPECT_STREQ(name.String(), "");
	EXPECT_EQ(column.Alignment(), B_ALIGN_RIGHT);
	EXPECT_EQ(column.Width(), 100);

	font_height height;
	be_plain_font->GetHeight(&height);
	// FontHeight is the plain font's descent plus leading, not its full height.
	EXPECT_FLOAT_EQ(column.FontHeight(), height.descent + height.leading);
	EXPECT_GT(column.FontHeight(), 0);
}
