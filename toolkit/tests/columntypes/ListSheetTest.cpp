// Every column type drawn the way a list draws it: titles in a header,
// cells over striped and selected row backgrounds. Checks that each cell
// drew over its row and leaves the picture beside the test program
// ("columntypes.png").

#include "ColumnTypesTestSupport.h"

#include <toolkit/columnlistview/Row.h>

#include <translation/TranslationUtils.h>

#include <gtest/gtest.h>

#include <vector>

using namespace columntypes_test;

namespace {

// Each header and row span is followed by a one-pixel line, which Cell adds to every top.
const float kHeaderHeight = 18;
const float kRowHeight = 20;

//! A page with a folded corner, transparent around it.
BBitmap*
document_icon()
{
	// 16 × 16 with alpha, so the clear corner and the margins show the row behind them.
	BBitmap* icon = new BBitmap(BRect(0, 0, 15, 15), B_RGBA32);
	const rgb_color clear = make_color(0, 0, 0, 0);
	const rgb_color edge = make_color(70, 80, 100);
	const rgb_color paper = make_color(250, 250, 245);
	const rgb_color fold = make_color(200, 205, 215);
	for (int32 y = 0; y < 16; y++) {
		for (int32 x = 0; x < 16; x++) {
			rgb_color color = clear;
			if (x >= 2 && x <= 13 && y >= 0 && y <= 15) {
				// Pixels right of the diagonal x - 9 = y are left clear; at y = 0 that is x =
				// 10…13, at y = 3 only x = 13, and from y = 4 down none.
				bool corner = x - 9 > y;
				if (corner)
					color = clear;
				else if (x == 2 || x == 13 || y == 0 || y == 15
						|| x - 9 == y)
					color = edge;
				else if (x >= 9 && y <= 4)
					color = fold;
				else
					color = paper;
			}
			icon->SetColorAt(x, y, color);
		}
	}
	return icon;
}


//! A list's columns and rows, drawn as the list view draws them.
class ListSheet {
public:
	// The sheet deletes its columns and rows; the icon they point to belongs to the test.
	~ListSheet()
	{
		for (BTitledColumn* column : fColumns)
			delete column;
		for (BRow* row : fRows)
			delete row;
	}

	void AddColumn(BTitledColumn* column) { fColumns.push_back(column); }
	void AddRow(BRow* row) { fRows.push_back(row); }
	// -1, the default, selects no row.
	void Select(int32 index) { fSelected = index; }

	int32 CountColumns() const { return (int32)fColumns.size(); }
	int32 CountRows() const { return (int32)fRows.size(); }

	//! Column `column`'s span in row `row` (-1: the header).
	BRect Cell(int32 column, int32 row) const
	{
		// Each earlier column adds its width plus one pixel; with widths 22 and 170, column 2
		// starts at 23 + 171 = 194.
		float left = 0;
		for (int32 i = 0; i < column; i++)
			left += fColumns[i]->Width() + 1;
		// Row 0 starts at 19, below the 18-pixel header and its line; row 1 starts at 19 + 21 =
		// 40.
		float top = row < 0 ? 0 : kHeaderHeight + 1 + row * (kRowHeight + 1);
		float height = row < 0 ? kHeaderHeight : kRowHeight;
		return BRect(left, top, left + fColumns[column]->Width(),
			top + height);
	}

	float Width() const
	{
		// Needs at least one column, since it reads the last one.
		BRect last = Cell(CountColumns() - 1, 0);
		return last.right + 1;
	}

	void Draw(BView* view)
	{
		const rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
		// Header and rows reach 40 pixels past the last column; the window is only 8 pixels wider,
		// so it clips the rest.
		BRect header(0, 0, Width() + 40, kHeaderHeight);
		view->SetHighColor(panel);
		view->FillRect(header);
		view->SetHighColor(tint_color(panel, B_DARKEN_2_TINT));
		view->StrokeLine(header.LeftBottom(), header.RightBottom());
		// Each title gets a light top and left edge and a dark right edge, then its text in the
		// panel text colour.
		for (int32 i = 0; i < CountColumns(); i++) {
			BRect title = Cell(i, -1);
			view->SetHighColor(tint_color(panel, B_LIGHTEN_MAX_TINT));
			view->StrokeLine(title.LeftTop(), BPoint(title.right, title.top));
			view->StrokeLine(title.LeftTop(),
				BPoint(title.left, title.bottom - 1));
			view->SetHighColor(tint_color(panel, B_DARKEN_2_TINT));
			view->StrokeLine(BPoint(title.right, title.top),
				BPoint(title.right, title.bottom));
			view->SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
			view->SetLowColor(panel);
			fColumns[i]->DrawTitle(title, view);
		}
		for (int32 row = 0; row < CountRows(); row++) {
			BRect line(0, Cell(0, row).top, Width() + 40,
				Cell(0, row).bottom);
			// The selected flag is true only for the chosen row, and the row index goes along with
			// it.
			fRows[row]->DrawBackground(line, view, row == fSelected, false,
				row);
			for (int32 i = 0; i < CountColumns(); i++) {
				// A row without a field in a column leaves only the row's background in that cell.
				BField* field = fRows[row]->GetField(i);
				if (field != nullptr)
					fColumns[i]->DrawField(field, Cell(i, row), view);
			}
		}
	}

private:
	std::vector<BTitledColumn*>	fColumns;
	std::vector<BRow*>			fRows;
	int32						fSelected = -1;
};


BRow*
file_row(BBitmap* icon, const char* name, off_t size, time_t modified,
	int32 tracks, int32 done)
{
	// The field indices match the order the test adds its columns in: icon, name, size, date,
	// tracks, done.
	BRow* row = new BRow(kRowHeight);
	row->SetField(new BBitmapField(icon), 0);
	row->SetField(new BStringField(name), 1);
	row->SetField(new BSizeField(size), 2);
	row->SetField(new BDateField(&modified), 3);
	row->SetField(new BIntegerField(tracks), 4);
	row->SetField(new BIntegerField(done), 5);
	return row;
}

} // namespace


