// The CD-TEXT hand-off to the tag editor.

#include "engine/audio/TagEditorHandOff.h"

#include <app/AppDefs.h>
#include <app/AppRecord.h>
#include <app/Application.h>
#include <app/MessageRunner.h>
#include <app/Messenger.h>
#include <app/Roster.h>
#include <app/TeamSocket.h>
#include <kernel/OS.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <testing/TempFolder.h>
#include <testing/WaitUntil.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

// Three files whose names hold blanks, '*', quotes, '$' and '&' exist on disk, while gone.wav is
// only a path. The expected names show that LaunchMessage drops a path with no file from "refs"
// and keeps the others in order.
TEST(TagEditorHandOff, LaunchMessageCarriesEveryTrack)
{
	TempFolder folder;
	std::vector<BString> paths;
	for (const char* name : { "a b.wav", "star *.wav", "q'\"$&.wav" }) {
		ASSERT_TRUE(write_test_file(folder / name, "RIFF"));
		paths.push_back((folder / name).c_str());
	}
	paths.push_back((folder / "gone.wav").c_str());

	BMessage message = TagEditorHandOff::LaunchMessage(paths);
	EXPECT_EQ((uint32)B_REFS_RECEIVED, message.what);
	entry_ref ref;
	std::vector<std::string> names;
	for (int32 i = 0; message.FindRef("refs", i, &ref) == B_OK; i++)
		names.push_back(ref.name);
	EXPECT_EQ((std::vector<std::string>{ "a b.wav", "star *.wav",
		"q'\"$&.wav" }), names);
	// Each of the three flags must be present and true; a flag that is absent fails FindBool and
	// is reported by its name.
	for (const char* flag : { "at:open_new_window", "at:tab_cdtext",
			"at:notify_kilnrite" }) {
		bool value = false;
		EXPECT_EQ(B_OK, message.FindBool(flag, &value)) << flag;
		EXPECT_TRUE(value) << flag;
	}
}


// Expects no tag editor to be registered when it runs, so Open must fail with a reason containing
// "not installed". An empty track list is enough because nothing is launched.
TEST(TagEditorHandOff, MissingEditorIsToldClearly)
{
	BMessage message = TagEditorHandOff::LaunchMessage({});
	BString reason;
	EXPECT_NE(B_OK, TagEditorHandOff::Open(*be_roster, message, &reason));
	EXPECT_NE(nullptr, strstr(reason.String(), "not installed"))
		<< reason.String();
}


// TakeDone accepts any kTagEditorDoneMessage, copying "at:toc_file" into toc and the "refs" into
// tracks, and refuses every other what code.
TEST(TagEditorHandOff, TakesTheTableOfContents)
{
	TempFolder folder;
	ASSERT_TRUE(write_test_file(folder / "t.wav", "RIFF"));
	entry_ref ref;
	ASSERT_EQ(B_OK, get_ref_for_path((folder / "t.wav").c_str(), &ref));
	BMessage done(kTagEditorDoneMessage);
	done.AddString("at:toc_file", "/tmp/x/cd.toc");
	done.AddRef("refs", &ref);
	BString toc;
	std::vector<entry_ref> tracks;
	ASSERT_TRUE(TagEditorHandOff::TakeDone(done, &toc, &tracks));
	EXPECT_STREQ("/tmp/x/cd.toc", toc.String());
	ASSERT_EQ(1u, tracks.size());
	EXPECT_STREQ("t.wav", tracks[0].name);

	// The window's own refresh carries no table of contents
	BMessage refresh(kTagEditorDoneMessage);
	ASSERT_TRUE(TagEditorHandOff::TakeDone(refresh, &toc, &tracks));
	// The previous call had set "/tmp/x/cd.toc", so this empty result shows that TakeDone resets
	// toc when the field is absent.
	EXPECT_STREQ("", toc.String());
	EXPECT_FALSE(TagEditorHandOff::TakeDone(BMessage('xxxx'), &toc, &tracks));
}


namespace {

const char* kKilnriteSignature = "application/x-vnd.Bw-Kilnrite";
// Sent once by the test's BMessageRunner so that Run returns even when no answer ever arrives.
const uint32 kGiveUp = 'gvup';

// Kilnrite's side of the hand-off: it launches the tag editor when it is
// ready and keeps the 'MEDF' answer.
class HandOffApp : public BApplication {
public:
	explicit HandOffApp(std::vector<BString> tracks)
		: BApplication(kKilnriteSignature), fTracks(std::move(tracks)) {}

	// Results read by the test after Run returns; launchStatus stays B_ERROR until ReadyToRun has
	// tried the launch.
	status_t launchStatus = B_ERROR;
	BString launchFailure;
	bool answered = false;
	BString tocFile;
	std::vector<entry_ref> returned;

