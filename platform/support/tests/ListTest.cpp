// BList: an ordered list of pointers.

#include <support/List.h>

#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <vector>

namespace {

// Items are small numbers cast to pointers, which makes lists easy to write
// and read back.
void*
Item(intptr_t value)
{
	// The number travels as the pointer value itself, so Values() can cast it back unchanged.
	return (void*)value;
}


BList
MakeList(std::initializer_list<intptr_t> values)
{
	BList list;
	for (intptr_t value : values)
		list.AddItem(Item(value));
	return list;
}


// Items are read back through ItemAt in index order into a vector, which EXPECT_EQ can compare and
// print.
std::vector<intptr_t>
Values(const BList& list)
{
	std::vector<intptr_t> values;
	for (int32 i = 0; i < list.CountItems(); i++)
		values.push_back((intptr_t)list.ItemAt(i));
	return values;
}

typedef std::vector<intptr_t> Values_t;

} // namespace


TEST(List, AddingAtTheEndsAndInside)
{
	// The block size of 2 is outgrown by five adds. Index 4 equals the count and appends. Index 6
	// is past the count and -1 is negative, so both are refused and the list is unchanged.
	BList list(2);
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_EQ(nullptr, list.FirstItem());
	EXPECT_EQ(nullptr, list.LastItem());
	EXPECT_TRUE(list.AddItem(Item(2)));
	EXPECT_TRUE(list.AddItem(Item(4)));
	EXPECT_TRUE(list.AddItem(Item(1), 0));
	EXPECT_TRUE(list.AddItem(Item(3), 2));
	EXPECT_TRUE(list.AddItem(Item(5), 4));
	EXPECT_FALSE(list.AddItem(Item(9), 6));
	EXPECT_FALSE(list.AddItem(Item(9), -1));
	EXPECT_EQ((Values_t{ 1, 2, 3, 4, 5 }), Values(list));
	EXPECT_EQ(Item(1), list.FirstItem());
	EXPECT_EQ(Item(5), list.LastItem());
	EXPECT_EQ(Item(3), list.ItemAtFast(2));
	EXPECT_EQ(nullptr, list.ItemAt(5));
	EXPECT_EQ(nullptr, list.ItemAt(-1));
	EXPECT_EQ(Item(1), ((void**)list.Items())[0]);
}


TEST(List, ManyItemsGrowTheList)
{
	BList list(1);
	for (intptr_t i = 0; i < 100000; i++)
		ASSERT_TRUE(list.AddItem(Item(i)));
	EXPECT_EQ(100000, list.CountItems());
	EXPECT_EQ(Item(99999), list.LastItem());
	EXPECT_EQ(54321, list.IndexOf(Item(54321)));
}


TEST(List, AddListAnywhereIncludingItself)
{
	struct Case {
		int32 index;
		Values_t result;
	};
	// The list is added to itself, so a copy of its original three items goes in at the index. For
	// example, at index 1 the result is [1], then [1,2,3], then [2,3]. Index 3 equals the count
	// and appends.
	const Case kCases[] = {
		{ 0, { 1, 2, 3, 1, 2, 3 } },
		{ 1, { 1, 1, 2, 3, 2, 3 } },
		{ 2, { 1, 2, 1, 2, 3, 3 } },
		{ 3, { 1, 2, 3, 1, 2, 3 } },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.index);
		BList list = MakeList({ 1, 2, 3 });
		EXPECT_TRUE(list.AddList(&list, test.index));
		EXPECT_EQ(test.result, Values(list));
	}

	BList list = MakeList({ 1, 2 });
	BList other = MakeList({ 8, 9 });
	EXPECT_TRUE(list.AddList(&other, 1));
	EXPECT_EQ((Values_t{ 1, 8, 9, 2 }), Values(list));
	EXPECT_TRUE(list.AddList(&other));
	EXPECT_EQ((Values_t{ 1, 8, 9, 2, 8, 9 }), Values(list));
	// The list holds 6 items here, so index 7 is refused, and so is a null list. An empty list
	// added at 0 succeeds and leaves the count at 6.
	EXPECT_FALSE(list.AddList(&other, 7));
	EXPECT_FALSE(list.AddList(nullptr));
	BList empty;
	EXPECT_TRUE(list.AddList(&empty, 0));
	EXPECT_EQ(6, list.CountItems());
}


