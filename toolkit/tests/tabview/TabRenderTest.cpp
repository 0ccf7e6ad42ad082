// The tab view drawn on the headless display, checked at probe points: the
// selected tab joins its page, the hovered tab is tinted, the focus marker,
// labels and bitmaps. The run leaves a picture of tab views on every edge
// beside the test program ("tabview.png").

#include "TabViewTestSupport.h"

#include "ControlsTestSupport.h"

#include <interface/StringView.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <unistd.h>

using namespace tabview_test;

namespace {

const rgb_color kRed = make_color(220, 20, 20);

const char*
name_of(tab_orientation orientation)
{
	switch (orientation) {
		case toLeft: return "left";
		case toTop: return "top";
		case toBottom: return "bottom";
		default: return "right";
	}
}




//! How many pixels of `rect` differ clearly between two shots.
int32
differing(const BBitmap* a, const BBitmap* b, BRect rect)
{
	int32 count = 0;
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			if (!near_color(a->ColorAt(x, y), b->ColorAt(x, y), 6))
				count++;
		}
	}
	return count;
}


//! A page with a line of text, as the applications' pages have.
BView*
text_page(const char* name, const char* text)
{
	Page* page = new Page(name);
	BStringView* label = new BStringView(BRect(12, 10, 260, 30), "text",
		text);
	page->AddChild(label);
	return page;
}


class TabRenderTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		window->ResizeTo(599, 439);
	}

	BTabView* Add(BRect frame, tab_orientation orientation,
		std::initializer_list<const char*> labels)
	{
		BTabView* view = make_tab_view(frame, orientation, labels);
		panel->AddChild(view);
		return view;
	}

	//! Tab `index`'s frame in window coordinates.
	BRect TabFrame(BTabView* view, uint32 index)
	{
		window->Lock();
		BRect frame = header_of(view)->ConvertToScreen(
			view->GetTabFrame(index));
		frame.OffsetBy(-window->Frame().LeftTop());
		window->Unlock();
		return frame;
	}

	/*! Where, in window coordinates, the frame around the pages passes
		the middle of tab `index`. */
	BPoint JoinPoint(BTabView* view, uint32 index)
	{
		BRect tab = TabFrame(view, index);
		window->Lock();
		BRect stack = view->GetViewManager()->ConvertToScreen(
			view->GetViewManager()->Bounds());
		stack.OffsetBy(-window->Frame().LeftTop());
		tab_orientation orientation = view->TabOrientation();
		window->Unlock();
		float middleX = floorf((tab.left + tab.right) / 2);
		float middleY = floorf((tab.top + tab.bottom) / 2);
		switch (orientation) {
			case toTop:
				return BPoint(middleX, stack.top - 4);
			case toBottom:
				return BPoint(middleX, stack.bottom + 5);
			default:
				return BPoint(stack.left - 4, middleY);
		}
	}

	//! The focus marker's row (or column start) of tab `index`.
	BPoint MarkerPoint(BTabView* view, uint32 index)
	{
		BRect tab = TabFrame(view, index);
		float lift = view->TabOrientation() == toBottom ? 5 : 6;
		return BPoint(tab.left + 9, tab.bottom - lift);
	}
};

} // namespace


TEST_F(TabRenderTest, SelectedTabJoinsItsPageOnEveryEdge)
{
	BTabView* views[] = {
		Add(BRect(10, 10, 289, 209), toTop, { "Data", "Audio", "Copy" }),
		Add(BRect(300, 10, 589, 209), toLeft, { "Data", "Audio", "Copy" }),
		Add(BRect(10, 220, 289, 429), toBottom, { "Data", "Audio", "Copy" }),
	};
	for (BTabView* view : views)
		view->SelectTab(1);
	Show();
	std::unique_ptr<BBitmap> shot = shown->Capture();
	rgb_color panelColor = ui_color(B_PANEL_BACKGROUND_COLOR);
	rgb_color border = mix_color(ui_color(B_CONTROL_BORDER_COLOR), panelColor,
		200);
	for (BTabView* view : views) {
		SCOPED_TRACE(name_of(view->TabOrientation()));
		// Under the selected tab the frame around the pages is open ...
		BPoint join = JoinPoint(view, 1);
		EXPECT_PIXEL(shot.get(), (int32)join.x, (int32)join.y, panelColor);
		// ... under the others it is closed.
		for (uint32 other : { 0u, 2u }) {
			BPoint closed = JoinPoint(view, other);
			EXPECT_PIXEL(shot.get(), (int32)closed.x, (int32)closed.y,
				border);
		}
		// The selected tab's face ends in the page's colour where it
		// meets the pages; the others are lighter there.
		BRect selected = TabFrame(view, 1);
		BRect unselected = TabFrame(view, 0);
		BPoint inside;
		BPoint beside;
		switch (view->TabOrientation()) {
			case toTop:
				inside = BPoint(selected.left + 3, selected.bottom);
				beside = BPoint(unselected.left + 3, unselected.bottom);
				break;
			case toBottom:
				inside = BPoint(selected.left + 3, selected.top);
				beside = BPoint(unselected.left + 3, unselected.top);
				break;
			default:
				inside = BPoint(selected.right, selected.top + 3);
				beside = BPoint(unselected.right, unselected.top + 3);
				break;
		}
		EXPECT_PIXEL(shot.get(), (int32)inside.x, (int32)inside.y,
			panelColor);
		rgb_color other = shot->ColorAt((int32)beside.x, (int32)beside.y);
		EXPECT_GT(other.red, panelColor.red + 10) << describe(other);
	}
}


