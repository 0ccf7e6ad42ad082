/*
 * The sort thread beside other threads: rows added, removed, updated and
 * re-sorted from threads that lock the window as real callers do, while
 * sorts run and the window draws. Run under AddressSanitizer these show
 * that no thread touches a row or a list that has gone.
 */
#include "ColumnListTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

using namespace clv_test;

namespace {

//! Whether every list of siblings is in the order of the number column.
bool
sorted_everywhere(BColumnListView* list, BRow* parent, bool ascending,
	std::string* fault)
{
	int32 count = list->CountRows(parent);
	for (int32 i = 0; i < count; i++) {
		BRow* row = list->RowAt(i, parent);
		if (i > 0) {
			int32 previous = static_cast<NamedField*>(
				list->RowAt(i - 1, parent)->GetField(0))->number;
			int32 number = static_cast<NamedField*>(row->GetField(0))->number;
			if (ascending ? previous > number : previous < number) {
				*fault = "out of order under " + name_of(parent) + " at "
					+ std::to_string(i);
				return false;
			}
		}
		if (!sorted_everywhere(list, row, ascending, fault))
			return false;
	}
	return true;
}

} // namespace


TEST(ColumnListThreads, RowsChangeWhileTheSortThreadRuns)
{
	ListWindow win;
	NamedColumn* column = new NamedColumn("Number");
	win.list->AddColumn(column, 0);
	win.list->SetSortingEnabled(true);
	std::mt19937 random(11);
	std::vector<BRow*> parents;
	for (int32 i = 0; i < 3000; i++) {
		BRow* row = make_row("p", (int32)(random() % 1000));
		win.list->AddRow(row);
		parents.push_back(row);
		for (int32 j = 0; j < 3; j++)
			win.list->AddRow(make_row("c", (int32)(random() % 1000)), row);
		if (i % 3 == 0)
			win.list->ExpandOrCollapse(row, true);
	}
	win.Show();

	std::atomic<bool> ascending(true);
	auto work = [&](uint32 seed) {
		std::mt19937 mine(seed);
		for (int32 step = 0; step < 150; step++) {
			win.Lock();
			BColumnListView* list = win.list;
			int32 count = list->CountRows();
			BRow* some = list->RowAt((int32)(mine() % count));
			switch (mine() % 6) {
				case 0:
				{
					bool up = mine() % 2 == 0;
					ascending = up;
					list->SetSortColumn(column, false, up);
					break;
				}
				case 1:
					list->AddRow(make_row("n", (int32)(mine() % 1000)),
						mine() % 2 == 0 ? some : nullptr);
					break;
				case 2:
				{
					// A whole branch, selected and focused, goes.
					list->AddToSelection(some);
					list->SetFocusRow(list->RowAt(0, some));
					list->RemoveRow(some);
					delete some;
					break;
				}
				case 3:
					static_cast<NamedField*>(some->GetField(0))->number
						= (int32)(mine() % 1000);
					list->UpdateRow(some);
					break;
				case 4:
					list->ExpandOrCollapse(some, !some->IsExpanded());
					break;
				case 5:
					list->ScrollTo(some);
					list->ScrollView()->Invalidate();
					break;
			}
			win.Unlock();
		}
	};
	std::thread first(work, 1);
	std::thread second(work, 2);
	work(3);
	first.join();
	second.join();

	// One last sort, finished: every list is in order and the shown rows
	// add up to the height the view keeps.
	win.Lock();
	win.list->SetSortColumn(column, false, ascending);
	win.Unlock();
	ASSERT_TRUE(win.WaitForSort());
	win.Lock();
	std::string fault;
	EXPECT_TRUE(sorted_everywhere(win.list, nullptr, ascending, &fault))
		<< fault;
	Private::OutlineView* rows = rows_of(win.list);
	EXPECT_FLOAT_EQ(rows->ItemsHeight(), rows->Displayed().TotalHeight());
	for (BRow* row = win.list->CurrentSelection(); row != nullptr;
			row = win.list->CurrentSelection(row))
		EXPECT_EQ(row->ListView(), win.list);

	// Clearing while a sort runs stops it first.
	win.list->SetSortColumn(column, false, !ascending);
	win.list->Clear();
	EXPECT_FALSE(rows->IsSorting());
	EXPECT_EQ(win.list->CountRows(), 0);
	win.Unlock();
}


TEST(ColumnListThreads, AViewGoesWhileItSorts)
{
	for (int32 round = 0; round < 4; round++) {
		ListWindow win;
		NamedColumn* column = new NamedColumn("Number");
		win.list->AddColumn(column, 0);
		win.list->SetSortingEnabled(true);
		for (int32 i = 0; i < 2000; i++) {
			BRow* row = make_row("p", (i * 7919) % 2000);
			win.list->AddRow(row);
			win.list->AddRow(make_row("c", i % 5), row);
		}
		win.Show();
		win.Lock();
		win.list->SetSortColumn(column, false, round % 2 == 0);
		if (round == 1) {
			// Deleting the view waits for its sort thread.
			BColumnListView* list = win.list;
			list->RemoveSelf();
			delete list;
			win.list = nullptr;
		}
		// Otherwise the window goes with the view in it, still sorting.
		win.Unlock();
	}
}
