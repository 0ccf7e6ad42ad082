// The bitmap tools on a real picture: a drawn scene scaled to half and a
// quarter of its size and into the 8-bit and 16-bit spaces, shown in a
// headless window and checked at probe points. The run leaves the window's
// picture beside the test program ("bitmaptools.png").

#include "InterfaceTestSupport.h"

#include <toolkit/BitmapTools.h>

#include <interface/Bitmap.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <unistd.h>

using namespace BExperimental;

namespace {

const rgb_color kSun = make_color(250, 200, 40);
const rgb_color kGround = make_color(40, 120, 50);




//! A 240 × 160 scene: a sky that darkens upwards, a sun, hills, a label.
std::unique_ptr<BBitmap>
draw_scene()
{
	std::unique_ptr<BBitmap> scene(new BBitmap(BRect(0, 0, 239, 159),
		B_RGBA32, true));
	BView* painter = new BView(scene->Bounds(), "painter", B_FOLLOW_ALL, 0);
	scene->AddChild(painter);
	scene->Lock();
	for (int32 y = 0; y < 160; y++) {
		painter->SetHighColor(40 + y / 2, 90 + y / 2, 200 + y / 4);
		painter->FillRect(BRect(0, y, 239, y));
	}
	painter->SetHighColor(kSun);
	painter->FillEllipse(BPoint(170, 50), 27, 27);
	painter->SetHighColor(kGround);
	painter->FillEllipse(BPoint(60, 170), 110, 60);
	painter->SetHighColor(tint_color(kGround, B_DARKEN_1_TINT));
	painter->FillEllipse(BPoint(200, 180), 90, 55);
	painter->SetHighColor(255, 255, 255);
	painter->SetFontSize(18);
	painter->DrawString("Orvane", BPoint(14, 30));
	painter->Sync();
	scene->Unlock();
	return scene;
}


//! Shows each bitmap at its place, with a caption under it.
class BoardView : public BView {
public:
	struct Item {
		const BBitmap*	bitmap;
		BPoint			where;
		const char*		caption;
	};

	BoardView(BRect frame, std::vector<Item> items)
		:
		BView(frame, "board", B_FOLLOW_ALL, B_WILL_DRAW),
		fItems(std::move(items))
	{
		SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	}

	void Draw(BRect) override
	{
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		SetLowColor(ViewColor());
		for (const Item& item : fItems) {
			DrawBitmap(item.bitmap, item.where);
			BRect frame = item.bitmap->Bounds().OffsetByCopy(
				item.where.x, item.where.y);
			DrawString(item.caption, BPoint(frame.left, frame.bottom + 14));
		}
	}

private:
	std::vector<Item>	fItems;
};

} // namespace


TEST(BitmapToolsRender, AScaledSceneLooksLikeTheScene)
{
	std::unique_ptr<BBitmap> scene = draw_scene();
	ASSERT_TRUE(scene->IsValid());
	BBitmap half(BRect(0, 0, 119, 79), B_RGB32);
	BBitmap quarter(BRect(0, 0, 59, 39), B_RGB32);
	BBitmap halfCmap(BRect(0, 0, 119, 79), B_CMAP8);
	BBitmap halfRgb15(BRect(0, 0, 119, 79), B_RGB15);
	BBitmap plainRgb15(BRect(0, 0, 119, 79), B_RGB15);
	ASSERT_EQ(scale_bitmap(&half, scene.get()), B_OK);
	ASSERT_EQ(scale_bitmap(&quarter, scene.get()), B_OK);
	ASSERT_EQ(scale_bitmap(&halfCmap, scene.get()), B_OK);
	ASSERT_EQ(scale_bitmap(&halfRgb15, scene.get()), B_OK);
	ASSERT_EQ(set_bitmap(&plainRgb15, &half, false), B_OK);

	// The sun's middle is the sun in every size and space.
	EXPECT_PIXEL(&half, 85, 25, kSun);
	EXPECT_PIXEL(&quarter, 42, 12, kSun);
	EXPECT_TRUE(near_color(halfCmap.ColorAt(85, 25), kSun, 40))
		<< describe(halfCmap.ColorAt(85, 25));
	EXPECT_TRUE(near_color(halfRgb15.ColorAt(85, 25), kSun, 8));
	// The sun's left edge falls between scene columns 142 and 143: the
	// half-size pixel over both is a blend of sky and sun.
	rgb_color edge = half.ColorAt(71, 25);
	rgb_color sky = scene->ColorAt(140, 50);
	EXPECT_FALSE(near_color(edge, kSun, 30)) << describe(edge);
	EXPECT_FALSE(near_color(edge, sky, 30)) << describe(edge);
	EXPECT_TRUE(near_color(edge, mix_color(sky, kSun, 128), 12))
		<< describe(edge);

	BWindow* window = new BWindow(BRect(100, 100, 489, 415), "bitmap tools",
		B_TITLED_WINDOW, 0);
	BoardView* board = new BoardView(window->Bounds(), {
		{ scene.get(), BPoint(10, 10), "scene" },
		{ &half, BPoint(260, 10), "half" },
		{ &quarter, BPoint(260, 120), "quarter" },
		{ &halfCmap, BPoint(10, 206), "8-bit" },
		{ &halfRgb15, BPoint(140, 206), "15-bit, dithered" },
		{ &plainRgb15, BPoint(260, 206), "15-bit, plain" }
	});
	window->AddChild(board);
	ShownWindow shown(window);
	std::unique_ptr<BBitmap> shot = shown.Capture();
	ASSERT_NE(shot, nullptr);

	// What the window shows is the bitmaps as they are.
	for (BPoint probe : { BPoint(5, 5), BPoint(85, 25), BPoint(100, 70),
			BPoint(30, 60) }) {
		EXPECT_PIXEL(shot.get(), 260 + (int32)probe.x, 10 + (int32)probe.y,
			half.ColorAt((int32)probe.x, (int32)probe.y));
		EXPECT_PIXEL(shot.get(), 10 + (int32)probe.x, 206 + (int32)probe.y,
			halfCmap.ColorAt((int32)probe.x, (int32)probe.y));
	}
	EXPECT_PIXEL(shot.get(), 260 + 42, 120 + 12, kSun);

	std::string path = program_folder() + "/bitmaptools.png";
	ASSERT_EQ(HeadlessDisplay::WriteScreenshot(window, path.c_str()), B_OK)
		<< path;
}
