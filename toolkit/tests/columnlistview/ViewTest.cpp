/*
 * The column list view as a view: where its four children go for each
 * border, the status view beside the horizontal scroll bar, and the
 * colour table following the system's named colours.
 */
#include "ColumnListTestSupport.h"

#include <interface/ScrollBar.h>

#include <gtest/gtest.h>

using namespace clv_test;

namespace {

// Formats a frame as "left,top,right,bottom" with each edge truncated to int, adding " hidden"
// when the view is hidden, so one string comparison checks both place and visibility; a child
// FindView did not find yields "none", which fails the comparison instead of crashing.
std::string
frame_of(BView* view)
{
	if (view == nullptr)
		return "none";
	BRect frame = view->Frame();
	return std::to_string((int)frame.left) + "," + std::to_string((int)frame.top)
		+ "," + std::to_string((int)frame.right) + ","
		+ std::to_string((int)frame.bottom) + (view->IsHidden() ? " hidden" : "");
}

} // namespace


TEST(ColumnListView, ChildrenAreLaidOutForEachBorder)
{
	struct Case {
		const char*		name;
		border_style	border;
		bool			horizontal;
		const char*		title;
		const char*		rows;
		const char*		vertical;
		const char*		horizontalBar;
	};
	// Frames are in the list's own coordinates; the list spans 10..409 by 10..309, so its bounds
	// are 0,0,399,299. A plain border insets the children by one pixel, giving a title of
	// 1,1,398,17 where no border gives 0,0,399,17.
	const Case kCases[] = {
		{ "no border", B_NO_BORDER, true, "0,0,399,17", "0,18,384,284",
			"385,18,399,285", "0,285,385,299" },
		{ "plain", B_PLAIN_BORDER, true, "1,1,398,17", "1,18,383,283",
			"384,18,398,284", "1,284,384,298" },
		{ "fancy without a horizontal bar", B_FANCY_BORDER, false,
			"5,5,392,20", "5,21,377,292", "378,22,392,292",
			"5,290,377,292 hidden" },
		{ "no border, no horizontal bar", B_NO_BORDER, false, "0,0,399,17",
			"0,18,384,299", "385,18,399,299", "0,285,385,299 hidden" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		BColumnListView list(BRect(10, 10, 409, 309), "list", B_FOLLOW_ALL,
			0, test.border, test.horizontal);
		EXPECT_EQ(frame_of(list.FindView("title_view")), test.title);
		EXPECT_EQ(frame_of(list.FindView("outline_view")), test.rows);
		EXPECT_EQ(frame_of(list.FindView("vertical_scroll_bar")),
			test.vertical);
		std::string horizontal
			= frame_of(list.FindView("horizontal_scroll_bar"));
		// With a fancy border only the hidden flag is compared, not the bar's exact frame.
		if (test.border == B_FANCY_BORDER)
			EXPECT_NE(horizontal.find("hidden"), std::string::npos);
		else
			EXPECT_EQ(horizontal, test.horizontalBar);
		EXPECT_EQ(list.FindView("title_view"), list.HeaderView());
		EXPECT_EQ(list.FindView("outline_view"), list.ScrollView());
		// The remaining checks are constructor defaults that hold for every border.
		EXPECT_NE(list.Flags() & B_FRAME_EVENTS, 0u);
		EXPECT_FLOAT_EQ(list.LatchWidth(), 15);
		EXPECT_FALSE(list.SortingEnabled());
		EXPECT_EQ(list.SelectionMode(), B_MULTIPLE_SELECTION_LIST);
	}
}


TEST(ColumnListView, TheStatusViewSharesTheHorizontalBarsStrip)
{
	BColumnListView list(BRect(0, 0, 399, 299), "list", B_FOLLOW_ALL, 0,
		B_PLAIN_BORDER, true);
	BView* bar = list.FindView("horizontal_scroll_bar");
	BView* status = new BView(BRect(0, 0, 100, 30), "status", B_FOLLOW_NONE,
		B_WILL_DRAW);
	list.AddStatusView(status);
	// The status view keeps its width of 100 but takes the bar's strip height (284..298), and the
	// bar then starts one pixel after it at 102.
	EXPECT_EQ(frame_of(status), "1,284,101,298");
	EXPECT_EQ(frame_of(bar), "102,284,384,298");
	EXPECT_EQ(status->Parent(), &list);

	// A wide one gets half the list's width.
	EXPECT_EQ(list.RemoveStatusView(), status);
	EXPECT_EQ(frame_of(bar), "1,284,384,298");
	EXPECT_EQ(status->Parent(), nullptr);
	EXPECT_EQ(list.RemoveStatusView(), nullptr);
	// A width of 390 is more than half of the list's 399, so the list narrows the view to about
	// 199.5.
	status->ResizeTo(390, 14);
	list.AddStatusView(status);
	EXPECT_NEAR(status->Frame().Width(), 199.5f, 0.5f);
	EXPECT_EQ(list.RemoveStatusView(), status);
	// Once removed, the status view has no parent, so the test deletes it itself.
	delete status;
}


TEST(ColumnListView, ColoursFollowTheSystemUntilTheyAreSet)
{
	ListWindow win;
	win.Show();
	// The list's colour table is read only while the window is locked.
	win.Lock();
	BColumnListView* list = win.list;
	EXPECT_EQ(list->Color(CLV_BACKGROUND_COLOR),
		ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	EXPECT_EQ(list->Color(CLV_HEADER_BACKGROUND_COLOR),
		ui_color(B_PANEL_BACKGROUND_COLOR));
	EXPECT_EQ(list->Color(CLV_TEXT_COLOR_2), list->Color(CLV_TEXT_COLOR));
	// An index beyond the table reads and writes its last entry.
	EXPECT_EQ(list->Color((clv_color_which)40), list->Color(CLV_TEXT_COLOR_2));
	win.Unlock();

	// set_ui_color changes the system colours, so the old ones are saved and put back at the end
	// of the test.
	rgb_color oldBackground = ui_color(B_DOCUMENT_BACKGROUND_COLOR);
	rgb_color oldText = ui_color(B_DOCUMENT_TEXT_COLOR);
	const rgb_color kDark = make_color(30, 30, 40);
	const rgb_color kLight = make_color(230, 230, 200);
	set_ui_color(B_DOCUMENT_BACKGROUND_COLOR, kDark);
	set_ui_color(B_DOCUMENT_TEXT_COLOR, kLight);
	// The list picks up the new system colours through the window asynchronously, so the test
	// polls, locking the window for each read.
	EXPECT_TRUE(wait_until([&] {
		win.Lock();
		bool changed = list->Color(CLV_BACKGROUND_COLOR) == kDark
			&& list->Color(CLV_TEXT_COLOR) == kLight;
		win.Unlock();
		return changed;
	}));
	win.Lock();
	// A dark background gets a lighter edit colour.
	EXPECT_EQ(list->EditColor(), tint_color(kDark, 0.59f));
	EXPECT_EQ(list->Color(CLV_TEXT_COLOR_2), kLight);
	// Once the program sets a colour itself the table is its own.
	list->SetColor(CLV_SELECTION_COLOR, kLight);
	win.Unlock();

	set_ui_color(B_DOCUMENT_BACKGROUND_COLOR, oldBackground);
	set_ui_color(B_DOCUMENT_TEXT_COLOR, oldText);
	// Syncing twice gives the restored system colours time to reach the window before the checks
	// below.
	win.shown->Sync();
	win.shown->Sync();
	win.Lock();
	// The background stays kDark: after SetColor the list no longer follows the system's colours.
	EXPECT_EQ(list->Color(CLV_BACKGROUND_COLOR), kDark);
	EXPECT_EQ(list->SelectionColor(), kLight);
	win.Unlock();
}
