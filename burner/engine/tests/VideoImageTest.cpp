// Video CD and DVD-Video images made by the real vcdimager, dvdauthor
// and genisoimage from small clips that ffmpeg makes in the test.

#include "engine/images/ImageCodes.h"
#include "engine/jobs/JobCodes.h"
#include "ImageLooperTestSupport.h"

#include <support/ShellQuote.h>

namespace {

// Common ffmpeg prefix: -y overwrites an existing output, and the error log level limits what it
// prints to errors.
const char* const kFfmpeg = "ffmpeg -hide_banner -loglevel error -y ";


//! A one-second clip of `target` ("pal-vcd", "pal-dvd") at `path`.
bool
MakeClip(const std::string& path, const char* target, const char* size)
{
	// Renders a test-pattern video at `size` and 25 frames per second with a sine tone, cut to one
	// second. The printed output is ignored, and success is judged only by the file existing
	// afterwards.
	ShellOutput(std::string(kFfmpeg) + "-f lavfi -i testsrc=size=" + size
		+ ":rate=25 -f lavfi -i sine -t 1 -target " + target + " "
		+ shell_quote(path.c_str()).String());
	return PathExists(path);
}


// Shell-quoted form of `path`, used to build the isoinfo command and to match the command lines
// the looper logs.
std::string
Quoted(const std::string& path)
{
	return shell_quote(path.c_str()).String();
}

} // namespace


TEST(VideoImage, VideoCdFromARealMpeg)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "My Burn");
	// The name holds a space, an apostrophe and double quotes, so the tool commands must quote it
	// to work.
	std::string clip = folder / "my clip's \"best\".mpg";
	ASSERT_TRUE(MakeClip(clip, "pal-vcd", "352x288"));
	session.fWriteMod = kVideoCdKind;
	session.fFileSystem = kVideoImageFileSystem;
	session.fVcdType = 1;
	session.fDiscName = "HOLIDAY";
	session.AddFileName(clip.c_str());
	// Left from an earlier run: must not survive as part of the new image.
	write_test_file(std::string(session.fImagePath.String()) + ".bin", "old");

	RunningImageLooper looper;
	looper->CreateVideoImage(&session, nullptr);
	BMessage result = looper.WaitForResult();
	ASSERT_EQ(kImageReadyMessage, result.what) << looper.Log();

	// The image path is the cue sheet; the data file lies beside it.
	std::string cue = read_test_file(session.fImagePath.String());
	EXPECT_NE(std::string::npos, cue.find("Kilnrite.img.bin\" BINARY"))
		<< cue;
	EXPECT_NE(std::string::npos, cue.find("MODE2/2352"));
	std::string bin = read_test_file(std::string(session.fImagePath.String())
		+ ".bin");
	// Raw sectors here are 2352 bytes, matching MODE2/2352 in the cue sheet, so the data file must
	// be more than 100000 bytes and a whole number of sectors.
	EXPECT_GT(bin.size(), 100000u);
	EXPECT_EQ(0u, bin.size() % 2352);
	EXPECT_NE(std::string::npos, looper.Log().find("finished ok"));
}


TEST(VideoImage, VideoCdWithACueFileBase)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	std::string clip = folder / "clip.mpg";
	ASSERT_TRUE(MakeClip(clip, "pal-vcd", "352x288"));
	session.fVcdType = 0;
	session.AddFileName(clip.c_str());

	RunningImageLooper looper;
	std::string base = folder / "saved image";
	// A non-null base makes the image land at base.cue and base.bin, and nothing is written at the
	// session's own image path.
	looper->CreateVideoImage(&session, base.c_str());
	ASSERT_EQ(kImageReadyMessage, looper.WaitForResult().what) << looper.Log();
	EXPECT_TRUE(PathExists(base + ".cue"));
	EXPECT_TRUE(PathExists(base + ".bin"));
	EXPECT_FALSE(PathExists(session.fImagePath.String()));
}


