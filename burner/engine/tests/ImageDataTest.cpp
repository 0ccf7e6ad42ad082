// The image looper building ISO 9660, UDF and HFS images of real staging
// trees with the real genisoimage, checked with the real isoinfo.

#include "engine/images/ImageCodes.h"
#include "engine/jobs/JobCodes.h"
#include "FakeTools.h"
#include "ImageLooperTestSupport.h"

#include <support/ShellQuote.h>

#include <fstream>
#include <unistd.h>

namespace {

/*! A staging tree with nested folders, links, dot-files and awkward
	names; the paths isoinfo -f -R lists for it (links followed). */
std::vector<std::string>
MakeAwkwardTree(const std::string& staging)
{
	// mkdir makes one level per call, so each folder is made after its parent; none of the results
	// are checked.
	mkdir((staging + "/deep").c_str(), 0755);
	mkdir((staging + "/deep/er").c_str(), 0755);
	mkdir((staging + "/deep/er/est").c_str(), 0755);
	write_test_file(staging + "/.hidden", "dot");
	write_test_file(staging + "/deep/.config", "dot");
	write_test_file(staging + "/failed.txt", "a good file");
	// The name holds an apostrophe, double quotes, a $HOME variable and backticks, and a shell
	// would act on each of them if the name reached it unquoted.
	write_test_file(staging + "/my song's \"best\" $HOME `date`.txt", "q");
	// Lists() searches for this path followed by a newline, so the name's own newline must come
	// through the image and the listing exactly as written.
	write_test_file(staging + "/new\nline.txt", "n");
	write_test_file(staging + "/deep/er/est/bottom file.txt", "b");
	// Link targets are relative to the link's folder, so "dirlink" leads to deep/er. When links
	// are followed, its file shows up as "/dirlink/est/bottom file.txt".
	symlink("failed.txt", (staging + "/link to file").c_str());
	symlink("deep/er", (staging + "/dirlink").c_str());
	// Only file paths are returned; the folders themselves are not among the expected entries.
	return {
		"/.hidden", "/deep/.config", "/failed.txt",
		"/my song's \"best\" $HOME `date`.txt", "/new\nline.txt",
		"/deep/er/est/bottom file.txt", "/link to file",
		"/dirlink/est/bottom file.txt",
	};
}


std::string
IsoListing(const std::string& image, const char* extra = "")
{
	// isoinfo -f prints one path per line and -R gives the Rock Ridge names. The extra options
	// come before -i so a caller can add -N, and the image path is quoted for the shell.
	return ShellOutput(std::string("isoinfo -f -R ") + extra + " -i "
		+ shell_quote(image.c_str()).String());
}


bool
Lists(const std::string& listing, const std::string& path)
{
	// The trailing newline anchors the end of the path, so "/dirlink" does not match a line that
	// reads "/dirlink/est/bottom file.txt".
	return listing.find(path + "\n") != std::string::npos;
}

} // namespace


TEST(ImageData, IsoImageOfAnAwkwardTreeHoldsEveryFile)
{
	TempFolder folder;
	SessionDetails session;
	// The space in "My Burn" checks that the base folder is quoted on its way to the tool.
	SetUpSession(session, folder / "My Burn");
	std::vector<std::string> paths
		= MakeAwkwardTree(session.fTempFilesDir.String());
	// The apostrophe must survive into the image; the "Volume id" line below is checked for it.
	session.fDiscName = "It's Mine";

	RunningImageLooper looper;
	looper->CreateIsoImage(&session);
	BMessage result = looper.WaitForResult();
	ASSERT_EQ(kImageReadyMessage, result.what) << looper.Log();
	// "extentswritten" counts 2048-byte ISO 9660 sectors, so 180 extents must mean a file of
	// 368640 bytes. The stat result inside the lambda is not checked.
	int64 extents = 0;
	ASSERT_EQ(B_OK, result.FindInt64("extentswritten", &extents));
	EXPECT_GT(extents, 0);
	EXPECT_EQ(extents * 2048, (int64)[&] {
		struct stat info;
		stat(session.fImagePath.String(), &info);
		return info.st_size;
	}());

	std::string image = session.fImagePath.String();
	std::string description = ShellOutput("isoinfo -d -i "
		+ std::string(shell_quote(image.c_str()).String()));
	EXPECT_NE(std::string::npos,
		description.find("CD-ROM is in ISO 9660 format\n"));
	EXPECT_NE(std::string::npos, description.find("Volume id: It's Mine\n"));
	std::string listing = IsoListing(image);
	for (const std::string& path : paths)
		EXPECT_TRUE(Lists(listing, path)) << path << " in\n" << listing;
	// The log tags the step "(ISO)" and shows the mkisofs command it ran.
	EXPECT_NE(std::string::npos, looper.Log().find("(ISO)>> mkisofs"));
	EXPECT_TRUE(looper.Notice().Notices().empty());
}


TEST(ImageData, PreservedLinksStayLinks)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	MakeAwkwardTree(session.fTempFilesDir.String());
	// With fPreserveLink the links are stored as links, so "/dirlink" is listed but nothing
	// beneath it is, unlike the first test.
	session.fPreserveLink = true;

	RunningImageLooper looper;
	looper->CreateIsoImage(&session);
	ASSERT_EQ(kImageReadyMessage, looper.WaitForResult().what) << looper.Log();
	std::string listing = IsoListing(session.fImagePath.String());
	EXPECT_TRUE(Lists(listing, "/dirlink"));
	EXPECT_FALSE(Lists(listing, "/dirlink/est")) << listing;
}


