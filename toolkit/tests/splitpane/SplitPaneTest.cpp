/*
 * The split pane as a view: where its panes go for proportions, minimum
 * sizes and pane sizes, collapsing and expanding, resizing, the arrow
 * keys, the pointer over the splitter and its markers, and how the
 * splitter looks in each state (on the headless display).
 */
#include "InterfaceTestSupport.h"

#include <interface/Cursor.h>
#include <toolkit/SplitPane.h>
#include <toolkit/splitpane/SplitPaneLayout.h>
#include <toolkit/splitpane/SplitterDrawing.h>

#include "support/tests/ScopedEnvironment.h"

#include <functional>
#include <math.h>
#include <unistd.h>

using namespace Orv::Experimental::Interface;

namespace {

// These colours are far apart from each other and from the panel, so a pixel read off the screen
// tells which pane drew it.
const rgb_color kFirstColor = make_color(230, 120, 100);
const rgb_color kSecondColor = make_color(100, 160, 230);

//! A pane that is nothing but its colour.
BView*
pane(const char* name, rgb_color color)
{
	// The frame and B_FOLLOW_NONE are placeholders: the split pane places its panes, and
	// ReplacedPaneGoesBackShown shows it setting their resizing modes.
	BView* view = new BView(BRect(0, 0, 9, 9), name, B_FOLLOW_NONE,
		B_WILL_DRAW);
	// The view colour alone fills the pane, so no Draw() is needed.
	view->SetViewColor(color);
	return view;
}


BSplitPane*
split_pane(BRect frame, orientation o, collapse_mode mode = B_COLLAPSE_BOTH,
	float proportion = 0.5f)
{
	// Both panes are new views without a parent, which the constructor requires, as the death test
	// shows.
	return new BSplitPane(frame, "split", pane("first", kFirstColor),
		pane("second", kSecondColor), o, mode, proportion);
}


std::string
text(BRect rect)
{
	if (!rect.IsValid())
		return "none";
	char buffer[64];
	snprintf(buffer, sizeof(buffer), "%g,%g,%g,%g", rect.left, rect.top,
		rect.right, rect.bottom);
	return buffer;
}


//! A pane's frame, or "hidden".
std::string
placed(BSplitPane* split, pane_which which)
{
	// A hidden pane reports "hidden" whatever its frame, so expectations do not depend on where a
	// hidden view was left.
	BView* view = split->Pane(which);
	return view->IsHidden() ? "hidden" : text(view->Frame());
}


//! "first" and / or "second" for the collapsed panes.
std::string
collapsed(BSplitPane* split)
{
	std::string panes;
	if (split->IsCollapsed(B_FIRST_PANE))
		panes = "first";
	// With both collapsed this gives "first second"; with neither it gives "none".
	if (split->IsCollapsed(B_SECOND_PANE))
		panes += panes.empty() ? "second" : " second";
	return panes.empty() ? "none" : panes;
}


//! The folder the test program lives in, which is its build folder.
std::string
build_folder()
{
	char path[4096];
	// One byte is kept for the terminator, which readlink does not write. If the read fails, the
	// helper falls back to the working folder.
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
		return ".";
	path[length] = '\0';
	std::string folder = path;
	// Cuts the program's own name off at the last slash.
	return folder.substr(0, folder.rfind('/'));
}


//! A shown window with one split pane filling it.
class SplitPaneWindowTest : public ::testing::Test {
protected:
	//! Shows a window with a split pane over `frame` (window coordinates).
	void Show(BSplitPane* made, BRect windowFrame = BRect(100, 100, 500, 300))
	{
		// A panel-coloured panel fills the window, and the split pane is its child. The splitter's
		// parent is therefore the panel, whose colour SplitterLooksAtItsProbePoints changes.
		window = new BWindow(windowFrame, "split pane", B_TITLED_WINDOW, 0);
		panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL,
			B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		window->AddChild(panel);
		split = made;
		panel->AddChild(split);
		shown.reset(new ShownWindow(window));
	}

	void Locked(const std::function<void()>& work)
	{
		// A failed lock records a fatal failure and returns before `work`, so the work never runs
		// unlocked. The calling test goes on after it.
		ASSERT_TRUE(window->Lock());
		work();
		window->Unlock();
	}

	void Sync()
	{
		shown->Sync();
		shown->Sync();
	}

	//! Screen point of `where` in the split pane.
	BPoint Screen(BPoint where)
	{
		BPoint screen;
		// Coordinate conversion needs the window, so it runs under the lock.
		Locked([&] { screen = split->ConvertToScreen(where); });
		return screen;
	}

	void MoveTo(BPoint where)
	{
		// `where` is in the split pane's coordinates. The Sync lets the view handle the move
		// before the caller checks the cursor or the marker state.
		HeadlessDisplay::MovePointer(Screen(where));
		Sync();
	}

	void Key(const char* bytes, uint32 mods = 0)
	{
		// The modifiers are held only for this press and cleared after it, so the next Key()
		// starts plain.
		HeadlessDisplay::SetModifiers(mods);
		HeadlessDisplay::PressKey(bytes);
		HeadlessDisplay::SetModifiers(0);
		Sync();
	}

	BRect Marker(pane_which which)
	{
		BRect frame;
		Locked([&] { frame = split->MarkerFrame(which); });
		return frame;
	}

	// Floors each coordinate to a whole pixel: the marker 197..205 × 64..91 gives (201, 77).
	static BPoint Middle(BRect rect)
	{
		return BPoint(floorf((rect.left + rect.right) / 2),
			floorf((rect.top + rect.bottom) / 2));
	}

