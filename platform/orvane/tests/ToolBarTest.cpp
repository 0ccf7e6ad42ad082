// The maker's tool bar and its tools on the headless display: where tools
// go and how they move when tools come and go, preferred sizes, tools that
// do not fit a narrowing bar, collapsing and expanding, the faded icon of a
// disabled tool in every colour space, what the tools look like at a few
// probe points, and drop menus whose tool goes away while they are open.

#include "interface/tests/ControlsTestSupport.h"

#include <interface/MenuItem.h>
#include <interface/MenuWindow.h>
#include <interface/PopUpMenu.h>
#include <orvane/ArrowTool.h>
#include <orvane/BitmapMenuItem.h>
#include <orvane/BitmapTool.h>
#include <orvane/DividerTool.h>
#include <orvane/StringTool.h>
#include <orvane/ToolBar.h>
#include <orvane/ToolBarLayout.h>

#include <math.h>
#include <thread>

using namespace Orv::Interface;

namespace {

//! A text tool that asks for a fixed size, whatever its text.
class SizedTool : public BStringTool {
public:
	SizedTool(const char* label, float width, float height,
		uint32 command = 0)
		:
		BStringTool(label, label,
			command != 0 ? new BMessage(command) : nullptr),
		fWidth(width),
		fHeight(height)
	{
	}

	virtual void GetPreferredSize(float* width, float* height)
	{
		*width = fWidth;
		*height = fHeight;
	}

private:
	float fWidth;
	float fHeight;
};


//! A window that keeps the bar's collapse notices and the tools' commands.
class BarWindow : public BWindow {
public:
	BarWindow(BRect frame = BRect(60, 60, 459, 199))
		:
		BWindow(frame, "toolbar", B_TITLED_WINDOW, 0)
	{
	}

	virtual void MessageReceived(BMessage* message)
	{
		std::lock_guard<std::mutex> guard(fLock);
		if (message->what == 0 || message->what == 1) {
			const char* who = "";
			message->FindString("who", &who);
			fNotices.push_back(std::to_string(message->what) + ":" + who);
			return;
		}
		if (message->what >= (uint32)'a' << 24) {
			fCommands.push_back(message->what);
			return;
		}
		BWindow::MessageReceived(message);
	}

	//! The notices so far, as "code:who code:who", and forgets them.
	std::string TakeNotices()
	{
		std::lock_guard<std::mutex> guard(fLock);
		std::string joined;
		for (const std::string& notice : fNotices)
			joined += (joined.empty() ? "" : " ") + notice;
		fNotices.clear();
		return joined;
	}

	std::vector<uint32> TakeCommands()
	{
		std::lock_guard<std::mutex> guard(fLock);
		std::vector<uint32> commands;
		commands.swap(fCommands);
		return commands;
	}

private:
	std::mutex					fLock;
	std::vector<std::string>	fNotices;
	std::vector<uint32>			fCommands;
};


//! A bar with tools of the given sizes (width × height each), in no window.
std::unique_ptr<BToolBar>
make_bar(orientation direction, nu_border_style border,
	const std::vector<BPoint>& sizes)
{
	std::unique_ptr<BToolBar> bar(new BToolBar(BRect(0, 0, 399, 39), "bar",
		direction, border));
	for (size_t i = 0; i < sizes.size(); i++) {
		std::string label = "tool" + std::to_string(i);
		bar->AddTool(new SizedTool(label.c_str(), sizes[i].x, sizes[i].y));
	}
	return bar;
}


std::vector<BRect>
tool_frames(const BToolBar* bar)
{
	std::vector<BRect> frames;
	for (int32 i = 0; i < bar->CountTools(); i++)
		frames.push_back(bar->ToolAt(i)->Frame());
	return frames;
}


std::string
describe(const std::vector<BRect>& frames)
{
	std::string text;
	for (BRect frame : frames) {
		char buffer[64];
		snprintf(buffer, sizeof(buffer), "(%g,%g,%g,%g) ", frame.left,
			frame.top, frame.right, frame.bottom);
		text += buffer;
	}
	return text;
}


//! The labels of the items of `menu`, joined with blanks.
std::string
item_labels(BMenu* menu)
{
	std::string labels;
	for (int32 i = 0; i < menu->CountItems(); i++)
		labels += (i > 0 ? " " : "") + std::string(menu->ItemAt(i)->Label());
	return labels;
}


//! A `width` × `height` bitmap in `space` filled with `color`.
BBitmap*
filled_bitmap(color_space space, rgb_color color, int32 width = 24,
	int32 height = 24)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), space);
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++)
			bitmap->SetColorAt(x, y, color);
	}
	return bitmap;
}


//! The screen point of `where` in `view`, which is in a locked window.
BPoint
screen_point(BView* view, BPoint where)
{
	return view->ConvertToScreen(where);
}

} // namespace


