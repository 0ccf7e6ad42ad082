// Image jobs that fail: every failure reaches the window as a bare 'mbfm'
// and the user as one notice, and no image (old or half-built) is left
// to be burnt. Cleanup touches nothing but the image itself.

#include "engine/images/ImageCodes.h"
#include "engine/jobs/JobCodes.h"
#include "FakeTools.h"
#include "ImageLooperTestSupport.h"

namespace {

//! Starts an ISO build and gives the notice it ended with ("" if none).
std::string
FailedIsoNotice(RunningImageLooper& looper, SessionDetails& session)
{
	looper->CreateIsoImage(&session);
	BMessage result = looper.WaitForResult();
	EXPECT_EQ(kBurnFailedMessage, result.what) << looper.Log();
	EXPECT_TRUE(result.IsEmpty());
	std::vector<std::string> notices = looper.Notice().WaitForNotices(1);
	EXPECT_EQ(1u, notices.size());
	return notices.empty() ? std::string() : notices[0];
}


// The label of outputs written for a test after a tool's own message,
// not printed by a run of the tool.
const char* const kMadeUp = "made up";


bool
Contains(const std::string& text, const std::string& piece)
{
	return text.find(piece) != std::string::npos;
}

} // namespace


TEST(ImageFailure, UnwritableTargetFails)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	write_test_file(std::string(session.fTempFilesDir.String()) + "/a", "a");
	// A plain file where the image's folder should be: no user, root
	// included, can write there.
	write_test_file(folder / "not a folder", "");
	session.fImagePath = (folder / "not a folder/Kilnrite.img").c_str();

	RunningImageLooper looper;
	std::string notice = FailedIsoNotice(looper, session);
	EXPECT_TRUE(Contains(notice, "Image Creation Failed|genisoimage: "))
		<< notice;
	EXPECT_TRUE(Contains(notice, "Unable to open disc image file")) << notice;
}


TEST(ImageFailure, FullDiskFails)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	// Enough data that the writes reach the device.
	std::string big(4 << 20, 'x');
	write_test_file(std::string(session.fTempFilesDir.String()) + "/big", big);
	// Every write to /dev/full fails as on a full disk; the device itself
	// is never removed as an "old image".
	session.fImagePath = "/dev/full";

	RunningImageLooper looper;
	std::string notice = FailedIsoNotice(looper, session);
	EXPECT_EQ("Image Creation Failed|No space left on device|Cancel", notice);
	EXPECT_TRUE(PathExists("/dev/full"));
}


TEST(ImageFailure, ToolMessagesAndExitStatusFail)
{
	// Lines made up after genisoimage's messages (the real ones are in the
	// tests around this one), and outputs no run prints.
	struct Case {
		const char* origin;
		const char* output;
		int status;
		const char* reason;
	} kCases[] = {
		{ kMadeUp, "genisoimage: Permission denied. Unable to open disc image "
			"file '/x'.\n", 13, "genisoimage: Permission denied. Unable to "
			"open disc image file '/x'." },
		{ kMadeUp, "genisoimage: Error writing: No space left on device\n", 1,
			"No space left on device" },
		{ kMadeUp, "", 1, "mkisofs ended with status 1." },
		// Success said, but no image written.
		{ kMadeUp, "9 extents written (0 MB)\n", 0,
			"The image was not written." },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(std::string(test.origin) + ": " + test.output);
		TempFolder folder;
		SessionDetails session;
		SetUpSession(session, folder / "base");
		FakeTools fakes;
		fakes.Add("mkisofs", test.output, test.status);

		RunningImageLooper looper;
		looper->SetToolTable(ToolTable());
		EXPECT_EQ(std::string("Image Creation Failed|") + test.reason
			+ "|Cancel", FailedIsoNotice(looper, session));
	}
}


