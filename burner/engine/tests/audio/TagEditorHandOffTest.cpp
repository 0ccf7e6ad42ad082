// The CD-TEXT hand-off to the tag editor.

#include "engine/TagEditorHandOff.h"

#include <app/AppDefs.h>
#include <app/Roster.h>
#include <storage/Entry.h>
#include <testing/TempFolder.h>

#include <gtest/gtest.h>

#include <string.h>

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
	for (const char* flag : { "at:open_new_window", "at:tab_cdtext",
			"at:notify_kilnrite" }) {
		bool value = false;
		EXPECT_EQ(B_OK, message.FindBool(flag, &value)) << flag;
		EXPECT_TRUE(value) << flag;
	}
}


TEST(TagEditorHandOff, MissingEditorIsToldClearly)
{
	BMessage message = TagEditorHandOff::LaunchMessage({});
	BString reason;
	EXPECT_NE(B_OK, TagEditorHandOff::Open(*be_roster, message, &reason));
	EXPECT_NE(nullptr, strstr(reason.String(), "not installed"))
		<< reason.String();
}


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
	EXPECT_STREQ("", toc.String());
	EXPECT_FALSE(TagEditorHandOff::TakeDone(BMessage('xxxx'), &toc, &tracks));
}
