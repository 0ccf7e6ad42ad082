/*
 * The column list view with the rows of a large music library, on the
 * headless display: four columns (name, size, track number and date).
 *
 *	BM_AddRows			adding the rows one by one, unsorted
 *	BM_AddRowsSorted	the same with a sort key, each row to its place
 *	BM_AddRowList		adding them in one AddRowList()
 *	BM_SortBy			sorting shuffled rows by one column, on the sort
 *						thread, until it is done
 *	BM_Frame			one full redraw of the window, scrolled to the
 *						top, the middle or the end
 *
 * Each runs with 100 and with 100,000 rows: a frame should cost the same
 * with both, since only the rows on screen are drawn.
 */
#include <toolkit/ColumnListView.h>
#include <toolkit/ColumnTypes.h>
#include <toolkit/columnlistview/OutlineView.h>

#include <app/Message.h>
#include <app/Messenger.h>
#include <interface/HeadlessDisplay.h>
#include <interface/Window.h>
#include <kernel/OS.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <stdio.h>
#include <stdlib.h>

using namespace Orv::Experimental::Interface;
using Orv::Experimental::Support::BSafeArray;

namespace {

const char* const kWords[] = { "Ember", "Anvil", "Quench", "Slag", "Bellows",
	"Tongs", "Cinder", "Forge", "Crucible", "Flux", "Temper", "Ingot" };


BRow*
make_track(int32 index, std::mt19937& random)
{
	char name[96];
	snprintf(name, sizeof(name), "%s %s %d", kWords[random() % 12],
		kWords[random() % 12], (int)index);
	time_t when = 1000000000 + (time_t)(random() % 400000000);
	BRow* row = new BRow(16);
	row->SetField(new BStringField(name), 0);
	row->SetField(new BSizeField((off_t)(random() % 200000000)), 1);
	row->SetField(new BIntegerField((int32)(random() % 30)), 2);
	row->SetField(new BDateField(&when), 3);
	return row;
}


//! A shown window with an empty four-column list.
class Library {
public:
	Library()
	{
		setenv("ORVANE_DISPLAY", "headless", 1);
		window = new BWindow(BRect(0, 0, 639, 479), "library",
			B_TITLED_WINDOW, 0);
		list = new BColumnListView(window->Bounds(), "list", B_FOLLOW_ALL,
			0, B_PLAIN_BORDER, true);
		columns[0] = new BStringColumn("Name", 220, 50, 500, B_TRUNCATE_END);
		columns[1] = new BSizeColumn("Size", 90, 40, 200, B_ALIGN_RIGHT);
		columns[2] = new BIntegerColumn("Track", 60, 30, 100, B_ALIGN_RIGHT);
		columns[3] = new BDateColumn("Date", 200, 60, 400);
		for (int32 i = 0; i < 4; i++)
			list->AddColumn(columns[i], i);
		window->AddChild(list);
		window->Show();
		BPrivate::HeadlessDisplay::Sync(window);
	}

	~Library()
	{
		window->Lock();
		window->Quit();
	}

	void Fill(int32 count)
	{
		std::mt19937 random(5);
		window->Lock();
		for (int32 i = 0; i < count; i++)
			list->AddRow(make_track(i, random));
		window->Unlock();
	}

	//! Waits until the window has handled everything sent to it so far.
	void Sync()
	{
		BMessage reply;
		BMessenger(window).SendMessage('_SYN', &reply);
	}

	Private::OutlineView* Rows()
	{
		return static_cast<Private::OutlineView*>(list->ScrollView());
	}

	BWindow*			window;
	BColumnListView*	list;
	BColumn*			columns[4];
};


std::vector<BRow*>
make_tracks(int32 count)
{
	std::mt19937 random(9);
	std::vector<BRow*> rows;
	rows.reserve(count);
	for (int32 i = 0; i < count; i++)
		rows.push_back(make_track(i, random));
	return rows;
}


void
BM_AddRows(benchmark::State& state)
{
	Library library;
	for (auto _ : state) {
		state.PauseTiming();
		std::vector<BRow*> rows = make_tracks((int32)state.range(0));
		library.window->Lock();
		state.ResumeTiming();
		for (BRow* row : rows)
			library.list->AddRow(row);
		state.PauseTiming();
		library.list->Clear();
		library.window->Unlock();
		state.ResumeTiming();
	}
}
BENCHMARK(BM_AddRows)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond)
	->UseRealTime();


void
BM_AddRowsSorted(benchmark::State& state)
{
	Library library;
	library.window->Lock();
	library.list->SetSortingEnabled(true);
	library.list->SetSortColumn(library.columns[0], false, true);
	library.window->Unlock();
	for (auto _ : state) {
		state.PauseTiming();
		std::vector<BRow*> rows = make_tracks((int32)state.range(0));
		library.window->Lock();
		state.ResumeTiming();
		for (BRow* row : rows)
			library.list->AddRow(row);
		state.PauseTiming();
		library.list->Clear();
		library.window->Unlock();
		state.ResumeTiming();
	}
}
BENCHMARK(BM_AddRowsSorted)->Arg(100)->Arg(100000)
	->Unit(benchmark::kMillisecond)->UseRealTime();


