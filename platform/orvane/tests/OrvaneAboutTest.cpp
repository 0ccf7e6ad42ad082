// The standard about box: one window however often it is asked for,
// with the title, the signature and an "OK" button that closes it, and
// the picture the program of that signature carries.

#include "helpers/SplashPicture.h"
#include "interface/tests/ControlsTestSupport.h"

#include <app/AppRecord.h>
#include <interface/Button.h>
#include <interface/StringView.h>
#include <orvane/OrvaneAbout.h>
#include <storage/Directory.h>
#include <testing/TempFolder.h>

using Orv::Private::Interface::OrvaneAbout;


TEST(OrvaneAbout, ShowsOneBoxAndClosesOnOK)
{
	OrvaneAbout about("About Kilnrite", "splashscreen",
		"application/x-vnd.Bw-Kilnrite");
	EXPECT_STREQ(about.Title(), "About Kilnrite");
	EXPECT_STREQ(about.PictureName(), "splashscreen");
	// The test program carries no pictures, and no program of that
	// signature is installed: the box shows its texts alone.
	EXPECT_EQ(about.LoadPicture(), nullptr);
	EXPECT_FALSE(about.IsShowing());

	about.Show();
	BWindow* window = about.Window();
	ASSERT_NE(window, nullptr);
	HeadlessDisplay::Sync(window);
	about.Show();
	EXPECT_EQ(about.Window(), window);

	ASSERT_TRUE(window->Lock());
	EXPECT_STREQ(window->Title(), "About Kilnrite");
	BStringView* title = dynamic_cast<BStringView*>(window->FindView("title"));
	BStringView* signature = dynamic_cast<BStringView*>(
		window->FindView("signature"));
	BButton* ok = dynamic_cast<BButton*>(window->FindView("ok"));
	EXPECT_EQ(window->FindView("splash"), nullptr);
	ASSERT_NE(title, nullptr);
	ASSERT_NE(signature, nullptr);
	ASSERT_NE(ok, nullptr);
	EXPECT_STREQ(title->Text(), "About Kilnrite");
	EXPECT_STREQ(signature->Text(), "application/x-vnd.Bw-Kilnrite");
	EXPECT_STREQ(ok->Label(), "OK");
	BRect okFrame = ok->ConvertToParent(ok->Bounds());
	okFrame = ok->Parent()->ConvertToParent(okFrame);
	BPoint corner = window->Frame().LeftTop();
	window->Unlock();

	HeadlessDisplay::Click(corner + BPoint((okFrame.left + okFrame.right) / 2,
		(okFrame.top + okFrame.bottom) / 2));
	EXPECT_TRUE(wait_until([&] { return !about.IsShowing(); }));
	EXPECT_EQ(about.Window(), nullptr);

	// It opens again after being closed, and Hide() closes it.
	about.Show();
	EXPECT_TRUE(about.IsShowing());
	about.Hide();
	EXPECT_TRUE(wait_until([&] { return !about.IsShowing(); }));
}


TEST(OrvaneAbout, ShowsThePictureItsProgramCarries)
{
	// The roster knows the program by its signature.
	std::string registry = BPrivate::installed_app_registry_folder().String();
	ASSERT_EQ(create_directory(registry.c_str(), 0755), B_OK);
	ASSERT_TRUE(write_test_file(registry + "/"
		+ BPrivate::app_record_file_name(kSplashSignature).String(),
		std::string("signature ") + kSplashSignature + "\npath "
			+ SPLASH_HOST + "\n"));

	OrvaneAbout about("About Splash", "splashscreen", kSplashSignature);
	std::unique_ptr<BBitmap> picture(about.LoadPicture());
	ASSERT_NE(picture, nullptr);
	EXPECT_EQ(picture->Bounds(), kSplashBounds);
	EXPECT_TRUE(near_color(picture->ColorAt(20, 10), kSplashColor));
	// Only the picture of that name.
	EXPECT_EQ(OrvaneAbout("About Splash", "other", kSplashSignature)
		.LoadPicture(), nullptr);

	// The box shows it above its texts.
	about.Show();
	BWindow* window = about.Window();
	ASSERT_NE(window, nullptr);
	ASSERT_EQ(HeadlessDisplay::Sync(window), B_OK);
	ASSERT_TRUE(window->Lock());
	BView* splash = window->FindView("splash");
	BRect frame;
	if (splash != nullptr) {
		frame = splash->ConvertToScreen(splash->Bounds())
			.OffsetByCopy(-window->Frame().left, -window->Frame().top);
	}
	window->Unlock();
	ASSERT_NE(splash, nullptr);
	EXPECT_GE(frame.Width(), kSplashBounds.Width());
	EXPECT_GE(frame.Height(), kSplashBounds.Height());
	std::unique_ptr<BBitmap> seen(HeadlessDisplay::Capture(window));
	ASSERT_NE(seen, nullptr);
	EXPECT_TRUE(any_pixel_near(seen.get(), frame, kSplashColor, 8));

	about.Hide();
	EXPECT_TRUE(wait_until([&] { return !about.IsShowing(); }));
}
