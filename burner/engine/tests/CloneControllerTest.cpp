// The copy pane's job logic without windows: what "Copy" asks and sends,
// what a read's result leads to, cancelling, the number of copies and the
// files removed at the end. The main window is a reply collector here.

#include "engine/copy/CloneController.h"
#include "engine/copy/DiscReadCodes.h"
#include "engine/session/SessionDetails.h"
#include "CloneTestSupport.h"
#include "FakeTools.h"
#include "ReplyCollector.h"

#include "testing/TempFolder.h"

#include <storage/MountHook.h>
#include <support/Errors.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace {

bool
Exists(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}


class CloneControllerTest : public testing::Test {
protected:
	CloneControllerTest()
		:
		fPrompt(fEvents),
		fDisplay(fEvents),
		fTarget(fFolder / "My Copy.img")
	{
		fSession.SetDefaultDirectories(fFolder.Path().c_str());
		fTools.Add("cdrecord", "");
		fLog = tmpfile();
	}

	~CloneControllerTest()
	{
		fController.reset();
		fclose(fLog);
	}

	//! A controller for `kind` with a source and a target.
	CloneController& Make(int32 kind)
	{
		fSession.fWriteMod = kind;
		fController.reset(new CloneController(&fSession,
			fWindow.Messenger(), &fPrompt, &fDisplay));
		fController->SetLog(fLog);
		fController->SetSourceDrive("1,0,0");
		fController->SetDestinationDrive("1,1,0");
		fController->SetTargetPath(fTarget.c_str());
		return *fController;
	}

	std::vector<BMessage> Sent()
	{
		fWindow.Sync();
		return fWindow.Messages();
	}

	std::vector<uint32> SentCodes()
	{
		fWindow.Sync();
		return fWindow.Codes();
	}

	//! Copy() and, as the window would after the read, 'mcl1'.
	void CopyAndRead(const std::string& content = "disc data")
	{
		fController->Copy();
		write_test_file(fTarget, content);
		if (fSession.fWriteMod != kCopyDvdKind
			&& fSession.fWriteMod != kReadDataDvdKind)
			write_test_file(fTarget + ".toc", "CD_ROM\n");
		fController->ReadSucceeded();
	}

	TempFolder						fFolder;
	FakeTools						fTools;
	EventLog						fEvents;
	ScriptedPrompt					fPrompt;
	LoggingDisplay					fDisplay;
	ReplyCollector					fWindow;
	SessionDetails					fSession;
	std::string						fTarget;
	FILE*							fLog;
	std::unique_ptr<CloneController> fController;
};

} // namespace


TEST_F(CloneControllerTest, NumberOfCopies)
{
	CloneController& controller = Make(kCopyCdKind);
	const struct {
		const char*	text;
		int32		copies;
		const char*	shown;		// put back into the field, or null
	} kCases[] = {
		{ "3", 3, nullptr }, { " 12 ", 12, nullptr }, { "99", 99, nullptr },
		{ "01", 1, nullptr }, { "007", 7, nullptr },
		// The decimal value reads up to the first other character.
		{ "3x", 3, nullptr }, { "2 copies", 2, nullptr },
		{ "0", 1, "01" }, { "abc", 1, "01" }, { "", 1, "01" },
		{ "-2", 1, "01" }, { "x3", 1, "01" },
		// Above the cap: the most copies, and the field says so.
		{ "100", 99, "99" }, { "99999999999999999999", 99, "99" },
	};
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.text);
		size_t events = fEvents.All().size();
		fSession.fCopies = 7;
		controller.SetCopies(test.text);
		EXPECT_EQ(test.copies, fSession.fCopies);
		std::vector<std::string> all = fEvents.All();
		std::vector<std::string> shown(all.begin() + events, all.end());
		if (test.shown != nullptr) {
			EXPECT_EQ(std::vector<std::string>{ std::string("copies ")
				+ test.shown }, shown);
		} else
			EXPECT_TRUE(shown.empty());
	}
}


