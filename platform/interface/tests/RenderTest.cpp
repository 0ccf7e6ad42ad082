/*
 * Checks drawing on the headless display by capturing shown windows into bitmaps and testing
 * single pixels at known coordinates. CompositionView draws a fixed set of fills, strokes,
 * inversion, alpha and blend modes, text, scaled and transparent bitmaps, clipping and a line
 * array, each at its own place on a white view. The first test puts it in a 300×200 window and
 * checks the inclusive edges of every shape. The others write a PNG screenshot and read it back
 * with cairo, check the transparent corners of a rounded borderless window, and check that
 * CopyBits moves pixels. Each test hands its window to ShownWindow before capturing.
 */
#include "InterfaceTestSupport.h"

#include <testing/TempFolder.h>

#include <cairo.h>

namespace {

const rgb_color kWhite = make_color(255, 255, 255);
const rgb_color kBlack = make_color(0, 0, 0);
const rgb_color kRed = make_color(255, 0, 0);
const rgb_color kBlue = make_color(0, 0, 255);
const rgb_color kGreen = make_color(0, 255, 0);
// Used twice: as the truncation width, and by the test, which expects no dark pixel from x 71 (10
// + 60 + 1) onward on that text line.
const float kTruncateWidth = 60;


//! A view that draws one of everything at known places.
class CompositionView : public BView {
public:
	CompositionView(BRect frame)
		:
		BView(frame, "composition", B_FOLLOW_ALL, B_WILL_DRAW)
	{
		SetViewColor(kWhite);
	}

	virtual void Draw(BRect /*updateRect*/)
	{
		SetHighColor(kRed);
		FillRect(BRect(10, 10, 29, 29));

		SetHighColor(kBlue);
		StrokeRect(BRect(40, 10, 59, 29));

		SetHighColor(kBlack);
		StrokeLine(BPoint(70, 10), BPoint(99, 10));

		FillRect(BRect(110, 10, 129, 29));
		// Only the left half of the black square is inverted, so x 110..119 turns white and x
		// 120..129 stays black; the test checks 112 and 125.
		InvertRect(BRect(110, 10, 119, 29));

		PushState();
		SetDrawingMode(B_OP_ALPHA);
		SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
		// Alpha 128 over the white background gives about 127 grey, which the test accepts within
		// 3.
		SetHighColor(0, 0, 0, 128);
		FillRect(BRect(140, 10, 159, 29));
		PopState();
		// PopState must restore the copy mode and black set before PushState, since the text and
		// shapes that follow rely on them.
		EXPECT_EQ(DrawingMode(), B_OP_COPY);
		EXPECT_EQ(HighColor(), kBlack);

		PushState();
		// Blend mode averages red with white to about (255, 127, 127), checked at x 175.
		SetDrawingMode(B_OP_BLEND);
		SetHighColor(kRed);
		FillRect(BRect(170, 10, 179, 29));
		PopState();

		DrawString("Kilnrite", BPoint(10, 60));
		BString truncated("A long label that cannot fit in sixty pixels");
		TruncateString(&truncated, B_TRUNCATE_END, kTruncateWidth);
		DrawString(truncated.String(), BPoint(10, 90));

		// Bounds 0..3 are inclusive, so the bitmap is 4×4; drawn into the 20×20 rect at 200..219,
		// each source pixel covers 5×5.
		BBitmap green(BRect(0, 0, 3, 3), B_RGB32);
		for (int32 y = 0; y < 4; y++) {
			for (int32 x = 0; x < 4; x++)
				green.SetColorAt(x, y, kGreen);
		}
		DrawBitmap(&green, BRect(200, 10, 219, 29));

		// A 2×1 palette bitmap: red, then the transparent index. With B_OP_OVER the second pixel
		// is skipped, leaving x 231 white; copy mode is set back afterwards.
		BBitmap holes(BRect(0, 0, 1, 0), B_CMAP8);
		uint8* bits = (uint8*)holes.Bits();
		bits[0] = index_for_color(kRed);
		bits[1] = B_TRANSPARENT_MAGIC_CMAP8;
		SetDrawingMode(B_OP_OVER);
		DrawBitmap(&holes, BPoint(230, 10));
		SetDrawingMode(B_OP_COPY);

		SetHighColor(kBlue);
		FillEllipse(BRect(10, 110, 49, 149));
		FillRoundRect(BRect(60, 110, 99, 149), 8, 8);

		// The 10×10 region cuts the 51×51 green fill down to 110..119; clearing it with nullptr
		// keeps the later shapes unclipped.
		BRegion clip(BRect(110, 110, 119, 119));
		ConstrainClippingRegion(&clip);
		SetHighColor(kGreen);
		FillRect(BRect(100, 100, 150, 150));
		ConstrainClippingRegion(nullptr);

		SetHighColor(kBlack);
		FillTriangle(BPoint(160, 110), BPoint(199, 110), BPoint(160, 149));

		// Each line carries its own colour; the row at y 111 between them stays white.
		BeginLineArray(2);
		AddLine(BPoint(210, 110), BPoint(249, 110), kRed);
		AddLine(BPoint(210, 112), BPoint(249, 112), kBlue);
		EndLineArray();
	}
};


// Scans the inclusive rect at truncated integer coordinates and returns on the first pixel whose
// three channels are all below 128.
bool
has_dark_pixel(const BBitmap* bitmap, BRect rect)
{
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			rgb_color c = bitmap->ColorAt(x, y);
			if (c.red < 128 && c.green < 128 && c.blue < 128)
				return true;
		}
	}
	return false;
}

} // namespace


