// The column list view drawn on the headless display, checked at probe
// points: titles with their sort arrows and key numbers, latches open and
// closed, stripes, the selection and the focus row, and texts cut at their
// cells. The run leaves a picture beside the test program
// ("columnlistview.png").

#include "ColumnListTestSupport.h"

#include "ControlsTestSupport.h"

#include <toolkit/ColumnTypes.h>
#include <toolkit/columnlistview/ColumnListLayout.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <unistd.h>

using namespace clv_test;

namespace {

const rgb_color kBlack = make_color(0, 0, 0);


//! A row of a music library: name, size, kind and track number.
BRow*
track(const char* name, off_t size, const char* kind, int32 number)
{
	BRow* row = new BRow(16);
	row->SetField(new BStringField(name), 0);
	row->SetField(new BSizeField(size), 1);
	row->SetField(new BStringField(kind), 2);
	row->SetField(new BIntegerField(number), 3);
	return row;
}




//! A shown list of tracks in albums, sorted by two keys.
class ListRender : public ::testing::Test {
protected:
	void SetUp() override
	{
		win.reset(new ListWindow(BRect(60, 60, 539, 309), B_PLAIN_BORDER));
		list = win->list;
		name = new BStringColumn("Name", 170, 40, 400, B_TRUNCATE_END);
		size = new BSizeColumn("Size", 70, 30, 200, B_ALIGN_RIGHT);
		kind = new BStringColumn("Kind", 90, 30, 200, B_TRUNCATE_END);
		number = new BIntegerColumn("Track", 50, 30, 100, B_ALIGN_RIGHT);
		list->AddColumn(name, 0);
		list->AddColumn(size, 1);
		list->AddColumn(kind, 2);
		list->AddColumn(number, 3);
		list->SetSortingEnabled(true);

		album = track("Songs of the Kiln", 0, "Album", 0);
		list->AddRow(album);
		const char* kTitles[] = { "Ember", "Slag and Cinder", "Anvil" };
		for (int32 i = 0; i < 3; i++)
			list->AddRow(track(kTitles[i], 3400000 + i * 1200000, "Track",
				i + 1), album);
		closed = track("Bellows", 0, "Album", 0);
		list->AddRow(closed);
		list->AddRow(track("Tongs", 2000000, "Track", 1), closed);
		longOne = track("A very long title that cannot fit its column at "
			"all", 5600000, "Track", 9);
		list->AddRow(longOne);
		list->AddRow(track("Quench", 1024, "Track", 4));
		list->ExpandOrCollapse(album, true);

		list->SetSortColumn(kind, false, true);
		list->SetSortColumn(name, true, false);
		win->Show();
		EXPECT_TRUE(win->WaitForSort());
	}

	//! A cell's rectangle in window coordinates.
	BRect Cell(BRow* row, BColumn* column)
	{
		win->Lock();
		BRect rect;
		list->GetRowRect(row, &rect);
		int32 depth = row->Parent() != nullptr ? 1 : 0;
		float left = 0, right = 0;
		std::vector<BColumn*> columns;
		for (int32 i = 0; i < list->CountColumns(); i++)
			columns.push_back(list->ColumnAt(i));
		Orv::Experimental::Interface::Private::column_span(columns,
			list->LatchWidth(), column, depth, &left, &right);
		BRect cell(left, rect.top, right, rect.bottom);
		cell = list->ScrollView()->ConvertToParent(cell);
		win->Unlock();
		return cell;
	}

	//! A column's title in window coordinates.
	BRect Title(BColumn* column)
	{
		BRect cell = Cell(album, column);
		win->Lock();
		BRect header = list->HeaderView()->Frame();
		win->Unlock();
		if (column == name)
			cell.left -= list->LatchWidth();
		return BRect(cell.left, header.top, cell.right, header.bottom);
	}

	std::unique_ptr<ListWindow>	win;
	CountingList*				list;
	BColumn*					name;
	BColumn*					size;
	BColumn*					kind;
	BColumn*					number;
	BRow*						album;
	BRow*						closed;
	BRow*						longOne;
};

} // namespace


