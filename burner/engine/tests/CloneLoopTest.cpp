// The whole disc copy without drives: the copy pane's logic and the main
// window's flow on one window thread, the real image looper reading the
// source (fake cdrdao for CDs, the real dd from a plain file standing in
// for the DVD drive) and the real job looper burning with fake cdrdao and
// cdrecord - several copies, a cancel in the middle of a read, copying
// again without reading, and the read-back of a verification.

#include "engine/copy/CloneController.h"
#include "engine/images/CreateImage.h"
#include "engine/copy/DiscCopyFlow.h"
#include "engine/copy/DiscReadCodes.h"
#include "engine/jobs/JobCodes.h"
#include "engine/session/SessionDetails.h"
#include "CloneTestSupport.h"
#include "FakeTools.h"
#include "JobLooperTestSupport.h"

#include <app/Handler.h>
#include <app/Looper.h>
#include <support/ShellQuote.h>

#include "testing/TempFolder.h"
#include "testing/WaitUntil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The copy pane's button presses as the pane gets them.
const uint32 kCopyButton = 'mccd';
const uint32 kCancelButton = 'mcbm';


std::string
Quoted(const std::string& text)
{
	return shell_quote(text.c_str()).String();
}


bool
Exists(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0;
}


// The main window's handler: reads and burns go to the flow.
class WindowHandler : public BHandler {
public:
	WindowHandler(EventLog& log) : BHandler("window"), fLog(log),
		fFlow(nullptr) {}

	virtual void MessageReceived(BMessage* message)
	{
		_Handle(message);
		fLog.Add("window " + CodeText(message->what));
	}

	EventLog&		fLog;
	DiscCopyFlow*	fFlow;

private:
	void _Handle(BMessage* message)
	{
		switch (message->what) {
			case kCloneCdMessage:
			case kCloneDvdMessage:
				fFlow->ReadRequested(*message);
				break;
			case kCloneSucceededMessage:
			case kCloneFailedMessage:
				fFlow->ReadFinished(*message);
				break;
			case kStartBurnMessage:
				// The insert-disc notice is confirmed at once.
				fFlow->StartBurn();
				break;
			case kCopyBurnSucceededMessage:
			case kBurnFinishedMessage:
				if (!fFlow->BurnSucceeded())
					fLog.Add("burns done");
				break;
			case kBurnFailedMessage:
				if (!fFlow->BurnFailed(*message))
					fLog.Add("burns failed");
				break;
			case kMd5sumMessage:
				fLog.Add(std::string("md5 ")
					+ message->GetString("md5sum", ""));
				break;
			default:
				break;
		}
	}
};


// The copy pane's handler: its buttons and results go to the controller.
class PaneHandler : public BHandler {
public:
	PaneHandler(EventLog& log) : BHandler("pane"), fLog(log),
		fController(nullptr) {}

	virtual void MessageReceived(BMessage* message)
	{
		switch (message->what) {
			case kCopyButton:
				fController->Copy();
				break;
			case kCancelButton:
				fController->Cancel();
				break;
			case kCloneSucceededMessage:
				fController->ReadSucceeded();
				break;
			case kCloneFailedMessage:
				fController->ReadFailed(*message);
				break;
			default:
				break;
		}
		fLog.Add("pane " + CodeText(message->what));
	}

	EventLog&			fLog;
	CloneController*	fController;
};


class CloneLoopTest : public testing::Test {
protected:
	CloneLoopTest()
		:
		fPrompt(fEvents),
		fDisplay(fEvents),
		fSource(fFolder / "source-disc.bin"),
		fTarget(fFolder / "My Copy's image.img"),
		fLog(tmpfile())
	{
		fSourceContent.resize(2 * 1024 * 1024 + 333);
		for (size_t i = 0; i < fSourceContent.size(); i++)
			fSourceContent[i] = (char)(i % 251);
		write_test_file(fSource, fSourceContent);
		fSession.SetDefaultDirectories(fFolder.Path().c_str());
		_AddFakes();

		fWindowLooper = new BLooper("main window");
		fWindow = new WindowHandler(fEvents);
		fPane = new PaneHandler(fEvents);
		fWindowLooper->AddHandler(fWindow);
		fWindowLooper->AddHandler(fPane);
		BMessenger window(fWindow, fWindowLooper);

		fImageLooper = new CreateImage(window, &fSession);
		fImageLooper->SetLog(fLog);
		fImageLooper->SetToolTable(ToolTable());
		fImageLooper->Run();
		fJobLooper->SetToolTable(ToolTable());
	}