TEST(ImageData, UdfAndHfsImages)
{
	struct Case {
		const char* name;
		// A pointer to member lets each case start its own build method on the same looper.
		void (CreateImage::*start)(SessionDetails*);
		// Where the file system's own mark lies in the image.
		const char* mark;
		// -1 means "search the whole image for the mark"; any other value compares two bytes at
		// that offset.
		off_t offset;
	} kCases[] = {
		// The UDF volume structure descriptor after the ISO ones.
		{ "UDF", &CreateImage::CreateUdfImage, "NSR02", -1 },
		// The HFS master directory block's signature.
		{ "HFS", &CreateImage::CreateHfsImage, "BD", 1024 },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		TempFolder folder;
		SessionDetails session;
		SetUpSession(session, folder / "base");
		std::vector<std::string> paths
			= MakeAwkwardTree(session.fTempFilesDir.String());

		RunningImageLooper looper;
		(looper.Get()->*test.start)(&session);
		ASSERT_EQ(kImageReadyMessage, looper.WaitForResult().what)
			<< looper.Log();

		std::string content = read_test_file(session.fImagePath.String());
		if (test.offset >= 0)
			EXPECT_EQ(test.mark, content.substr(test.offset, 2));
		else
			EXPECT_NE(std::string::npos, content.find(test.mark));
		// Both images list through isoinfo -R, so each also carries an ISO 9660 tree with Rock
		// Ridge names.
		std::string listing = IsoListing(session.fImagePath.String());
		for (const std::string& path : paths)
			EXPECT_TRUE(Lists(listing, path)) << path;
	}
}


TEST(ImageData, MultisessionImageListsBothSessions)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	std::string staging = session.fTempFilesDir.String();

	// The first session: an image file that stands for the disc.
	write_test_file(staging + "/first session.txt", "1");
	mkdir((staging + "/old").c_str(), 0755);
	write_test_file(staging + "/old/kept.txt", "1");
	// This file plays the disc. The first build writes it because fImagePath is pointed at it.
	std::string previous = folder / "previous.iso";
	{
		RunningImageLooper looper;
		session.fImagePath = previous.c_str();
		looper->CreateIsoImage(&session);
		ASSERT_EQ(kImageReadyMessage, looper.WaitForResult().what);
	}
	struct stat info;
	ASSERT_EQ(0, stat(previous.c_str(), &info));
	// The next session starts at the sector after the image: a 374784-byte image gives 183.
	int64 next = info.st_size / 2048;

	// The staging folder is emptied and remade, so any old file in the listing must come from the
	// previous session.
	remove_tree(staging);
	mkdir(staging.c_str(), 0755);
	write_test_file(staging + "/second session.txt", "2");

	// cdrecord answers as it does for a disc whose last session starts at
	// 0 and whose next writable address follows the image.
	FakeTools fakes;
	// A single "0,next" line is the pair -msinfo answers with: where the last session starts, and
	// the next writable address.
	fakes.Add("cdrecord", "wodim: No write mode specified.\n"
		"0," + std::to_string(next) + "\n");
	session.SetDefaultDirectories((folder / "base").c_str());
	// The drive is the previous image's path, so the expected -msinfo call carries dev=previous.
	session.SetDrive(new BString(previous.c_str()));
	session.fMultiSession = true;

	RunningImageLooper looper;
	// The tool table is set after fakes.Add, the order kept by every test here that uses
	// FakeTools.
	looper->SetToolTable(ToolTable());
	looper->CreateIsoImage(&session);
	ASSERT_EQ(kImageReadyMessage, looper.WaitForResult().what) << looper.Log();

	auto calls = fakes.Calls("cdrecord");
	ASSERT_EQ(1u, calls.size());
	EXPECT_EQ((std::vector<std::string>{ "-msinfo", "dev=" + previous }),
		calls[0]);
	// -N gives the session's start sector, so isoinfo reads the new directory, which must also
	// reach the first session's files.
	std::string listing = IsoListing(session.fImagePath.String(),
		("-N " + std::to_string(next)).c_str());
	EXPECT_TRUE(Lists(listing, "/first session.txt")) << listing;
	EXPECT_TRUE(Lists(listing, "/old/kept.txt")) << listing;
	EXPECT_TRUE(Lists(listing, "/second session.txt")) << listing;
}


TEST(ImageData, UnreadablePreviousSessionBuildsNothing)
{
	// The answers cover an error with status 255, an error line followed by "0,0", no output at
	// all, and well-formed numbers with status 1; each of them must stop the build.
	struct { const char* output; int status; } kAnswers[] = {
		{ "wodim: Cannot read session offset\n", 255 },
		{ "wodim: Cannot read first writable address\n0,0\n", 0 },
		{ "", 0 },
		{ "0,11702\n", 1 },
	};
	for (const auto& answer : kAnswers) {
		SCOPED_TRACE(answer.output);
		TempFolder folder;
		SessionDetails session;
		SetUpSession(session, folder / "base");
		write_test_file(std::string(session.fTempFilesDir.String()) + "/f", "");
		session.fMultiSession = true;
		session.SetDrive(new BString("0,1,0"));
		FakeTools fakes;
		fakes.Add("cdrecord", answer.output, answer.status);

		RunningImageLooper looper;
		looper->SetToolTable(ToolTable());
		looper->CreateIsoImage(&session);
		EXPECT_EQ(kBurnFailedMessage, looper.WaitForResult().what);
		// Every answer gives the same notice, and no image is left behind.
		EXPECT_EQ((std::vector<std::string>{ "Image Creation Failed|"
			"Image creation failed! No such file or directory|Cancel" }),
			looper.Notice().WaitForNotices(1));
		EXPECT_FALSE(PathExists(session.fImagePath.String()));
	}
}
