/*
 * Checks view and window geometry: how resizing modes move and size children when their parent
 * grows and shrinks, how points and rects convert between view, parent, window and screen
 * coordinates including after scrolling, and how windows centre on the screen and clamp resizes to
 * their size limits. Geometry is read and changed only with the shown window locked.
 */
#include "InterfaceTestSupport.h"

#include <interface/Screen.h>

TEST(InterfaceViewLayout, ResizingModesMoveAndSizeChildren)
{
	// A 200×100 parent grows by 40×20; each child keeps its distance to
	// the parent edges its mode names.
	struct Case {
		const char*	name;
		uint32		mode;
		BRect		after;
	};
	const BRect start(50, 30, 69, 49);
	// The parent grows 40 wide and 20 high: right bottom moves by both (50+40=90, 30+20=50), left
	// right widens from 69 to 109, and centre moves by half the growth (70, 40).
	const Case cases[] = {
		{ "none", B_FOLLOW_NONE, BRect(50, 30, 69, 49) },
		{ "left top", B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(50, 30, 69, 49) },
		{ "right bottom", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM,
			BRect(90, 50, 109, 69) },
		{ "left right", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
			BRect(50, 30, 109, 49) },
		{ "top bottom", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM,
			BRect(50, 30, 69, 69) },
		{ "all", B_FOLLOW_ALL_SIDES, BRect(50, 30, 109, 69) },
		{ "centre", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER,
			BRect(70, 40, 89, 59) },
	};

	EventLog log;
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "layout",
		B_TITLED_WINDOW, 0);
	// B_FOLLOW_ALL makes the parent track the window, so it grows to 239×119 along with it.
	BView* parent = new BView(BRect(0, 0, 199, 99), "parent", B_FOLLOW_ALL,
		0);
	window->AddChild(parent);
	for (const Case& c : cases)
		parent->AddChild(new RecordingView(start, c.name, &log, c.mode));
	ShownWindow shown(window);

	ASSERT_TRUE(window->Lock());
	window->ResizeBy(40, 20);
	// Bounds are inclusive: 199+40 = 239 and 99+20 = 119.
	EXPECT_EQ(window->Bounds(), BRect(0, 0, 239, 119));
	EXPECT_EQ(parent->Frame(), BRect(0, 0, 239, 119));
	for (const Case& c : cases) {
		BView* child = window->FindView(c.name);
		ASSERT_NE(child, nullptr);
		EXPECT_EQ(child->Frame(), c.after) << c.name;
		// Bounds follow the frame's size, at the view's own origin.
		EXPECT_EQ(child->Bounds().Width(), c.after.Width()) << c.name;
		EXPECT_EQ(child->Bounds().LeftTop(), BPoint(0, 0)) << c.name;
	}
	// Shrinking back restores every frame.
	window->ResizeBy(-40, -20);
	for (const Case& c : cases)
		EXPECT_EQ(window->FindView(c.name)->Frame(), start) << c.name;
	window->Unlock();

	shown.Sync();
	// Only the three children whose size changes appear, once for the grow and once for the
	// shrink.
	EXPECT_EQ(log.Summary("resized"),
		"left right:0 top bottom:0 all:0 left right:0 top bottom:0 all:0");
}


TEST(InterfaceViewLayout, CoordinatesConvertThroughTheTree)
{
	BWindow* window = new BWindow(BRect(100, 50, 399, 249), "coords",
		B_TITLED_WINDOW, 0);
	BView* outer = new BView(BRect(10, 20, 209, 179), "outer", B_FOLLOW_NONE,
		0);
	BView* inner = new BView(BRect(5, 5, 54, 54), "inner", B_FOLLOW_NONE, 0);
	window->AddChild(outer);
	outer->AddChild(inner);
	ShownWindow shown(window);
	ASSERT_TRUE(window->Lock());

	EXPECT_EQ(inner->Parent(), outer);
	// The window's own top view is not reported as a parent: outer's Parent() is null.
	EXPECT_EQ(outer->Parent(), nullptr);
	EXPECT_EQ(inner->ConvertToParent(BPoint(0, 0)), BPoint(5, 5));
	// (1,2) in inner is (6,7) in outer after +5,+5, (16,27) in the window after +10,+20, and
	// (116,77) on screen after +100,+50.
	EXPECT_EQ(inner->ConvertToScreen(BPoint(1, 2)), BPoint(116, 77));
	EXPECT_EQ(inner->ConvertFromScreen(BPoint(116, 77)), BPoint(1, 2));
	EXPECT_EQ(window->ConvertToScreen(BRect(0, 0, 9, 9)),
		BRect(100, 50, 109, 59));

	// Scrolling the outer view moves what is inside it.
	outer->ScrollTo(BPoint(3, 4));
	EXPECT_EQ(outer->Bounds(), BRect(3, 4, 202, 163));
	// Scrolling outer to (3,4) shifts its contents by (-3,-4): 116-3 = 113 and 77-4 = 73.
	EXPECT_EQ(inner->ConvertToScreen(BPoint(1, 2)), BPoint(113, 73));
	// Window point (11,30) is (11-10+3, 30-20+4) = (4,14) in outer, left of inner.
	EXPECT_EQ(window->FindView(BPoint(11, 30)), outer);
	// (12,21) maps to (5,5) in outer, inner's top-left corner; (12,20) below maps to (5,4), just
	// above inner.
	EXPECT_EQ(window->FindView(BPoint(12, 21)), inner);
	EXPECT_EQ(window->FindView(BPoint(12, 20)), outer);
	window->Unlock();
}


TEST(InterfaceViewLayout, WindowsCentreAndKeepTheirLimits)
{
	BRect screen = BScreen().Frame();
	EXPECT_TRUE(screen.IsValid());
	BRect frame(0, 0, 99, 49);
	center_on_screen(frame);
	EXPECT_NEAR((frame.left + frame.right) / 2,
		(screen.left + screen.right) / 2, 1);
	EXPECT_NEAR((frame.top + frame.bottom) / 2,
		(screen.top + screen.bottom) / 2, 1);

	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "limits",
		B_DOCUMENT_WINDOW, B_NOT_ZOOMABLE);
	ShownWindow shown(window);
	ASSERT_TRUE(window->Lock());
	EXPECT_EQ(window->Type(), B_DOCUMENT_WINDOW);
	EXPECT_EQ(window->Look(), B_DOCUMENT_WINDOW_LOOK);
	window->SetSizeLimits(50, 150, 40, 120);
	window->ResizeTo(500, 10);
	// The width is clamped to the maximum 150 and the height to the minimum 40.
	EXPECT_EQ(window->Bounds(), BRect(0, 0, 150, 40));
	window->CenterOnScreen();
	BRect placed = window->Frame();
	EXPECT_NEAR((placed.left + placed.right) / 2,
		(screen.left + screen.right) / 2, 1);
	window->Unlock();
}