TEST(List, RemovingByItemIndexAndRange)
{
	BList list = MakeList({ 1, 2, 3, 2, 4, 5, 6 });
	// Removing by pointer takes out only the first match, which here is the 2 at index 1.
	EXPECT_TRUE(list.RemoveItem(Item(2)));
	EXPECT_EQ((Values_t{ 1, 3, 2, 4, 5, 6 }), Values(list));
	EXPECT_FALSE(list.RemoveItem(Item(7)));
	// The int32 casts select the index overload. It returns the removed item, or null for index 5
	// once only five items remain.
	EXPECT_EQ(Item(3), list.RemoveItem((int32)1));
	EXPECT_EQ(nullptr, list.RemoveItem((int32)5));
	EXPECT_EQ((Values_t{ 1, 2, 4, 5, 6 }), Values(list));

	EXPECT_TRUE(list.RemoveItems(1, 2));
	EXPECT_EQ((Values_t{ 1, 5, 6 }), Values(list));
	// A count past the end stops at the end.
	EXPECT_TRUE(list.RemoveItems(1, 100));
	EXPECT_EQ((Values_t{ 1 }), Values(list));
	// On a one-item list, start 1 equals the count and is refused, and a negative count is
	// refused. A zero count succeeds and removes nothing.
	EXPECT_FALSE(list.RemoveItems(1, 1));
	EXPECT_FALSE(list.RemoveItems(0, -1));
	EXPECT_TRUE(list.RemoveItems(0, 0));
	EXPECT_EQ(1, list.CountItems());

	list.MakeEmpty();
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_TRUE(list.AddItem(Item(7)));
	EXPECT_EQ((Values_t{ 7 }), Values(list));
}


TEST(List, ReplaceSwapAndMove)
{
	BList list = MakeList({ 0, 1, 2, 3, 4 });
	EXPECT_TRUE(list.ReplaceItem(0, Item(9)));
	EXPECT_FALSE(list.ReplaceItem(5, Item(9)));
	EXPECT_TRUE(list.SwapItems(0, 4));
	EXPECT_FALSE(list.SwapItems(0, 5));
	EXPECT_EQ((Values_t{ 4, 1, 2, 3, 9 }), Values(list));

	struct Case {
		int32 from;
		int32 to;
		Values_t result;
	};
	// MoveItem takes the item out and reinserts it at the target index, so moving 1 to 3 gives
	// 0,2,3,1,4. Moving an item to its own index changes nothing.
	const Case kCases[] = {
		{ 0, 4, { 1, 2, 3, 4, 0 } },
		{ 4, 0, { 4, 0, 1, 2, 3 } },
		{ 1, 3, { 0, 2, 3, 1, 4 } },
		{ 3, 1, { 0, 3, 1, 2, 4 } },
		{ 2, 2, { 0, 1, 2, 3, 4 } },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(std::to_string(test.from) + "->" + std::to_string(test.to));
		BList moving = MakeList({ 0, 1, 2, 3, 4 });
		EXPECT_TRUE(moving.MoveItem(test.from, test.to));
		EXPECT_EQ(test.result, Values(moving));
	}
	BList moving = MakeList({ 0, 1 });
	EXPECT_FALSE(moving.MoveItem(0, 2));
	EXPECT_FALSE(moving.MoveItem(-1, 0));
}


