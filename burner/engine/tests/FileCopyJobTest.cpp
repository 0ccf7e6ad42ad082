// The copy job 'mcfm' on real temporary trees, answered by a test prompt.

#include "engine/jobs/JobCodes.h"
#include "JobLooperTestSupport.h"
#include "engine/jobs/JobPrompt.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <string>

namespace {

// Gives the same answer to every warning, counts the questions asked and keeps the last one as
// "title|text|first|second" for exact comparison.
class AnsweringPrompt : public JobPrompt {
public:
	explicit AnsweringPrompt(int32 answer) : fAnswer(answer), fAsked(0) {}

	virtual int32 AskWarning(const char* title, const char* text,
		const char* firstAnswer, const char* secondAnswer)
	{
		fAsked++;
		fQuestion = std::string(title) + "|" + text + "|" + firstAnswer + "|"
			+ secondAnswer;
		return fAnswer;
	}

	int32				fAnswer;
	// Atomic because AskWarning runs on the looper's thread while the test thread reads the count.
	std::atomic<int>	fAsked;
	std::string			fQuestion;
};


class FileCopyJobTest : public testing::Test {
protected:
	// Each call starts its own looper, hands it the prompt and sends one copy request with the
	// source, the destination folder and a reply messenger. It then waits for the first reply, and
	// the looper stops when the call returns.
	BMessage Copy(const std::string& source, const std::string& folder,
		JobPrompt* prompt)
	{
		RunningMediaLooper looper;
		looper->SetPrompt(prompt);
		ReplyCollector replies;
		BMessenger replyTo = replies.Messenger();
		BMessage request(kCopyFileMessage);
		request.AddString("srcpath", source.c_str());
		request.AddString("destpath", folder.c_str());
		request.AddMessenger("messenger", replyTo);
		EXPECT_EQ(B_OK, BMessenger(looper.Get()).SendMessage(&request));
		if (!replies.WaitForCount(1))
			return BMessage('none');
		return replies.Messages()[0];
	}

	TempFolder	fSource;
	TempFolder	fDestination;
};

} // namespace


TEST_F(FileCopyJobTest, CopiesAFileAndAFolderTree)
{
	ASSERT_TRUE(write_test_file(fSource / "track 1.wav", "audio"));
	mkdir((fSource / "album").c_str(), 0755);
	mkdir((fSource / "album/cd 2").c_str(), 0755);
	ASSERT_TRUE(write_test_file(fSource / "album/cd 2/b.txt", "bee"));

	// Nothing is in the destination yet, so the prompt must never be asked, as the final check on
	// fAsked confirms.
	AnsweringPrompt prompt(0);
	BMessage reply = Copy(fSource / "track 1.wav", fDestination.Path(),
		&prompt);
	EXPECT_EQ(kCopySucceededMessage, reply.what);
	EXPECT_EQ(fDestination / "track 1.wav", reply.GetString("path", ""));
	EXPECT_FALSE(reply.HasString("overwrite"));
	EXPECT_EQ("audio", read_test_file(fDestination / "track 1.wav"));

	// The trailing slash still copies the folder itself: the result is named "album" inside the
	// destination, not just its contents.
	reply = Copy(fSource / "album/", fDestination.Path(), &prompt);
	EXPECT_EQ(kCopySucceededMessage, reply.what);
	EXPECT_EQ(fDestination / "album", reply.GetString("path", ""));
	EXPECT_EQ("bee", read_test_file(fDestination / "album/cd 2/b.txt"));
	EXPECT_EQ(0, prompt.fAsked.load());
}


TEST_F(FileCopyJobTest, OverwriteReplacesTheExistingFile)
{
	ASSERT_TRUE(write_test_file(fSource / "a.iso", "new image"));
	ASSERT_TRUE(write_test_file(fDestination / "a.iso", "old image"));

	// Answer 0 is the first choice, "Overwrite", so the existing file is replaced and the reply
	// carries the "overwrite" field.
	AnsweringPrompt prompt(0);
	BMessage reply = Copy(fSource / "a.iso", fDestination.Path(), &prompt);
	EXPECT_EQ(1, prompt.fAsked.load());
	EXPECT_EQ("No Files|File already exists!|Overwrite|Cancel",
		prompt.fQuestion);
	EXPECT_EQ(kCopySucceededMessage, reply.what);
	EXPECT_EQ(fDestination / "a.iso", reply.GetString("path", ""));
	EXPECT_STREQ("overwrite", reply.GetString("overwrite", ""));
	EXPECT_EQ("new image", read_test_file(fDestination / "a.iso"));
}


TEST_F(FileCopyJobTest, CancelCopiesNothing)
{
	ASSERT_TRUE(write_test_file(fSource / "a.iso", "new image"));
	ASSERT_TRUE(write_test_file(fDestination / "a.iso", "old image"));
	mkdir((fSource / "tree").c_str(), 0755);
	ASSERT_TRUE(write_test_file(fSource / "tree/inside", "new"));
	mkdir((fDestination / "tree").c_str(), 0755);

	// "Cancel", a closed question and no prompt at all all keep the old.
	AnsweringPrompt cancel(1);
	AnsweringPrompt closed(-1);
	// Three prompts times two names makes six copies. Only the "Cancel" prompt counts its
	// questions, once per name, hence 2. The closed answer and the missing prompt must also leave
	// the old files.
	for (JobPrompt* prompt : { (JobPrompt*)&cancel, (JobPrompt*)&closed,
			(JobPrompt*)nullptr }) {
		for (const char* name : { "a.iso", "tree" }) {
			SCOPED_TRACE(name);
			BMessage reply = Copy(fSource / name, fDestination.Path(), prompt);
			EXPECT_EQ(kCopyFailedMessage, reply.what);
			// Failure replies name the source path, not the destination.
			EXPECT_EQ(fSource / name, reply.GetString("path", ""));
		}
	}
	EXPECT_EQ("old image", read_test_file(fDestination / "a.iso"));
	// The destination "tree" stays as it was, an empty folder, so the file inside it was never
	// created.
	EXPECT_EQ("", read_test_file(fDestination / "tree/inside"));
	EXPECT_EQ(2, cancel.fAsked.load());
}


TEST_F(FileCopyJobTest, FailuresNameTheSource)
{
	AnsweringPrompt prompt(0);
	static const char* kMissing = "/nonexistent/source.txt";
	BMessage reply = Copy(kMissing, fDestination.Path(), &prompt);
	EXPECT_EQ(kCopyFailedMessage, reply.what);
	EXPECT_STREQ(kMissing, reply.GetString("path", ""));
	EXPECT_STRNE("", reply.GetString("failreason", ""));

	ASSERT_TRUE(write_test_file(fSource / "a.txt", "a"));
	// A destination folder that does not exist fails instead of being created.
	reply = Copy(fSource / "a.txt", fDestination / "no such folder", &prompt);
	EXPECT_EQ(kCopyFailedMessage, reply.what);

	// A folder copied into itself is refused, not copied forever.
	mkdir((fSource / "loop").c_str(), 0755);
	reply = Copy(fSource / "loop", fSource / "loop", &prompt);
	EXPECT_EQ(kCopyFailedMessage, reply.what);

	// An empty source path fails as well.
	reply = Copy("", fDestination.Path(), &prompt);
	EXPECT_EQ(kCopyFailedMessage, reply.what);
}
