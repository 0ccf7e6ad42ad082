// File icons: the icon theme lookup by size and inheritance, and the order
// in which a file's icon is chosen - its own, its SVG picture, its type's.

#include "interface/tests/InterfaceTestSupport.h"
#include "support/tests/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <orvane/IconTheme.h>
#include <orvane/TrackerIcon.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>

#include <sys/stat.h>
#include <unistd.h>

using Orv::Private::IconTheme;
using Orv::Tracker::GetTrackerIcon;
using Orv::Tracker::IconNamesForType;

namespace {

//! An SVG square of one colour.
std::string
square_svg(const char* color)
{
	return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" "
		"width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\" "
		"fill=\"") + color + "\"/></svg>";
}


void
make_folders(const std::string& path)
{
	std::string partial;
	size_t start = 1;
	while (true) {
		size_t slash = path.find('/', start);
		partial = path.substr(0, slash);
		mkdir(partial.c_str(), 0755);
		if (slash == std::string::npos)
			break;
		start = slash + 1;
	}
}


//! A small pair of themes: "Test" inherits "hicolor".
class IconThemeTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		icons = folder.Path() + "/share/icons";
		_Theme("Test", "Inherits=hicolor\n", {
			{ "16x16/mimetypes", "Size=16\nType=Fixed" },
			{ "48x48/mimetypes", "Size=48\nType=Fixed" },
			{ "scalable/places", "Size=48\nType=Scalable\nMinSize=8\n"
				"MaxSize=256" } });
		_Theme("hicolor", "", {
			{ "32x32/mimetypes", "Size=32\nType=Threshold" } });
		_Icon("Test/16x16/mimetypes/text-plain.svg", "#ff0000");
		_Icon("Test/48x48/mimetypes/text-plain.svg", "#0000ff");
		_Icon("Test/scalable/places/folder.svg", "#00ff00");
		_Icon("hicolor/32x32/mimetypes/text-x-generic.svg", "#ffff00");
		_Icon("hicolor/32x32/mimetypes/application-x-generic.svg",
			"#00ffff");
	}

	IconTheme Theme() const { return IconTheme({ icons }, "Test"); }

	void _Theme(const std::string& name, const std::string& header,
		const std::vector<std::pair<std::string, std::string>>& folders)
	{
		std::string index = "[Icon Theme]\nName=" + name + "\n" + header
			+ "Directories=";
		std::string sections;
		for (const auto& entry : folders) {
			index += entry.first + ",";
			sections += "\n[" + entry.first + "]\n" + entry.second + "\n";
			make_folders(icons + "/" + name + "/" + entry.first);
		}
		ASSERT_TRUE(write_test_file(icons + "/" + name + "/index.theme",
			index + "\n" + sections));
	}

	void _Icon(const std::string& path, const char* color)
	{
		ASSERT_TRUE(write_test_file(icons + "/" + path, square_svg(color)));
	}

	TempFolder	folder;
	std::string	icons;
};

} // namespace


TEST_F(IconThemeTest, FindsTheNearestSizeThroughTheThemeChain)
{
	IconTheme theme = Theme();
	struct Case {
		std::vector<std::string> names;
		int32 size;
		const char* expected;
	};
	const Case kCases[] = {
		{ { "text-plain" }, 16, "Test/16x16/mimetypes/text-plain.svg" },
		{ { "text-plain" }, 48, "Test/48x48/mimetypes/text-plain.svg" },
		// 18 is nearer 16 than 48; 40 nearer 48.
		{ { "text-plain" }, 18, "Test/16x16/mimetypes/text-plain.svg" },
		{ { "text-plain" }, 40, "Test/48x48/mimetypes/text-plain.svg" },
		// A scalable folder serves any size in its range.
		{ { "folder" }, 20, "Test/scalable/places/folder.svg" },
		// A name the theme lacks comes from the theme it inherits.
		{ { "text-x-generic" }, 52, "hicolor/32x32/mimetypes/text-x-generic.svg" },
		// The first name any theme has wins over later ones.
		{ { "no-such-icon", "application-x-generic" }, 16,
			"hicolor/32x32/mimetypes/application-x-generic.svg" },
		{ { "no-such-icon" }, 16, "" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.names.front() + " at " + std::to_string(test.size));
		std::string found = theme.FindIcon(test.names, test.size);
		EXPECT_EQ(found, test.expected[0] != '\0'
			? icons + "/" + test.expected : std::string());
	}

	// A missing or looping theme finds nothing, and does not hang.
	EXPECT_EQ(IconTheme({ icons }, "Absent").FindIcon({ "folder" }, 16), "");
	make_folders(icons + "/Loop");
	ASSERT_TRUE(write_test_file(icons + "/Loop/index.theme",
		"[Icon Theme]\nInherits=Loop\nDirectories=\n"));
	EXPECT_EQ(IconTheme({ icons }, "Loop").FindIcon({ "text-x-generic" },
		32), icons + "/hicolor/32x32/mimetypes/text-x-generic.svg");
}