TEST_F(CloneControllerTest, CopyAsksAndRequestsTheReadOfItsKind)
{
	const struct {
		int32	kind;
		uint32	request;
	} kCases[] = {
		{ kCopyCdKind, kCloneCdMessage },
		{ kReadAudioDiscKind, kCloneCdMessage },
		{ kReadDataDiscKind, kCloneCdMessage },
		{ kReadDataDvdKind, kCloneDvdMessage },
		{ kCopyDvdKind, kCloneDvdMessage },
	};
	size_t sent = 0;
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.kind);
		CloneController& controller = Make(test.kind);
		controller.Copy();
		std::vector<BMessage> messages = Sent();
		ASSERT_EQ(sent + 1, messages.size());
		const BMessage& request = messages.back();
		sent = messages.size();
		EXPECT_EQ(test.request, request.what);
		EXPECT_STREQ("1,0,0", request.GetString("selecteddrive", ""));
		EXPECT_STREQ(fTarget.c_str(), request.GetString("savetopath", ""));
		ASSERT_NE(nullptr, fSession.Drive());
		EXPECT_STREQ("1,1,0", fSession.Drive()->String());
		EXPECT_TRUE(controller.IsReading());
	}
	EXPECT_EQ(5u, fEvents.Count("ask:Clone CD|Do you want to start copying?"));
	EXPECT_EQ(5u, fEvents.Count("pulse on"));
}


TEST_F(CloneControllerTest, CopyStopsWithoutDriveOrWhenDeclined)
{
	CloneController& controller = Make(kCopyCdKind);
	controller.SetSourceDrive("");
	controller.Copy();
	EXPECT_EQ(1u, fEvents.Count("tell:No drive|No compatible drive is "
		"detected!"));

	// An address that is no drive address never reaches a command line.
	controller.SetSourceDrive("1,0,0; reboot");
	controller.Copy();
	EXPECT_EQ(2u, fEvents.Count("tell:No drive|No compatible drive is "
		"detected!"));

	controller.SetSourceDrive("1,0,0");
	fPrompt.Answer("Clone CD", 1);
	controller.Copy();
	EXPECT_TRUE(SentCodes().empty());
	EXPECT_FALSE(controller.IsReading());
	EXPECT_EQ(0u, fEvents.Count("pulse on"));
}


TEST_F(CloneControllerTest, WhatAFinishedReadLeadsTo)
{
	const struct {
		const char*	name;
		int32		kind;
		bool		confirm;
		int32		answer;		// to "Buffering is over..."
		int32		fits;
		bool		burns;
		bool		told;		// "Disc image successfully copied!"
	} kCases[] = {
		{ "a CD copy burns at once", kCopyCdKind, false, 0, 0, true, false },
		{ "a confirmed CD copy", kCopyCdKind, true, 1, 0, true, false },
		{ "a CD copy the user stops", kCopyCdKind, true, 0, 0, false, false },
		// Only a CD copy asks before it burns.
		{ "a DVD copy with confirmation on", kCopyDvdKind, true, 0, 0, true,
			false },
		{ "an image too large, not overburnt", kCopyDvdKind, false, 0, -1,
			false, false },
		{ "reading an audio disc", kReadAudioDiscKind, false, 0, 0, false,
			true },
		{ "reading a data disc", kReadDataDiscKind, false, 0, 0, false,
			true },
		{ "reading a data DVD", kReadDataDvdKind, false, 0, 0, false, true },
	};
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.name);
		CloneController& controller = Make(test.kind);
		controller.SetConfirmBeforeBurn(test.confirm);
		if (test.confirm)
			fPrompt.Answer("Burn", test.answer);
		fDisplay.fFits = test.fits;
		size_t burns = 0;
		for (uint32 code : SentCodes())
			burns += code == kStartBurnMessage ? 1 : 0;
		size_t told = fEvents.Count("tell:Burn|Disc image successfully "
			"copied!");
		size_t pulsesOff = fEvents.Count("pulse off");

		CopyAndRead("twelve bytes");

		size_t burnsNow = 0;
		for (uint32 code : SentCodes())
			burnsNow += code == kStartBurnMessage ? 1 : 0;
		EXPECT_EQ(burns + (test.burns ? 1 : 0), burnsNow);
		EXPECT_EQ(told + (test.told ? 1 : 0), fEvents.Count(
			"tell:Burn|Disc image successfully copied!"));
		EXPECT_EQ(pulsesOff + 1, fEvents.Count("pulse off"));
		EXPECT_EQ("size 12", fEvents.Last("size "));
		EXPECT_FALSE(controller.IsReading());
		if (test.burns) {
			ASSERT_EQ(1u, fSession.Files().CountItems());
			EXPECT_STREQ(fTarget.c_str(), fSession.Files().ItemAt(0).String());
		}
		// A read kind reads again next time; a copy burns what it has.
		EXPECT_EQ(test.told, controller.IsReadNeeded());
	}
	EXPECT_EQ(2u, fEvents.Count("ask:Burn|Buffering is over. Do you want to "
		"burn the image?"));
}


