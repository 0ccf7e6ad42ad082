// The demo's toolkit page on the headless display: each widget answers
// the pointer and says so on the report line, and every tab's page is
// drawn into a picture the run leaves in its build folder
// ("demo-toolkit-<n>.png").
#include "ToolkitPageTestSupport.h"

#include "ControlsTestSupport.h"

#include <interface/StringView.h>
#include <translation/TranslationUtils.h>

namespace {

class ToolkitPageTest : public ControlsTest {
protected:
	void SetUp() override
	{
		link_system_data();
		ControlsTest::SetUp();
		window->ResizeTo(639, 459);
		page = new ToolkitPage(panel->Bounds());
		panel->AddChild(page);
		Show();
	}

	std::string Report()
	{
		window->Lock();
		std::string text = static_cast<::BStringView*>(
			page->FindView("report"))->Text();
		window->Unlock();
		return text;
	}

	void ClickTab(uint32 index)
	{
		window->Lock();
		BPoint where = tab_point(page->TabView(), index);
		window->Unlock();
		ClickOn(page->TabView(), where);
	}

	ToolkitPage*	page;
};


TEST_F(ToolkitPageTest, EveryWidgetAnswersThePointer)
{
	// A tool sends its message.
	window->Lock();
	BView* newTool = page->ToolBar()->ToolAt(0);
	window->Unlock();
	ClickOn(newTool);
	EXPECT_EQ(Report(), "Tool: New");

	// A tab shows its page and says which it is.
	ClickTab(1);
	EXPECT_EQ(Report(), "Tab: Text (tabs)");
	window->Lock();
	BView* textPage = page->FindView("text page");
	EXPECT_FALSE(textPage->IsHidden());
	EXPECT_TRUE(page->FindView("split page")->IsHidden());
	Toolkit::BStringView* text = dynamic_cast<Toolkit::BStringView*>(
		page->FindView("wrapped"));
	ASSERT_NE(text, nullptr);
	ASSERT_EQ(text->CountClickItems(), 2);
	BPoint notes = link_point(text, 1);
	window->Unlock();

	// A link sends its own message.
	ClickOn(text, notes);
	EXPECT_EQ(Report(), "Link: notes");

	// The text fields line their values up on one divider.
	window->Lock();
	Toolkit::BTextField* name = dynamic_cast<Toolkit::BTextField*>(
		page->FindView("name"));
	Toolkit::BTextField* version = dynamic_cast<Toolkit::BTextField*>(
		page->FindView("version"));
	ASSERT_NE(name, nullptr);
	ASSERT_NE(version, nullptr);
	EXPECT_EQ(name->GetValue(), "Kilnrite Demo");
	EXPECT_GT(name->GetDivider(), 0);
	EXPECT_EQ(version->GetDivider(), name->GetDivider());
	window->Unlock();
}


TEST_F(ToolkitPageTest, EveryTabPageIsDrawn)
{
	window->Lock();
	uint32 tabs = page->TabView()->CountTabs();
	BRect toolBar = Frame(page->ToolBar());
	window->Unlock();
	ASSERT_EQ(tabs, 4u);

	for (uint32 i = 0; i < tabs; i++) {
		ClickTab(i);
		std::unique_ptr<BBitmap> shot = shown->Capture();
		ASSERT_NE(shot, nullptr);

		window->Lock();
		BView* current = page->TabView()->GetViewManager()->CurrentView();
		BRect content = Frame(current);
		rgb_color panelColor = ui_color(B_PANEL_BACKGROUND_COLOR);
		window->Unlock();
		// The page drew something of its own.
		int32 drawn = 0;
		for (int32 y = (int32)content.top; y <= content.bottom; y += 3) {
			for (int32 x = (int32)content.left; x <= content.right; x += 3) {
				if (!near_color(shot->ColorAt(x, y), panelColor, 12))
					drawn++;
			}
		}
		EXPECT_GT(drawn, 50) << "tab " << i;

		std::string path = std::string(DEMO_TEST_OUTPUT_DIR)
			+ "/demo-toolkit-" + std::to_string(i) + ".png";
		EXPECT_EQ(HeadlessDisplay::WriteScreenshot(window, path.c_str()),
			B_OK);
	}

	// The tool bar's icons came from the system data.
	std::unique_ptr<BBitmap> shot = shown->Capture();
	window->Lock();
	BRect firstTool = Frame(page->ToolBar()->ToolAt(0));
	window->Unlock();
	EXPECT_TRUE(toolBar.Contains(firstTool));
	EXPECT_TRUE(any_pixel_near(shot.get(), firstTool.InsetByCopy(6, 6),
		make_color(255, 255, 255), 30)) << "the New icon's white page";
}

} // namespace