TEST(ColumnListSheet, EveryColumnTypeDrawsInAListAndThePictureIsLeft)
{
	std::unique_ptr<BBitmap> icon(document_icon());
	ListSheet sheet;
	// Column order must match the field indices used by file_row.
	sheet.AddColumn(new BBitmapColumn("", 22, 22, 22, B_ALIGN_CENTER));
	sheet.AddColumn(new BStringColumn("Name", 170, 40, 400, B_TRUNCATE_MIDDLE));
	sheet.AddColumn(new BSizeColumn("Size", 74, 40, 200, B_ALIGN_RIGHT));
	sheet.AddColumn(new BDateColumn("Modified", 206, 40, 400));
	sheet.AddColumn(new BIntegerColumn("Tracks", 50, 30, 100,
		B_ALIGN_RIGHT));
	sheet.AddColumn(new BGraphColumn("Done", 90, 40, 200, B_ALIGN_CENTER));
	const time_t kMarch2004 = 1078668309;
	sheet.AddRow(file_row(icon.get(), "Rehearsal take 3.wav", 52428800,
		kMarch2004, 12, 100));
	sheet.AddRow(file_row(icon.get(),
		"A very long name of a live recording from the spring concert.wav",
		3 * ((off_t)1 << 30) + 123456789, kMarch2004 + 86400 * 40, 1, 65));
	sheet.AddRow(file_row(icon.get(), "notes.txt", 1023,
		kMarch2004 + 86400 * 400, 0, 0));
	// This row has no picture; the check below expects its icon cell to stay empty.
	sheet.AddRow(file_row(nullptr, "Disc image.iso", (off_t)734003200,
		kMarch2004 - 86400 * 3000, 99, 150));
	sheet.AddRow(file_row(icon.get(), "cover.png", 1536,
		kMarch2004 + 3600, -4, 20));
	sheet.Select(1);

	float width = sheet.Width() + 8;
	float height = kHeaderHeight + 1 + sheet.CountRows() * (kRowHeight + 1)
		+ 8;
	PaintWindow window(width, height, [&](BView* view) {
		sheet.Draw(view);
	});
	std::unique_ptr<BBitmap> shot = window.Capture();

	const rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	// Starts at column 1 because the icon column has an empty title.
	for (int32 column = 1; column < sheet.CountColumns(); column++) {
		SCOPED_TRACE(column);
		EXPECT_TRUE(ink_in(shot.get(), sheet.Cell(column, -1).InsetByCopy(1,
			1), panel, 60).Any()) << "title";
	}
	for (int32 row = 0; row < sheet.CountRows(); row++) {
		// Sampled inside the name column, 2 pixels down and left of its right edge where the name
		// text does not reach, so striped and selected rows are each checked against their own
		// colour.
		rgb_color background = shot->ColorAt(
			(int32)sheet.Cell(1, row).right - 1,
			(int32)sheet.Cell(1, row).top + 2);
		for (int32 column = 0; column < sheet.CountColumns(); column++) {
			SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(column));
			// Inset by one pixel so the row's own edges do not count as ink.
			bool drawn = ink_in(shot.get(),
				sheet.Cell(column, row).InsetByCopy(1, 1), background,
				60).Any();
			// The row without a picture leaves its icon cell empty.
			EXPECT_EQ(drawn, !(row == 3 && column == 0));
		}
	}

	std::string path = program_folder() + "/columntypes.png";
	ASSERT_EQ(HeadlessDisplay::WriteScreenshot(window.Window(), path.c_str()),
		B_OK);
	// Reading the file back checks that the picture was written as a decodable image of the
	// captured size.
	std::unique_ptr<BBitmap> written(BTranslationUtils::GetBitmapFile(
		path.c_str()));
	ASSERT_NE(written, nullptr);
	EXPECT_EQ(written->Bounds(), shot->Bounds());
}