TEST(ToolBarLayout, ToolsStandFourPixelsApartAfterTheCollapseArrow)
{
	struct Case {
		orientation		direction;
		nu_border_style	border;
		std::vector<BRect> frames;
	};
	// Tools of 30 × 30, 20 × 30 and 40 × 30 (view units) behind an arrow
	// 10 long: the first starts past the arrow inside the inset, the
	// others 4 pixels after the one before.
	const Case kCases[] = {
		{ B_HORIZONTAL, NU_NO_BORDER, { BRect(11, 1, 41, 31),
			BRect(45, 1, 65, 31), BRect(69, 1, 109, 31) } },
		{ B_HORIZONTAL, NU_BORDER, { BRect(13, 3, 43, 33),
			BRect(47, 3, 67, 33), BRect(71, 3, 111, 33) } },
		{ B_VERTICAL, NU_NO_BORDER, { BRect(1, 11, 31, 41),
			BRect(1, 45, 31, 65), BRect(1, 69, 31, 109) } },
		{ B_VERTICAL, NU_BORDER, { BRect(3, 13, 33, 43),
			BRect(3, 47, 33, 67), BRect(3, 71, 33, 111) } },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(std::string(test.direction == B_VERTICAL ? "vertical"
			: "horizontal") + (test.border == NU_BORDER ? ", border" : ""));
		// A vertical bar's tools are sized the other way round.
		bool vertical = test.direction == B_VERTICAL;
		std::vector<BPoint> sizes = { BPoint(30, 30),
			vertical ? BPoint(30, 20) : BPoint(20, 30),
			vertical ? BPoint(30, 40) : BPoint(40, 30) };
		std::unique_ptr<BToolBar> bar = make_bar(test.direction, test.border,
			sizes);
		EXPECT_EQ(describe(tool_frames(bar.get())), describe(test.frames));
		// The collapse arrow sits at the start, 11 pixels long.
		BRect arrow = bar->CollapseArrow()->Frame();
		float inset = test.border == NU_BORDER ? 3 : 1;
		EXPECT_EQ(arrow.LeftTop(), vertical ? BPoint(inset, 1)
			: BPoint(1, inset));
		EXPECT_EQ(vertical ? arrow.Height() : arrow.Width(), 10);
		EXPECT_EQ(bar->ToolAt(0)->ResizingMode(), B_FOLLOW_LEFT | B_FOLLOW_TOP);
	}
}


TEST(ToolBarLayout, RemovingAndInsertingMoveTheLaterToolsAlong)
{
	for (orientation direction : { B_HORIZONTAL, B_VERTICAL }) {
		SCOPED_TRACE(direction == B_VERTICAL ? "vertical" : "horizontal");
		bool vertical = direction == B_VERTICAL;
		auto size = [&](float length) {
			return vertical ? BPoint(30, length) : BPoint(length, 30);
		};
		auto along = [&](BRect frame) {
			return vertical ? frame.top : frame.left;
		};
		std::unique_ptr<BToolBar> bar = make_bar(direction, NU_NO_BORDER,
			{ size(30), size(20), size(40), size(25) });
		std::vector<BRect> before = tool_frames(bar.get());

		// The second of four goes: the third and fourth move back by its
		// length and the gap, the first stays.
		BTool* second = bar->ToolAt(1);
		ASSERT_TRUE(bar->RemoveTool(second));
		std::unique_ptr<BTool> removed(second);
		EXPECT_EQ(second->Parent(), nullptr);
		EXPECT_EQ(bar->CountTools(), 3);
		std::vector<BRect> after = tool_frames(bar.get());
		EXPECT_EQ(along(after[0]), along(before[0]));
		EXPECT_EQ(along(after[1]), along(before[2]) - 24);
		EXPECT_EQ(along(after[2]), along(before[3]) - 24);

		// Tools the bar does not hold, and indexes without a tool.
		EXPECT_FALSE(bar->RemoveTool(second));
		EXPECT_FALSE(bar->RemoveTool((BTool*)nullptr));
		EXPECT_FALSE(bar->RemoveTool(-1));
		EXPECT_FALSE(bar->RemoveTool(3));
		EXPECT_EQ(bar->ToolAt(3), nullptr);
		EXPECT_EQ(bar->ToolAt(-1), nullptr);
		EXPECT_EQ(bar->IndexOf(second), -1);

		// Inserting at 1 puts the tool after the first and moves the rest
		// on by its length and the gap; at 0 it takes the first place; an
		// index past the end appends.
		SizedTool* inserted = new SizedTool("inserted", size(15).x,
			size(15).y);
		bar->AddTool(inserted, 1);
		std::vector<BRect> withInserted = tool_frames(bar.get());
		EXPECT_EQ(bar->IndexOf(inserted), 1);
		EXPECT_EQ(along(withInserted[1]), along(after[0])
			+ (vertical ? after[0].Height() : after[0].Width()) + 4);
		EXPECT_EQ(along(withInserted[2]), along(after[1]) + 19);
		EXPECT_EQ(along(withInserted[3]), along(after[2]) + 19);

		SizedTool* first = new SizedTool("first", size(10).x, size(10).y);
		bar->AddTool(first, 0);
		EXPECT_EQ(along(bar->ToolAt(0)->Frame()), 11);
		EXPECT_EQ(along(bar->ToolAt(1)->Frame()), along(after[0]) + 14);

		SizedTool* last = new SizedTool("last", size(10).x, size(10).y);
		bar->AddTool(last, 99);
		EXPECT_EQ(bar->IndexOf(last), 5);
		BRect previous = bar->ToolAt(4)->Frame();
		EXPECT_EQ(along(last->Frame()),
			(vertical ? previous.bottom : previous.right) + 4);

		// A tool that already has a place is not taken twice.
		bar->AddTool(last);
		EXPECT_EQ(bar->CountTools(), 6);
	}
}


