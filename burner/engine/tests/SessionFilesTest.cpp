// The session record, its settings files and project files under the
// private "/boot" tree of the test run, the versions listing and the
// progress bar's reading of progress texts.

#include "engine/interpreters/BurnProgress.h"
#include "engine/session/ProjectFile.h"
#include "engine/session/SessionDetails.h"
#include "engine/session/SettingsFiles.h"
#include "engine/tools/UtilList.h"

#include "testing/TempFolder.h"

#include <storage/Directory.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <support/BootPath.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void
RemoveSettings()
{
	// Called with nullptr, kilnrite_settings_path gives the settings folder itself. Removing that
	// whole tree makes the loads below see nothing saved.
	remove_tree(kilnrite_settings_path(nullptr).String());
}


//! The session's files after the project `record` is put back into it.
std::vector<std::string>
FilesRestoredFrom(const BMessage& record)
{
	SessionDetails session;
	restore_session(record, session);
	std::vector<std::string> files;
	// CountItems is compared as unsigned here, so the index is uint32.
	for (uint32 i = 0; i < session.Files().CountItems(); i++)
		files.push_back(session.Files().ItemAt(i).String());
	return files;
}

} // namespace


TEST(SessionDetails, DirectoriesDefaultsAndFileList)
{
	SessionDetails session;
	// Every path is derived from the base folder, e.g. "/data/burn" plus "/mnt" gives
	// "/data/burn/mnt".
	session.SetDefaultDirectories("/data/burn");
	EXPECT_STREQ("/data/burn/Kilnrite.img", session.fImagePath.String());
	EXPECT_STREQ("/data/burn/mnt", session.fMountDir.String());
	EXPECT_STREQ("/data/burn/kilnrite-TMP", session.fTempFilesDir.String());
	EXPECT_STREQ("/data/burn/wave-TMP", session.fWaveDir.String());
	EXPECT_STREQ("/data/burn/ImageDir-TMP", session.fImageDir.String());
	EXPECT_STREQ("/data/burn/DiscInfo-TMP.txt",
		session.fDiscInfoFile.String());

	session.fSimulation = true;
	session.fCopies = 3;
	session.fSessionMod = kDiscAtOnce;
	session.fWriteMod = kDvdImageKind;
	// ResetSession restores simulation, copies, session mode, fixate and eject to their defaults,
	// but leaves fWriteMod alone. It points fTempDir at the "kilnrite-TMP" folder.
	session.ResetSession();
	EXPECT_FALSE(session.fSimulation);
	EXPECT_EQ(1, session.fCopies);
	EXPECT_EQ(kTrackAtOnce, session.fSessionMod);
	EXPECT_TRUE(session.fFixate);
	EXPECT_TRUE(session.fEjectTray);
	EXPECT_EQ(kDvdImageKind, session.fWriteMod);
	EXPECT_STREQ("/data/burn/kilnrite-TMP", session.fTempDir.String());

	session.AddFileName("a");
	session.AddFileName("b");
	// FileNames joins the names with a blank after each one, the last included: "a b ".
	EXPECT_STREQ("a b ", session.FileNames());
	EXPECT_EQ(2u, session.Files().CountItems());
	session.RemoveAllFiles();
	EXPECT_STREQ("", session.FileNames());
	EXPECT_EQ(0u, session.Files().CountItems());
}


TEST(SettingsFiles, LiveInThePrivateBootTree)
{
	RemoveSettings();
	EXPECT_EQ(std::string(boot_path("/boot").String())
		+ "/home/config/settings/Kilnrite/drive_settings",
		kilnrite_settings_path("drive_settings").String());

	// Nothing saved: the defaults.
	EXPECT_TRUE(load_toolbar_expanded());
	// With nothing saved, load_speed_setting hands back the default it is given.
	EXPECT_EQ(4, load_speed_setting(4));
	EXPECT_EQ(nullptr, load_drive_settings());
	EXPECT_STREQ(kilnrite_settings_path("tmp").String(),
		load_base_directory().String());

	TempFolder base;
	// Arguments: toolbar expanded (false), speed 16 and the base folder.
	ASSERT_EQ(B_OK, save_quit_settings(false, 16, base.Path().c_str()));
	// A speed change merges: the other values stay.
	ASSERT_EQ(B_OK, save_speed_setting(24));
	EXPECT_FALSE(load_toolbar_expanded());
	EXPECT_EQ(24, load_speed_setting(4));
	EXPECT_EQ(base.Path(), load_base_directory().String());

	// A base folder that has gone falls back to the built-in one.
	ASSERT_EQ(B_OK, save_quit_settings(true, 24, "/nonexistent/burn"));
	EXPECT_STREQ(kilnrite_settings_path("tmp").String(),
		load_base_directory().String());
}