TEST_F(TabRenderTest, HoveredTabIsTintedUntilThePointerLeaves)
{
	BTabView* view = Add(BRect(10, 10, 389, 209), toTop,
		{ "Data", "Audio", "Copy" });
	Show();
	std::unique_ptr<BBitmap> before = shown->Capture();
	BRect tab = TabFrame(view, 2);
	BRect face = tab.InsetByCopy(2, 2);

	HeadlessDisplay::MovePointer(shown->Screen(BPoint(tab.left + 4,
		tab.top + 4)));
	Sync();
	window->Lock();
	EXPECT_EQ(header_of(view)->HoverIndex(), 2);
	window->Unlock();
	std::unique_ptr<BBitmap> hovered = shown->Capture();
	EXPECT_GT(differing(before.get(), hovered.get(), face),
		face.IntegerWidth() * face.IntegerHeight() / 2);
	// The other tabs stay as they were.
	BRect first = TabFrame(view, 0);
	EXPECT_EQ(differing(before.get(), hovered.get(), first), 0);

	// Into the page: the header forgets the tab, which looks as before.
	HeadlessDisplay::MovePointer(shown->Screen(BPoint(tab.left + 4,
		tab.bottom + 40)));
	Sync();
	window->Lock();
	EXPECT_EQ(header_of(view)->HoverIndex(), -1);
	window->Unlock();
	std::unique_ptr<BBitmap> after = shown->Capture();
	EXPECT_EQ(differing(before.get(), after.get(), tab), 0);
}


TEST_F(TabRenderTest, FocusMarkerIsALineInTheNavigationColour)
{
	BTabView* views[] = {
		Add(BRect(10, 10, 289, 209), toTop, { "Data", "Audio" }),
		Add(BRect(300, 10, 589, 209), toLeft, { "Data", "Audio" }),
		Add(BRect(10, 220, 289, 429), toBottom, { "Data", "Audio" }),
	};
	Show();
	rgb_color navigation = ui_color(B_KEYBOARD_NAVIGATION_COLOR);
	std::unique_ptr<BBitmap> plain = shown->Capture();
	for (BTabView* view : views) {
		window->Lock();
		view->SetFocusedTab(1);
		window->Unlock();
	}
	std::unique_ptr<BBitmap> marked = shown->Capture();
	for (BTabView* view : views) {
		SCOPED_TRACE(name_of(view->TabOrientation()));
		BPoint marker = MarkerPoint(view, 1);
		BRect tab = TabFrame(view, 1);
		EXPECT_FALSE(near_color(plain->ColorAt(marker.x, marker.y),
			navigation, 40));
		// The whole line, 7 pixels in from both ends, and no more.
		EXPECT_PIXEL(marked.get(), (int32)(tab.left + 7), (int32)marker.y,
			navigation);
		EXPECT_PIXEL(marked.get(), (int32)(tab.right - 7), (int32)marker.y,
			navigation);
		EXPECT_FALSE(near_color(marked->ColorAt(tab.left + 5, marker.y),
			navigation, 40));
		EXPECT_FALSE(near_color(marked->ColorAt(tab.left + 9,
			marker.y - 2), navigation, 40));
		// The unfocused tab has none.
		BPoint other = MarkerPoint(view, 0);
		EXPECT_FALSE(near_color(marked->ColorAt(other.x, other.y),
			navigation, 40));
	}
}