	~CloneLoopTest()
	{
		if (fWindowLooper->Lock())
			fWindowLooper->Quit();
		if (fImageLooper->Lock())
			fImageLooper->Quit();
		delete fController;
		delete fFlow;
		delete fWindow;
		delete fPane;
		fclose(fLog);
	}

	//! The pane and the flow for `kind`, reading from `source`.
	void Start(int32 kind, const std::string& source)
	{
		fSession.fWriteMod = kind;
		BMessenger window(fWindow, fWindowLooper);
		fFlow = new DiscCopyFlow(&fSession, window,
			BMessenger(fImageLooper), BMessenger(fJobLooper.Get()), &fPrompt);
		fFlow->SetLog(fLog);
		fFlow->SetPane(BMessenger(fPane, fWindowLooper));
		fController = new CloneController(&fSession, window, &fPrompt,
			&fDisplay);
		fController->SetLog(fLog);
		fController->SetSourceDrive(source.c_str());
		fController->SetDestinationDrive("1,1,0");
		fController->SetTargetPath(fTarget.c_str());
		fWindow->fFlow = fFlow;
		fPane->fController = fController;
		fWindowLooper->Run();
	}

	void Press(uint32 button)
	{
		BMessenger(fPane, fWindowLooper).SendMessage(button);
	}

	//! Runs `change` on the window thread.
	template<typename Change>
	void OnWindowThread(Change change)
	{
		ASSERT_TRUE(fWindowLooper->Lock());
		change();
		fWindowLooper->Unlock();
	}

	std::vector<std::vector<std::string> > Calls(const std::string& tool,
		const std::string& first)
	{
		std::vector<std::vector<std::string> > calls;
		for (const auto& call : fTools.Calls(tool)) {
			if (!call.empty() && call[0] == first)
				calls.push_back(call);
		}
		return calls;
	}

	void SetReadMode(const char* mode)
	{
		write_test_file(fFolder / "read-mode", mode);
	}