TEST(SettingsFiles, DriveAddressIsCheckedBothWays)
{
	RemoveSettings();
	ASSERT_EQ(B_OK, save_drive_settings("12,10,0"));
	// load_drive_settings returns a new BString that the caller deletes, or nullptr.
	BString* drive = load_drive_settings();
	ASSERT_NE(nullptr, drive);
	EXPECT_STREQ("12,10,0", drive->String());
	delete drive;

	// Saving refuses an address that carries anything besides the drive address, and returns
	// B_BAD_VALUE.
	EXPECT_EQ(B_BAD_VALUE, save_drive_settings("0,1,0; rm -rf ~"));
	// A file edited by hand (or by anyone) with a bad address is ignored.
	BMessage record;
	record.AddString("selecteddrive", "0,1,0 $(reboot)");
	ASSERT_EQ(B_OK, save_record_file(
		kilnrite_settings_path("drive_settings").String(), record));
	EXPECT_EQ(nullptr, load_drive_settings());

	// A file that isn't a record at all also yields nullptr, not an error.
	ASSERT_TRUE(write_test_file(
		kilnrite_settings_path("drive_settings").String(), "garbage"));
	EXPECT_EQ(nullptr, load_drive_settings());
}


TEST(ProjectFile, RoundTripKeepsOptionsAndEveryName)
{
	TempFolder folder;
	SessionDetails session;
	session.SetDefaultDirectories(folder.Path().c_str());
	session.fWriteMod = kDvdImageKind;
	session.fSimulation = true;
	session.fVerifyData = true;
	session.fSessionMod = kDiscAtOnce;
	session.fDiscName = "Holiday 2026";
	session.SetSpeed(8);
	session.SetDrive(new BString("1,0,0"));
	// The '*' and the blank in these names must survive the round trip unchanged.
	session.AddFileName("/images/a*b.iso");
	session.AddFileName("/images/with blank.iso");

	std::string path = folder / "holiday project";
	BString error;
	ASSERT_EQ(B_OK, save_project(session, path.c_str(), &error))
		<< error.String();

	BMessage opened;
	ASSERT_EQ(B_OK, open_project(path.c_str(), &opened, &error));
	EXPECT_EQ(kProjectOpenedMessage, opened.what);
	EXPECT_EQ(path, opened.GetString("projectfilepath", ""));
	// The stored write mode maps to its four-character kind code.
	EXPECT_EQ('mrdv', kind_code_for(opened.GetInt32("fWriteMod", -1)));
	EXPECT_STREQ("1,0,0", opened.GetString("fDrive", ""));

	SessionDetails reopened;
	restore_session(opened, reopened);
	EXPECT_EQ(kDvdImageKind, reopened.fWriteMod);
	EXPECT_TRUE(reopened.fSimulation);
	EXPECT_TRUE(reopened.fVerifyData);
	EXPECT_EQ(kDiscAtOnce, reopened.fSessionMod);
	EXPECT_EQ(8u, reopened.Speed());
	EXPECT_STREQ("Holiday 2026", reopened.fDiscName.String());
	ASSERT_EQ(2u, reopened.Files().CountItems());
	EXPECT_STREQ("/images/a*b.iso", reopened.Files().ItemAt(0).String());
	EXPECT_STREQ("/images/with blank.iso",
		reopened.Files().ItemAt(1).String());
}