TEST_F(TabRenderTest, LabelsAndBitmapsAreDrawnInTheirTabs)
{
	BTabView* view = Add(BRect(10, 10, 489, 209), toTop, {});
	view->AddTab(new BStringTab("Labelled", new Page("labelled")));
	view->AddTab(new BStringTab("", new Page("empty")));
	view->AddTab(new BitmapTab(square_bitmap(16, kRed), "Icon",
		new Page("icon")));
	Show();
	std::unique_ptr<BBitmap> shot = shown->Capture();
	const rgb_color kText = make_color(0, 0, 0);

	BRect labelled = TabFrame(view, 0).InsetByCopy(3, 3);
	EXPECT_TRUE(any_pixel_near(shot.get(), labelled, kText, 60));
	// An empty label draws no text: the tab is only its face.
	BRect empty = TabFrame(view, 1).InsetByCopy(3, 3);
	EXPECT_FALSE(any_pixel_near(shot.get(), empty, kText, 60));

	// The bitmap sits 7 pixels in and 3 down, the label right of it.
	BRect tab = TabFrame(view, 2);
	EXPECT_PIXEL(shot.get(), (int32)tab.left + 7, (int32)tab.top + 3, kRed);
	EXPECT_PIXEL(shot.get(), (int32)tab.left + 22, (int32)tab.top + 18,
		kRed);
	EXPECT_FALSE(near_color(shot->ColorAt(tab.left + 6, tab.top + 10), kRed,
		40));
	EXPECT_FALSE(any_pixel_near(shot.get(), BRect(tab.left + 7, tab.top + 3,
		tab.left + 22, tab.top + 18), kText, 60));
	EXPECT_TRUE(any_pixel_near(shot.get(), BRect(tab.left + 24, tab.top + 2,
		tab.right - 2, tab.bottom - 2), kText, 60));
}


TEST_F(TabRenderTest, PictureOfTabViewsOnEveryEdge)
{
	BTabView* top = Add(BRect(10, 10, 349, 209), toTop, {});
	top->AddTab(new BitmapTab(square_bitmap(16, kRed), "Data CD",
		text_page("data", "Files for a data disc")));
	top->AddTab(new BStringTab("Audio CD", text_page("audio",
		"Tracks for an audio disc")));
	top->AddTab(new BStringTab("Copy", text_page("copy", "Disc copy")));

	BTabView* left = Add(BRect(360, 10, 589, 209), toLeft, {});
	left->AddTab(new BitmapTab(square_bitmap(16,
		make_color(40, 120, 220)), "Sources", text_page("sources",
		"Source files")));
	left->AddTab(new BStringTab("Headers", text_page("headers",
		"Header files")));
	left->AddTab(new BStringTab("Build Output", text_page("output",
		"make output")));
	left->AddTab(new BStringTab("Packaging", text_page("packaging",
		"Package details")));

	BTabView* bottom = Add(BRect(10, 220, 589, 429), toBottom,
		{ "Package Details", "Package Data", "Install Scripts" });
	Show();

	// Second tabs selected, one tab focused and one under the pointer.
	window->Lock();
	top->SelectTab(1);
	left->SelectTab(2);
	bottom->SelectTab(1);
	top->MakeFocus(true);
	top->SetFocusedTab(2);
	window->Unlock();
	BRect hovered = TabFrame(left, 0);
	HeadlessDisplay::MovePointer(shown->Screen(BPoint(hovered.left + 6,
		hovered.top + 6)));
	Sync();

	std::string path = program_folder() + "/tabview.png";
	ASSERT_EQ(HeadlessDisplay::WriteScreenshot(window, path.c_str()), B_OK)
		<< path;
	std::unique_ptr<BBitmap> shot = shown->Capture();
	// Each page shows its own text, in its tab view's page area.
	window->Lock();
	BRect page = top->GetViewManager()->ConvertToScreen(
		top->GetViewManager()->Bounds());
	EXPECT_STREQ(top->GetViewManager()->CurrentView()->Name(), "audio");
	EXPECT_STREQ(left->GetViewManager()->CurrentView()->Name(), "output");
	window->Unlock();
	page.OffsetBy(-window->Frame().LeftTop());
	EXPECT_TRUE(any_pixel_near(shot.get(), BRect(page.left + 12,
		page.top + 10, page.left + 200, page.top + 30), make_color(0, 0, 0),
		60));
}
