// The BFS image chain: refused at once without mkbfs; with stand-in
// mkbfs and a stand-in mount hook that keeps the mounted volume in a
// folder, the chain runs with the real dd and cp.

#include "engine/images/ImageCodes.h"
#include "engine/jobs/JobCodes.h"
#include "FakeTools.h"
#include "ImageLooperTestSupport.h"

#include <storage/MountHook.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>

#include <atomic>

namespace {

/*! Mounting that needs no rights: the mount point is a plain folder;
	on unmount what was copied into it moves to the "volume" folder, as
	if it had gone into the image. Can be told to fail. */
class FolderMountHook : public BMountHook {
public:
	explicit FolderMountHook(const std::string& volume)
		:
		fVolume(volume)
	{
	}

	status_t Mount(const char* image, const char* mountPoint,
		const char* fileSystem) override
	{
		fMounts++;
		fMounted = std::string(image) + " on " + mountPoint + " as "
			+ fileSystem;
		return fMountFails ? B_PERMISSION_DENIED : B_OK;
	}

	status_t Unmount(const char* mountPoint) override
	{
		fUnmounts++;
		if (fUnmountFails)
			return B_BUSY;
		rename(mountPoint, fVolume.c_str());
		mkdir(mountPoint, 0777);
		return B_OK;
	}

	std::string			fVolume;
	std::string			fMounted;
	std::atomic<int>	fMounts{0};
	std::atomic<int>	fUnmounts{0};
	bool				fMountFails = false;
	bool				fUnmountFails = false;
};


struct BfsFixture {
	BfsFixture()
		:
		hook(folder / "volume")
	{
		SetUpSession(session, folder / "My Burn");
		session.fFileSystem = kBfsFileSystem;
		session.fDiscName = "It's BFS";
		std::string staging = session.fTempFilesDir.String();
		write_test_file(staging + "/.dot-file", "dot");
		mkdir((staging + "/sub").c_str(), 0755);
		write_test_file(staging + "/sub/a b.txt", "ab");
		write_test_file(folder / "outside.txt", "linked");
		symlink((folder / "outside.txt").c_str(),
			(staging + "/link").c_str());
		fakes.Add("mkbfs", "Bfs disk created\n");
		looper->SetToolTable(ToolTable());
		looper->SetMountHook(&hook);
		looper->SetRetryDelay(1000);
	}

	TempFolder			folder;
	SessionDetails		session;
	FakeTools			fakes;
	FolderMountHook		hook;
	RunningImageLooper	looper;
};

} // namespace


TEST(ImageBfs, WithoutMkbfsFailsAtOnce)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	RunningImageLooper looper;
	looper->SetToolTable(ToolTable((folder / "empty").c_str()));
	looper->CreateBfsImage(&session);
	EXPECT_EQ(kBurnFailedMessage, looper.WaitForResult().what);
	std::vector<std::string> notices = looper.Notice().WaitForNotices(1);
	ASSERT_EQ(1u, notices.size());
	EXPECT_NE(std::string::npos, notices[0].find("\"mkbfs\" is not installed"))
		<< notices[0];
	EXPECT_EQ(std::string::npos, looper.Log().find("dd "));
	EXPECT_FALSE(PathExists(session.fImagePath.String()));
}


