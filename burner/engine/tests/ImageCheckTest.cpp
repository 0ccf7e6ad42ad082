// Whether a dropped file is a disc image: bfsinfo first (when installed),
// then the real isoinfo; the answer goes to the pane that asked.

#include "engine/images/ImageCodes.h"
#include "FakeTools.h"
#include "ImageLooperTestSupport.h"

#include <support/ShellQuote.h>

namespace {

//! Asks the looper about `path`; the pane's one answer.
BMessage
CheckAnswer(RunningImageLooper& looper, const std::string& path)
{
	// Posts one check request with the path and a reply messenger. If no answer arrives, it
	// returns a message with what 0, so the caller's comparison fails.
	ReplyCollector pane;
	BMessage request(kCheckImageMessage);
	request.AddString("path", path.c_str());
	request.AddMessenger("messenger", pane.Messenger());
	looper->PostMessage(&request);
	if (!pane.WaitForCount(1))
		return BMessage((uint32)0);
	return pane.Messages()[0];
}


std::string
MakeIso(const TempFolder& folder, const std::string& name,
	const std::string& label)
{
	// Builds a real ISO 9660 image with mkisofs from a one-file tree. The label, the image path
	// and the tree path are each shell-quoted, so blanks and quotes stay inside one argument.
	mkdir((folder / "tree").c_str(), 0755);
	write_test_file(folder / "tree/file.txt", "x");
	std::string image = folder / name;
	ShellOutput("mkisofs -V " + std::string(shell_quote(label.c_str()).String())
		+ " -o " + shell_quote(image.c_str()).String() + " "
		+ shell_quote((folder / "tree").c_str()).String());
	return image;
}

} // namespace


TEST(ImageCheck, IsoImagesAreRecognised)
{
	TempFolder folder;
	// A blank in the name, and a label that reads like isoinfo's verdict.
	std::string image = MakeIso(folder, "my disc's image.iso",
		"NOT in ISO 9660 format");
	RunningImageLooper looper;
	BMessage answer = CheckAnswer(looper, image);
	EXPECT_EQ(kImageReadyMessage, answer.what) << looper.Log();
	EXPECT_STREQ(image.c_str(), answer.GetString("path", ""));
	// Nothing reaches the window.
	ASSERT_TRUE(looper.Window().Sync());
	EXPECT_TRUE(looper.Window().Codes().empty());
}


TEST(ImageCheck, OtherFilesAreNotImages)
{
	TempFolder folder;
	std::string small = folder / "notes.txt";
	write_test_file(small, "just text\n");
	std::string large = folder / "large file.bin";
	// 100000 bytes are enough to avoid the "Short read" reply, so isoinfo answers with its "NOT in
	// ISO 9660 format" verdict instead.
	write_test_file(large, std::string(100000, 'z'));
	struct Case {
		std::string path;
		const char* reason;
	} kCases[] = {
		{ small, "isoinfo: Short read on old image" },
		{ large, "CD-ROM is NOT in ISO 9660 format" },
		{ folder / "missing.iso", "isoinfo: No such file or directory" },
	};
	RunningImageLooper looper;
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.path);
		BMessage answer = CheckAnswer(looper, test.path);
		EXPECT_EQ(kNotAnImageMessage, answer.what);
		EXPECT_STREQ(test.path.c_str(), answer.GetString("path", ""));
		EXPECT_NE(nullptr, strstr(answer.GetString("failreason", ""),
			test.reason)) << answer.GetString("failreason", "");
		// The answer does not echo the reply messenger back.
		EXPECT_FALSE(answer.HasMessenger("messenger"));
	}
}


TEST(ImageCheck, BfsinfoDecidesFirstWhenInstalled)
{
	TempFolder folder;
	std::string image = MakeIso(folder, "image.iso", "x");
	std::string text = folder / "text";
	write_test_file(text, "text");

	// A BFS volume: bfsinfo is content.
	{
		FakeTools fakes;
		// A bfsinfo that exits with 0 makes even a plain text file count as an image, and it is
		// called exactly once with the path as its only argument.
		fakes.Add("bfsinfo", "Block size: 2048\n");
		RunningImageLooper looper;
		looper->SetToolTable(ToolTable());
		EXPECT_EQ(kImageReadyMessage, CheckAnswer(looper, text).what);
		EXPECT_EQ((std::vector<std::vector<std::string> >{ { text } }),
			fakes.Calls("bfsinfo"));
	}
	// Not BFS: the ISO 9660 check follows.
	{
		FakeTools fakes;
		// Exit status 1 from bfsinfo passes the decision on to isoinfo.
		fakes.Add("bfsinfo", "bfsinfo: not a BFS device\n", 1);
		RunningImageLooper looper;
		looper->SetToolTable(ToolTable());
		EXPECT_EQ(kImageReadyMessage, CheckAnswer(looper, image).what);
		EXPECT_EQ(kNotAnImageMessage, CheckAnswer(looper, text).what);
	}
}


TEST(ImageCheck, CheckThatCannotRunFails)
{
	TempFolder folder;
	std::string image = MakeIso(folder, "image.iso", "x");
	RunningImageLooper looper;
	// The tool table is built from a folder that does not exist, so isoinfo cannot be found and
	// the reason says so.
	looper->SetToolTable(ToolTable((folder / "none").c_str()));
	BMessage answer = CheckAnswer(looper, image);
	EXPECT_EQ(kNotAnImageMessage, answer.what);
	EXPECT_STREQ("The program \"isoinfo\" is not installed on this system.",
		answer.GetString("failreason", ""));
}