TEST(InterfaceRender, ComposedWindowShowsEveryShapeInPlace)
{
	// The frame 100..399 × 100..299 is 300×200, so the captured bitmap's bounds are 0..299 ×
	// 0..199.
	BWindow* window = new BWindow(BRect(100, 100, 399, 299), "render",
		B_TITLED_WINDOW, 0);
	window->AddChild(new CompositionView(window->Bounds()));
	ShownWindow shown(window);
	std::unique_ptr<BBitmap> picture = shown.Capture();
	ASSERT_NE(picture, nullptr);
	EXPECT_EQ(picture->Bounds(), BRect(0, 0, 299, 199));

	// Filled rectangles cover both inclusive edges, and no more.
	EXPECT_PIXEL(picture, 10, 10, kRed);
	EXPECT_PIXEL(picture, 29, 29, kRed);
	EXPECT_PIXEL(picture, 30, 29, kWhite);
	EXPECT_PIXEL(picture, 9, 10, kWhite);
	// Stroked rectangles: the outline only.
	EXPECT_PIXEL(picture, 40, 10, kBlue);
	EXPECT_PIXEL(picture, 59, 29, kBlue);
	EXPECT_PIXEL(picture, 50, 20, kWhite);
	EXPECT_PIXEL(picture, 60, 29, kWhite);
	// A one-pixel line from end to end.
	EXPECT_PIXEL(picture, 70, 10, kBlack);
	EXPECT_PIXEL(picture, 99, 10, kBlack);
	EXPECT_PIXEL(picture, 100, 10, kWhite);
	EXPECT_PIXEL(picture, 85, 11, kWhite);
	// Inverting.
	EXPECT_PIXEL(picture, 112, 15, kWhite);
	EXPECT_PIXEL(picture, 125, 15, kBlack);
	// Half-transparent black over white, and blending red with white.
	EXPECT_TRUE(near_color(picture->ColorAt(150, 20), make_color(127, 127, 127),
		3)) << describe(picture->ColorAt(150, 20));
	EXPECT_TRUE(near_color(picture->ColorAt(175, 20), make_color(255, 127, 127),
		3)) << describe(picture->ColorAt(175, 20));
	// Text is there, and the truncated label stays within its width.
	EXPECT_TRUE(has_dark_pixel(picture.get(), BRect(10, 45, 80, 62)));
	EXPECT_FALSE(has_dark_pixel(picture.get(), BRect(81, 45, 120, 62)));
	EXPECT_TRUE(has_dark_pixel(picture.get(), BRect(10, 75, 40, 92)));
	EXPECT_FALSE(has_dark_pixel(picture.get(),
		BRect(10 + kTruncateWidth + 1, 70, 299, 95)));
	// A bitmap scaled from 4×4 to 20×20; transparent pixels skipped.
	EXPECT_PIXEL(picture, 200, 10, kGreen);
	EXPECT_PIXEL(picture, 219, 29, kGreen);
	EXPECT_PIXEL(picture, 220, 29, kWhite);
	EXPECT_PIXEL(picture, 230, 10, kRed);
	EXPECT_PIXEL(picture, 231, 10, kWhite);
	// Ellipse and round rectangle: filled middles, empty corners.
	EXPECT_PIXEL(picture, 30, 130, kBlue);
	EXPECT_PIXEL(picture, 10, 110, kWhite);
	EXPECT_PIXEL(picture, 80, 130, kBlue);
	EXPECT_PIXEL(picture, 60, 110, kWhite);
	// At x 63 on the middle row the 8-pixel corner radius cuts nothing, so the round rect is
	// already filled.
	EXPECT_PIXEL(picture, 63, 130, kBlue);
	// Clipping keeps the big green fill inside its region.
	EXPECT_PIXEL(picture, 110, 110, kGreen);
	EXPECT_PIXEL(picture, 119, 119, kGreen);
	EXPECT_PIXEL(picture, 120, 119, kWhite);
	EXPECT_PIXEL(picture, 105, 105, kWhite);
	// Triangle and line array.
	EXPECT_PIXEL(picture, 165, 115, kBlack);
	EXPECT_PIXEL(picture, 195, 145, kWhite);
	EXPECT_PIXEL(picture, 230, 110, kRed);
	EXPECT_PIXEL(picture, 230, 112, kBlue);
	EXPECT_PIXEL(picture, 230, 111, kWhite);
	// The window's own edges.
	EXPECT_PIXEL(picture, 0, 0, kWhite);
	EXPECT_PIXEL(picture, 299, 199, kWhite);
}


