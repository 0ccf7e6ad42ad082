// The column types in a real column list view, in a window on a private
// Xvfb server: clicking a title with XTest sorts the rows by that
// column's fields (sizes past 32 bits, names without regard to case), a
// picture column keeps the rows' order, and the cells show on the screen.

#include "ColumnTypesTestSupport.h"

#include "X11TestSupport.h"

#include <toolkit/ColumnListView.h>

#include <gtest/gtest.h>

#include <X11/Xutil.h>

using namespace columntypes_test;

#ifdef ORVANE_XVFB

namespace {

const off_t kGB = (off_t)1 << 30;
const float kLatchWidth = 15;
const float kRowHeight = 20;

enum {
	kNameField = 0,
	kSizeField = 1,
	kIconField = 2,
	kDoneField = 3
};


class X11ColumnTypesTest : public X11WindowTest {
protected:
	void SetUp() override
	{
		X11WindowTest::SetUp();
		if (HasFatalFailure())
			return;
		icon.reset(filled_bitmap(12, make_color(200, 40, 40)));
		window = new BWindow(BRect(80, 80, 579, 279), "column types",
			B_TITLED_WINDOW, 0);
		list = new BColumnListView(window->Bounds(), "list", B_FOLLOW_ALL,
			0, B_NO_BORDER, false);
		list->AddColumn(new BStringColumn("Name", 140, 40, 300,
			B_TRUNCATE_END), kNameField);
		list->AddColumn(new BSizeColumn("Size", 90, 40, 200, B_ALIGN_RIGHT),
			kSizeField);
		list->AddColumn(new BBitmapColumn("Icon", 40, 20, 60,
			B_ALIGN_CENTER), kIconField);
		list->AddColumn(new BGraphColumn("Done", 100, 40, 200), kDoneField);
		list->SetSortingEnabled(true);
		struct File {
			const char*	name;
			off_t		size;
		};
		const File kFiles[] = {
			{ "beta", 3 * kGB },
			{ "Alpha", 100 },
			{ "gamma", 5 * kGB },
			{ "Delta", 4097 },
		};
		for (const File& file : kFiles) {
			BRow* row = new BRow(kRowHeight);
			row->SetField(new BStringField(file.name), kNameField);
			row->SetField(new BSizeField(file.size), kSizeField);
			row->SetField(new BBitmapField(icon.get()), kIconField);
			row->SetField(new BIntegerField(150), kDoneField);
			list->AddRow(row);
		}
		window->AddChild(list);
	}

	void TearDown() override
	{
		// The rows point at the icon: the window goes first.
		X11WindowTest::TearDown();
		icon.reset();
	}

	void Show()
	{
		window->Show();
		xWindow = WaitForWindow(window);
		ASSERT_NE(xWindow, 0u);
	}

	//! The names of the rows, top to bottom, joined by blanks.
	std::string Names()
	{
		std::string names;
		if (!window->Lock())
			return names;
		for (int32 i = 0; i < list->CountRows(); i++) {
			BStringField* field = dynamic_cast<BStringField*>(
				list->RowAt(i)->GetField(kNameField));
			if (!names.empty())
				names += " ";
			names += field != nullptr ? field->String() : "?";
		}
		window->Unlock();
		return names;
	}

	bool NamesBecome(const std::string& expected)
	{
		return eventually([&] { return Names() == expected; });
	}

	//! The left edge of the column at `index` (the window locked).
	float ColumnLeft(int32 index)
	{
		float left = kLatchWidth + 1;
		for (int32 i = 0; i < index; i++)
			left += list->ColumnAt(i)->Width() + 1;
		return left;
	}

	//! Clicks the middle of the title of the column at `index`.
	void ClickTitle(int32 index)
	{
		window->Lock();
		BView* header = list->FindView("title_view");
		BPoint where = header->ConvertToScreen(BPoint(ColumnLeft(index)
			+ list->ColumnAt(index)->Width() / 2, 8));
		window->Unlock();
		Click(where);
	}

	//! The colour of window point `where` on the X server.
	rgb_color ScreenColor(BPoint where)
	{
		XImage* image = XGetImage(display, xWindow, (int)where.x,
			(int)where.y, 1, 1, AllPlanes, ZPixmap);
		if (image == nullptr)
			return make_color(0, 0, 0, 0);
		unsigned long pixel = XGetPixel(image, 0, 0);
		XDestroyImage(image);
		return make_color((pixel >> 16) & 0xff, (pixel >> 8) & 0xff,
			pixel & 0xff);
	}

	std::unique_ptr<BBitmap>	icon;
	BWindow*					window = nullptr;
	BColumnListView*			list = nullptr;
	::Window					xWindow = 0;
};

} // namespace


TEST_F(X11ColumnTypesTest, ClickingTitlesSortsByTheColumnsFields)
{
	Show();
	ASSERT_EQ(Names(), "beta Alpha gamma Delta");

	// By size: 100 bytes, 4 KB, then 3 GB before 5 GB, which 32 bits of
	// difference would not tell apart.
	ClickTitle(1);
	EXPECT_TRUE(NamesBecome("Alpha Delta beta gamma")) << Names();
	ClickTitle(1);
	EXPECT_TRUE(NamesBecome("gamma beta Delta Alpha")) << Names();

	// Pictures have no order: the rows stay as they are.
	ClickTitle(2);
	window->Lock();
	BColumn* sortedBy = list->ColumnAt(2);
	window->Unlock();
	EXPECT_TRUE(eventually([&] {
		if (!window->Lock())
			return false;
		// The click made the picture column the sort key.
		BMessage state;
		list->SaveState(&state);
		window->Unlock();
		int32 key = -1;
		return state.FindInt32("sortID", &key) == B_OK
			&& key == sortedBy->LogicalFieldNum();
	}));
	EXPECT_EQ(Names(), "gamma beta Delta Alpha");

	// By name, without regard to case.
	ClickTitle(0);
	EXPECT_TRUE(NamesBecome("Alpha beta Delta gamma")) << Names();
}


TEST_F(X11ColumnTypesTest, CellsShowOnTheScreen)
{
	Show();
	// The first row's bar (150: full) is blue at its left end, and the
	// icon is centred in its cell.
	window->Lock();
	BView* rows = list->FindView("outline_view");
	BPoint bar = rows->ConvertToScreen(BPoint(ColumnLeft(3) + 7,
		kRowHeight / 2));
	BPoint iconMiddle = rows->ConvertToScreen(BPoint(ColumnLeft(2)
		+ list->ColumnAt(2)->Width() / 2, kRowHeight / 2));
	bar -= window->Frame().LeftTop();
	iconMiddle -= window->Frame().LeftTop();
	window->Unlock();
	EXPECT_TRUE(eventually([&] {
		return near_color(ScreenColor(bar), make_color(0, 0, 190), 6);
	})) << describe(ScreenColor(bar));
	EXPECT_TRUE(eventually([&] {
		return near_color(ScreenColor(iconMiddle), make_color(200, 40, 40),
			6);
	})) << describe(ScreenColor(iconMiddle));
}

#endif // ORVANE_XVFB