TEST_F(ListRender, ShowsTitlesRowsLatchesAndTheSelection)
{
	win->Lock();
	// Kinds up, then names down; the children too.
	Private::DisplayedRows& rows = rows_of(list)->Displayed();
	std::string order;
	for (int32 i = 0; i < rows.Count(); i++) {
		BStringField* field
			= dynamic_cast<BStringField*>(rows.RowAt(i)->GetField(0));
		order += std::string(rows.DepthAt(i), '.')
			+ (field != nullptr ? field->String() : "?") + "|";
	}
	EXPECT_EQ(order, "Songs of the Kiln|.Slag and Cinder|.Ember|.Anvil|"
		"Bellows|Quench|A very long title that cannot fit its column at "
		"all|");
	list->AddToSelection(list->RowAt(1, album));
	list->SetFocusRow(list->RowAt(0));
	rgb_color selectionColor = list->Color(CLV_SELECTION_COLOR);
	rgb_color background = list->Color(CLV_BACKGROUND_COLOR);
	rgb_color header = list->Color(CLV_HEADER_BACKGROUND_COLOR);
	win->Unlock();

	std::unique_ptr<BBitmap> shot = win->shown->Capture();
	ASSERT_NE(shot, nullptr);
	std::string path = program_folder() + "/columnlistview.png";
	EXPECT_EQ(HeadlessDisplay::WriteScreenshot(win->window, path.c_str()),
		B_OK);

	// Titles: the face, and text in it.
	BRect nameTitle = Title(name);
	EXPECT_PIXEL(shot, (int32)nameTitle.left + 4, (int32)nameTitle.top + 3,
		header);
	EXPECT_GT(count_near(shot.get(), nameTitle.InsetByCopy(2, 2), kBlack), 10);

	// Two keys: each title shows an arrow and its key's number in the last
	// twenty pixels; a title that is no key shows neither.
	for (BColumn* column : { kind, name }) {
		BRect title = Title(column);
		BRect indicator(title.right - 24, title.top + 3, title.right - 2,
			title.bottom - 3);
		EXPECT_GT(count_near(shot.get(), indicator, kBlack, 60), 12)
			<< "no arrow and number on column " << column->LogicalFieldNum();
	}

	// Latches: the open album a minus, the closed one a plus. The plus has
	// ink above the middle of its square; the minus has none.
	BRect albumCell = Cell(list->RowAt(0), name);
	BRect latch(albumCell.left - list->LatchWidth(), albumCell.top,
		albumCell.left, albumCell.bottom);
	BRect square = Orv::Experimental::Interface::Private::latch_square(
		latch);
	int32 middleX = (int32)((square.left + square.right) / 2);
	EXPECT_PIXEL(shot, (int32)square.left, (int32)square.top + 3, kBlack);
	EXPECT_FALSE(near_color(shot->ColorAt(middleX, (int32)square.top + 2),
		kBlack, 40)) << "the open latch shows a plus";
	BRect closedCell = Cell(closed, name);
	BRect closedSquare = Orv::Experimental::Interface::Private::latch_square(
		BRect(closedCell.left - list->LatchWidth(), closedCell.top,
			closedCell.left, closedCell.bottom));
	EXPECT_PIXEL(shot, (int32)(closedSquare.left + closedSquare.right) / 2,
		(int32)closedSquare.top + 2, kBlack);

	// The selected child: the selection colour where no text is.
	BRow* selected = nullptr;
	win->Lock();
	selected = list->CurrentSelection();
	win->Unlock();
	BRect selectedCell = Cell(selected, number);
	EXPECT_PIXEL(shot, (int32)selectedCell.left + 3,
		(int32)selectedCell.top + 2, selectionColor);

	// Stripes: the second line is a shade apart from the first.
	BRect first = Cell(list->RowAt(0), number);
	BRect second = Cell(list->RowAt(0, album), number);
	rgb_color line0 = shot->ColorAt((int32)first.left + 3,
		(int32)first.top + 3);
	rgb_color line1 = shot->ColorAt((int32)second.left + 3,
		(int32)second.top + 3);
	EXPECT_FALSE(near_color(line0, line1, 3));
	EXPECT_TRUE(near_color(line0, background, 3)
		|| near_color(line1, background, 3));

	// The focus row has a frame at its top edge, across the row.
	EXPECT_FALSE(near_color(shot->ColorAt((int32)first.left + 20,
		(int32)first.top), line0, 10));

	// The long title is cut inside its cell: the last pixels of the cell
	// stay clear of text, and so does the next cell's start.
	BRect longCell = Cell(longOne, name);
	EXPECT_GT(count_near(shot.get(), longCell.InsetByCopy(3, 2), kBlack, 80),
		20);
	EXPECT_EQ(count_near(shot.get(), BRect(longCell.right - 1,
		longCell.top + 1, longCell.right + 3, longCell.bottom - 1), kBlack,
		80), 0);
}


TEST_F(ListRender, HiddenColumnsAndAnEmptyHeader)
{
	win->Lock();
	rgb_color header = list->Color(CLV_HEADER_BACKGROUND_COLOR);
	BRect kindTitle = Title(kind);
	for (int32 i = 0; i < list->CountColumns(); i++)
		list->SetColumnVisible(i, false);
	win->Unlock();

	// Only the latch strip and an empty title are left.
	std::unique_ptr<BBitmap> shot = win->shown->Capture();
	EXPECT_EQ(count_near(shot.get(), kindTitle.InsetByCopy(3, 3), kBlack,
		60), 0);
	EXPECT_PIXEL(shot, (int32)kindTitle.left + 10, (int32)kindTitle.top + 5,
		header);
	BRect cell = Cell(longOne, name);
	EXPECT_EQ(count_near(shot.get(), BRect(40, cell.top + 1, 300,
		cell.bottom - 1), kBlack, 80), 0);
}


TEST(ListFrame, AFancyBorderFramesThePartsAndFillsTheCorner)
{
	ListWindow win(BRect(60, 60, 339, 259), B_FANCY_BORDER);
	win.list->AddColumn(new NamedColumn("Name", 120), 0);
	for (int32 i = 0; i < 4; i++)
		win.list->AddRow(make_row(("row " + std::to_string(i)).c_str()));
	win.Show();
	std::unique_ptr<BBitmap> shot = win.shown->Capture();
	std::string path = program_folder() + "/columnlistview-fancy.png";
	EXPECT_EQ(HeadlessDisplay::WriteScreenshot(win.window, path.c_str()),
		B_OK);

	win.Lock();
	BRect vertical = win.list->FindView("vertical_scroll_bar")->Frame();
	BRect horizontal = win.list->FindView("horizontal_scroll_bar")->Frame();
	BRect rows = win.list->ScrollView()->Frame();
	win.Unlock();
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);
	// Outside the frame the panel shows; the frame runs one pixel
	// outside the rows area.
	EXPECT_PIXEL(shot, 1, 100, panel);
	EXPECT_PIXEL(shot, (int32)rows.left - 1, (int32)rows.top + 20, border);
	// The square where the scroll bars meet.
	EXPECT_PIXEL(shot, (int32)vertical.left + 6, (int32)horizontal.top + 6,
		panel);
}