TEST_F(CloneControllerTest, CopyAgainBurnsTheFileReadUntilSomethingChanges)
{
	CloneController& controller = Make(kCopyCdKind);
	CopyAndRead();
	EXPECT_EQ((std::vector<uint32>{ kCloneCdMessage, kStartBurnMessage }),
		SentCodes());

	// The file read was weighed against the disc when it was read: burning
	// it again asks nothing more.
	size_t checks = fEvents.Count("capacity check");
	fDisplay.fFits = -1;
	controller.Copy();
	controller.Copy();
	EXPECT_EQ((std::vector<uint32>{ kCloneCdMessage, kStartBurnMessage,
		kStartBurnMessage, kStartBurnMessage }), SentCodes());
	EXPECT_EQ(checks, fEvents.Count("capacity check"));
	EXPECT_EQ(1u, fEvents.Count("ask:Clone CD|Do you want to start "
		"copying?"));
	fDisplay.fFits = 0;

	// A new target file, another drive or a changed path field: read again.
	controller.SetTargetPath((fFolder / "other.img").c_str());
	controller.Copy();
	EXPECT_EQ(kCloneCdMessage, SentCodes().back());
	controller.ReadFailed(BMessage(kCloneFailedMessage));
	controller.SetTargetPath(fTarget.c_str());
	controller.Copy();
	EXPECT_EQ(kCloneCdMessage, SentCodes().back());

	// A file read that has gone since is not burnt: the disc is read again.
	CopyAndRead();
	unlink(fTarget.c_str());
	controller.Copy();
	EXPECT_EQ(kCloneCdMessage, SentCodes().back());
}


TEST_F(CloneControllerTest, FailedReadsAndWaitingForADisc)
{
	CloneController& controller = Make(kCopyCdKind);
	controller.Copy();

	BMessage waiting(kCloneFailedMessage);
	waiting.AddString("failreason",
		"WARNING: Unit not ready, still trying...");
	waiting.AddBool("readgoeson", true);
	controller.ReadFailed(waiting);
	EXPECT_EQ(1u, fEvents.Count("tell:CloneFailed|Please insert a disc in "
		"the drive!"));
	EXPECT_TRUE(controller.IsReading());
	EXPECT_EQ(0u, fEvents.Count("pulse off"));

	BMessage failed(kCloneFailedMessage);
	failed.AddString("failreason", "ERROR: Unit not ready, giving up.");
	controller.ReadFailed(failed);
	EXPECT_EQ(1u, fEvents.Count("tell:CloneFailed|ERROR: Unit not ready, "
		"giving up."));
	EXPECT_FALSE(controller.IsReading());
	EXPECT_EQ(1u, fEvents.Count("pulse off"));
	EXPECT_TRUE(controller.IsReadNeeded());

	// Without a reason the user still learns that the read failed.
	controller.Copy();
	controller.ReadFailed(BMessage(kCloneFailedMessage));
	EXPECT_EQ(1u, fEvents.Count("tell:CloneFailed|Failed to copy/clone the "
		"image!"));
	EXPECT_EQ(kCloneCdMessage, SentCodes().back());
}