TEST(ToolBarLayout, PreferredSizes)
{
	font_height font;
	be_plain_font->GetHeight(&font);
	float lineHeight = ceilf(font.ascent + font.descent + font.leading);
	float burnWidth = ceilf(be_plain_font->StringWidth("Burn"));

	struct Case {
		const char*	what;
		BTool*		tool;
		orientation	direction;
		float		width;
		float		height;
	};
	BBitmap* icon24 = filled_bitmap(B_RGBA32, make_color(200, 0, 0));
	BBitmap* icon24b = filled_bitmap(B_RGBA32, make_color(200, 0, 0));
	BBitmap* icon4 = filled_bitmap(B_RGBA32, make_color(200, 0, 0), 4, 4);
	const Case kCases[] = {
		{ "plain tool", new BTool("plain", nullptr), B_HORIZONTAL, 30, 30 },
		{ "text tool", new BStringTool("burn", "Burn", nullptr),
			B_HORIZONTAL, burnWidth + 8, lineHeight + 8 },
		// An icon taller than the text: 3 pixels above and below it.
		{ "icon tool, text as tooltip", new BBitmapTool("burn", icon24,
			"Burn", nullptr, true), B_HORIZONTAL, 8 + 23, 23 + 6 },
		{ "icon tool with text", new BBitmapTool("burn", icon24b, "Burn",
			nullptr, false), B_HORIZONTAL, burnWidth + 8 + 23 + 2,
			std::max(23.0f + 6, lineHeight + 8) },
		{ "small icon", new BBitmapTool("up", icon4, "", nullptr, true),
			B_HORIZONTAL, 8 + 3, lineHeight + 8 },
		{ "divider, horizontal", new BDividerTool(), B_HORIZONTAL, 5, 1 },
		{ "divider, vertical", new BDividerTool(), B_VERTICAL, 1, 5 },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.what);
		std::unique_ptr<BToolBar> bar(new BToolBar(BRect(0, 0, 399, 39),
			"bar", test.direction, NU_NO_BORDER));
		bar->AddTool(test.tool);
		float width = -1, height = -1;
		test.tool->GetPreferredSize(&width, &height);
		EXPECT_EQ(width, test.width);
		EXPECT_EQ(height, test.height);
		// Added to a bar, a tool takes its preferred size.
		EXPECT_EQ(test.tool->Bounds().Width(), test.width);
		EXPECT_EQ(test.tool->Bounds().Height(), test.height);
	}

	// The arrows: 11 pixels along the bar and as far across as its tools.
	struct ArrowCase {
		orientation		direction;
		nu_border_style	border;
		BRect			barFrame;
		float			width;
		float			height;
	};
	const ArrowCase kArrows[] = {
		{ B_HORIZONTAL, NU_NO_BORDER, BRect(0, 0, 399, 40), 10, 39 },
		{ B_HORIZONTAL, NU_BORDER, BRect(0, 0, 399, 40), 10, 35 },
		{ B_VERTICAL, NU_NO_BORDER, BRect(0, 0, 40, 399), 38, 10 },
		{ B_VERTICAL, NU_BORDER, BRect(0, 0, 40, 399), 34, 10 },
	};
	for (const ArrowCase& test : kArrows) {
		BToolBar bar(test.barFrame, "bar", test.direction, test.border);
		for (BArrowTool* arrow : { bar.CollapseArrow(), bar.ExtendArrow() }) {
			float width, height;
			arrow->GetPreferredSize(&width, &height);
			EXPECT_EQ(width, test.width);
			EXPECT_EQ(height, test.height);
		}
		// The extend arrow waits, hidden, at the bar's far end.
		EXPECT_EQ(bar.ExtendArrow()->Frame().right, test.barFrame.right);
		EXPECT_TRUE(bar.ExtendArrow()->IsHidden());
		EXPECT_EQ(bar.ExtendArrow()->DropMenu()->Name(),
			std::string("extend_drop_menu"));
		EXPECT_TRUE(bar.ExtendArrow()->DropMenu()->IsRadioMode());
	}
}


TEST(ToolBarLayout, TheBarTakesItsLargestToolsCrossSize)
{
	struct Case {
		orientation		direction;
		nu_border_style	border;
		float			barCross;	// the bar's preferred size across
		float			toolCross;	// its tools' after ResizeToPreferred
	};
	// Tools 22 and 29 across (the larger one decides).
	const Case kCases[] = {
		{ B_HORIZONTAL, NU_NO_BORDER, 31, 30 },
		{ B_HORIZONTAL, NU_BORDER, 35, 30 },
		{ B_VERTICAL, NU_NO_BORDER, 31, 29 },
		{ B_VERTICAL, NU_BORDER, 35, 29 },
	};
	for (const Case& test : kCases) {
		bool vertical = test.direction == B_VERTICAL;
		SCOPED_TRACE(std::string(vertical ? "vertical" : "horizontal")
			+ (test.border == NU_BORDER ? ", border" : ""));
		std::unique_ptr<BToolBar> bar = make_bar(test.direction, test.border,
			vertical ? std::vector<BPoint> { BPoint(22, 40), BPoint(29, 50) }
				: std::vector<BPoint> { BPoint(40, 22), BPoint(50, 29) });
		BRect before = bar->Bounds();
		float width, height;
		bar->GetPreferredSize(&width, &height);
		EXPECT_EQ(vertical ? width : height, test.barCross);
		EXPECT_EQ(vertical ? height : width,
			vertical ? before.Height() : before.Width());

		bar->ResizeToPreferred();
		EXPECT_EQ(vertical ? bar->Bounds().Width() : bar->Bounds().Height(),
			test.barCross);
		for (BView* view : std::vector<BView*> { bar->ToolAt(0),
				bar->ToolAt(1), bar->CollapseArrow(), bar->ExtendArrow() }) {
			BRect bounds = view->Bounds();
			EXPECT_EQ(vertical ? bounds.Width() : bounds.Height(),
				test.toolCross) << view->Name();
		}
		// Their length stays.
		EXPECT_EQ(vertical ? bar->ToolAt(1)->Bounds().Height()
			: bar->ToolAt(1)->Bounds().Width(), 50);
	}

	// An empty bar keeps its size, however often it is asked.
	BToolBar empty(BRect(0, 0, 199, 27), "empty", B_HORIZONTAL, NU_BORDER);
	empty.ResizeToPreferred();
	empty.ResizeToPreferred();
	EXPECT_EQ(empty.Bounds(), BRect(0, 0, 199, 27));
}