TEST(ImageFailure, GenisoimagesOwnFailuresFail)
{
	enum Setup { kBadOffsets, kNoStagingFolder, kBrokenLink };
	static const struct {
		const char*	name;
		Setup		setup;
	} kCases[] = {
		// The engine never builds offsets without a comma: a wrapper hands
		// them to the real genisoimage, which says what it makes of them.
		{ "malformed multisession offsets", kBadOffsets },
		{ "a staging folder that has gone", kNoStagingFolder },
		// It says so, leaves the file out and ends with 0: still a failure.
		{ "a link to nothing in the staging folder", kBrokenLink },
	};
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.name);
		TempFolder folder;
		SessionDetails session;
		SetUpSession(session, folder / "base");
		std::string staging = session.fTempFilesDir.String();
		write_test_file(staging + "/a", "a");
		FakeTools fakes;
		std::string reason;
		switch (test.setup) {
			case kBadOffsets:
				fakes.AddScript("mkisofs",
					"exec genisoimage -C 12 -M /dev/null \"$@\"");
				reason = "genisoimage: Malformed cdrecord parameters";
				break;
			case kNoStagingFolder:
				remove_tree(staging);
				reason = "genisoimage: No such file or directory. Invalid "
					"node - '" + staging + "'.";
				break;
			case kBrokenLink:
				ASSERT_EQ(0, symlink((folder / "nothing").c_str(),
					(staging + "/broken").c_str()));
				reason = "genisoimage: No such file or directory. File "
					+ staging + "/broken is not readable - ignoring";
				break;
		}

		RunningImageLooper looper;
		looper->SetToolTable(ToolTable());
		EXPECT_EQ("Image Creation Failed|" + reason + "|Cancel",
			FailedIsoNotice(looper, session)) << looper.Log();
		EXPECT_FALSE(PathExists(session.fImagePath.String()));
	}
}


TEST(ImageFailure, FileNamedFailedDoesNotFailTheBuild)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	std::string staging = session.fTempFilesDir.String();
	// Long names that collide in ISO 9660 make genisoimage print
	// "Using ... for ..." lines with the file names.
	write_test_file(staging + "/failed report number one.txt", "1");
	write_test_file(staging + "/failed report number two.txt", "2");
	write_test_file(staging + "/No such file or directory.txt", "3");

	RunningImageLooper looper;
	looper->CreateIsoImage(&session);
	ASSERT_EQ(kImageReadyMessage, looper.WaitForResult().what) << looper.Log();
	EXPECT_NE(std::string::npos, looper.Log().find("failed report"));
}


TEST(ImageFailure, MissingToolFails)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	RunningImageLooper looper;
	looper->SetToolTable(ToolTable((folder / "no tools here").c_str()));
	EXPECT_EQ("Image Creation Failed|The program \"mkisofs\" is not installed "
		"on this system.|Cancel", FailedIsoNotice(looper, session));
}


TEST(ImageFailure, StaleImageIsRemovedAndNeverReported)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	write_test_file(session.fImagePath.String(), "an image of an earlier run");
	// The staging folder is gone: mkisofs fails.
	remove_tree(session.fTempFilesDir.String());

	RunningImageLooper looper;
	std::string notice = FailedIsoNotice(looper, session);
	EXPECT_TRUE(Contains(notice, "No such file or directory")) << notice;
	EXPECT_FALSE(PathExists(session.fImagePath.String()));
}


TEST(ImageFailure, CleanupOfMyBurnLeavesMyAlone)
{
	TempFolder folder;
	// "rm -rf " + ".../My Burn/Kilnrite.img" through a shell would remove
	// ".../My" and "Burn/Kilnrite.img".
	mkdir((folder / "My").c_str(), 0755);
	write_test_file(folder / "My/precious.txt", "keep me");
	SessionDetails session;
	SetUpSession(session, folder / "My Burn");
	write_test_file(std::string(session.fTempFilesDir.String()) + "/a", "a");
	// mkisofs writes part of the image, then fails.
	FakeTools fakes;
	fakes.AddScript("mkisofs",
		"while [ $# -gt 0 ]; do [ \"$1\" = -o ] && echo half > \"$2\"; shift;"
		" done\necho 'genisoimage: Input/output error. cannot write'\nexit 1");

	RunningImageLooper looper;
	looper->SetToolTable(ToolTable());
	std::string notice = FailedIsoNotice(looper, session);
	EXPECT_TRUE(Contains(notice, "Input/output error")) << notice;
	EXPECT_FALSE(PathExists(session.fImagePath.String()));
	EXPECT_EQ("keep me", read_test_file(folder / "My/precious.txt"));
	EXPECT_TRUE(PathExists(session.fTempFilesDir.String() + std::string("/a")));
}


TEST(ImageFailure, ImageFolderIsRefused)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	mkdir(session.fImagePath.String(), 0755);
	write_test_file(std::string(session.fImagePath.String()) + "/inside", "x");

	RunningImageLooper looper;
	std::string notice = FailedIsoNotice(looper, session);
	EXPECT_TRUE(Contains(notice, "is a folder")) << notice;
	EXPECT_EQ("x", read_test_file(std::string(session.fImagePath.String())
		+ "/inside"));
}