TEST(OrvaneTrackerIcon, NamesForATypeGoFromItsOwnToTheGeneric)
{
	std::vector<std::string> names = IconNamesForType("text/plain");
	ASSERT_GE(names.size(), 3u);
	EXPECT_EQ(names[0], "text-plain");
	EXPECT_NE(std::find(names.begin(), names.end(), "text-x-generic"),
		names.end());
	names = IconNamesForType("audio/x-mpeg");
	EXPECT_NE(std::find(names.begin(), names.end(), "audio-x-generic"),
		names.end());
	names = IconNamesForType("application/x-vnd.Be-directory");
	EXPECT_EQ(names.front(), "folder");
	EXPECT_EQ(IconNamesForType(nullptr).back(), "unknown");
}


TEST_F(IconThemeTest, FileIconsComeFromTheFileThenItsPictureThenItsType)
{
	ScopedEnvironment dataDirs("XDG_DATA_DIRS",
		(folder.Path() + "/share").c_str());
	ScopedEnvironment theme("ORVANE_ICON_THEME", "Test");
	TempFolder files;

	// A text file without an icon of its own: the theme's text icon.
	std::string text = files / "notes.txt";
	ASSERT_TRUE(write_test_file(text, "plain words\n"));
	BNode node(text.c_str());
	BNodeInfo(&node).SetType("text/plain");
	std::unique_ptr<BBitmap> icon(GetTrackerIcon(text.c_str(), 48));
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->Bounds(), BRect(0, 0, 47, 47));
	EXPECT_PIXEL(icon.get(), 24, 24, make_color(0, 0, 255));
	icon.reset(GetTrackerIcon(text.c_str(), 18));
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->Bounds(), BRect(0, 0, 17, 17));
	EXPECT_PIXEL(icon.get(), 9, 9, make_color(255, 0, 0));

	// Its own icon comes first, at any size.
	BBitmap own(BRect(0, 0, 31, 31), B_RGBA32);
	for (int32 y = 0; y < 32; y++) {
		for (int32 x = 0; x < 32; x++)
			own.SetColorAt(x, y, make_color(255, 255, 255));
	}
	ASSERT_EQ(BNodeInfo(&node).SetIcon(&own, B_LARGE_ICON), B_OK);
	icon.reset(GetTrackerIcon(text.c_str(), 52));
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->Bounds(), BRect(0, 0, 51, 51));
	EXPECT_PIXEL(icon.get(), 26, 26, make_color(255, 255, 255));

	// An SVG file shows its own picture.
	std::string picture = files / "mark.svg";
	ASSERT_TRUE(write_test_file(picture, square_svg("#804020")));
	icon.reset(GetTrackerIcon(picture.c_str(), 24));
	ASSERT_NE(icon, nullptr);
	EXPECT_PIXEL(icon.get(), 12, 12, make_color(0x80, 0x40, 0x20));

	// Folders and links to them show the folder icon.
	std::string sub = files / "sub";
	mkdir(sub.c_str(), 0755);
	std::string link = files / "link";
	ASSERT_EQ(symlink(sub.c_str(), link.c_str()), 0);
	for (const std::string& path : { sub, link }) {
		icon.reset(GetTrackerIcon(path.c_str(), 20));
		ASSERT_NE(icon, nullptr) << path;
		EXPECT_PIXEL(icon.get(), 10, 10, make_color(0, 255, 0));
	}

	// Nothing for what does not exist or a size out of range.
	EXPECT_EQ(GetTrackerIcon((files / "gone").c_str(), 16), nullptr);
	EXPECT_EQ(GetTrackerIcon(text.c_str(), 0), nullptr);
	EXPECT_EQ(GetTrackerIcon(text.c_str(), 100000), nullptr);
}