	// The message loop is already running here, so the editor's answer can be received; a failed
	// launch quits at once because no answer will follow.
	void ReadyToRun() override
	{
		BMessage launch = TagEditorHandOff::LaunchMessage(fTracks);
		launchStatus = TagEditorHandOff::Open(*be_roster, launch,
			&launchFailure);
		if (launchStatus != B_OK)
			PostMessage(B_QUIT_REQUESTED);
	}

	// Either a done message or the give-up timer ends Run; anything else goes to BApplication.
	void MessageReceived(BMessage* message) override
	{
		if (TagEditorHandOff::TakeDone(*message, &tocFile, &returned)) {
			answered = true;
			PostMessage(B_QUIT_REQUESTED);
		} else if (message->what == kGiveUp) {
			PostMessage(B_QUIT_REQUESTED);
		} else {
			BApplication::MessageReceived(message);
		}
	}

private:
	std::vector<BString>	fTracks;
};


// Kills each running team found under signature, waits for it to die and removes its leftovers,
// repeating until no copy is found, so no editor copy outlives the test.
void
EndRunningCopies(const char* signature)
{
	BPrivate::AppRecord record;
	while (BPrivate::find_running_app(signature, -1, &record) == B_OK) {
		kill_team(record.team);
		wait_until([&] { return !BPrivate::team_is_alive(record.team); });
		BPrivate::remove_team_leftovers(record.team);
	}
}

} // namespace


// Registers the helper editor program through a record in the installed-app registry and runs a
// real hand-off. The editor writes cdtext.toc into TAG_EDITOR_TOC_FOLDER, answers with the refs,
// and logs the paths it got to TAG_EDITOR_LOG.
TEST(TagEditorHandOff, StandInEditorAnswersWithTheTableOfContents)
{
	TempFolder folder;
	std::string log = folder / "editor.log";
	// The editor program reads both variables: the log file and the folder for its table of
	// contents.
	setenv("TAG_EDITOR_LOG", log.c_str(), 1);
	setenv("TAG_EDITOR_TOC_FOLDER", folder.Path().c_str(), 1);

	// The editor is installed the way the suite installs programs: a
	// record in the registry naming its signature and path.
	std::string registry
		= BPrivate::installed_app_registry_folder().String();
	create_directory(registry.c_str(), 0755);
	std::string record = registry + "/"
		+ BPrivate::app_record_file_name(kTagEditorSignature).String();
	// The record file's name comes from the editor's signature, and the record names the program
	// path to launch.
	ASSERT_TRUE(write_test_file(record, std::string("signature ") + kTagEditorSignature + "\npath "
			+ STAND_IN_TAG_EDITOR + "\nflags single-launch\n"));

	std::vector<BString> tracks;
	for (const char* name : { "01 first track.wav", "star *.wav",
			"q'\"$&.wav" }) {
		ASSERT_TRUE(write_test_file(folder / name, "RIFF"));
		tracks.push_back((folder / name).c_str());
	}

	{
		// The block destroys the application before the editor copies are ended and the record is
		// removed.
		HandOffApp app(tracks);
		ASSERT_EQ(B_OK, app.InitCheck());
		BMessage giveUp(kGiveUp);
		// One give-up message after 60000000 microseconds (60 seconds) bounds the wait for the
		// editor's answer.
		BMessageRunner patience(BMessenger(&app), &giveUp, 60000000, 1);
		app.Run();

		EXPECT_EQ(B_OK, app.launchStatus) << app.launchFailure.String();
		// On no answer the editor's log is printed, showing whether it got the refs, failed to
		// write the table or could not send.
		ASSERT_TRUE(app.answered) << read_test_file(log);
		EXPECT_EQ(folder / "cdtext.toc", std::string(app.tocFile.String()));
		ASSERT_EQ(3u, app.returned.size());
		// Returned refs keep launch order, so the second one is star *.wav.
		EXPECT_STREQ("star *.wav", app.returned[1].name);

		std::string toc = read_test_file(app.tocFile.String());
		EXPECT_NE(std::string::npos, toc.find("TITLE \"01 first track.wav\""))
			<< toc;
		// The double quote in q'"$&.wav is written with a backslash before it, while ', $ and &
		// stay as they are.
		EXPECT_NE(std::string::npos, toc.find("TITLE \"q'\\\"$&.wav\""))
			<< toc;
	}
	EndRunningCopies(kTagEditorSignature);
	unlink(record.c_str());

	// The editor got every track whole, blanks, '*' and quotes included.
	std::string expected = "refs " + (folder / "01 first track.wav") + "|"
		+ (folder / "star *.wav") + "|" + (folder / "q'\"$&.wav");
	// The log line is "refs " followed by the full paths joined by '|'. Finding it whole shows
	// that no path was split at a blank and that '*' and the quotes were not expanded.
	EXPECT_NE(std::string::npos, read_test_file(log).find(expected + "\n"))
		<< read_test_file(log);
}