	TempFolder			fFolder;
	FakeTools			fTools;
	EventLog			fEvents;
	ScriptedPrompt		fPrompt;
	LoggingDisplay		fDisplay;
	SessionDetails		fSession;
	std::string			fSource;
	std::string			fSourceContent;
	std::string			fTarget;
	FILE*				fLog;
	RunningMediaLooper	fJobLooper;
	BLooper*			fWindowLooper;
	WindowHandler*		fWindow;
	PaneHandler*		fPane;
	CreateImage*		fImageLooper;
	DiscCopyFlow*		fFlow = nullptr;
	CloneController*	fController = nullptr;

private:
	void _AddFakes()
	{
		std::string folder = Quoted(fFolder.Path());
		// cdrdao reads the source "disc" into the data file and writes a
		// table of contents; "wait" makes it wait for a disc first, "hang"
		// keeps it reading until the tray is opened.
		fTools.AddScript("cdrdao",
			"F=" + folder + "\n"
			"if [ \"$1\" = write ]; then\n"
			"  cat " + Quoted(FakeTools::TranscriptFolder()
				+ "/cdrdao-write.txt") + "\n"
			"  exit 0\n"
			"fi\n"
			"data=; toc=\n"
			"while [ $# -gt 0 ]; do\n"
			"  case \"$1\" in --datafile) shift; data=$1;; esac\n"
			"  toc=$1; shift\n"
			"done\n"
			"echo 'Cdrdao version 1.2.4 - (C) Andreas Mueller'\n"
			"touch \"$F/reading\"\n"
			"case \"$(cat \"$F/read-mode\" 2>/dev/null)\" in\n"
			"wait) echo 'WARNING: Unit not ready, still trying...'\n"
			"  echo 'WARNING: Unit not ready, still trying...';;\n"
			"hang) i=0\n"
			"  while [ ! -e \"$F/ejected\" ] && [ $i -lt 400 ]; do\n"
			"    sleep 0.05; i=$((i+1)); done\n"
			"  echo 'ERROR: Unit not ready, giving up.'; exit 1;;\n"
			"esac\n"
			"cp " + Quoted(fSource) + " \"$data\" || exit 1\n"
			"printf 'CD_ROM\\nTRACK MODE1_RAW\\nDATAFILE \"%s\"\\n' \"$data\""
				" > \"$toc\"\n"
			"echo 'Reading of toc and track data finished successfully.'\n");
		// cdrecord opens the tray, loads it, or burns with wodim's words.
		fTools.AddScript("cdrecord",
			"F=" + folder + "\n"
			"if [ $# -eq 2 ] && [ \"$2\" = -eject ]; then\n"
			"  touch \"$F/ejected\"; exit 0; fi\n"
			"if [ \"$1\" = -load ]; then exit 0; fi\n"
			"cat " + Quoted(FakeTools::TranscriptFolder()
				+ "/wodim-burn-tao.txt") + "\n");
	}
};

} // namespace


TEST_F(CloneLoopTest, CdCopyBurnsEveryCopyFromOneRead)
{
	SetReadMode("wait");
	Start(kCopyCdKind, "1,0,0");
	OnWindowThread([&] { fController->SetCopies("3"); });

	Press(kCopyButton);
	ASSERT_TRUE(fEvents.WaitFor("burns done"));

	// The waiting drive asked for a disc once; the read went on.
	EXPECT_EQ(1u, fEvents.Count("tell:CloneFailed|Please insert a disc in "
		"the drive!"));
	EXPECT_EQ(1u, fEvents.Count("ask:|Copy  2 of 3\nPlease load a new disc "
		"and press OK"));
	EXPECT_EQ(1u, fEvents.Count("ask:|Copy  3 of 3\nPlease load a new disc "
		"and press OK"));
	EXPECT_TRUE(read_test_file(fTarget) == fSourceContent);

	std::vector<std::vector<std::string> > reads = Calls("cdrdao", "read-cd");
	ASSERT_EQ(1u, reads.size());
	EXPECT_EQ((std::vector<std::string>{ "read-cd", "--read-raw", "--driver",
		"generic-mmc", "--device", "1,0,0", "--datafile", fTarget,
		fTarget + ".toc" }), reads[0]);
	std::vector<std::vector<std::string> > writes = Calls("cdrdao", "write");
	ASSERT_EQ(3u, writes.size());
	for (const auto& write : writes) {
		EXPECT_EQ(fTarget + ".toc", write.back());
		// The copy goes to the destination drive.
		EXPECT_NE(write.end(), std::find(write.begin(), write.end(),
			"1,1,0"));
	}

	// "Copy" again burns the buffered file; the source is not read again.
	OnWindowThread([&] { fController->SetCopies("1"); });
	Press(kCopyButton);
	ASSERT_TRUE(fEvents.WaitFor("burns done", 2));
	EXPECT_EQ(1u, Calls("cdrdao", "read-cd").size());
	EXPECT_EQ(4u, Calls("cdrdao", "write").size());
	EXPECT_EQ(1u, fEvents.Count("ask:Clone CD|Do you want to start "
		"copying?"));
	EXPECT_FALSE(fFlow->IsBusy());
}