TEST(ProjectFile, StoredFileListReopensWithEveryFile)
{
	// Projects that carry only "filenames", in the form of the pane that
	// keeps each kind.
	static const struct {
		int32		kind;
		const char*	filenames;
	} kCases[] = {
		{ kAudioCdKind, "/music/track*1.wav /music/it's*$(x).wav " },
		{ kAudioDvdKind, "/music/track*1.wav /music/it's*$(x).wav " },
		{ kMp3CdKind, "/music/track*1.wav /music/it's*$(x).wav " },
		{ kPictureDvdKind, "/music/track*1.wav /music/it's*$(x).wav " },
		{ kDataCdKind, "/music/track// 1.wav /music/it's// $(x).wav " },
		{ kVideoCdKind, "/music/track// 1.wav  /music/it's// $(x).wav" },
		{ kDvdImageKind, "/music/track// 1.wav /music/it's// $(x).wav " },
		{ kCueTocKind, "/music/track\\ 1.wav /music/it's\\ $(x).wav " },
	};
	TempFolder folder;
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.filenames);
		BMessage stored;
		stored.AddInt32("fWriteMod", test.kind);
		stored.AddString("filenames", test.filenames);
		std::string path = folder / "old project";
		ASSERT_EQ(B_OK, save_record_file(path.c_str(), stored));

		BMessage opened;
		ASSERT_EQ(B_OK, open_project(path.c_str(), &opened));
		EXPECT_EQ((std::vector<std::string>{ "/music/track 1.wav",
			"/music/it's $(x).wav" }), FilesRestoredFrom(opened));
	}
}


TEST(ProjectFile, FilenamesAreWrittenInTheStoredForm)
{
	static const struct {
		int32		kind;
		const char*	filenames;
	} kCases[] = {
		{ kAudioCdKind, "/a/my*song.wav /b/x.wav " },
		{ kDataDvdKind, "/a/my// song.wav /b/x.wav " },
		{ kCdrdaoTocKind, "/a/my\\ song.wav /b/x.wav " },
	};
	TempFolder folder;
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.filenames);
		SessionDetails session;
		session.fWriteMod = test.kind;
		session.AddFileName("/a/my song.wav");
		session.AddFileName("/b/x.wav");
		std::string path = folder / "project";
		ASSERT_EQ(B_OK, save_project(session, path.c_str()));

		BMessage record;
		ASSERT_EQ(B_OK, load_record_file(path.c_str(), &record));
		EXPECT_STREQ(test.filenames, record.GetString("filenames", ""));
		// A reader that knows only "filenames" gets the same files.
		record.RemoveName("file");
		EXPECT_EQ((std::vector<std::string>{ "/a/my song.wav", "/b/x.wav" }),
			FilesRestoredFrom(record));
	}
}