TEST(ImageBfs, ChainBuildsTheImage)
{
	BfsFixture test;
	// The volume gets the icon of the icon file.
	std::string iconFile = test.folder / "icon file";
	write_test_file(iconFile, "");
	uint8 icon[16 * 16];
	for (size_t i = 0; i < sizeof(icon); i++)
		icon[i] = (uint8)i;
	{
		BNode node(iconFile.c_str());
		BNodeInfo info(&node);
		ASSERT_EQ(B_OK, info.SetIconBits(icon, sizeof(icon), B_MINI_ICON));
	}
	test.session.fImageIcon = iconFile.c_str();

	test.looper->CreateBfsImage(&test.session);
	ASSERT_EQ(kImageReadyMessage, test.looper.WaitForResult().what)
		<< test.looper.Log();

	{
		BNode volume((test.folder / "volume").c_str());
		BNodeInfo info(&volume);
		uint8 copied[16 * 16] = {};
		ASSERT_EQ(B_OK, info.GetIconBits(copied, sizeof(copied), B_MINI_ICON));
		EXPECT_EQ(0, memcmp(icon, copied, sizeof(icon)));
	}

	// A blank image of 0 MB of files + 9 MB, made by the real dd.
	struct stat info;
	ASSERT_EQ(0, stat(test.session.fImagePath.String(), &info));
	EXPECT_EQ(9 * 1048576, info.st_size);
	auto calls = test.fakes.Calls("mkbfs");
	ASSERT_EQ(1u, calls.size());
	EXPECT_EQ((std::vector<std::string>{ "2048",
		test.session.fImagePath.String(), "It's BFS" }), calls[0]);
	EXPECT_EQ(std::string(test.session.fImagePath.String()) + " on "
		+ test.session.fMountDir.String() + " as bfs", test.hook.fMounted);

	// Everything was copied, dot-files and link targets included.
	EXPECT_EQ("dot", read_test_file(test.folder / "volume/.dot-file"));
	EXPECT_EQ("ab", read_test_file(test.folder / "volume/sub/a b.txt"));
	EXPECT_EQ("linked", read_test_file(test.folder / "volume/link"));
	std::string log = test.looper.Log();
	EXPECT_NE(std::string::npos, log.find("(BFS)>> dd if=/dev/zero "));
	EXPECT_NE(std::string::npos, log.find("unmounted: "));
}


TEST(ImageBfs, DdRecordsOutIsReadWhole)
{
	// Outputs made up after dd's own words; the real dd fails in
	// RealFullDiskFailsTheBlankImage.
	struct Case {
		const char* output;
		int status;
		const char* reason;		// null: the chain goes on to mkbfs
	} kCases[] = {
		{ "10+0 records in\n10+0 records out\n", 0, nullptr },
		{ "0+1 records in\n0+1 records out\n", 0, nullptr },
		{ "0+0 records in\n0+0 records out\n", 0,
			"Failed to create the first blank image!" },
		{ "", 0, "Failed to create the first blank image!" },
		{ "dd: error writing 'x': No space left on device\n9+0 records in\n"
			"8+0 records out\n", 1, "No space left on device" },
		{ "dd: failed to open 'x': Permission denied\n", 1,
			"dd: failed to open 'x': Permission denied" },
		{ "10+0 records in\n10+0 records out\n", 1,
			"Failed to create the first blank image!" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.output);
		BfsFixture fixture;
		fixture.fakes.Add("dd", test.output, test.status);
		// mkbfs fails on purpose: reaching it is all this test asks.
		fixture.fakes.Add("mkbfs", "", 3);
		fixture.looper->SetToolTable(ToolTable());
		fixture.looper->CreateBfsImage(&fixture.session);
		EXPECT_EQ(kBurnFailedMessage, fixture.looper.WaitForResult().what);
		std::vector<std::string> notices
			= fixture.looper.Notice().WaitForNotices(1);
		ASSERT_EQ(1u, notices.size());
		if (test.reason != nullptr) {
			EXPECT_EQ(std::string("Image Creation Failed|") + test.reason
				+ "|Cancel", notices[0]);
			EXPECT_TRUE(fixture.fakes.Calls("mkbfs").empty());
		} else {
			EXPECT_EQ(1u, fixture.fakes.Calls("mkbfs").size());
			EXPECT_EQ("Image Creation Failed|mkbfs ended with status 3.|Cancel",
				notices[0]);
		}
	}
}