TEST_F(CloneLoopTest, DvdCopyReadsThePlainFileWithDdAndBurnsIt)
{
	Start(kCopyDvdKind, fSource);
	OnWindowThread([&] {
		fController->SetConfirmBeforeBurn(true);
		fController->SetEjectSource(true);
		// A copy's own read is still the copy's, verification or not.
		fSession.fVerifyData = true;
	});

	Press(kCopyButton);
	ASSERT_TRUE(fEvents.WaitFor("burns done"));

	EXPECT_TRUE(read_test_file(fTarget) == fSourceContent);
	// "Confirm Before Burn" asks only before a CD copy's burn.
	EXPECT_EQ(0u, fEvents.Count("ask:Burn|Buffering is over. Do you want to "
		"burn the image?"));
	std::vector<std::vector<std::string> > calls = fTools.Calls("cdrecord");
	ASSERT_EQ(2u, calls.size());
	// The source is ejected before the burn starts.
	EXPECT_EQ((std::vector<std::string>{ "dev=" + fSource, "-eject" }),
		calls[0]);
	EXPECT_EQ(fTarget, calls[1].back());
	EXPECT_EQ("dev=1,1,0", calls[1][0]);
	EXPECT_EQ(0u, fEvents.Count("window mmd5"));
}


TEST_F(CloneLoopTest, FailedDvdReadBurnsNothing)
{
	Start(kCopyDvdKind, fFolder / "no-drive-here");
	Press(kCopyButton);
	ASSERT_TRUE(fEvents.WaitFor("pane mcl2"));
	std::string told = fEvents.Last("tell:CloneFailed|");
	EXPECT_NE(std::string::npos, told.find("No such file or directory"))
		<< told;
	EXPECT_TRUE(fTools.Calls("cdrecord").empty());
	EXPECT_FALSE(fFlow->IsBusy());
	EXPECT_EQ("pulse off", fEvents.Last("pulse"));
}


TEST_F(CloneLoopTest, CancelEndsTheReadAndTheNextCopyReadsAgain)
{
	SetReadMode("hang");
	Start(kCopyCdKind, "1,0,0");
	Press(kCopyButton);
	ASSERT_TRUE(wait_until([&] { return Exists(fFolder / "reading"); }));

	Press(kCancelButton);
	// The eject ends the read, whose failure reaches the pane unseen.
	ASSERT_TRUE(fEvents.WaitFor("pane mcl2"));
	EXPECT_EQ("", fEvents.Last("tell:CloneFailed"));
	EXPECT_TRUE(Calls("cdrdao", "write").empty());
	EXPECT_EQ((std::vector<std::vector<std::string> >{ { "dev=1,0,0",
		"-eject" } }), fTools.Calls("cdrecord"));
	OnWindowThread([&] {
		EXPECT_TRUE(fController->IsReadNeeded());
		EXPECT_FALSE(fFlow->IsBusy());
	});

	SetReadMode("ok");
	Press(kCopyButton);
	ASSERT_TRUE(fEvents.WaitFor("burns done"));
	EXPECT_EQ(2u, Calls("cdrdao", "read-cd").size());
	EXPECT_EQ(1u, Calls("cdrdao", "write").size());
	EXPECT_TRUE(read_test_file(fTarget) == fSourceContent);
}


TEST_F(CloneLoopTest, ReadBackOfAVerifiedBurnGoesToTheChecksum)
{
	Start(kCopyCdKind, "1,0,0");
	OnWindowThread([&] {
		fSession.SetDrive(new BString("1,1,0"));
		fFlow->StartReadBack();
	});
	ASSERT_TRUE(fEvents.WaitFor("window mmds"));

	// The read-back is the verification's, not the pane's.
	EXPECT_EQ(0u, fEvents.Count("pane mcl1"));
	std::string checksum = fEvents.Last("md5 ");
	EXPECT_NE(std::string::npos, checksum.find(fFolder / "Kilnrite.TMP"))
		<< checksum;
	EXPECT_TRUE(read_test_file(fFolder / "Kilnrite.TMP") == fSourceContent);
	EXPECT_EQ((std::vector<std::vector<std::string> >{ { "-load",
		"dev=1,1,0" } }), fTools.Calls("cdrecord"));
}
