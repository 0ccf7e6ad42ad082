/*
 * Bevel views: their colours, what they paint at the edges, their edge
 * thickness, and the strips a resize redraws.
 */
#include <platform/interface/tests/InterfaceTestSupport.h>

#include <toolkit/BevelView.h>


namespace {

// The panel background tinted by `tint`, so each bevel colour below can be given as a tint factor;
// a factor of 0 gives white.
rgb_color
tinted(float tint)
{
	return tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), tint);
}


// Adds 30 to each colour channel and keeps alpha. The raised bevel's far edges are checked against
// its third colour lifted this way.
rgb_color
plus30(rgb_color color)
{
	return make_color(color.red + 30, color.green + 30, color.blue + 30,
		color.alpha);
}

} // namespace


TEST(ToolkitBevelView, ColoursAndThicknessFollowTheType)
{
	struct Case {
		BevelType	type;
		float		first;
		float		second;
		float		third;
		float		thickness;
	};
	// Each row gives the tints of the first, second and third colours and the edge thickness. Only
	// the deep types have a 2-pixel edge.
	for (const Case& test : {
			Case { BEVEL_LOWERED, 1.295f, 1.407f, 0, 1 },
			Case { BEVEL_DEEP_LOWERED, 1.295f, 1.407f, 0, 2 },
			Case { BEVEL_RAISED, 0, 1.407f, 1.295f, 1 },
			Case { BEVEL_DEEP_RAISED, 0.59f, 1.295f, 1.407f, 2 } }) {
		SCOPED_TRACE(test.type);
		BevelView view(BRect(0, 0, 9, 9), "bevel", test.type);
		EXPECT_TRUE(near_color(view.FirstColor(), tinted(test.first), 0));
		EXPECT_TRUE(near_color(view.SecondColor(), tinted(test.second), 0));
		EXPECT_TRUE(near_color(view.ThirdColor(), tinted(test.third), 0));
		EXPECT_EQ(view.EdgeThickness(), test.thickness);
		EXPECT_EQ(BevelView::EdgeThickness(test.type), test.thickness);
		EXPECT_NE(view.Flags() & B_FRAME_EVENTS, 0u);
		EXPECT_TRUE(near_color(view.ViewColor(),
			ui_color(B_PANEL_BACKGROUND_COLOR), 0));
		EXPECT_TRUE(near_color(view.HighColor(),
			ui_color(B_PANEL_TEXT_COLOR), 0));
	}
	// Values outside the four types, including the all-ones value, give a thickness of 0 rather
	// than failing.
	EXPECT_EQ(BevelView::EdgeThickness((BevelType)4), 0);
	EXPECT_EQ(BevelView::EdgeThickness((BevelType)0xffffffffu), 0);
	// 0 is white, whatever the panel colour.
	EXPECT_TRUE(near_color(tinted(0), make_color(255, 255, 255), 0));
}