	BWindow*						window = nullptr;
	BView*							panel = nullptr;
	// Tests swap this out: they RemoveSelf() and delete the old split pane, then add a new one to
	// the panel. Screen() and Marker() always use whichever is current.
	BSplitPane*						split = nullptr;
	std::unique_ptr<ShownWindow>	shown;
};

} // namespace


// The split pane is made at 0.25 and never shown; SetProportion applies minimums and clamps, and
// GetProportion returns what was kept. Worked: in 0..200 at 0.5 the first pane ends at 96 and the
// second starts at 106, with the splitter 97..105 between. A pane held at its minimum counts as
// collapsed: with a first minimum of 100 in 500, 0.1 becomes 0.208, the pane is 0..100, and it is
// reported as "first". NaN keeps the constructor's 0.25.
TEST(SplitPane, ProportionsPlaceThePanes)
{
	struct Case {
		const char*	name;
		orientation	o;
		BRect		frame;
		float		firstMinimum;
		float		secondMinimum;
		float		proportion;
		float		expected;
		const char*	first;
		const char*	second;
		const char*	collapsed;
	};
	const BRect wide(0, 0, 200, 100);
	const BRect tall(0, 0, 100, 200);
	for (const Case& test : {
			Case { "half", B_VERTICAL, wide, 0, 0, 0.5f, 0.5f,
				"0,0,96,100", "106,0,200,100", "none" },
			Case { "half, stacked", B_HORIZONTAL, tall, 0, 0, 0.5f, 0.5f,
				"0,0,100,96", "0,106,100,200", "none" },
			Case { "0 collapses the first", B_VERTICAL, wide, 0, 0, 0, 0,
				"hidden", "9,0,200,100", "first" },
			Case { "1 collapses the second", B_VERTICAL, wide, 0, 0, 1, 1,
				"0,0,191,100", "hidden", "second" },
			Case { "1, stacked", B_HORIZONTAL, tall, 0, 0, 1, 1,
				"0,0,100,191", "hidden", "second" },
			Case { "above 1", B_VERTICAL, wide, 0, 0, 1.7f, 1,
				"0,0,191,100", "hidden", "second" },
			Case { "below 0", B_HORIZONTAL, tall, 0, 0, -2, 0,
				"hidden", "0,9,100,200", "first" },
			Case { "first minimum 100 of 500", B_VERTICAL,
				BRect(0, 0, 500, 100), 100, 0, 0.1f, 0.208f,
				"0,0,100,100", "110,0,500,100", "first" },
			Case { "second minimum 100 of 500", B_VERTICAL,
				BRect(0, 0, 500, 100), 0, 100, 0.95f, 0.79f,
				"0,0,391,100", "401,0,500,100", "second" },
			Case { "minimums leave room", B_HORIZONTAL,
				BRect(0, 0, 100, 500), 100, 100, 0.5f, 0.5f,
				"0,0,100,246", "0,256,100,500", "none" },
			// No division by nothing: the proportion is kept, clamped.
			Case { "a view of one pixel", B_VERTICAL, BRect(0, 0, 0, 0),
				20, 20, 0.3f, 0.3f, "hidden", "hidden", "none" },
			Case { "NaN changes nothing", B_VERTICAL, wide, 0, 0, NAN,
				0.25f, "0,0,46,100", "56,0,200,100", "none" } }) {
		SCOPED_TRACE(test.name);
		BSplitPane split(test.frame, "split", pane("first", kFirstColor),
			pane("second", kSecondColor), test.o, B_COLLAPSE_BOTH, 0.25f);
		// The minimums are set before the proportion, so SetProportion is the call that applies
		// them.
		split.SetPaneMinimumSize(B_FIRST_PANE, test.firstMinimum);
		split.SetPaneMinimumSize(B_SECOND_PANE, test.secondMinimum);
		split.SetProportion(test.proportion);
		EXPECT_NEAR(split.GetProportion(), test.expected, 1e-6);
		EXPECT_EQ(placed(&split, B_FIRST_PANE), test.first);
		EXPECT_EQ(placed(&split, B_SECOND_PANE), test.second);
		EXPECT_EQ(collapsed(&split), test.collapsed);
	}
}