TEST(ToolBarLayout, OverflowArithmetic)
{
	// Right edges 41, 75, 109, 143, 177 with an arrow 10 wide.
	const float kRights[] = { 41, 75, 109, 143, 177 };
	struct Case {
		float width;
		int32 first;
	};
	const Case kCases[] = {
		{ 400, 5 }, { 187, 5 }, { 186, 4 }, { 153, 4 }, { 152, 3 },
		{ 119, 3 }, { 118, 2 }, { 51, 1 }, { 50, 0 }, { 0, 0 },
	};
	for (const Case& test : kCases) {
		EXPECT_EQ(ToolBarLayout::FirstOverflowing(kRights, 5, test.width, 10),
			test.first) << test.width;
	}
	EXPECT_EQ(ToolBarLayout::FirstOverflowing(kRights, 0, 10, 10), 0);

	// The drop-menu corner and its mark.
	BRect bounds(0, 0, 40, 30);
	EXPECT_EQ(ToolBarLayout::DropMenuHotSpot(bounds), BRect(29, 19, 40, 30));
	EXPECT_EQ(ToolBarLayout::DropMarkArea(bounds), BRect(29, 23, 40, 30));
}


class ToolBarWindowTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		window = new BarWindow();
		bar = new BToolBar(BRect(0, 0, 399, 39), "ftoolbar", B_HORIZONTAL,
			NU_NO_BORDER);
		window->AddChild(bar);
	}

	void Show() { shown.reset(new ShownWindow(window)); }

	//! Adds five 30 × 30 text tools "one" … "five" sending 'too1' … .
	void AddFiveTools()
	{
		const char* labels[] = { "one", "two", "three", "four", "five" };
		window->Lock();
		for (int32 i = 0; i < 5; i++) {
			bar->AddTool(new SizedTool(labels[i], 30, 30,
				'too0' + (uint32)i + 1));
		}
		window->Unlock();
	}

	//! How many tools at the end are hidden, and whether only those are.
	int32 HiddenAtEnd()
	{
		int32 hidden = 0;
		for (int32 i = bar->CountTools() - 1; i >= 0; i--) {
			if (!bar->ToolAt(i)->IsHidden())
				break;
			hidden++;
		}
		for (int32 i = 0; i < bar->CountTools() - hidden; i++) {
			if (bar->ToolAt(i)->IsHidden())
				return -1;
		}
		return hidden;
	}

	BarWindow*						window;
	BToolBar*						bar;
	std::unique_ptr<ShownWindow>	shown;
};


TEST_F(ToolBarWindowTest, NarrowingHidesToolsFromTheEndAndListsThemInOrder)
{
	AddFiveTools();
	Show();
	const char* labels[] = { "one", "two", "three", "four", "five" };
	// Narrowing step by step, then widening back.
	struct Step {
		float width;
		int32 hidden;
	};
	const Step kSteps[] = {
		{ 399, 0 }, { 187, 0 }, { 186, 1 }, { 152, 2 }, { 119, 2 },
		{ 118, 3 }, { 50, 5 }, { 51, 4 }, { 153, 1 }, { 186, 1 },
		{ 187, 0 }, { 300, 0 },
	};
	BPopUpMenu* menu = bar->ExtendArrow()->DropMenu();
	for (const Step& step : kSteps) {
		SCOPED_TRACE("width " + std::to_string((int)step.width));
		window->Lock();
		bar->ResizeTo(step.width, bar->Bounds().Height());
		EXPECT_EQ(HiddenAtEnd(), step.hidden);
		std::string wanted;
		for (int32 i = 5 - step.hidden; i < 5; i++)
			wanted += (wanted.empty() ? "" : " ") + std::string(labels[i]);
		EXPECT_EQ(item_labels(menu), wanted);
		EXPECT_EQ(bar->ExtendArrow()->IsHidden(), step.hidden == 0);
		EXPECT_EQ(bar->ExtendArrow()->Frame().right, step.width);
		window->Unlock();
	}

	// The items send their tools' messages to the tools' targets.
	window->Lock();
	bar->ResizeTo(118, bar->Bounds().Height());
	ASSERT_EQ(menu->CountItems(), 3);
	EXPECT_EQ(menu->ItemAt(0)->Command(), 'too3');
	EXPECT_TRUE(menu->ItemAt(0)->Messenger() == bar->ToolAt(2)->Messenger());

	// A tool added to a bar too short for it is listed at once; one taken
	// out leaves the menu and comes back shown.
	SizedTool* six = new SizedTool("six", 30, 30, 'too6');
	bar->AddTool(six);
	EXPECT_TRUE(six->IsHidden());
	EXPECT_EQ(item_labels(menu), "three four five six");
	BTool* four = bar->ToolAt(3);
	ASSERT_TRUE(bar->RemoveTool(four));
	EXPECT_FALSE(four->IsHidden());
	delete four;
	EXPECT_EQ(item_labels(menu), "three five six");

	// A disabled tool pushed out of the bar is a disabled item.
	bar->ResizeTo(399, bar->Bounds().Height());
	EXPECT_EQ(menu->CountItems(), 0);
	six->SetEnabled(false);
	bar->ResizeTo(152, bar->Bounds().Height());
	EXPECT_EQ(item_labels(menu), "five six");
	EXPECT_TRUE(menu->ItemAt(0)->IsEnabled());
	EXPECT_FALSE(menu->ItemAt(1)->IsEnabled());
	window->Unlock();
}