TEST(List, SearchCopyAndCompare)
{
	BList list = MakeList({ 5, 6, 5 });
	EXPECT_EQ(0, list.IndexOf(Item(5)));
	EXPECT_EQ(-1, list.IndexOf(Item(7)));
	EXPECT_TRUE(list.HasItem(Item(6)));
	EXPECT_TRUE(list.HasItem((const void*)Item(6)));
	EXPECT_FALSE(list.HasItem(Item(0)));

	BList copy(list);
	EXPECT_TRUE(copy == list);
	copy.AddItem(Item(1));
	EXPECT_TRUE(copy != list);
	copy = list;
	EXPECT_EQ(Values(list), Values(copy));
	copy = copy;
	EXPECT_EQ(3, copy.CountItems());
}


namespace {

// SortItems passes the addresses of array slots, so each argument is dereferenced once to reach
// the item. Comparing with < and > instead of subtracting keeps the sign right for values whose
// difference would not fit in an int.
int
CompareByValue(const void* a, const void* b)
{
	// The comparison gets pointers to the item pointers.
	intptr_t first = (intptr_t)*(void* const*)a;
	intptr_t second = (intptr_t)*(void* const*)b;
	return first < second ? -1 : first > second ? 1 : 0;
}


struct Record {
	int key;
	int order;
};


int
CompareRecords(const void* a, const void* b)
{
	const Record* first = *(const Record* const*)a;
	const Record* second = *(const Record* const*)b;
	// Keys range from 0 to 4, so their difference always fits.
	return first->key - second->key;
}

} // namespace


TEST(List, SortItemsWithAPointerComparison)
{
	BList list = MakeList({ 5, 3, 9, 1, 7, 3 });
	list.SortItems(CompareByValue);
	EXPECT_EQ((Values_t{ 1, 3, 3, 5, 7, 9 }), Values(list));

	BList empty;
	empty.SortItems(CompareByValue);
	EXPECT_TRUE(empty.IsEmpty());
	list.SortItems(nullptr);
	EXPECT_EQ(6, list.CountItems());

	// Records with equal keys: the sort is not stable, so only the keys'
	// order is promised, and every record is still there exactly once.
	std::vector<Record> records;
	// Since 7 mod 5 is 2, the keys cycle 0,2,4,1,3, so each key appears 40 times among the 200
	// records. The field order is each record's unique index.
	for (int i = 0; i < 200; i++)
		records.push_back(Record{ (i * 7) % 5, i });
	BList recordList;
	for (Record& record : records)
		recordList.AddItem(&record);
	recordList.SortItems(CompareRecords);
	// A record that shows up twice after the sort trips EXPECT_FALSE on its order slot.
	std::vector<bool> seen(records.size(), false);
	for (int32 i = 0; i < recordList.CountItems(); i++) {
		Record* record = (Record*)recordList.ItemAt(i);
		if (i > 0) {
			EXPECT_LE(((Record*)recordList.ItemAt(i - 1))->key, record->key);
		}
		EXPECT_FALSE(seen[record->order]);
		seen[record->order] = true;
	}
}


namespace {

// DoForEach stops when the function returns true. Collect returns true on item 3, so item 4 is
// never visited.
bool
Collect(void* item, void* argument)
{
	auto* values = (Values_t*)argument;
	values->push_back((intptr_t)item);
	return (intptr_t)item == 3;
}


// The one-argument form of DoForEach passes no argument pointer, so visits are counted in this
// file-level variable, which is reset before use.
int sVisits = 0;

bool
Count(void*)
{
	sVisits++;
	return false;
}

} // namespace


TEST(List, DoForEachStopsWhenTheFunctionSaysSo)
{
	BList list = MakeList({ 1, 2, 3, 4 });
	Values_t visited;
	list.DoForEach(Collect, &visited);
	EXPECT_EQ((Values_t{ 1, 2, 3 }), visited);

	sVisits = 0;
	list.DoForEach(Count);
	EXPECT_EQ(4, sVisits);
}