void
BM_AddRowList(benchmark::State& state)
{
	Library library;
	for (auto _ : state) {
		state.PauseTiming();
		std::vector<BRow*> rows = make_tracks((int32)state.range(0));
		BSafeArray<BRow*> array;
		for (BRow* row : rows)
			array.AddItem(row);
		library.window->Lock();
		state.ResumeTiming();
		library.list->AddRowList(array, -1, nullptr);
		state.PauseTiming();
		library.list->Clear();
		library.window->Unlock();
		state.ResumeTiming();
	}
}
BENCHMARK(BM_AddRowList)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond)
	->UseRealTime();


void
BM_SortBy(benchmark::State& state)
{
	Library library;
	library.Fill((int32)state.range(1));
	library.window->Lock();
	library.list->SetSortingEnabled(true);
	library.window->Unlock();
	BColumn* column = library.columns[state.range(0)];
	std::mt19937 random(3);
	for (auto _ : state) {
		state.PauseTiming();
		library.window->Lock();
		std::vector<BRow*> rows;
		library.Rows()->RowList()->GetRows(rows);
		std::shuffle(rows.begin(), rows.end(), random);
		library.Rows()->RowList()->SetRows(rows);
		state.ResumeTiming();
		library.list->SetSortColumn(column, false, true);
		library.window->Unlock();
		while (true) {
			library.window->Lock();
			bool sorting = library.Rows()->IsSorting();
			library.window->Unlock();
			if (!sorting)
				break;
			snooze(200);
		}
	}
	state.SetLabel(state.range(0) == 0 ? "name" : state.range(0) == 1
		? "size" : state.range(0) == 2 ? "track" : "date");
}
BENCHMARK(BM_SortBy)->ArgsProduct({ { 0, 1, 2, 3 }, { 100, 100000 } })
	->Unit(benchmark::kMillisecond)->UseRealTime();


/*! The track numbers compared without a type check: what the view's own
	sorting costs, apart from the columns' comparisons. */
class PlainIntegerColumn : public BColumn {
public:
	PlainIntegerColumn() : BColumn(60, 30, 100, B_ALIGN_RIGHT) {}

	virtual int CompareFields(BField* field1, BField* field2)
	{
		int32 a = static_cast<BIntegerField*>(field1)->Value();
		int32 b = static_cast<BIntegerField*>(field2)->Value();
		return a < b ? -1 : a > b ? 1 : 0;
	}
};


//! The sorting alone, on the calling thread: what the sort thread adds.
void
BM_SortListOnly(benchmark::State& state)
{
	Library library;
	library.Fill((int32)state.range(1));
	library.window->Lock();
	library.list->SetSortingEnabled(true);
	BColumn* column = state.range(0) < 4 ? library.columns[state.range(0)]
		: nullptr;
	if (column == nullptr) {
		column = new PlainIntegerColumn;
		library.list->AddColumn(column, 2);
	}
	library.list->SetSortColumn(column, false, true);
	library.window->Unlock();
	std::mt19937 random(3);
	library.window->Lock();
	for (auto _ : state) {
		state.PauseTiming();
		std::vector<BRow*> rows;
		library.Rows()->RowList()->GetRows(rows);
		std::shuffle(rows.begin(), rows.end(), random);
		library.Rows()->RowList()->SetRows(rows);
		state.ResumeTiming();
		library.Rows()->SortList(library.Rows()->RowList(), false, false);
	}
	library.window->Unlock();
	const char* const kLabels[] = { "name", "size", "track", "date",
		"track, plain column" };
	state.SetLabel(kLabels[state.range(0)]);
}
BENCHMARK(BM_SortListOnly)->ArgsProduct({ { 0, 1, 2, 3, 4 }, { 100000 } })
	->Unit(benchmark::kMillisecond)->UseRealTime();


void
BM_Frame(benchmark::State& state)
{
	Library library;
	int32 count = (int32)state.range(0);
	library.Fill(count);
	library.window->Lock();
	int32 place = state.range(1) == 0 ? 0 : state.range(1) == 1 ? count / 2
		: count - 1;
	library.list->ScrollTo(library.list->RowAt(place));
	library.window->Unlock();
	library.Sync();
	for (auto _ : state) {
		library.window->Lock();
		library.list->Invalidate();
		library.list->ScrollView()->Invalidate();
		library.list->HeaderView()->Invalidate();
		library.window->Unlock();
		library.Sync();
	}
	state.SetLabel(state.range(1) == 0 ? "top" : state.range(1) == 1
		? "middle" : "end");
}
BENCHMARK(BM_Frame)->ArgsProduct({ { 100, 100000 }, { 0, 1, 2 } })
	->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
