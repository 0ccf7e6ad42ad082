// The suite's own data: every icon its programs name under
// "/boot/beos/etc/icons/svg" and the installer's images exist in the
// installed data folder, where the /boot mapping finds them, and draw.

#include "interface/tests/InterfaceTestSupport.h"
#include "support/tests/ScopedEnvironment.h"

#include <orvane/IconRendering.h>
#include <support/BootPath.h>
#include <translation/TranslationUtils.h>

#include <sys/stat.h>

namespace {

// Every icon file the programs name (a camera icon for the package
// category "Video" too).
const char* const kSuiteIcons[] = {
	"3dmov.svg", "BeBochs.svg", "BeCasso.svg", "CD-audio-app.svg",
	"CDrom-shiny.svg", "CloneCD.svg", "Jamfile.svg", "Library.svg",
	"Load_1.svg", "MediaPlayer.svg", "New.svg", "Picture.svg", "Quit.svg",
	"Resizer.svg", "alert.svg", "alert2.svg", "audio-mp3.svg",
	"autostart.svg", "bebox-blue.svg", "burn.svg", "calendar_friday13.svg",
	"camera.svg", "cdrom.svg", "checkbfs.svg", "demos.svg", "disk-floppy.svg",
	"doc-IDE.svg", "doc-generic.svg", "doc-text.svg", "documents.svg",
	"dvd.svg", "editor-html.svg", "editor-text.svg", "filetypes.svg",
	"find.svg", "flash.svg", "folder-downloads.svg", "folder.svg",
	"folder_Rename.svg", "help_book.svg", "information.svg", "joystick.svg",
	"navigation_stop.svg", "navigation_up.svg", "netpositive-sm.svg",
	"package.svg", "package_builder.svg", "quick_res.svg",
	"server-application.svg", "settings-screen.svg", "settings_menu.svg",
	"sound.svg", "stickies.svg", "trash-empty.svg", "video.svg", "wifi.svg",
};


//! How many pixels of `bitmap` are not fully transparent.
int32
visible_pixels(const BBitmap* bitmap)
{
	int32 count = 0;
	BRect bounds = bitmap->Bounds();
	for (int32 y = 0; y <= bounds.IntegerHeight(); y++) {
		for (int32 x = 0; x <= bounds.IntegerWidth(); x++)
			count += bitmap->ColorAt(x, y).alpha > 0 ? 1 : 0;
	}
	return count;
}

} // namespace


TEST(OrvaneSuiteData, EveryNamedIconIsInstalledAndDraws)
{
	BString folder = installed_data_folder() << "/etc/icons/svg/";
	for (const char* name : kSuiteIcons) {
		SCOPED_TRACE(name);
		BString path = BString(folder) << name;
		struct stat info;
		ASSERT_EQ(stat(path.String(), &info), 0) << path.String();
		for (int32 size : { 16, 24, 48 }) {
			std::unique_ptr<BBitmap> icon(
				Orv::Private::render_icon_file(path.String(), size));
			ASSERT_NE(icon, nullptr);
			EXPECT_EQ(icon->Bounds(), BRect(0, 0, size - 1, size - 1));
			// Something is drawn, and it is not a filled square.
			int32 visible = visible_pixels(icon.get());
			EXPECT_GT(visible, size * size / 10);
			EXPECT_LT(visible, size * size);
		}
	}

	// Outside a test's private tree, "/boot/beos" is that folder.
	ScopedEnvironment root("ORVANE_ROOT", nullptr);
	EXPECT_EQ(boot_path("/boot/beos/etc/icons/svg/burn.svg"),
		BString(folder) << "burn.svg");
}


TEST(OrvaneSuiteData, InstallerImagesAreInstalled)
{
	BString folder = installed_data_folder()
		<< "/etc/icons/orvanepackage/";
	std::unique_ptr<BBitmap> sidebar(BTranslationUtils::GetBitmapFile(
		(BString(folder) << "sidebar.png").String()));
	ASSERT_NE(sidebar, nullptr);
	// The wizard is 600 pixels wide; the sidebar leaves room for pages.
	EXPECT_LT(sidebar->Bounds().Width(), 300);
	EXPECT_GT(sidebar->Bounds().Height(), 200);

	std::unique_ptr<BBitmap> first;
	for (int32 frame = 1; frame <= 17; frame++) {
		char name[64];
		snprintf(name, sizeof(name), "installer_mov_%02d.png", (int)frame);
		SCOPED_TRACE(name);
		std::unique_ptr<BBitmap> image(BTranslationUtils::GetBitmapFile(
			(BString(folder) << name).String()));
		ASSERT_NE(image, nullptr);
		if (first == nullptr) {
			first = std::move(image);
			continue;
		}
		// All frames have one size, and each moves on from the first.
		EXPECT_EQ(image->Bounds(), first->Bounds());
		int32 differing = 0;
		for (int32 y = 0; y <= image->Bounds().IntegerHeight(); y++) {
			for (int32 x = 0; x <= image->Bounds().IntegerWidth(); x++) {
				differing += near_color(image->ColorAt(x, y),
					first->ColorAt(x, y), 8) ? 0 : 1;
			}
		}
		EXPECT_GT(differing, 50);
	}
}