TEST_F(ToolBarWindowTest, AVerticalBarNeverHidesTools)
{
	window->Lock();
	bar->RemoveSelf();
	delete bar;
	bar = new BToolBar(BRect(0, 0, 39, 129), "vbar", B_VERTICAL, NU_BORDER);
	window->AddChild(bar);
	for (int32 i = 0; i < 5; i++)
		bar->AddTool(new SizedTool("tool", 30, 30));
	window->Unlock();
	Show();
	window->Lock();
	bar->ResizeTo(bar->Bounds().Width(), 20);
	bar->ResizeTo(10, 10);
	EXPECT_EQ(HiddenAtEnd(), 0);
	EXPECT_TRUE(bar->ExtendArrow()->IsHidden());
	EXPECT_EQ(bar->ExtendArrow()->DropMenu()->CountItems(), 0);
	window->Unlock();
}


TEST_F(ToolBarWindowTest, CollapsingLeavesAStripAndTellsTheWindow)
{
	AddFiveTools();
	window->Lock();
	bar->ResizeToPreferred();
	BRect expanded = bar->Bounds();
	window->Unlock();
	Show();

	for (orientation direction : { B_HORIZONTAL, B_VERTICAL }) {
		bool vertical = direction == B_VERTICAL;
		SCOPED_TRACE(vertical ? "vertical" : "horizontal");
		if (vertical) {
			window->Lock();
			bar->RemoveSelf();
			delete bar;
			bar = new BToolBar(BRect(0, 0, 39, 249), "vbar", B_VERTICAL,
				NU_BORDER);
			window->AddChild(bar);
			for (int32 i = 0; i < 3; i++)
				bar->AddTool(new SizedTool("tool", 30, 30));
			bar->ResizeToPreferred();
			expanded = bar->Bounds();
			window->Unlock();
		}
		std::string name = vertical ? "vbar" : "ftoolbar";

		window->Lock();
		bar->SetCollapsed(true);
		// The window heard of it before SetCollapsed() returned.
		EXPECT_EQ(window->TakeNotices(), "1:" + name);
		EXPECT_TRUE(bar->IsCollapsed());
		EXPECT_EQ(vertical ? bar->Bounds().Width() : bar->Bounds().Height(),
			9);
		for (int32 i = 0; i < bar->CountChildren(); i++) {
			BView* child = bar->ChildAt(i);
			EXPECT_EQ(child->IsHidden(), child != bar->CollapseArrow())
				<< i;
		}
		BRect arrow = bar->CollapseArrow()->Frame();
		EXPECT_EQ(arrow.LeftTop(), vertical ? BPoint(0, 1) : BPoint(1, 0));
		EXPECT_EQ(vertical ? arrow.bottom : arrow.right,
			vertical ? bar->Bounds().bottom : bar->Bounds().right);

		// Asking again only redraws.
		bar->SetCollapsed(true);
		EXPECT_EQ(window->TakeNotices(), "");

		bar->SetCollapsed(false);
		EXPECT_EQ(window->TakeNotices(), "0:" + name);
		EXPECT_FALSE(bar->IsCollapsed());
		EXPECT_EQ(bar->Bounds(), expanded);
		for (int32 i = 0; i < bar->CountTools(); i++)
			EXPECT_FALSE(bar->ToolAt(i)->IsHidden()) << i;
		EXPECT_TRUE(bar->ExtendArrow()->IsHidden());
		float inset = vertical ? 3 : 1;
		EXPECT_EQ(bar->CollapseArrow()->Frame().LeftTop(),
			vertical ? BPoint(inset, 1) : BPoint(1, inset));
		EXPECT_EQ(vertical ? bar->CollapseArrow()->Bounds().Height()
			: bar->CollapseArrow()->Bounds().Width(), 10);
		window->Unlock();
	}
}