TEST(VideoImage, VideoCdOfAFileThatIsNoMpegFails)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	std::string junk = folder / "junk.mpg";
	write_test_file(junk, "junk");
	session.AddFileName(junk.c_str());

	RunningImageLooper looper;
	looper->CreateVideoImage(&session, nullptr);
	BMessage result = looper.WaitForResult();
	EXPECT_EQ(kBurnFailedMessage, result.what);
	// The detail field carries the tool output, which holds ERROR for this file.
	EXPECT_STREQ("Failed to create a dvd image!    (Only mpeg-2 files are "
		"allowed)", result.GetString("failreason", ""));
	EXPECT_NE(nullptr, strstr(result.GetString("detail", ""), "ERROR"));
	// A failed run leaves neither the cue sheet nor the data file behind.
	EXPECT_FALSE(PathExists(session.fImagePath.String()));
	EXPECT_FALSE(PathExists(std::string(session.fImagePath.String()) + ".bin"));
}


TEST(VideoImage, VideoDvdFromARealMpeg2)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "My Burn");
	std::string clip = folder / "holiday film.mpg";
	ASSERT_TRUE(MakeClip(clip, "pal-dvd", "720x576"));
	session.fWriteMod = kVideoDvdKind;
	session.fFileSystem = kVideoImageFileSystem;
	session.fTvSystem = 0;
	session.fAspectRatio = 1;
	session.fResolution = "720x576";
	session.AddFileName(clip.c_str());

	// Authored twice: the second image holds one title set, not two.
	for (int run = 0; run < 2; run++) {
		SCOPED_TRACE(run);
		RunningImageLooper looper;
		// For DVD-Video the base argument does not move the image: it is still read back from
		// fImagePath below.
		looper->CreateVideoImage(&session, "ignored");
		BMessage result = looper.WaitForResult();
		ASSERT_EQ(kImageReadyMessage, result.what) << looper.Log();
		EXPECT_GT(result.GetInt64("extentswritten", 0), 0);

		// isoinfo -f prints one full path per line, with ;1 after each file name.
		std::string listing = ShellOutput("isoinfo -f -i "
			+ Quoted(session.fImagePath.String()));
		EXPECT_NE(std::string::npos, listing.find("/VIDEO_TS\n")) << listing;
		EXPECT_NE(std::string::npos,
			listing.find("/VIDEO_TS/VIDEO_TS.IFO;1\n")) << listing;
		EXPECT_NE(std::string::npos,
			listing.find("/VIDEO_TS/VTS_01_1.VOB;1\n")) << listing;
		// No VTS_02 entry appears, so the second run did not add to the title set left by the
		// first.
		EXPECT_EQ(std::string::npos, listing.find("VTS_02")) << listing;
		// The logged dvdauthor command writes into kilnrite-TMP inside the session folder; with
		// fTvSystem 0 and fAspectRatio 1 as set above, the video option is pal+16:9.
		EXPECT_NE(std::string::npos, looper.Log().find(">> dvdauthor -o "
			+ Quoted(folder / "My Burn/kilnrite-TMP") + " -t -v pal+16:9 "
			+ Quoted(clip) + "\n")) << looper.Log();
	}
}


TEST(VideoImage, VideoDvdOfAFileThatIsNoMpegFails)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	std::string junk = folder / "junk.mpg";
	write_test_file(junk, "junk");
	session.fWriteMod = kVideoDvdKind;
	session.AddFileName(junk.c_str());
	write_test_file(session.fImagePath.String(), "old image");

	RunningImageLooper looper;
	looper->CreateVideoImage(&session, nullptr);
	BMessage result = looper.WaitForResult();
	// DVD-Video failures come back as kDvdVideoFailedMessage, unlike the kBurnFailedMessage of the
	// Video CD case.
	EXPECT_EQ(kDvdVideoFailedMessage, result.what);
	EXPECT_STREQ("Failed to create the video image! Please check the files",
		result.GetString("failreason", ""));
	EXPECT_NE(nullptr, strstr(result.GetString("detail", ""), "ERR:"));
	// Sync lets any late messages arrive, so the count proves the window got exactly one code for
	// the failure.
	ASSERT_TRUE(looper.Window().Sync());
	EXPECT_EQ(1u, looper.Window().Codes().size());
}
