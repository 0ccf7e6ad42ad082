#include "InterfaceTestSupport.h"

#include <interface/Bitmap.h>
#include <interface/View.h>

#include <gtest/gtest.h>

TEST(InterfaceBitmap, SizesAndBadRequests)
{
	BBitmap bitmap(BRect(0, 0, 9, 4), B_RGB32);
	ASSERT_EQ(bitmap.InitCheck(), B_OK);
	EXPECT_EQ(bitmap.BytesPerRow(), 40);
	EXPECT_EQ(bitmap.BitsLength(), 200);
	EXPECT_EQ(bitmap.Bounds(), BRect(0, 0, 9, 4));

	BBitmap cmap(BRect(0, 0, 4, 0), B_CMAP8);
	EXPECT_EQ(cmap.BytesPerRow(), 8);

	EXPECT_NE(BBitmap(BRect(0, 0, -1, 5), B_RGB32).InitCheck(), B_OK);
	EXPECT_NE(BBitmap(BRect(0, 0, 5, 5), B_NO_COLOR_SPACE).InitCheck(), B_OK);
	// Sizes whose byte count would overflow are refused, not wrapped.
	EXPECT_NE(BBitmap(BRect(0, 0, 99999, 99999), B_RGB32).InitCheck(), B_OK);
	EXPECT_NE(BBitmap(BRect(0, 0, 9, 9), 0, B_RGB32, 8).InitCheck(), B_OK);
	EXPECT_FALSE(BBitmap((const BBitmap*)nullptr).IsValid());
}


TEST(InterfaceBitmap, PixelsRoundTripInEverySpace)
{
	struct Case { color_space space; int tolerance; bool keepsAlpha; };
	const Case cases[] = {
		{ B_RGB32, 0, false }, { B_RGBA32, 0, true }, { B_RGB24, 0, false },
		{ B_RGB16, 8, false }, { B_RGB15, 8, false }, { B_RGBA15, 8, false },
		{ B_CMAP8, 30, false }, { B_GRAY8, 0, false }
	};
	const rgb_color colors[] = {
		make_color(0, 0, 0), make_color(255, 255, 255),
		make_color(200, 40, 90), make_color(16, 120, 240, 128)
	};
	for (const Case& c : cases) {
		BBitmap bitmap(BRect(0, 0, 3, 1), c.space);
		ASSERT_TRUE(bitmap.IsValid());
		for (int32 i = 0; i < 4; i++) {
			rgb_color color = colors[i];
			if (c.space == B_GRAY8) {
				uint8 gray = color.red;
				color = make_color(gray, gray, gray);
			}
			ASSERT_EQ(bitmap.SetColorAt(i, 1, color), B_OK);
			rgb_color back = bitmap.ColorAt(i, 1);
			EXPECT_TRUE(near_color(back, color, c.tolerance))
				<< "space " << c.space << " " << describe(color) << " -> "
				<< describe(back);
			if (c.keepsAlpha) {
				EXPECT_EQ(back.alpha, color.alpha);
			}
		}
		EXPECT_EQ(bitmap.SetColorAt(4, 0, colors[0]), B_BAD_VALUE);
		EXPECT_EQ(bitmap.ColorAt(-1, 0).alpha, 0);
	}
}


TEST(InterfaceBitmap, ImportConvertsBetweenSpaces)
{
	BBitmap source(BRect(0, 0, 2, 2), B_RGB32);
	source.SetColorAt(0, 0, make_color(255, 0, 0));
	source.SetColorAt(2, 2, make_color(0, 0, 255));
	source.SetColorAt(1, 1, make_color(255, 255, 255));

	BBitmap cmap(BRect(0, 0, 2, 2), B_CMAP8);
	ASSERT_EQ(cmap.ImportBits(&source), B_OK);
	EXPECT_PIXEL(&cmap, 0, 0, make_color(255, 0, 0));
	EXPECT_PIXEL(&cmap, 2, 2, make_color(0, 0, 255));
	EXPECT_PIXEL(&cmap, 1, 1, make_color(255, 255, 255));

	BBitmap wrongSize(BRect(0, 0, 3, 3), B_RGB16);
	EXPECT_EQ(wrongSize.ImportBits(&source), B_BAD_VALUE);

	BBitmap copy(&source);
	EXPECT_PIXEL(&copy, 2, 2, make_color(0, 0, 255));
}


TEST(InterfaceBitmap, ViewsDrawIntoTheBitmap)
{
	for (color_space space : { B_RGB32, B_RGB16, B_CMAP8 }) {
		BBitmap bitmap(BRect(0, 0, 19, 19), space, true);
		ASSERT_TRUE(bitmap.IsValid());
		BView* view = new BView(bitmap.Bounds(), "painter", B_FOLLOW_ALL, 0);
		bitmap.AddChild(view);
		ASSERT_TRUE(bitmap.Lock());
		view->SetHighColor(255, 255, 255);
		view->FillRect(view->Bounds());
		view->SetHighColor(0, 0, 255);
		view->FillRect(BRect(5, 5, 9, 9));
		view->Sync();
		bitmap.Unlock();

		SCOPED_TRACE("space " + std::to_string(space));
		EXPECT_PIXEL(&bitmap, 5, 5, make_color(0, 0, 255));
		EXPECT_PIXEL(&bitmap, 9, 9, make_color(0, 0, 255));
		EXPECT_PIXEL(&bitmap, 10, 10, make_color(255, 255, 255));
		EXPECT_PIXEL(&bitmap, 4, 5, make_color(255, 255, 255));
		EXPECT_EQ(bitmap.CountChildren(), 1);
		EXPECT_EQ(bitmap.FindView("painter"), view);
		EXPECT_EQ(view->Window(), nullptr);
	}
}
