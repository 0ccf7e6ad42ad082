// The tab view in a real window on a private Xvfb server, driven with XTest
// as a user would: a click on a tab shows its page and sends the message;
// Tab brings the keyboard to the tab view, the arrows move the focus marker
// and Enter or Space select the marked tab.

#include "TabViewTestSupport.h"

#include "ControlsTestSupport.h"
#include "X11TestSupport.h"

#include <gtest/gtest.h>

using namespace tabview_test;

#ifdef ORVANE_XVFB

namespace {

const rgb_color kPageColors[] = { make_color(200, 60, 60),
	make_color(60, 160, 60), make_color(60, 60, 200) };


class X11TabViewTest : public X11WindowTest {
protected:
	void SetUp() override
	{
		X11WindowTest::SetUp();
		if (HasFatalFailure())
			return;
		window = new ControlWindow();
		window->MoveTo(60, 60);
		window->ResizeTo(399, 279);
		BView* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL,
			B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		window->AddChild(panel);
		// A control before the tab view, so that Tab has somewhere to
		// come from.
		before = new BView(BRect(10, 10, 60, 20), "before", B_FOLLOW_NONE,
			B_WILL_DRAW | B_NAVIGABLE);
		panel->AddChild(before);
		tabs = new BTabView(BRect(10, 30, 389, 269), "tabs", B_FOLLOW_ALL,
			B_WILL_DRAW, new BMessage('tich'), toTop);
		const char* labels[] = { "Data", "Audio", "Copy" };
		for (int32 i = 0; i < 3; i++) {
			Page* page = new Page(labels[i]);
			page->SetViewColor(kPageColors[i]);
			tabs->AddTab(new BStringTab(labels[i], page));
		}
		panel->AddChild(tabs);
	}

	void Show()
	{
		window->Show();
		xWindow = WaitForWindow(window);
		ASSERT_NE(xWindow, 0u);
		XSetInputFocus(display, xWindow, RevertToParent, CurrentTime);
		XSync(display, False);
		eventually([&] { return window->IsActive(); });
	}

	//! Screen point of `where` in tab `index`'s frame.
	BPoint TabPoint(uint32 index, BPoint where)
	{
		window->Lock();
		BPoint point = header_of(tabs)->ConvertToScreen(
			tabs->GetTabFrame(index).LeftTop() + where);
		window->Unlock();
		return point;
	}

	//! The colour the server shows at screen point `where`.
	rgb_color Shown(BPoint where)
	{
		XImage* image = XGetImage(display, DefaultRootWindow(display),
			(int)where.x, (int)where.y, 1, 1, AllPlanes, ZPixmap);
		if (image == nullptr)
			return make_color(0, 0, 0, 0);
		unsigned long pixel = XGetPixel(image, 0, 0);
		XDestroyImage(image);
		return make_color((pixel >> 16) & 0xff, (pixel >> 8) & 0xff,
			pixel & 0xff);
	}

	//! A screen point inside the page area.
	BPoint PagePoint()
	{
		window->Lock();
		BPoint point = tabs->GetViewManager()->ConvertToScreen(
			BPoint(30, 60));
		window->Unlock();
		return point;
	}

	uint32 Selected()
	{
		window->Lock();
		uint32 index = tabs->GetSelectedIndex();
		window->Unlock();
		return index;
	}

	uint32 Focused()
	{
		window->Lock();
		uint32 index = tabs->GetFocusedTab();
		window->Unlock();
		return index;
	}

	//! Waits for the window to have received `count` messages.
	std::vector<Sent> Received(size_t count)
	{
		std::vector<Sent> all;
		eventually([&] {
			std::vector<Sent> more = window->Take();
			all.insert(all.end(), more.begin(), more.end());
			return all.size() >= count;
		});
		return all;
	}

	ControlWindow*	window = nullptr;
	BView*			before = nullptr;
	BTabView*		tabs = nullptr;
	::Window		xWindow = 0;
};

} // namespace


TEST_F(X11TabViewTest, ClickingATabShowsItsPageAndSendsTheMessage)
{
	Show();
	ASSERT_TRUE(eventually([&] {
		return near_color(Shown(PagePoint()), kPageColors[0], 4);
	})) << describe(Shown(PagePoint()));

	Click(TabPoint(2, BPoint(8, 8)));
	EXPECT_TRUE(eventually([&] {
		return near_color(Shown(PagePoint()), kPageColors[2], 4);
	})) << describe(Shown(PagePoint()));
	EXPECT_EQ(Selected(), 2u);
	std::vector<Sent> sent = Received(1);
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].what, (uint32)'tich');
	EXPECT_EQ(sent[0].source, (const void*)static_cast<BControl*>(tabs));

	// A click beside the tabs, in the header, selects nothing.
	BPoint beyond = TabPoint(2, BPoint(0, 8));
	window->Lock();
	beyond.x += tabs->GetTabFrame(2).Width() + 30;
	window->Unlock();
	Click(beyond);
	Click(TabPoint(1, BPoint(8, 8)));
	EXPECT_TRUE(eventually([&] {
		return near_color(Shown(PagePoint()), kPageColors[1], 4);
	}));
	sent = Received(1);
	EXPECT_EQ(sent.size(), 1u);
	EXPECT_EQ(Selected(), 1u);
}


TEST_F(X11TabViewTest, KeyboardMovesTheFocusMarkerAndSelects)
{
	Show();
	window->Lock();
	before->MakeFocus(true);
	window->Unlock();
	Press(XK_Tab);
	ASSERT_TRUE(eventually([&] {
		window->Lock();
		bool focused = tabs->IsFocus();
		window->Unlock();
		return focused;
	}));
	EXPECT_EQ(Focused(), 0u);

	// The marker is drawn under the focused tab's label.
	rgb_color navigation = ui_color(B_KEYBOARD_NAVIGATION_COLOR);
	auto markerOf = [&](uint32 index) {
		window->Lock();
		BRect frame = tabs->GetTabFrame(index);
		window->Unlock();
		return TabPoint(index, BPoint(9, frame.Height() - 6));
	};
	EXPECT_TRUE(eventually([&] {
		return near_color(Shown(markerOf(0)), navigation, 8);
	})) << describe(Shown(markerOf(0)));

	Press(XK_Right);
	EXPECT_TRUE(eventually([&] { return Focused() == 1u; }));
	EXPECT_TRUE(eventually([&] {
		return near_color(Shown(markerOf(1)), navigation, 8)
			&& !near_color(Shown(markerOf(0)), navigation, 40);
	}));
	EXPECT_EQ(Selected(), 0u);

	Press(XK_Return);
	EXPECT_TRUE(eventually([&] {
		return near_color(Shown(PagePoint()), kPageColors[1], 4);
	}));
	EXPECT_EQ(Selected(), 1u);
	EXPECT_EQ(Received(1).size(), 1u);

	// Left from the first tab goes round to the last; Space selects it.
	Press(XK_Left);
	Press(XK_Left);
	EXPECT_TRUE(eventually([&] { return Focused() == 2u; }));
	Press(XK_space);
	EXPECT_TRUE(eventually([&] {
		return near_color(Shown(PagePoint()), kPageColors[2], 4);
	}));
	EXPECT_EQ(Selected(), 2u);
	EXPECT_EQ(Received(1).size(), 1u);
	EXPECT_TRUE(eventually([&] {
		return near_color(Shown(markerOf(2)), navigation, 8);
	}));
}

#endif // ORVANE_XVFB