TEST_F(ToolBarWindowTest, ToolsHiddenByTheirBarStayHiddenThroughACollapse)
{
	AddFiveTools();
	Show();
	window->Lock();
	bar->ResizeToPreferred();
	bar->ResizeTo(118, bar->Bounds().Height());
	ASSERT_EQ(HiddenAtEnd(), 3);

	bar->SetCollapsed(true);
	// A tool added meanwhile waits with the others.
	SizedTool* late = new SizedTool("late", 30, 30);
	bar->AddTool(late, 0);
	EXPECT_TRUE(late->IsHidden());
	bar->SetCollapsed(false);
	EXPECT_FALSE(late->IsHidden());
	// With the late tool first, one more goes to the menu.
	EXPECT_EQ(HiddenAtEnd(), 4);
	EXPECT_FALSE(bar->ExtendArrow()->IsHidden());
	EXPECT_EQ(item_labels(bar->ExtendArrow()->DropMenu()),
		"two three four five");

	// While collapsed, the bar keeps its strip even when told to take
	// its preferred size; expanding restores the size it had.
	float height = bar->Bounds().Height();
	bar->SetCollapsed(true);
	bar->ResizeToPreferred();
	EXPECT_EQ(bar->Bounds().Height(), 9);
	bar->SetCollapsed(false);
	EXPECT_EQ(bar->Bounds().Height(), height);
	window->Unlock();
}


TEST(ToolBarIcons, TheFadedIconKeepsThirtyPercentOfTheOpacityInEverySpace)
{
	struct Case {
		const char*	what;
		color_space	space;
		rgb_color	color;		// what the icon is filled with
		rgb_color	read;		// how the icon's space keeps it
		uint8		alpha;		// the faded copy's alpha
	};
	const rgb_color red = make_color(255, 0, 0);
	const Case kCases[] = {
		{ "RGBA32, opaque", B_RGBA32, red, red, 76 },
		{ "RGBA32, half", B_RGBA32, make_color(0, 0, 255, 128),
			make_color(0, 0, 255), 38 },
		{ "RGBA32, clear", B_RGBA32, make_color(0, 255, 0, 0),
			make_color(0, 255, 0), 0 },
		{ "RGB32", B_RGB32, red, red, 76 },
		{ "RGB24", B_RGB24, red, red, 76 },
		{ "CMAP8", B_CMAP8, red, system_colors()->color_list[
			index_for_color(red)], 76 },
		{ "CMAP8, transparent", B_CMAP8, B_TRANSPARENT_COLOR,
			B_TRANSPARENT_COLOR, 0 },
		{ "GRAY8", B_GRAY8, make_color(90, 90, 90), make_color(90, 90, 90),
			76 },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.what);
		// Odd sizes: rows of 8- and 24-bit icons are padded differently.
		BBitmapTool tool("icon", filled_bitmap(test.space, test.color, 13, 7),
			"", nullptr);
		BBitmap* faded = tool.BuildDisabledBitmap();
		ASSERT_NE(faded, nullptr);
		EXPECT_EQ(faded->ColorSpace(), B_RGBA32);
		EXPECT_EQ(faded->Bounds(), tool.Bitmap()->Bounds());
		for (BPoint where : { BPoint(0, 0), BPoint(12, 6), BPoint(6, 3) }) {
			rgb_color pixel = faded->ColorAt((int32)where.x, (int32)where.y);
			EXPECT_EQ(pixel.alpha, test.alpha);
			if (test.alpha != 0) {
				EXPECT_TRUE(near_color(pixel, test.read, 0))
					<< describe(pixel);
			}
		}
	}

	// A magic-coloured pixel of an icon without alpha is transparent there.
	BBitmap* icon = filled_bitmap(B_RGB32, red, 4, 4);
	icon->SetColorAt(1, 1, B_TRANSPARENT_COLOR);
	BBitmapTool tool("icon", icon, "", nullptr);
	EXPECT_EQ(tool.BuildDisabledBitmap()->ColorAt(1, 1).alpha, 0);
	EXPECT_EQ(tool.BuildDisabledBitmap()->ColorAt(2, 2).alpha, 76);

	// Without an icon there is nothing to fade; setting the icon it has
	// keeps it.
	BBitmapTool bare("bare", nullptr, "", nullptr);
	EXPECT_EQ(bare.BuildDisabledBitmap(), nullptr);
	BBitmap* own = tool.Bitmap();
	tool.SetBitmap(own);
	EXPECT_EQ(tool.Bitmap(), own);
	EXPECT_TRUE(own->IsValid());
}


TEST_F(ToolBarWindowTest, ADisabledIconToolShowsItsIconFaded)
{
	const rgb_color red = make_color(255, 0, 0);
	const rgb_color blue = make_color(0, 0, 255);
	struct Case {
		const char*	what;
		color_space	space;
	};
	const Case kCases[] = {
		{ "RGBA32", B_RGBA32 }, { "CMAP8", B_CMAP8 }, { "RGB24", B_RGB24 },
	};
	std::vector<BBitmapTool*> tools;
	window->Lock();
	for (const Case& test : kCases) {
		BBitmapTool* tool = new BBitmapTool(test.what,
			filled_bitmap(test.space, red), test.what, nullptr);
		bar->AddTool(tool);
		tool->SetEnabled(false);
		tools.push_back(tool);
	}
	bar->ResizeToPreferred();
	window->Unlock();
	Show();

	// Where the icons are, their colours as their spaces keep them, and
	// what the bar shows there without them.
	std::unique_ptr<BBitmap> faded = shown->Capture();
	window->Lock();
	std::vector<BPoint> centres;
	std::vector<rgb_color> colours;
	for (BBitmapTool* tool : tools) {
		BRect frame = tool->Frame();
		centres.push_back(BPoint(frame.left + 4 + 12, frame.top + 4 + 12));
		colours.push_back(tool->Bitmap()->ColorAt(0, 0));
		tool->SetBitmap(nullptr);
	}
	window->Unlock();
	std::unique_ptr<BBitmap> bare = shown->Capture();

	for (size_t i = 0; i < tools.size(); i++) {
		SCOPED_TRACE(kCases[i].what);
		BPoint at = centres[i];
		rgb_color background = bare->ColorAt((int32)at.x, (int32)at.y);
		rgb_color wanted = blend_color(background, colours[i], 76);
		EXPECT_PIXEL(faded, (int32)at.x, (int32)at.y, wanted);
		// Well short of the icon's own colour.
		EXPECT_LT(faded->ColorAt((int32)at.x, (int32)at.y).red, 230);
	}

	// A new icon for a disabled tool shows faded too.
	window->Lock();
	tools[0]->SetBitmap(filled_bitmap(B_RGBA32, blue));
	window->Unlock();
	std::unique_ptr<BBitmap> renewed = shown->Capture();
	rgb_color background = bare->ColorAt((int32)centres[0].x,
		(int32)centres[0].y);
	EXPECT_PIXEL(renewed, (int32)centres[0].x, (int32)centres[0].y,
		blend_color(background, blue, 76));

	// Enabled, it shows the icon as it is.
	window->Lock();
	tools[0]->SetEnabled(true);
	window->Unlock();
	std::unique_ptr<BBitmap> enabled = shown->Capture();
	EXPECT_PIXEL(enabled, (int32)centres[0].x, (int32)centres[0].y, blue);
}


