// The standard about box: one window however often it is asked for,
// with the title, the signature and an "OK" button that closes it.

#include "interface/tests/ControlsTestSupport.h"

#include <interface/Button.h>
#include <interface/StringView.h>
#include <orvane/OrvaneAbout.h>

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
	for (int i = 0; i < 200 && about.IsShowing(); i++)
		snooze(10000);
	EXPECT_FALSE(about.IsShowing());
	EXPECT_EQ(about.Window(), nullptr);

	// It opens again after being closed, and Hide() closes it.
	about.Show();
	EXPECT_TRUE(about.IsShowing());
	about.Hide();
	for (int i = 0; i < 200 && about.IsShowing(); i++)
		snooze(10000);
	EXPECT_FALSE(about.IsShowing());
}