TEST(ToolkitBevelView, EdgesArePaintedInTheirColours)
{
	BWindow* window = new BWindow(BRect(100, 100, 219, 199), "bevels",
		B_TITLED_WINDOW, 0);
	BView* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL,
		B_WILL_DRAW);
	// The panel is black, so any bevel pixel that is not painted would show up against it.
	panel->SetViewColor(0, 0, 0);
	window->AddChild(panel);
	BevelView* views[4];
	for (uint32 i = 0; i < 4; i++) {
		// Each bevel is 50 × 15 pixels, stacked 20 pixels apart (rows 10–24, 30–44, …), with the
		// type taken from the loop index. The panel fills the window, so these coordinates are
		// also the capture's coordinates.
		views[i] = new BevelView(BRect(10, 10 + 20 * i, 59, 24 + 20 * i),
			"bevel", (BevelType)i);
		panel->AddChild(views[i]);
	}
	ShownWindow shown(window);
	std::unique_ptr<BBitmap> picture = shown.Capture();
	ASSERT_NE(picture, nullptr);

	rgb_color panelColor = ui_color(B_PANEL_BACKGROUND_COLOR);
	for (uint32 i = 0; i < 4; i++) {
		SCOPED_TRACE(i);
		BevelView* view = views[i];
		float left = 10, top = 10 + 20 * i, right = 59, bottom = 24 + 20 * i;
		rgb_color first = view->FirstColor();
		rgb_color third = view->ThirdColor();
		if (i == BEVEL_RAISED)
			third = plus30(third);
		// The top and left edges are drawn over the outer frame's.
		EXPECT_PIXEL(picture, left, top, first);
		// The first-colour edges stop one pixel short of the far corners; the far corners belong
		// to the right and bottom edges.
		EXPECT_PIXEL(picture, right - 1, top, first);
		EXPECT_PIXEL(picture, left, bottom - 1, first);
		EXPECT_PIXEL(picture, right, top + 5, third);
		EXPECT_PIXEL(picture, left + 5, bottom, third);
		// Only the deep types have a second, inner ring of the second colour. On the other types,
		// the pixel just inside the edge is already the panel colour.
		if (i == BEVEL_DEEP_LOWERED || i == BEVEL_DEEP_RAISED) {
			EXPECT_PIXEL(picture, left + 1, top + 5, view->SecondColor());
			EXPECT_PIXEL(picture, right - 1, top + 5, view->SecondColor());
			EXPECT_PIXEL(picture, left + 5, bottom - 1, view->SecondColor());
		} else
			EXPECT_PIXEL(picture, left + 1, top + 5, panelColor);
		// A point well inside the bevel shows the view's background, not the black panel behind
		// it.
		EXPECT_PIXEL(picture, left + 10, top + 7, panelColor);
	}
	// A lowered line's outer frame is white where nothing overdraws it.
	EXPECT_PIXEL(picture, 59, 15, make_color(255, 255, 255));
}


// Worked example: for "10 wider" the right strip runs from column 98 (one pixel inside the old
// right edge at 99) to 109. When the view shrinks, the strip runs from one pixel inside the new
// edge to the old one. Strips span the larger of the two heights or widths; an unchanged side
// gives an invalid rectangle.
TEST(ToolkitBevelView, ResizingRedrawsOnlyTheOldAndNewEdges)
{
	struct Case {
		const char*	name;
		BRect		newBounds;
		BRect		right;
		BRect		bottom;
	};
	const BRect old(0, 0, 99, 49);
	for (const Case& test : {
			Case { "10 wider", BRect(0, 0, 109, 49), BRect(98, 0, 109, 49),
				BRect() },
			Case { "10 narrower", BRect(0, 0, 89, 49), BRect(88, 0, 99, 49),
				BRect() },
			Case { "5 taller", BRect(0, 0, 99, 54), BRect(),
				BRect(0, 48, 99, 54) },
			Case { "both", BRect(0, 0, 79, 59), BRect(78, 0, 99, 59),
				BRect(0, 48, 99, 59) },
			Case { "same", old, BRect(), BRect() } }) {
		SCOPED_TRACE(test.name);
		BRect right;
		BRect bottom;
		BevelView::GetResizeStrips(old, test.newBounds, &right, &bottom);
		// Validity is compared first because two invalid rectangles may differ in their
		// coordinates.
		EXPECT_EQ(right.IsValid(), test.right.IsValid());
		if (test.right.IsValid()) {
			EXPECT_EQ(right, test.right);
		}
		EXPECT_EQ(bottom.IsValid(), test.bottom.IsValid());
		if (test.bottom.IsValid()) {
			EXPECT_EQ(bottom, test.bottom);
		}
	}
}


TEST(ToolkitBevelView, ResizedBevelRedrawsItsNewEdges)
{
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "bevel resize",
		B_TITLED_WINDOW, 0);
	BevelView* view = new BevelView(BRect(10, 10, 109, 59), "bevel",
		BEVEL_DEEP_LOWERED, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	window->AddChild(view);
	ShownWindow shown(window);
	// The window must be locked to resize it.
	window->Lock();
	window->ResizeBy(10, 0);
	window->Unlock();
	std::unique_ptr<BBitmap> picture = shown.Capture();
	ASSERT_NE(picture, nullptr);
	// The frame's right edge moved with the window; no stale edge is left
	// inside where the old one was.
	EXPECT_PIXEL(picture, 119, 30, view->ThirdColor());
	EXPECT_PIXEL(picture, 118, 30, view->SecondColor());
	EXPECT_PIXEL(picture, 109, 30, ui_color(B_PANEL_BACKGROUND_COLOR));
	EXPECT_PIXEL(picture, 108, 30, ui_color(B_PANEL_BACKGROUND_COLOR));
}