TEST(InterfaceRender, ScreenshotIsAPngOfTheWindow)
{
	BWindow* window = new BWindow(BRect(10, 10, 109, 59), "shot",
		B_TITLED_WINDOW, 0);
	window->AddChild(new CompositionView(window->Bounds()));
	ShownWindow shown(window);
	shown.Sync();

	TempFolder folder;
	std::string path = folder / "window.png";
	ASSERT_EQ(HeadlessDisplay::WriteScreenshot(window, path.c_str()), B_OK);
	cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
	ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
	EXPECT_EQ(cairo_image_surface_get_width(png), 100);
	EXPECT_EQ(cairo_image_surface_get_height(png), 50);
	// Row 10 begins 10 strides into the data; entry 10 is pixel (10, 10), inside the red square,
	// read as cairo's 32-bit ARGB word.
	const uint32* row = (const uint32*)(cairo_image_surface_get_data(png)
		+ 10 * cairo_image_surface_get_stride(png));
	EXPECT_EQ(row[10], 0xffff0000u);
	cairo_surface_destroy(png);

	// Writing into a folder that does not exist must return an error.
	EXPECT_NE(HeadlessDisplay::WriteScreenshot(window,
		(folder / "missing/window.png").c_str()), B_OK);
}


TEST(InterfaceRender, RoundedWindowsHaveNoCornerPixels)
{
	BWindow* window = new BWindow(BRect(10, 10, 109, 59), "round",
		B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	window->AddChild(new CompositionView(window->Bounds()));
	// With radius 8 the corners (0, 0) and (99, 49) get alpha 0, while the top edge's middle and
	// the interior stay opaque.
	window->SetCornerRadius(8);
	ShownWindow shown(window);
	std::unique_ptr<BBitmap> picture = shown.Capture();
	ASSERT_NE(picture, nullptr);
	EXPECT_EQ(picture->ColorAt(0, 0).alpha, 0);
	EXPECT_EQ(picture->ColorAt(99, 49).alpha, 0);
	EXPECT_EQ(picture->ColorAt(50, 0).alpha, 255);
	EXPECT_EQ(picture->ColorAt(10, 10).alpha, 255);
}


TEST(InterfaceRender, CopyBitsAndScrollingMovePixels)
{
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "copy",
		B_TITLED_WINDOW, 0);
	BView* view = new BView(window->Bounds(), "plain", B_FOLLOW_ALL, 0);
	window->AddChild(view);
	ShownWindow shown(window);
	// The view is changed only under the window lock; UpdateIfNeeded paints the white background
	// before Sync.
	ASSERT_TRUE(window->Lock());
	view->SetViewColor(kWhite);
	window->UpdateIfNeeded();
	window->Unlock();
	shown.Sync();
	ASSERT_TRUE(window->Lock());
	view->SetHighColor(kRed);
	view->FillRect(BRect(0, 0, 9, 9));
	// The red square at 0..9 is copied to 50..59; the source stays red, as (5, 5) shows.
	view->CopyBits(BRect(0, 0, 9, 9), BRect(50, 50, 59, 59));
	window->Unlock();

	std::unique_ptr<BBitmap> picture = shown.Capture();
	ASSERT_NE(picture, nullptr);
	EXPECT_PIXEL(picture, 50, 50, kRed);
	EXPECT_PIXEL(picture, 59, 59, kRed);
	EXPECT_PIXEL(picture, 60, 60, kWhite);
	EXPECT_PIXEL(picture, 5, 5, kRed);
}
