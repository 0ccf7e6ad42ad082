/*
 * The split pane on a private Xvfb server, driven with XTest as a user
 * would: dragging the splitter moves both panes, the markers light up under
 * the pointer, dragging the splitter to an edge collapses the pane there,
 * and a click on that pane's marker brings the earlier proportion back.
 */
#include "X11TestSupport.h"

#include <toolkit/SplitPane.h>

#include <functional>
#include <math.h>

#ifdef ORVANE_XVFB

using namespace Orv::Experimental::Interface;

namespace {

BView*
colour_pane(const char* name, rgb_color color)
{
	BView* view = new BView(BRect(0, 0, 9, 9), name, B_FOLLOW_NONE,
		B_WILL_DRAW);
	view->SetViewColor(color);
	return view;
}


class SplitPaneX11Test : public X11WindowTest {
protected:
	void SetUp() override
	{
		X11WindowTest::SetUp();
		if (HasFatalFailure())
			return;
		window = new BWindow(BRect(40, 40, 440, 240), "split pane",
			B_TITLED_WINDOW, 0);
		split = new BSplitPane(window->Bounds(), "split",
			colour_pane("first", make_color(230, 120, 100)),
			colour_pane("second", make_color(100, 160, 230)), B_VERTICAL,
			B_COLLAPSE_BOTH, 0.5f);
		window->AddChild(split);
		window->Show();
		ASSERT_NE(WaitForWindow(window), 0u);
	}

	//! Whether `condition` holds with the window locked, soon.
	bool Soon(const std::function<bool()>& condition)
	{
		return eventually([&] {
			if (!window->Lock())
				return false;
			bool holds = condition();
			window->Unlock();
			return holds;
		});
	}

	BPoint Screen(BPoint where)
	{
		window->Lock();
		BPoint screen = split->ConvertToScreen(where);
		window->Unlock();
		return screen;
	}

	void MovePointer(BPoint where)
	{
		BPoint screen = Screen(where);
		XTestFakeMotionEvent(display, -1, (int)screen.x, (int)screen.y, 0);
		XFlush(display);
	}

	void Button(bool down)
	{
		XTestFakeButtonEvent(display, 1, down ? True : False, 0);
		XFlush(display);
	}

	//! Drags the splitter from `from` to `to` (split pane coordinates)
	//! in a few moves, the button still down at the end.
	void DragTo(BPoint from, BPoint to)
	{
		MovePointer(from);
		Button(true);
		ASSERT_TRUE(Soon([&] { return split->IsFocus(); }))
			<< "the press never reached the split pane";
		for (int32 step = 1; step <= 5; step++) {
			MovePointer(BPoint(from.x + (to.x - from.x) * step / 5,
				from.y + (to.y - from.y) * step / 5));
		}
	}

	//! "first right,second left", "hidden" for a hidden pane.
	std::string Edges()
	{
		BView* first = split->Pane(B_FIRST_PANE);
		BView* second = split->Pane(B_SECOND_PANE);
		std::string edges = first->IsHidden() ? "hidden"
			: std::to_string((int)first->Frame().right);
		edges += ",";
		edges += second->IsHidden() ? "hidden"
			: std::to_string((int)second->Frame().left);
		return edges;
	}

	BPoint MarkerMiddle(pane_which which)
	{
		window->Lock();
		BRect marker = split->MarkerFrame(which);
		window->Unlock();
		return BPoint(floorf((marker.left + marker.right) / 2),
			floorf((marker.top + marker.bottom) / 2));
	}

	BWindow*	window = nullptr;
	BSplitPane*	split = nullptr;
};

} // namespace


TEST_F(SplitPaneX11Test, DraggingTheSplitterMovesBothPanes)
{
	ASSERT_TRUE(Soon([&] { return Edges() == "196,206"; })) << Edges();
	// Grabbed above the markers, dragged right: both panes follow while
	// the button is still down.
	ASSERT_NO_FATAL_FAILURE(DragTo(BPoint(201, 20), BPoint(300, 20)));
	EXPECT_TRUE(Soon([&] { return Edges() == "296,306"; })) << Edges();
	MovePointer(BPoint(120, 30));
	EXPECT_TRUE(Soon([&] { return Edges() == "116,126"; })) << Edges();
	Button(false);
	EXPECT_TRUE(Soon([&] {
		return Edges() == "116,126"
			&& fabsf(split->GetProportion() - 0.3f) < 1e-6;
	})) << Edges();

	// Released, moving the pointer no longer moves the splitter.
	MovePointer(BPoint(250, 30));
	MovePointer(BPoint(260, 30));
	EXPECT_TRUE(Soon([&] {
		return split->SplitterFrame().left == 117 && Edges() == "116,126";
	})) << Edges();
}


TEST_F(SplitPaneX11Test, MarkersFollowThePointer)
{
	// The pointer's own moves light a marker up and press it; off the
	// marker it goes back to normal and a release there changes nothing.
	MovePointer(BPoint(300, 30));
	MovePointer(MarkerMiddle(B_SECOND_PANE));
	EXPECT_TRUE(Soon([&] {
		return split->MarkerState(B_SECOND_PANE) == B_MARKER_HOVERED
			&& split->MarkerState(B_FIRST_PANE) == B_MARKER_NORMAL;
	}));
	Button(true);
	EXPECT_TRUE(Soon([&] {
		return split->MarkerState(B_SECOND_PANE) == B_MARKER_PRESSED;
	}));
	MovePointer(BPoint(201, 180));
	EXPECT_TRUE(Soon([&] {
		return split->MarkerState(B_SECOND_PANE) == B_MARKER_NORMAL;
	}));
	Button(false);
	MovePointer(BPoint(300, 30));
	EXPECT_TRUE(Soon([&] {
		return !split->IsCollapsed(B_SECOND_PANE) && Edges() == "196,206";
	})) << Edges();
}


TEST_F(SplitPaneX11Test, DraggingToAnEdgeCollapsesAndTheMarkerRestores)
{
	struct Case {
		const char*	name;
		float		edge;
		pane_which	which;
		const char*	collapsedEdges;
	};
	for (const Case& test : {
			Case { "left edge", 5, B_FIRST_PANE, "hidden,9" },
			Case { "right edge", 395, B_SECOND_PANE, "391,hidden" } }) {
		SCOPED_TRACE(test.name);
		ASSERT_TRUE(Soon([&] {
			split->SetProportion(0.4f);
			return Edges() == "156,166";
		}));
		ASSERT_NO_FATAL_FAILURE(DragTo(BPoint(161, 180),
			BPoint(test.edge, 180)));
		EXPECT_TRUE(Soon([&] {
			return Edges() == test.collapsedEdges
				&& split->IsCollapsed(test.which);
		})) << Edges();
		Button(false);
		// Released away from the marker, it shows the pane collapsed.
		EXPECT_TRUE(Soon([&] {
			return split->MarkerState(test.which) == B_MARKER_COLLAPSED;
		})) << split->MarkerState(test.which);

		Click(Screen(MarkerMiddle(test.which)));
		EXPECT_TRUE(Soon([&] {
			return Edges() == "156,166" && !split->IsCollapsed(test.which)
				&& fabsf(split->GetProportion() - 0.4f) < 1e-6;
		})) << Edges();
		EXPECT_TRUE(Soon([&] {
			return split->MarkerState(test.which) != B_MARKER_COLLAPSED;
		}));
	}
}

#endif // ORVANE_XVFB