TEST_F(ToolBarWindowTest, FramesTrianglesAndTheHoverLookAtProbePoints)
{
	window->Lock();
	BStringTool* flat = new BStringTool("flat", "Flat", new BMessage('flat'));
	BStringTool* framed = new BStringTool("framed", "Framed",
		new BMessage('frmd'), NU_FRAMED_BUTTON);
	BStringTool* dropper = new BStringTool("dropper", "Copy",
		new BMessage('copy'), NU_FRAMED_BUTTON);
	BPopUpMenu* copies = new BPopUpMenu("copies");
	copies->AddItem(new BMenuItem("Copy CD", new BMessage('mcln')));
	dropper->SetDropMenu(copies);
	// A null menu leaves the one the tool has.
	dropper->SetDropMenu(nullptr);
	EXPECT_EQ(dropper->DropMenu(), copies);
	bar->AddTool(flat);
	bar->AddTool(framed);
	bar->AddTool(dropper);
	for (int32 i = 0; i < 12; i++)
		bar->AddTool(new SizedTool("filler", 30, 30));
	bar->ResizeToPreferred();
	window->Unlock();
	Show();

	auto frame_of = [&](BView* view) {
		window->Lock();
		BRect frame = view->Frame();
		for (BView* parent = view->Parent(); parent != nullptr;
				parent = parent->Parent())
			frame = parent->ConvertToParent(frame);
		window->Unlock();
		return frame;
	};
	// The left edge half-way down: the frame's border, or the bar.
	auto edge = [&](const BBitmap* shot, BRect frame) {
		return shot->ColorAt((int32)frame.left,
			(int32)((frame.top + frame.bottom) / 2));
	};
	auto bar_at = [&](const BBitmap* shot, BRect frame) {
		return shot->ColorAt((int32)frame.left - 2,
			(int32)((frame.top + frame.bottom) / 2));
	};
	BRect flatFrame = frame_of(flat);
	BRect framedFrame = frame_of(framed);

	std::unique_ptr<BBitmap> idle = shown->Capture();
	// A flat tool away from the pointer shows only the bar; a framed one
	// always has its frame.
	EXPECT_TRUE(near_color(edge(idle.get(), flatFrame),
		bar_at(idle.get(), flatFrame), 3))
		<< describe(edge(idle.get(), flatFrame));
	EXPECT_FALSE(near_color(edge(idle.get(), framedFrame),
		bar_at(idle.get(), framedFrame), 20));

	// Under the pointer the flat tool gets its frame and the highlight.
	HeadlessDisplay::MovePointer(shown->Screen(flatFrame.LeftTop()
		+ BPoint(6, 6)));
	std::unique_ptr<BBitmap> hovered = shown->Capture();
	EXPECT_FALSE(near_color(edge(hovered.get(), flatFrame),
		bar_at(hovered.get(), flatFrame), 20));
	rgb_color face = hovered->ColorAt((int32)flatFrame.left + 3,
		(int32)(flatFrame.top + flatFrame.bottom) / 2);
	EXPECT_GT(face.blue, face.red + 40) << describe(face);
	window->Lock();
	EXPECT_TRUE(flat->IsHovered());
	window->Unlock();

	// Away again, it is flat again.
	HeadlessDisplay::MovePointer(shown->Screen(BPoint(200, 100)));
	std::unique_ptr<BBitmap> left = shown->Capture();
	EXPECT_TRUE(near_color(edge(left.get(), flatFrame),
		bar_at(left.get(), flatFrame), 3));

	// The drop-menu mark: a dark triangle in the bottom-right corner, of
	// the tool that has a menu only.
	BRect dropFrame = frame_of(dropper);
	BRect mark = ToolBarLayout::DropMarkArea(dropFrame);
	rgb_color text = ui_color(B_CONTROL_TEXT_COLOR);
	EXPECT_PIXEL(left, (int32)mark.left + 6, (int32)mark.top + 3, text);
	BRect framedMark = ToolBarLayout::DropMarkArea(framedFrame);
	EXPECT_FALSE(near_color(left->ColorAt((int32)framedMark.left + 6,
		(int32)framedMark.top + 3), text, 40));

	// The arrows: the collapse arrow points up into the bar's start, the
	// extend arrow (shown: the fillers do not fit) to the right.
	BRect collapse = frame_of(bar->CollapseArrow());
	EXPECT_PIXEL(left, (int32)collapse.left + 5, (int32)collapse.top + 4,
		text);
	EXPECT_FALSE(near_color(left->ColorAt((int32)collapse.left + 5,
		(int32)collapse.top + 7), text, 40));
	window->Lock();
	ASSERT_FALSE(bar->ExtendArrow()->IsHidden());
	window->Unlock();
	BRect extend = frame_of(bar->ExtendArrow());
	EXPECT_PIXEL(left, (int32)extend.left + 3, (int32)extend.top + 5, text);
	EXPECT_FALSE(near_color(left->ColorAt((int32)extend.left + 3,
		(int32)extend.top + 9), text, 40));

	// Collapsed, the arrow points down, out of the strip.
	window->Lock();
	bar->SetCollapsed(true);
	window->Unlock();
	std::unique_ptr<BBitmap> collapsed = shown->Capture();
	collapse = frame_of(bar->CollapseArrow());
	EXPECT_PIXEL(collapsed, (int32)collapse.left + 5,
		(int32)collapse.top + 3, text);
	EXPECT_FALSE(near_color(collapsed->ColorAt((int32)collapse.left + 5,
		(int32)collapse.top + 6), text, 40));
	window->Lock();
	bar->SetCollapsed(false);
	window->Unlock();

	std::string path = std::string(ORVANE_TEST_OUTPUT_DIR) + "/toolbar.png";
	EXPECT_EQ(HeadlessDisplay::WriteScreenshot(window, path.c_str()), B_OK);
}


