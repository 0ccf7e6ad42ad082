// The demo's toolkit page on a private Xvfb server, driven with XTest like
// a user would: a tool, a tab, a link, the split pane's divider and a
// nested tab view's keyboard, each reported on the page's last line.
#include "ToolkitPageTestSupport.h"

#include "ControlsTestSupport.h"
#include "X11TestSupport.h"

#include <interface/StringView.h>
#include <toolkit/SplitPane.h>

#ifdef ORVANE_XVFB

namespace {

class X11ToolkitPageTest : public X11WindowTest {
protected:
	void SetUp() override
	{
		link_system_data();
		X11WindowTest::SetUp();
		if (HasFatalFailure())
			return;
		window = new ControlWindow();
		window->MoveTo(30, 30);
		window->ResizeTo(639, 459);
		page = new ToolkitPage(window->Bounds());
		window->AddChild(page);
		window->Show();
		xWindow = WaitForWindow(window);
		ASSERT_NE(xWindow, 0u);
		XSetInputFocus(display, xWindow, RevertToParent, CurrentTime);
		XSync(display, False);
		eventually([&] { return window->IsActive(); });
	}

	//! The screen point of `where` in `view` (its middle without one).
	BPoint Screen(BView* view, BPoint where = BPoint(-1, -1))
	{
		window->Lock();
		if (where.x < 0) {
			BRect bounds = view->Bounds();
			where = BPoint(floorf((bounds.left + bounds.right) / 2),
				floorf((bounds.top + bounds.bottom) / 2));
		}
		BPoint point = view->ConvertToScreen(where);
		window->Unlock();
		return point;
	}

	std::string Report()
	{
		window->Lock();
		std::string text = static_cast<::BStringView*>(
			page->FindView("report"))->Text();
		window->Unlock();
		return text;
	}

	bool ReportBecomes(const std::string& text)
	{
		return eventually([&] { return Report() == text; });
	}

	ControlWindow*	window = nullptr;
	ToolkitPage*	page = nullptr;
	::Window		xWindow = 0;
};


TEST_F(X11ToolkitPageTest, AUserWorksEveryWidgetOfThePage)
{
	window->Lock();
	Toolkit::BTool* find = page->ToolBar()->ToolAt(4);
	Toolkit::BTabView* tabs = page->TabView();
	BPoint textTab = tab_point(tabs, 1);
	BPoint tabsTab = tab_point(tabs, 3);
	window->Unlock();

	Click(Screen(find));
	EXPECT_TRUE(ReportBecomes("Tool: Find")) << Report();

	// The split pane's divider follows a drag.
	window->Lock();
	Toolkit::BSplitPane* split = dynamic_cast<Toolkit::BSplitPane*>(
		page->FindView("split"));
	ASSERT_NE(split, nullptr);
	BRect splitter = split->SplitterFrame();
	float before = split->GetProportion();
	BPoint from = split->ConvertToScreen(BPoint(splitter.left + 4,
		splitter.top + 10));
	float width = split->Bounds().Width();
	window->Unlock();
	XTestFakeMotionEvent(display, -1, (int)from.x, (int)from.y, 0);
	XTestFakeButtonEvent(display, 1, True, 0);
	for (int32 step = 1; step <= 8; step++) {
		XTestFakeMotionEvent(display, -1, (int)(from.x + step * 10),
			(int)from.y, 0);
		XFlush(display);
	}
	XTestFakeButtonEvent(display, 1, False, 0);
	XFlush(display);
	EXPECT_TRUE(eventually([&] {
		window->Lock();
		float now = split->GetProportion();
		window->Unlock();
		return fabsf(now - (before + 80 / width)) < 0.02f;
	})) << "the divider stayed at " << before;

	// A tab brings its page; a link on it sends its message.
	Click(Screen(tabs, textTab));
	EXPECT_TRUE(ReportBecomes("Tab: Text (tabs)")) << Report();
	window->Lock();
	Toolkit::BStringView* text = dynamic_cast<Toolkit::BStringView*>(
		page->FindView("wrapped"));
	ASSERT_NE(text, nullptr);
	BPoint licence = link_point(text, 0);
	window->Unlock();
	Click(Screen(text, licence));
	EXPECT_TRUE(ReportBecomes("Link: licence")) << Report();

	// The nested tab view on the top answers the keyboard once it has
	// the focus: Right moves to the next tab, Space chooses it.
	Click(Screen(tabs, tabsTab));
	EXPECT_TRUE(ReportBecomes("Tab: Tabs (tabs)")) << Report();
	window->Lock();
	Toolkit::BTabView* top = dynamic_cast<Toolkit::BTabView*>(
		page->FindView("top tabs"));
	ASSERT_NE(top, nullptr);
	top->MakeFocus(true);
	window->Unlock();
	Press(XK_Right);
	Press(XK_space);
	EXPECT_TRUE(ReportBecomes("Tab: Advanced (top tabs)")) << Report();
}

} // namespace

#endif // ORVANE_XVFB