// 0.3 of 400 puts the first pane at 0..116. Collapsing remembers the proportion, so expanding
// brings 0.3 back. Repeating a collapse or an expand, or expanding a pane that is not collapsed,
// changes nothing.
TEST(SplitPane, CollapsingAndExpandingBringBackTheProportion)
{
	BSplitPane split(BRect(0, 0, 400, 100), "split",
		pane("first", kFirstColor), pane("second", kSecondColor), B_VERTICAL,
		B_COLLAPSE_BOTH, 0.3f);
	struct Step {
		const char*	name;
		pane_which	which;
		bool		collapse;
		float		proportion;
		const char*	collapsed;
		const char*	first;
	};
	for (const Step& step : {
			Step { "collapse the first", B_FIRST_PANE, true, 0, "first",
				"hidden" },
			Step { "collapse it again: nothing", B_FIRST_PANE, true, 0,
				"first", "hidden" },
			Step { "expand it", B_FIRST_PANE, false, 0.3f, "none",
				"0,0,116,100" },
			Step { "expand it again: nothing", B_FIRST_PANE, false, 0.3f,
				"none", "0,0,116,100" },
			Step { "collapse the second", B_SECOND_PANE, true, 1, "second",
				"0,0,391,100" },
			// Collapsing the first from there keeps 0.3 for it.
			Step { "collapse the first instead", B_FIRST_PANE, true, 0,
				"first", "hidden" },
			Step { "expand the first", B_FIRST_PANE, false, 0.3f, "none",
				"0,0,116,100" },
			Step { "expand a pane that is not collapsed", B_SECOND_PANE,
				false, 0.3f, "none", "0,0,116,100" } }) {
		SCOPED_TRACE(step.name);
		split.CollapsePane(step.which, step.collapse);
		EXPECT_NEAR(split.GetProportion(), step.proportion, 1e-6);
		EXPECT_EQ(collapsed(&split), step.collapsed);
		EXPECT_EQ(placed(&split, B_FIRST_PANE), step.first);
	}

	// A pane with a minimum shrinks to it and stays in sight.
	split.SetPaneMinimumSize(B_SECOND_PANE, 60);
	split.SetProportion(0.6f);
	split.CollapsePane(B_SECOND_PANE, true);
	EXPECT_EQ(collapsed(&split), "second");
	EXPECT_EQ(placed(&split, B_SECOND_PANE), "341,0,400,100");
	EXPECT_EQ(split.MarkerState(B_SECOND_PANE), B_MARKER_COLLAPSED);
	split.CollapsePane(B_SECOND_PANE, false);
	EXPECT_NEAR(split.GetProportion(), 0.6f, 1e-6);
	EXPECT_EQ(split.MarkerState(B_SECOND_PANE), B_MARKER_NORMAL);

	// A minimum set after the fact raises a pane below it at once.
	split.SetProportion(0);
	// The first pane sits at 0 and is raised to 0..50 at once, yet it is still reported collapsed.
	// A minimum below 0 then lets a proportion of 0 hide it again.
	split.SetPaneMinimumSize(B_FIRST_PANE, 50);
	EXPECT_EQ(placed(&split, B_FIRST_PANE), "0,0,50,100");
	EXPECT_EQ(collapsed(&split), "first");
	split.SetPaneMinimumSize(B_FIRST_PANE, -3);
	split.SetProportion(0);
	EXPECT_EQ(placed(&split, B_FIRST_PANE), "hidden");
}


TEST(SplitPane, PaneDimensions)
{
	struct Case {
		const char*	name;
		orientation	o;
		pane_which	which;
		float		size;
		const char*	first;
		const char*	second;
		const char*	collapsed;
	};
	const BRect wide(0, 0, 300, 80);
	const BRect tall(0, 0, 80, 300);
	for (const Case& test : {
			Case { "first 120", B_VERTICAL, B_FIRST_PANE, 120, "0,0,120,80",
				"130,0,300,80", "none" },
			Case { "first 120, stacked", B_HORIZONTAL, B_FIRST_PANE, 120,
				"0,0,80,120", "0,130,80,300", "none" },
			// 100 pixels across for the second pane.
			Case { "second 100", B_VERTICAL, B_SECOND_PANE, 100,
				"0,0,191,80", "201,0,300,80", "none" },
			Case { "first 0", B_VERTICAL, B_FIRST_PANE, 0, "hidden",
				"9,0,300,80", "first" },
			Case { "second 0 collapses the second", B_VERTICAL,
				B_SECOND_PANE, 0, "0,0,291,80", "hidden", "second" },
			Case { "first beyond the view", B_VERTICAL, B_FIRST_PANE, 400,
				"0,0,291,80", "hidden", "second" },
			Case { "second beyond the view", B_HORIZONTAL, B_SECOND_PANE,
				400, "hidden", "0,9,80,300", "first" } }) {
		SCOPED_TRACE(test.name);
		BSplitPane split(test.o == B_VERTICAL ? wide : tall, "split",
			pane("first", kFirstColor), pane("second", kSecondColor),
			test.o, B_COLLAPSE_BOTH, 0.5f);
		// Asking for 0 collapses the named pane. Asking for more than the view has collapses the
		// other pane.
		split.SetPaneDimension(test.which, test.size);
		EXPECT_EQ(placed(&split, B_FIRST_PANE), test.first);
		EXPECT_EQ(placed(&split, B_SECOND_PANE), test.second);
		EXPECT_EQ(collapsed(&split), test.collapsed);
	}

	BSplitPane split(wide, "split", pane("first", kFirstColor),
		pane("second", kSecondColor));
	split.SetPaneDimension(B_FIRST_PANE, 77);
	EXPECT_EQ(split.GetPaneDimension(B_FIRST_PANE), 77);
	// Worked: a first pane of 77 puts the splitter at 78..86 and the second pane at 87..300, so
	// the second pane measures 300 - 87 = 213.
	EXPECT_EQ(split.GetPaneDimension(B_SECOND_PANE), 300 - 87);
	split.CollapsePane(B_FIRST_PANE, true);
	// A collapsed pane measures 0, and so does a pane value that is neither of the two.
	EXPECT_EQ(split.GetPaneDimension(B_FIRST_PANE), 0);
	EXPECT_EQ(split.GetPaneDimension((pane_which)1), 0);

	// Without a size there is nothing to divide by: nothing changes.
	BSplitPane empty(BRect(0, 0, 0, 0), "empty", pane("first", kFirstColor),
		pane("second", kSecondColor), B_VERTICAL, B_COLLAPSE_BOTH, 0.4f);
	// In a view with room, either call would change the proportion; here both are ignored.
	empty.SetPaneDimension(B_FIRST_PANE, 50);
	empty.SetPaneDimension(B_SECOND_PANE, 0);
	EXPECT_NEAR(empty.GetProportion(), 0.4f, 1e-6);
	EXPECT_EQ(collapsed(&empty), "none");
}