TEST_F(ToolBarWindowTest, TheFocusMarkPulses)
{
	window->Lock();
	BStringTool* tool = new BStringTool("tool", "Tool", new BMessage('tool'));
	bar->AddTool(tool);
	window->Unlock();
	Show();
	ASSERT_TRUE(wait_until([&] {
		window->Lock();
		bool active = window->IsActive();
		window->Unlock();
		return active;
	})) << "the shown window never became active";

	window->Lock();
	tool->MakeFocus(true);
	EXPECT_NE(tool->Flags() & B_PULSE_NEEDED, 0u);
	rgb_color bright = tool->FocusColor();
	EXPECT_EQ(bright, ui_color(B_KEYBOARD_NAVIGATION_COLOR));
	tool->Pulse();
	rgb_color pale = tool->FocusColor();
	EXPECT_NE(pale, bright);
	tool->Pulse();
	EXPECT_EQ(tool->FocusColor(), bright);
	// The window's own pulses move it on too.
	window->SetPulseRate(20000);
	window->Unlock();
	EXPECT_TRUE(wait_until([&] {
		window->Lock();
		bool moved = tool->FocusColor() == pale;
		window->Unlock();
		return moved;
	}));

	// Without the focus it no longer asks for pulses.
	window->Lock();
	tool->MakeFocus(false);
	EXPECT_EQ(tool->Flags() & B_PULSE_NEEDED, 0u);
	window->Unlock();
}


TEST(ToolBarMenus, AToolGoingAwayWhileItsMenuIsOpenLeavesTheMenuToTheOpener)
{
	// The menu opens from a thread of its own, as from a window's; the
	// tool is deleted, or given another menu, while it is open.
	enum What { kDeleteTool, kReplaceMenu };
	for (What what : { kDeleteTool, kReplaceMenu }) {
		SCOPED_TRACE(what == kDeleteTool ? "deleted" : "menu replaced");
		BStringTool* tool = new BStringTool("copy", "Copy",
			new BMessage('copy'));
		tool->ResizeTo(60, 30);
		BPopUpMenu* menu = new BPopUpMenu("copies");
		menu->AddItem(new BMenuItem("Copy CD", new BMessage('mcln')));
		menu->AddItem(new BMenuItem("Copy DVD", new BMessage('mcld')));
		tool->SetDropMenu(menu);

		std::thread opener([&] {
			tool->MouseDown(BPoint(5, 5));
			tool->MouseUp(BPoint(55, 25));
		});
		BWindow* open = nullptr;
		ASSERT_TRUE(wait_until([&] {
			open = menu->Window();
			return open != nullptr && HeadlessDisplay::Sync(open) == B_OK;
		}));
		if (what == kDeleteTool) {
			delete tool;
			tool = nullptr;
		} else {
			BPopUpMenu* other = new BPopUpMenu("other");
			tool->SetDropMenu(other);
		}

		// Choosing "Copy DVD" closes the menu and lets the opener go on.
		open->Lock();
		BRect item = menu->ItemAt(1)->Frame();
		BPoint where = screen_point(menu, BPoint((item.left + item.right) / 2,
			(item.top + item.bottom) / 2));
		open->Unlock();
		HeadlessDisplay::Click(where);
		opener.join();

		if (tool != nullptr) {
			// The tool took the choice from the menu it had.
			EXPECT_STREQ(tool->String(), "Copy DVD");
			EXPECT_EQ(tool->Command(), 'mcld');
			EXPECT_STREQ(tool->DropMenu()->Name(), "other");
			delete tool;
		}
	}
}