TEST_F(CloneControllerTest, CancelEjectsTheSourceAndSilencesTheRead)
{
	CloneController& controller = Make(kCopyCdKind);
	controller.Copy();
	controller.Cancel();
	controller.WaitForEject();
	EXPECT_TRUE(controller.IsCancelled());
	EXPECT_FALSE(controller.IsReading());
	EXPECT_EQ((std::vector<std::vector<std::string> >{ { "dev=1,0,0",
		"-eject" } }), fTools.Calls("cdrecord"));
	EXPECT_EQ("size 0", fEvents.Last("size "));

	// What the ended read reports is not shown, and it burns nothing.
	BMessage failed(kCloneFailedMessage);
	failed.AddString("failreason", "ERROR: Unit not ready, giving up.");
	controller.ReadFailed(failed);
	controller.ReadSucceeded();
	EXPECT_EQ(0u, fEvents.Count("tell:CloneFailed|ERROR: Unit not ready, "
		"giving up."));
	EXPECT_EQ(std::vector<uint32>{ kCloneCdMessage }, SentCodes());
	EXPECT_TRUE(controller.IsReadNeeded());

	// The next "Copy" starts afresh.
	controller.Copy();
	EXPECT_FALSE(controller.IsCancelled());
	EXPECT_EQ(kCloneCdMessage, SentCodes().back());
}


TEST_F(CloneControllerTest, EjectOnCompleteEjectsTheSourceBeforeTheBurn)
{
	CloneController& controller = Make(kCopyCdKind);
	controller.SetEjectSource(true);
	CopyAndRead();
	EXPECT_EQ((std::vector<std::vector<std::string> >{ { "dev=1,0,0",
		"-eject" } }), fTools.Calls("cdrecord"));
	EXPECT_EQ(kStartBurnMessage, SentCodes().back());
}


TEST_F(CloneControllerTest, OnlyTheFilesReadAreRemovedAtTheEnd)
{
	std::string sibling = fFolder / "My";
	std::string theirToc = fFolder / "theirs.img.toc";
	ASSERT_TRUE(write_test_file(sibling, "keep"));
	ASSERT_TRUE(write_test_file(theirToc, "keep"));

	CloneController& controller = Make(kCopyCdKind);
	CopyAndRead();
	ASSERT_TRUE(Exists(fTarget));
	ASSERT_TRUE(Exists(fTarget + ".toc"));

	// A read into a file whose table of contents is someone else's leaves
	// that file alone, then and at the end.
	controller.SetTargetPath((fFolder / "theirs.img").c_str());
	controller.Copy();
	EXPECT_EQ("keep", read_test_file(theirToc));
	controller.ReadFailed(BMessage(kCloneFailedMessage));

	fController.reset();
	EXPECT_FALSE(Exists(fTarget));
	EXPECT_FALSE(Exists(fTarget + ".toc"));
	EXPECT_TRUE(Exists(sibling));
	EXPECT_TRUE(Exists(theirToc));

	// With "Delete Image After Burn" off, and for the read kinds, the
	// files stay.
	Make(kCopyCdKind).SetDeleteImageAfterBurn(false);
	CopyAndRead();
	fController.reset();
	EXPECT_TRUE(Exists(fTarget));

	Make(kReadDataDvdKind).SetDeleteImageAfterBurn(true);
	unlink(fTarget.c_str());
	CopyAndRead();
	fController.reset();
	EXPECT_TRUE(Exists(fTarget));
}


TEST_F(CloneControllerTest, LeavingAnAudioDiscReadUnmountsItsMountFolderFirst)
{
	// Records what was mounted where when asked to unmount.
	class RecordingMountHook : public BMountHook {
	public:
		status_t Mount(const char*, const char*, const char*) override
		{
			return B_OK;
		}

		status_t Unmount(const char* mountPoint) override
		{
			struct stat info;
			fUnmounted.push_back(std::string(mountPoint)
				+ (stat(mountPoint, &info) == 0 ? " (there)" : " (gone)"));
			return B_OK;
		}

		std::vector<std::string> fUnmounted;
	};

	std::string mountFolder = fSession.fMountDir.String();
	for (int32 kind : { kReadAudioDiscKind, kCopyCdKind, kReadDataDiscKind }) {
		SCOPED_TRACE(kind);
		ASSERT_EQ(0, mkdir(mountFolder.c_str(), 0755));
		RecordingMountHook hook;
		Make(kind).SetMountHook(&hook);
		CopyAndRead();
		fController.reset();

		if (kind == kReadAudioDiscKind) {
			EXPECT_EQ(std::vector<std::string>{ mountFolder + " (there)" },
				hook.fUnmounted);
		} else
			EXPECT_TRUE(hook.fUnmounted.empty());
		EXPECT_FALSE(Exists(mountFolder));
	}
}