TEST(SplitPaneDeathTest, NullOrAdoptedPanesStopInTheDebugger)
{
	// These are death-test regexes, so the parentheses and the final dot are escaped. Each
	// statement builds its own panes, since EXPECT_DEATH runs it in a child process.
	const char* kNull = "debugger\\(\\) called: BSplitPane: You may not pass "
		"a NULL BView pointer for a pane! Exiting\\.";
	const char* kAdopted = "debugger\\(\\) called: BSplitPane: The passed "
		"BView already belongs to another view! Exiting\\.";
	EXPECT_DEATH(BSplitPane(BRect(0, 0, 99, 99), "split", nullptr,
		pane("second", kSecondColor)), kNull);
	EXPECT_DEATH(BSplitPane(BRect(0, 0, 99, 99), "split",
		pane("first", kFirstColor), nullptr), kNull);
	EXPECT_DEATH({
		BSplitPane split(BRect(0, 0, 99, 99), "split",
			pane("first", kFirstColor), pane("second", kSecondColor));
		split.SetPane(B_SECOND_PANE, nullptr);
	}, kNull);
	// `child` already has a parent, so the split pane must refuse to adopt it.
	EXPECT_DEATH({
		BSplitPane split(BRect(0, 0, 99, 99), "split",
			pane("first", kFirstColor), pane("second", kSecondColor));
		BView* parent = new BView(BRect(0, 0, 9, 9), "parent",
			B_FOLLOW_NONE, 0);
		BView* child = pane("child", kFirstColor);
		parent->AddChild(child);
		split.SetPane(B_FIRST_PANE, child);
	}, kAdopted);
}


TEST(SplitPane, GoingOnFromTheDebuggerKeepsPanesSound)
{
	// The test relies on the debugger call returning, rather than exiting, while this variable is
	// set for the test's scope.
	ScopedEnvironment going("ORVANE_DEBUGGER_CONTINUE", "1");
	BSplitPane split(BRect(0, 0, 200, 50), "split", nullptr,
		pane("second", kSecondColor));
	// The missing first pane is replaced by a view the split pane holds as its child, placed as
	// any pane at 0.5 would be.
	ASSERT_NE(split.Pane(B_FIRST_PANE), nullptr);
	EXPECT_EQ(split.Pane(B_FIRST_PANE)->Parent(), &split);
	EXPECT_EQ(placed(&split, B_FIRST_PANE), "0,0,96,50");

	// An adopted view stays with its parent; the old pane stays too.
	BView parent(BRect(0, 0, 9, 9), "parent", B_FOLLOW_NONE, 0);
	BView* child = pane("child", kFirstColor);
	parent.AddChild(child);
	BView* second = split.Pane(B_SECOND_PANE);
	// A refused SetPane keeps the current pane, both for an adopted view and for null.
	split.SetPane(B_SECOND_PANE, child);
	EXPECT_EQ(child->Parent(), &parent);
	EXPECT_EQ(split.Pane(B_SECOND_PANE), second);
	split.SetPane(B_SECOND_PANE, nullptr);
	EXPECT_EQ(split.Pane(B_SECOND_PANE), second);
}