TEST(ImageBfs, RealFullDiskFailsTheBlankImage)
{
	BfsFixture test;
	test.session.fImagePath = "/dev/full";
	test.looper->CreateBfsImage(&test.session);
	EXPECT_EQ(kBurnFailedMessage, test.looper.WaitForResult().what);
	EXPECT_EQ((std::vector<std::string>{
		"Image Creation Failed|No space left on device|Cancel" }),
		test.looper.Notice().WaitForNotices(1));
	EXPECT_TRUE(test.fakes.Calls("mkbfs").empty());
	EXPECT_TRUE(PathExists("/dev/full"));
}


TEST(ImageBfs, MkbfsSayingFailedFails)
{
	BfsFixture test;
	// The label is printed back; a label holding "failed" is no failure.
	test.session.fDiscName = "failed once";
	test.fakes.Add("mkbfs", "Bfs disk \"failed once\" created\n");
	test.looper->SetToolTable(ToolTable());
	test.looper->CreateBfsImage(&test.session);
	ASSERT_EQ(kImageReadyMessage, test.looper.WaitForResult().what)
		<< test.looper.Log();

	BfsFixture failing;
	failing.fakes.Add("mkbfs", "Initializing the volume failed: bad size\n");
	failing.looper->SetToolTable(ToolTable());
	failing.looper->CreateBfsImage(&failing.session);
	EXPECT_EQ(kBurnFailedMessage, failing.looper.WaitForResult().what);
	EXPECT_EQ((std::vector<std::string>{ "Image Creation Failed|"
		"Initializing the volume failed: bad size|Cancel" }),
		failing.looper.Notice().WaitForNotices(1));
	EXPECT_FALSE(PathExists(failing.session.fImagePath.String()));
	EXPECT_EQ(0, failing.hook.fMounts);
}


TEST(ImageBfs, MountAndUnmountAreRetried)
{
	BfsFixture mountFails;
	mountFails.hook.fMountFails = true;
	mountFails.looper->CreateBfsImage(&mountFails.session);
	EXPECT_EQ(kBurnFailedMessage, mountFails.looper.WaitForResult().what);
	mountFails.looper.Notice().WaitForNotices(1);
	EXPECT_EQ(3, mountFails.hook.fMounts);
	EXPECT_FALSE(PathExists(mountFails.session.fImagePath.String()));

	BfsFixture unmountFails;
	unmountFails.hook.fUnmountFails = true;
	unmountFails.looper->CreateBfsImage(&unmountFails.session);
	EXPECT_EQ(kBurnFailedMessage, unmountFails.looper.WaitForResult().what);
	unmountFails.looper.Notice().WaitForNotices(1);
	// Five tries in the step, five more in the cleanup.
	EXPECT_EQ(10, unmountFails.hook.fUnmounts);
	EXPECT_FALSE(PathExists(unmountFails.session.fImagePath.String()));
}


TEST(ImageBfs, FailedCopyUnmountsAndRemovesTheImage)
{
	BfsFixture test;
	// Made up after cp's own words: the mount point is a plain folder here.
	test.fakes.Add("cp", "'a' -> 'b'\ncp: cannot create regular file 'b/x': "
		"No space left on device\n", 1);
	test.looper->SetToolTable(ToolTable());
	test.looper->CreateBfsImage(&test.session);
	EXPECT_EQ(kBurnFailedMessage, test.looper.WaitForResult().what);
	EXPECT_EQ((std::vector<std::string>{ "Image Creation Failed|cp: cannot "
		"create regular file 'b/x': No space left on device|Cancel" }),
		test.looper.Notice().WaitForNotices(1));
	EXPECT_EQ(1, test.hook.fUnmounts);
	EXPECT_FALSE(PathExists(test.session.fImagePath.String()));
	EXPECT_TRUE(PathExists(test.session.fTempFilesDir.String()));
}


TEST(ImageBfs, SystemHookRefusesWhatItCannotMount)
{
	TempFolder folder;
	BMountHook* hook = BMountHook::Default();
	EXPECT_NE(B_OK, hook->Mount((folder / "missing.img").c_str(),
		folder.Path().c_str(), "bfs"));
	EXPECT_NE(B_OK, hook->Unmount(folder.Path().c_str()));
}