TEST(ProjectFile, SavedProjectHasTheProjectTypeAndIcon)
{
	// The private "/boot" tree of the test run gets the suite's icon.
	BString icon = boot_path("/boot/beos/etc/icons/svg/burn.svg");
	std::string installed = std::string(installed_data_folder().String())
		+ "/etc/icons/svg/burn.svg";
	// The folder part of the icon path, up to its last '/', is created first.
	std::string iconFolder(icon.String(), icon.FindLast('/'));
	ASSERT_EQ(B_OK, create_directory(iconFolder.c_str(), 0755));
	std::string svg = read_test_file(installed);
	ASSERT_FALSE(svg.empty()) << installed << " is not there";
	ASSERT_TRUE(write_test_file(icon.String(), svg));
	// The project type is deleted first, so set_project_mime has to install it anew.
	BMimeType("application/x-kilnrite-project").Delete();

	TempFolder folder;
	SessionDetails session;
	session.fWriteMod = kDataCdKind;
	std::string path = folder / "with icon";
	ASSERT_EQ(B_OK, save_project(session, path.c_str()));
	EXPECT_EQ(B_OK, set_project_mime(path.c_str()));

	BNode node(path.c_str());
	BNodeInfo info(&node);
	char type[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(B_OK, info.GetType(type));
	EXPECT_STREQ("application/x-kilnrite-project", type);
	for (icon_size size : { B_LARGE_ICON, B_MINI_ICON }) {
		// One byte per pixel: 32 × 32 for the large icon and 16 × 16 for the mini one.
		std::vector<uint8> bits((size_t)size * size);
		ASSERT_EQ(B_OK, info.GetIconBits(bits.data(), bits.size(), size));
		// Something is drawn: not every pixel is the transparent index.
		EXPECT_NE(std::count(bits.begin(), bits.end(), bits[0]),
			(long)bits.size());
	}

	BMimeType projectType("application/x-kilnrite-project");
	EXPECT_TRUE(projectType.IsInstalled());
	char text[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(B_OK, projectType.GetShortDescription(text));
	EXPECT_STREQ("Kilnrite Project", text);
	ASSERT_EQ(B_OK, projectType.GetPreferredApp(text));
	EXPECT_STREQ("application/x-vnd.Bw-Kilnrite", text);
	// The copied icon is removed so that later runs copy it again.
	remove(icon.String());
}


TEST(ProjectFile, GarbageIsRefusedWithAMessage)
{
	TempFolder folder;
	BMessage opened;
	BString error;
	std::string path = folder / "garbage";
	// 300 bytes of 0x7f are not a record, so opening fails with B_BAD_DATA and an explanatory
	// message.
	ASSERT_TRUE(write_test_file(path, std::string(300, '\x7f')));
	EXPECT_EQ(B_BAD_DATA, open_project(path.c_str(), &opened, &error));
	EXPECT_NE(std::string::npos, std::string(error.String()).find(
		"is not a Kilnrite project"));

	// A record, but not a project.
	BMessage other('othr');
	other.AddString("name", "x");
	ASSERT_EQ(B_OK, save_record_file(path.c_str(), other));
	EXPECT_EQ(B_BAD_DATA, open_project(path.c_str(), &opened, &error));

	SessionDetails session;
	// The parent folder doesn't exist, so saving fails and fills in the error text.
	EXPECT_NE(B_OK, save_project(session,
		(folder / "no such folder/p").c_str(), &error));
	EXPECT_NE(std::string::npos, std::string(error.String()).find(
		"could not be saved"));
	// The erase kind has no kind code: kind_code_for gives 0.
	EXPECT_EQ(0u, kind_code_for(kEraseKind));
}


TEST(UtilList, VersionsListing)
{
	BString text = versions_listing_text();
	std::string expected = "The versions of compatible utilities that works "
		"with Kilnrite\n" + std::string(89, '-') + "\n"
		"\"cdrecord\" - Cdrecord-ProDVD-Clone 2.01.01a18\n";
	// The listing must start with the heading, a line of 89 dashes and then the cdrecord entry.
	EXPECT_EQ(0u, std::string(text.String()).find(expected));
	int lines = 0;
	for (const char* c = text.String(); *c != '\0'; c++)
		lines += *c == '\n';
	// Ten newlines in all, two of them from the heading.
	EXPECT_EQ(2 + 8, lines);
	EXPECT_EQ(nullptr, strstr(text.String(), "LAST"));
}


TEST(BurnProgress, ReadsBothToolsProgress)
{
	static const struct {
		const char*	text;
		bool		changes;
		bool		setsMaximum;
		float		maximum;
		float		value;
		const char*	label;
	} kCases[] = {
		{ "Track 01:   12 of  300 MB written (fifo 100%) [buf  99%]   4.1x.",
			true, true, 300, 12, "12 MB written" },
		{ "Track 01:    0 of    3 MB written.", true, true, 3, 0,
			"0 MB written" },
		{ "Wrote 7 of 40 MB ", true, true, 40, 7, "Wrote 7 of 40 MB " },
		{ "Wrote 20480 blocks. Buffer fill min 92%/max 100%.", false, false,
			0, 0, "" },
		{ "Flushing cache...", true, false, 0, 0, "Flushing Cache..." },
		// Nothing readable: zeros, never a read outside the text.
		{ "MB written", true, true, 0, 0, "0 MB written" },
		{ "Wrote MB", true, true, 0, 0, "Wrote MB" },
	};
	for (const auto& testCase : kCases) {
		SCOPED_TRACE(testCase.text);
		BurnProgress progress;
		EXPECT_EQ(testCase.changes, parse_burn_progress(testCase.text,
			progress));
		// A text that changes nothing leaves the progress fields untouched, so they aren't
		// checked.
		if (!testCase.changes)
			continue;
		EXPECT_EQ(testCase.setsMaximum, progress.setsMaximum);
		if (testCase.setsMaximum) {
			// The maximum only means something when setsMaximum is true.
			EXPECT_EQ(testCase.maximum, progress.maximum);
		}
		EXPECT_EQ(testCase.value, progress.value);
		EXPECT_STREQ(testCase.label, progress.label.String());
	}
}