TEST(SplitPane, ReplacedPaneGoesBackShown)
{
	BSplitPane split(BRect(0, 0, 200, 50), "split",
		pane("first", kFirstColor), pane("second", kSecondColor));
	split.CollapsePane(B_FIRST_PANE, true);
	BView* old = split.Pane(B_FIRST_PANE);
	ASSERT_TRUE(old->IsHidden());
	BView* fresh = pane("fresh", kFirstColor);
	// The old pane comes back detached and shown again, and it is now the caller's to delete.
	split.SetPane(B_FIRST_PANE, fresh);
	EXPECT_EQ(old->Parent(), nullptr);
	EXPECT_FALSE(old->IsHidden());
	delete old;
	EXPECT_EQ(fresh->Parent(), &split);
	// Side by side, the first pane follows the left edge and stretches top to bottom, so a wider
	// view leaves its width alone while the second pane, following all sides, takes the change.
	// Stacked, the first pane keeps its height instead.
	EXPECT_EQ(fresh->ResizingMode(), B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM);
	EXPECT_EQ(split.Pane(B_SECOND_PANE)->ResizingMode(), B_FOLLOW_ALL);
	// Still collapsed: the new pane is hidden in its place.
	EXPECT_EQ(placed(&split, B_FIRST_PANE), "hidden");

	BSplitPane stacked(BRect(0, 0, 50, 200), "stacked",
		pane("first", kFirstColor), pane("second", kSecondColor),
		B_HORIZONTAL);
	EXPECT_EQ(stacked.Pane(B_FIRST_PANE)->ResizingMode(),
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
}


TEST_F(SplitPaneWindowTest, ResizingKeepsTheFirstPaneAndCollapsedPanes)
{
	// The split pane fills the whole 400-wide window that Show() makes.
	Show(split_pane(BRect(0, 0, 400, 200), B_VERTICAL));
	struct Step {
		const char*		name;
		float			grow;
		const char*		collapse;
		const char*		first;
		const char*		second;
		const char*		splitter;
	};
	for (const Step& step : {
			Step { "wider", 100, "", "0,0,196,200", "206,0,500,200",
				"197,0,205,200" },
			Step { "narrower", -150, "", "0,0,196,200", "206,0,350,200",
				"197,0,205,200" },
			Step { "second collapsed, wider", 50, "second", "0,0,391,200",
				"hidden", "392,0,400,200" },
			// Once more: a collapsed pane must not come back as a gap.
			Step { "second collapsed, wider again", 60, "second",
				"0,0,451,200", "hidden", "452,0,460,200" },
			Step { "first collapsed, narrower", -40, "first", "hidden",
				"9,0,420,200", "0,0,8,200" },
			Step { "first collapsed, wider", 30, "first", "hidden",
				"9,0,450,200", "0,0,8,200" } }) {
		SCOPED_TRACE(step.name);
		Locked([&] {
			std::string which = step.collapse;
			// Each step sets the collapsed pane named by the step and clears the other. When none
			// is named, it resets the first pane to 196, so the steps do not depend on each other.
			// Only then does the window grow by `grow`.
			split->CollapsePane(B_FIRST_PANE, which == "first");
			split->CollapsePane(B_SECOND_PANE, which == "second");
			if (which.empty())
				split->SetPaneDimension(B_FIRST_PANE, 196);
			// Worked for "wider": the window becomes 500 wide, the first pane keeps 0..196 and the
			// splitter 197..205, and the second pane takes the growth up to 500. With the second
			// pane collapsed, the splitter stays on the right edge: 392..400, then 452..460 after
			// 60 more.
			window->ResizeBy(step.grow, 0);
		});
		Sync();
		Locked([&] {
			EXPECT_EQ(placed(split, B_FIRST_PANE), step.first);
			EXPECT_EQ(placed(split, B_SECOND_PANE), step.second);
			EXPECT_EQ(text(split->SplitterFrame()), step.splitter);
			EXPECT_EQ(collapsed(split), step.collapse[0] == '\0' ? "none"
				: step.collapse);
		});
	}

	// Stacked, the first pane keeps its height.
	Locked([&] {
		// The old split pane leaves the panel before it is deleted.
		split->RemoveSelf();
		delete split;
		split = split_pane(BRect(0, 0, 200, 200), B_HORIZONTAL);
		panel->AddChild(split);
		split->SetPaneDimension(B_FIRST_PANE, 80);
		// A first pane of 80 gives 0..80, the splitter 81..89 and the second pane 90..400 once the
		// window is 400 tall. The proportion becomes (80 + 4.5) / 400.
		window->ResizeTo(window->Bounds().Width(), 400);
	});
	Sync();
	Locked([&] {
		EXPECT_EQ(placed(split, B_FIRST_PANE), "0,0,200,80");
		EXPECT_EQ(split->SplitterFrame().bottom, 89);
		EXPECT_EQ(placed(split, B_SECOND_PANE), "0,90,200,400");
		EXPECT_NEAR(split->GetProportion(), 84.5f / 400, 1e-6);
	});
}


TEST_F(SplitPaneWindowTest, ZeroSizedSplitPaneGrowsIntoPlace)
{
	// A one-pixel split pane in a one-pixel window, set to follow all sides so it grows with the
	// window.
	BSplitPane* made = split_pane(BRect(0, 0, 0, 0), B_VERTICAL,
		B_COLLAPSE_BOTH, 0.5f);
	made->SetResizingMode(B_FOLLOW_ALL);
	Show(made, BRect(100, 100, 100, 100));
	Locked([&] {
		// With no room to divide, these calls must not yield NaN, and both panes stay hidden until
		// the window has a size.
		split->SetProportion(0.3f);
		split->SetPaneMinimumSize(B_FIRST_PANE, 40);
		split->SetPaneDimension(B_SECOND_PANE, 10);
		EXPECT_FALSE(isnan(split->GetProportion()));
		EXPECT_EQ(placed(split, B_FIRST_PANE), "hidden");
		EXPECT_EQ(placed(split, B_SECOND_PANE), "hidden");
		window->ResizeTo(200, 50);
	});
	Sync();
	Locked([&] {
		EXPECT_FALSE(isnan(split->GetProportion()));
		BRect splitter = split->SplitterFrame();
		// After growing to 200 × 50, the splitter lies within the width and spans the full height,
		// and the minimum of 40 set earlier is met.
		EXPECT_GE(splitter.left, 0);
		EXPECT_LE(splitter.right, 200);
		EXPECT_EQ(splitter.Height(), 50);
		// The first pane got at least its minimum.
		EXPECT_GE(split->GetPaneDimension(B_FIRST_PANE), 40);
		EXPECT_FALSE(split->Pane(B_SECOND_PANE)->IsHidden());
	});
}


// One arrow press across the split moves the proportion by 0.01; with Shift, it collapses the pane
// the arrow points at. Arrows along the splitter do nothing, with or without Shift.
TEST_F(SplitPaneWindowTest, ArrowKeysMoveAndCollapse)
{
	struct Case {
		const char*	name;
		orientation	o;
		const char*	key;
		uint32		mods;
		float		expected;
		const char*	collapsed;
	};
	const char kLeft[] = { B_LEFT_ARROW, 0 };
	const char kRight[] = { B_RIGHT_ARROW, 0 };
	const char kUp[] = { B_UP_ARROW, 0 };
	const char kDown[] = { B_DOWN_ARROW, 0 };
	Show(split_pane(BRect(0, 0, 400, 200), B_VERTICAL));
	for (const Case& test : {
			Case { "Left", B_VERTICAL, kLeft, 0, 0.49f, "none" },
			Case { "Right", B_VERTICAL, kRight, 0, 0.51f, "none" },
			Case { "Up does nothing side by side", B_VERTICAL, kUp, 0, 0.5f,
				"none" },
			Case { "Down does nothing side by side", B_VERTICAL, kDown,
				B_SHIFT_KEY, 0.5f, "none" },
			Case { "Shift+Right", B_VERTICAL, kRight, B_SHIFT_KEY, 1,
				"second" },
			Case { "Shift+Left", B_VERTICAL, kLeft, B_SHIFT_KEY, 0,
				"first" },
			Case { "Up, stacked", B_HORIZONTAL, kUp, 0, 0.49f, "none" },
			Case { "Down, stacked", B_HORIZONTAL, kDown, 0, 0.51f, "none" },
			Case { "Left does nothing stacked", B_HORIZONTAL, kLeft,
				B_SHIFT_KEY, 0.5f, "none" },
			Case { "Shift+Down", B_HORIZONTAL, kDown, B_SHIFT_KEY, 1,
				"second" },
			Case { "Shift+Up", B_HORIZONTAL, kUp, B_SHIFT_KEY, 0,
				"first" } }) {
		SCOPED_TRACE(test.name);
		Locked([&] {
			// Each case gets a fresh, focused split pane, so key presses from earlier cases do not
			// add up.
			split->RemoveSelf();
			delete split;
			split = split_pane(BRect(0, 0, 400, 200), test.o);
			panel->AddChild(split);
			split->MakeFocus(true);
		});
		Key(test.key, test.mods);
		Locked([&] {
			EXPECT_NEAR(split->GetProportion(), test.expected, 1e-6);
			EXPECT_EQ(collapsed(split), test.collapsed);
		});
	}

	// Shift+Right toggles: a second press brings the proportion back.
	Locked([&] {
		split->RemoveSelf();
		delete split;
		split = split_pane(BRect(0, 0, 400, 200), B_VERTICAL,
			B_COLLAPSE_BOTH, 0.37f);
		panel->AddChild(split);
		split->MakeFocus(true);
	});
	// The first press collapses the second pane; the second press expands it and brings back 0.37.
	Key(kRight, B_SHIFT_KEY);
	Locked([&] { EXPECT_EQ(collapsed(split), "second"); });
	Key(kRight, B_SHIFT_KEY);
	Locked([&] {
		EXPECT_EQ(collapsed(split), "none");
		EXPECT_NEAR(split->GetProportion(), 0.37f, 1e-6);
		EXPECT_FALSE(split->Pane(B_SECOND_PANE)->IsHidden());
	});
}


TEST_F(SplitPaneWindowTest, PointerOverTheSplitterAndItsMarkers)
{
	// In 0..400 at 0.5 the splitter is 197..205, so x 201 and 199 both lie on it.
	Show(split_pane(BRect(0, 0, 400, 200), B_VERTICAL));
	BRect marker = Marker(B_FIRST_PANE);
	ASSERT_TRUE(marker.IsValid());

	struct Case {
		const char*	name;
		BPoint		where;
		BCursorID	cursor;
		int32		firstLook;
	};
	for (const Case& test : {
			Case { "on the splitter", BPoint(201, 20),
				B_CURSOR_ID_RESIZE_EAST_WEST, B_MARKER_NORMAL },
			Case { "on the first marker", Middle(marker),
				B_CURSOR_ID_SYSTEM_DEFAULT, B_MARKER_HOVERED },
			Case { "back on the splitter", BPoint(199, 180),
				B_CURSOR_ID_RESIZE_EAST_WEST, B_MARKER_NORMAL },
			Case { "over the first pane", BPoint(50, 50),
				B_CURSOR_ID_SYSTEM_DEFAULT, B_MARKER_NORMAL },
			Case { "over the second pane", BPoint(300, 100),
				B_CURSOR_ID_SYSTEM_DEFAULT, B_MARKER_NORMAL } }) {
		SCOPED_TRACE(test.name);
		// Each point is in the split pane's coordinates, and the cursor is read after the move has
		// synced. A null cursor counts as the default one.
		MoveTo(test.where);
		const BCursor* cursor = HeadlessDisplay::CurrentCursor();
		EXPECT_EQ(cursor != nullptr ? cursor->ID()
			: B_CURSOR_ID_SYSTEM_DEFAULT, test.cursor);
		Locked([&] {
			EXPECT_EQ(split->MarkerState(B_FIRST_PANE), test.firstLook);
			EXPECT_EQ(split->MarkerState(B_SECOND_PANE), B_MARKER_NORMAL);
		});
	}

	// Pressed on the marker it looks pressed; released there it
	// collapses its pane and the splitter leaves the pointer behind.
	MoveTo(Middle(marker));
	// Pressing on the marker gives it the pressed look and focuses the split pane. Releasing on it
	// collapses the first pane.
	HeadlessDisplay::PressButtons();
	Sync();
	Locked([&] {
		EXPECT_EQ(split->MarkerState(B_FIRST_PANE), B_MARKER_PRESSED);
		EXPECT_TRUE(split->IsFocus());
	});
	HeadlessDisplay::ReleaseButtons();
	Sync();
	Locked([&] {
		EXPECT_EQ(collapsed(split), "first");
		EXPECT_EQ(split->MarkerState(B_FIRST_PANE), B_MARKER_COLLAPSED);
	});

	// Pressed on a marker and released off it does nothing.
	marker = Marker(B_SECOND_PANE);
	MoveTo(Middle(marker));
	HeadlessDisplay::PressButtons();
	Sync();
	// Moving 30 pixels below the marker while the button is held drops the pressed look. Releasing
	// there leaves the first pane as the only collapsed one.
	MoveTo(BPoint(marker.left + 4, marker.bottom + 30));
	Locked([&] {
		EXPECT_EQ(split->MarkerState(B_SECOND_PANE), B_MARKER_NORMAL);
	});
	HeadlessDisplay::ReleaseButtons();
	Sync();
	Locked([&] { EXPECT_EQ(collapsed(split), "first"); });

	// Stacked, the splitter shows the up-and-down cursor.
	Locked([&] {
		split->RemoveSelf();
		delete split;
		// With B_COLLAPSE_SECOND only the second marker exists. The stacked splitter in a 200-tall
		// view at 0.5 runs across at y 97..105, so (20, 100) lies on it.
		split = split_pane(BRect(0, 0, 400, 200), B_HORIZONTAL,
			B_COLLAPSE_SECOND);
		panel->AddChild(split);
	});
	MoveTo(BPoint(50, 50));
	MoveTo(BPoint(20, 100));
	const BCursor* cursor = HeadlessDisplay::CurrentCursor();
	ASSERT_NE(cursor, nullptr);
	EXPECT_EQ(cursor->ID(), B_CURSOR_ID_RESIZE_NORTH_SOUTH);
	MoveTo(Middle(Marker(B_SECOND_PANE)));
	Locked([&] {
		EXPECT_EQ(split->MarkerState(B_SECOND_PANE), B_MARKER_HOVERED);
		EXPECT_FALSE(split->MarkerFrame(B_FIRST_PANE).IsValid());
	});
}


TEST_F(SplitPaneWindowTest, SplitterLooksAtItsProbePoints)
{
	// A parent of its own colour: the splitter takes it.
	const rgb_color parentColor = make_color(206, 214, 226);
	Show(split_pane(BRect(0, 0, 400, 200), B_VERTICAL));
	// The panel gets a colour of its own. The split pane is taken off and added back, so it is
	// attached under the recoloured panel, and is then redrawn.
	Locked([&] {
		split->RemoveSelf();
		panel->SetViewColor(parentColor);
		panel->AddChild(split);
		split->Invalidate();
	});
	Sync();
	BRect splitter(197, 0, 205, 200);
	BRect first = Marker(B_FIRST_PANE);
	BRect second = Marker(B_SECOND_PANE);
	// These are the marker frames the layout functions give for the splitter 97..105.
	ASSERT_EQ(text(first), "197,64,205,91");
	ASSERT_EQ(text(second), "197,109,205,136");

	// What the arrow of a marker looks like: its tip and its far side.
	auto arrow_points_to_first = [&](const BBitmap* picture, BRect marker,
			rgb_color arrow) {
		BPoint centre = Middle(marker);
		bool tipLeft = near_color(picture->ColorAt(centre.x - 2, centre.y),
			arrow, 3);
		bool tipRight = near_color(picture->ColorAt(centre.x + 2, centre.y),
			arrow, 3);
		EXPECT_NE(tipLeft, tipRight) << "the arrow has one tip";
		// The broad end runs seven pixels along the splitter.
		float broad = tipLeft ? centre.x + 1 : centre.x - 1;
		EXPECT_TRUE(near_color(picture->ColorAt(broad, centre.y - 3), arrow,
			3));
		EXPECT_TRUE(near_color(picture->ColorAt(broad, centre.y + 3), arrow,
			3));
		return tipLeft;
	};

	std::unique_ptr<BBitmap> picture = shown->Capture();
	ASSERT_NE(picture, nullptr);
	// The panes on either side, the bar's dark edges along them.
	EXPECT_PIXEL(picture, 196, 30, kFirstColor);
	EXPECT_PIXEL(picture, 206, 30, kSecondColor);
	// The edges are the parent's colour darkened by a 1.22 tint. The face must be lighter in red
	// and within 30 of the parent.
	rgb_color edge = tint_color(parentColor, 1.22f);
	EXPECT_PIXEL(picture, 197, 30, edge);
	EXPECT_PIXEL(picture, 205, 30, edge);
	EXPECT_PIXEL(picture, 197, 180, edge);
	// The bar's face is lighter than its edges and near the parent's.
	rgb_color face = picture->ColorAt(201, 30);
	EXPECT_GT(face.red, edge.red);
	EXPECT_TRUE(near_color(face, parentColor, 30)) << describe(face);
	// Dots in the 9 pixels around the centre, between the markers.
	rgb_color dot = tint_color(parentColor, B_DARKEN_3_TINT);
	EXPECT_PIXEL(picture, 200, 97, dot);
	EXPECT_PIXEL(picture, 200, 100, dot);
	EXPECT_PIXEL(picture, 200, 103, dot);
	EXPECT_PIXEL(picture, 201, 98, ui_color(B_SHINE_COLOR));
	// Markers: arrows towards their own panes, in the normal look.
	using Orv::Experimental::Interface::Private::collapse_marker_arrow;
	// The arrow colours come from the same function the drawing uses, so the checks follow
	// whatever colours it returns.
	rgb_color normal = collapse_marker_arrow(B_MARKER_NORMAL, false);
	EXPECT_TRUE(arrow_points_to_first(picture.get(), first, normal));
	EXPECT_FALSE(arrow_points_to_first(picture.get(), second, normal));
	// A point on the first marker's face, off its arrow, read again in each look so the looks can
	// be compared.
	rgb_color normalFace = picture->ColorAt(202, 68);

	// Hovered, then pressed: the first marker lights up, then sinks.
	MoveTo(Middle(first));
	// Hovering recolours the first marker's face, and pressing recolours it again. Each face must
	// differ from the other two by more than 3.
	picture = shown->Capture();
	rgb_color hovered = collapse_marker_arrow(B_MARKER_HOVERED, false);
	EXPECT_TRUE(arrow_points_to_first(picture.get(), first, hovered));
	rgb_color hoveredFace = picture->ColorAt(202, 68);
	EXPECT_FALSE(near_color(hoveredFace, normalFace, 3));
	HeadlessDisplay::PressButtons();
	Sync();
	picture = shown->Capture();
	rgb_color pressed = collapse_marker_arrow(B_MARKER_PRESSED, true);
	EXPECT_TRUE(arrow_points_to_first(picture.get(), first, pressed));
	rgb_color pressedFace = picture->ColorAt(202, 68);
	EXPECT_FALSE(near_color(pressedFace, hoveredFace, 3));
	EXPECT_FALSE(near_color(pressedFace, normalFace, 3));
	HeadlessDisplay::ReleaseButtons();
	// The release on the marker collapsed the first pane, and the pointer then moves away over the
	// second pane.
	MoveTo(BPoint(300, 30));

	// Collapsed: the splitter at the left edge, its arrow turned round,
	// its face tinted; the focused splitter's dots in the focus colour.
	picture = shown->Capture();
	Locked([&] { EXPECT_EQ(collapsed(split), "first"); });
	BRect moved = Marker(B_FIRST_PANE);
	// The collapsed splitter sits at 0..8, its first marker with it, and that marker's arrow now
	// points right.
	ASSERT_EQ(text(moved), "0,64,8,91");
	rgb_color collapsedArrow = collapse_marker_arrow(B_MARKER_COLLAPSED,
		true);
	EXPECT_FALSE(arrow_points_to_first(picture.get(), moved,
		collapsedArrow));
	EXPECT_FALSE(near_color(picture->ColorAt(5, 68), normalFace, 3));
	// The earlier press on the marker focused the split pane, so the dots at x 3 take the keyboard
	// navigation colour. The second pane starts at 9.
	EXPECT_PIXEL(picture, 3, 100, ui_color(B_KEYBOARD_NAVIGATION_COLOR));
	EXPECT_PIXEL(picture, 9, 30, kSecondColor);
	EXPECT_PIXEL(picture, 0, 30, edge);
}


TEST_F(SplitPaneWindowTest, GalleryOfSplitters)
{
	// Four side-by-side split panes and two stacked ones, each in a look
	// of its own, drawn into one picture left in the build folder. The
	// pointer can hover one marker at a time, so the hovered and the
	// pressed look come from the drawing hook, as a subclass would draw.
	struct ForcedLook : public BSplitPane {
		// Draws one chosen marker in a fixed look by passing that look through the drawing hook,
		// while the other marker keeps its real state.
		ForcedLook(BRect frame, pane_which which, collapse_marker_state look)
			:
			BSplitPane(frame, "forced", pane("first", kFirstColor),
				pane("second", kSecondColor)),
			fWhich(which),
			fLook(look)
		{
		}

		virtual void DrawCollapseMarker(pane_which which,
			collapse_marker_state state)
		{
			BSplitPane::DrawCollapseMarker(which,
				which == fWhich ? fLook : state);
		}

		pane_which				fWhich;
		collapse_marker_state	fLook;
	};

	// A 540 × 320 window; the first split pane, at 10..129, shows the normal look.
	Show(split_pane(BRect(10, 10, 129, 169), B_VERTICAL),
		BRect(100, 100, 639, 419));
	Locked([&] {
		BSplitPane* collapsedSecond = split_pane(BRect(270, 10, 389, 169),
			B_VERTICAL);
		BSplitPane* collapsedFirst = split_pane(BRect(10, 180, 259, 309),
			B_HORIZONTAL);
		BSplitPane* focused = split_pane(BRect(270, 180, 519, 309),
			B_HORIZONTAL, B_COLLAPSE_NONE);
		// The top row holds the normal look, a hovered second marker, a collapsed second pane and
		// a pressed first marker. The bottom row holds a stacked split pane with its first pane
		// collapsed and a focused one without markers.
		panel->AddChild(new ForcedLook(BRect(140, 10, 259, 169),
			B_SECOND_PANE, B_MARKER_HOVERED));
		panel->AddChild(collapsedSecond);
		panel->AddChild(new ForcedLook(BRect(400, 10, 519, 169),
			B_FIRST_PANE, B_MARKER_PRESSED));
		panel->AddChild(collapsedFirst);
		panel->AddChild(focused);
		collapsedSecond->CollapsePane(B_SECOND_PANE, true);
		collapsedFirst->CollapsePane(B_FIRST_PANE, true);
		focused->MakeFocus(true);
	});
	std::unique_ptr<BBitmap> picture = shown->Capture();
	ASSERT_NE(picture, nullptr);
	std::string path = build_folder() + "/splitpane.png";
	// The picture is written next to the test program for viewing, and writing it must succeed.
	EXPECT_EQ(HeadlessDisplay::WriteScreenshot(window, path.c_str()), B_OK);

	// Each look differs from the others at the same place of its marker.
	// (Splitters at 56…64, markers at 43…70 and 88…115 in each pane.)
	BPoint normal(10 + 61, 10 + 47);
	// The hovered probe sits in the second marker, because ForcedLook hovers that one; the other
	// probes sit in the first marker.
	BPoint hovered(140 + 61, 10 + 92);
	BPoint pressed(400 + 61, 10 + 47);
	EXPECT_FALSE(near_color(picture->ColorAt(normal.x, normal.y),
		picture->ColorAt(hovered.x, hovered.y), 3));
	EXPECT_FALSE(near_color(picture->ColorAt(normal.x, normal.y),
		picture->ColorAt(pressed.x, pressed.y), 3));
	EXPECT_FALSE(near_color(picture->ColorAt(hovered.x, hovered.y),
		picture->ColorAt(pressed.x, pressed.y), 3));
}
