// Libraries, flags and search paths: the header-to-library table, the
// header scan over real fixture sources, include path entries, custom
// libraries and the debugger switch.

#include "core/project/BuildSettings.h"
#include "core/makefile/HeaderScan.h"
#include "core/makefile/IncludePaths.h"
#include "core/makefile/LinkTable.h"
#include "core/project/RelativePath.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies a BStringList into a std::vector so that EXPECT_EQ compares whole lists in order and
// prints both on a failure.
std::vector<std::string>
Items(const BStringList& list)
{
	std::vector<std::string> items;
	for (uint32 i = 0; i < list.CountItems(); i++)
		items.push_back(list.ItemAt(i).String());
	return items;
}


// Builds a BStringList from literals, keeping their order.
BStringList
List(std::initializer_list<const char*> items)
{
	BStringList list;
	for (const char* item : items)
		list.AddItem(BString(item));
	return list;
}


// Lines of "header->library". The tests below expect a line with no "->", or with nothing before
// it, to list ":nil:" as its header. They expect blanks inside a library name to be dropped ("p
// thread" gives "pthread") and a tab or CR around it to be trimmed.
const char* const kTable =
	"interface/Window.h->be\n"
	"interface/View.h->be\n"
	"Window.h->tracker\n"			// a second mapping: the first wins
	"math.h->m\n"
	"zlib.h->z\n"
	"pthread.h->p thread\n"			// shows as "pthread"
	"ssl/ssl.h->\tssl\r\n"
	"extra_library\n"
	"->also_nil\n"
	"sub/dir/Deep.h->deep\n";

} // namespace


TEST(LinkTableTest, TableLinesAndLabels)
{
	LinkTable table;
	table.AddLines(BString(kTable));
	// Headers keep one entry per table line, duplicates included, so their positions line up with
	// the indexes that IsHeaderFound reports.
	EXPECT_EQ(std::vector<std::string>({ "interface/Window.h",
		"interface/View.h", "Window.h", "math.h", "zlib.h", "pthread.h",
		"ssl/ssl.h", ":nil:", ":nil:", "sub/dir/Deep.h" }),
		Items(table.Headers()));
	// Labels hold each library once, in first-seen order: "be" appears once though two headers map
	// to it. A line without a header contributes its whole text, even "->also_nil".
	EXPECT_EQ(std::vector<std::string>({ "be", "tracker", "m", "z", "pthread",
		"ssl", "extra_library", "->also_nil", "deep" }),
		Items(table.LibraryLabels()));

	TempFolder folder;
	LinkTable missing;
	// A file that does not exist in a fresh temporary folder fails to load and leaves the table
	// with no links.
	EXPECT_NE(B_OK, missing.LoadFromFile((folder / "link2libs").c_str()));
	EXPECT_EQ(0, missing.CountLinks());
}


TEST(LinkTableTest, TheShippedTableKnowsTheCommonLibraries)
{
	LinkTable table;
	// Needs the table installed at default_link_table_path; the streamed path shows which file was
	// missing.
	ASSERT_EQ(B_OK, table.LoadFromFile(default_link_table_path().String()))
		<< default_link_table_path().String();
	BStringList headers = List({ "cmath", "thread", "zlib.h", "ssl.h",
		"evp.h", "vector" });
	BStringList ticked;
	// True because something was added. Ticks follow the order of the headers: cmath, thread,
	// zlib.h, ssl.h and evp.h each add one library, and "vector" adds none here.
	EXPECT_TRUE(table.SelectLibraries(headers, ticked));
	EXPECT_EQ(std::vector<std::string>({ "m", "pthread", "z", "ssl",
		"crypto" }), Items(ticked));
	BStringList labels = table.LibraryLabels();
	EXPECT_TRUE(labels.HasItem(BString("stdc++")));
}


TEST(LinkTableTest, HeadersMatchWholePathComponents)
{
	LinkTable table;
	table.AddLines(BString("interface/Window.h->be\nWindow.h->other\n"
		"sub/dir/Deep.h->deep\n"));
	// Index is the table position of the match, or -1. A query matches when it equals an entry or
	// a trailing run of its whole path components. So "Window.h" finds entry 0 before entry 1, and
	// "r/Deep.h" fails because "r" is only part of "dir".
	struct { const char* header; int32 index; } cases[] = {
		{ "interface/Window.h", 0 },
		{ "Window.h", 0 },			// the first entry that ends in /Window.h
		{ "dir/Deep.h", 2 },
		{ "Deep.h", 2 },
		{ "ow.h", -1 },				// not a whole name
		{ "MyWindow.h", -1 },
		{ "r/Deep.h", -1 },
		{ "Window.h.bak", -1 },
		{ "Window", -1 },			// a name that only begins the entry's
		{ "Deep", -1 },				// last component is no match either
		{ "", -1 },
	};
	for (const auto& entry : cases) {
		SCOPED_TRACE(entry.header);
		// Starts at 99 so that a miss is seen to write -1 rather than leave the index untouched.
		int32 index = 99;
		EXPECT_EQ(entry.index >= 0, table.IsHeaderFound(BString(entry.header),
			index));
		EXPECT_EQ(entry.index, index);
	}
}


TEST(HeaderScanTest, CommentsAndStringsHideIncludes)
{
	const char* source =
		"#include <interface/Window.h>\n"
		"  #  include \"local.h\"   // a comment\n"
		"// #include <commented.h>\n"
		"int x; // #include <after_code.h>\n"
		"/* #include <block.h> */ #include <after_block.h>\n"
		"/* opened\n"
		"#include <inside.h>\n"
		"   still inside */\n"
		"#include <math.h> /* opens here\n"
		"#include <inside_too.h>\n"
		"*/ #include <zlib.h>\n"
		"const char* s = \"/* not a comment\";\n"
		"#include <after_string.h>\n"
		"#include <math.h>\n"
		"#define include <nothing.h>\n"
		"#include MACRO_HEADER\n"
		"#include <>\n";
	BStringList headers;
	scan_text_for_headers(BString(source), headers);
	EXPECT_EQ(std::vector<std::string>({ "interface/Window.h", "local.h",
		"after_block.h", "math.h", "zlib.h", "after_string.h" }),
		Items(headers));
}


TEST(HeaderScanTest, FixtureSourcesTickTheirLibraries)
{
	TempFolder folder;
	// gone.cpp is never written: scanning skips a missing file and keeps reading the others in
	// list order.
	std::string a = folder / "a.cpp";
	std::string b = folder / "b.h";
	ASSERT_TRUE(write_test_file(a, "#include <Window.h>\n"
		"#include <pthread.h>\n// #include <zlib.h>\n"));
	ASSERT_TRUE(write_test_file(b, "#pragma once\n#include \"math.h\"\n"
		"#include <unknown.h>\n#include <ssl/ssl.h>\n"));
	BStringList files = List({ a.c_str(), (folder / "gone.cpp").c_str(),
		b.c_str() });
	BStringList headers = scan_files_for_headers(files);
	EXPECT_EQ(std::vector<std::string>({ "Window.h", "pthread.h", "math.h",
		"unknown.h", "ssl/ssl.h" }), Items(headers));

	LinkTable table;
	table.AddLines(BString(kTable));
	// The already ticked "m" stays first and new libraries are appended. Window.h matches
	// interface/Window.h (be), pthread.h gives pthread, math.h gives m, already there, unknown.h
	// gives nothing, and ssl/ssl.h gives ssl.
	BStringList ticked = List({ "m" });
	EXPECT_TRUE(table.SelectLibraries(headers, ticked));
	EXPECT_EQ(std::vector<std::string>({ "m", "be", "pthread", "ssl" }),
		Items(ticked));
	// Nothing new the second time; nothing is ever unticked.
	EXPECT_FALSE(table.SelectLibraries(headers, ticked));
	EXPECT_EQ(4u, ticked.CountItems());
}


TEST(IncludePathTest, HeaderFoldersBecomeWholeEntries)
{
	// The header's folder relative to the base: empty for the base itself, and "../shared" for a
	// folder beside it.
	EXPECT_STREQ("src/ui", local_include_folder("/p", "/p/src/ui/View.h")
		.String());
	EXPECT_STREQ("", local_include_folder("/p", "/p/Main.h").String());
	EXPECT_STREQ("../shared", local_include_folder("/p", "/shared/S.h")
		.String());

	BString paths;
	// New entries are quoted and get a trailing slash. A second add returns false whether or not
	// the slash is typed.
	EXPECT_TRUE(add_local_include_path(paths, "src/ui"));
	EXPECT_STREQ("\"src/ui/\"", paths.String());
	EXPECT_FALSE(add_local_include_path(paths, "src/ui"));
	EXPECT_FALSE(add_local_include_path(paths, "src/ui/"));

	// Existing entries may be quoted or bare. "ui" is not matched by "gui/", and "oth" is not
	// matched by "other", so both compare as whole entries.
	paths = "\"gui/\" other ";
	EXPECT_TRUE(add_local_include_path(paths, "ui"));
	EXPECT_STREQ("\"gui/\" other \"ui/\"", paths.String());
	EXPECT_FALSE(add_local_include_path(paths, "other"));
	EXPECT_TRUE(add_local_include_path(paths, "oth"));

	paths = "\"with blank/\"";
	EXPECT_FALSE(add_local_include_path(paths, "with blank"));
	// Splits on blanks outside quotes and strips the quotes. The double blank gives no empty
	// entry.
	EXPECT_EQ(std::vector<std::string>({ "with blank/", "b" }),
		Items(include_path_entries("\"with blank/\"  b")));
}


TEST(RelativePathTest, PathsFromTheBaseFolder)
{
	// One "../" per base component not shared with the path. "/data/x.cpp" shares none of boot,
	// home and proj, so it gets three. "project2" only begins with "proj", so it counts as a
	// different component.
	struct { const char* path; const char* relative; } cases[] = {
		{ "/boot/home/proj", "" },
		{ "/boot/home/proj/a.cpp", "a.cpp" },
		{ "/boot/home/proj/src/a.cpp", "src/a.cpp" },
		{ "/boot/home/lib/x.cpp", "../lib/x.cpp" },
		{ "/data/x.cpp", "../../../data/x.cpp" },
		{ "/boot/home/project2/x.cpp", "../project2/x.cpp" },
		{ "/boot/x.cpp", "../../x.cpp" },
	};
	for (const auto& entry : cases) {
		SCOPED_TRACE(entry.path);
		EXPECT_STREQ(entry.relative,
			RelativePath("/boot/home/proj", entry.path).String());
	}
	BString text("a--b--c-");
	EXPECT_EQ(2, CountOccurencesOf(&text, "--"));
	// An empty pattern counts as zero rather than matching everywhere.
	EXPECT_EQ(0, CountOccurencesOf(&text, ""));
}


TEST(BuildSettingsTest, FlagsAdvancedAndCustomLibraries)
{
	ProjectFlags flags;
	// An empty record gives the defaults checked next.
	flags.ReadFrom(BMessage('flgs'));
	EXPECT_STREQ("makefile", flags.makefileName.String());
	EXPECT_FALSE(flags.runInTerminal);
	EXPECT_FALSE(flags.IsDebugEnabled());
	// Only the exact text "TRUE" turns the debugger on: lower case, a trailing blank, "yes" and
	// empty are all off.
	for (const char* text : { "true", "TRUE ", "yes", "" }) {
		flags.debugger = text;
		EXPECT_FALSE(flags.IsDebugEnabled()) << text;
	}
	flags.debugger = "TRUE";
	EXPECT_TRUE(flags.IsDebugEnabled());
	// Turning it off stores an empty string; turning it on survives a round trip through Record
	// and ReadFrom.
	flags.SetDebugEnabled(false);
	EXPECT_STREQ("", flags.debugger.String());
	ProjectFlags reread;
	flags.SetDebugEnabled(true);
	reread.ReadFrom(flags.Record());
	EXPECT_TRUE(reread.IsDebugEnabled());

	AdvancedOptions advanced;
	advanced.ReadFrom(BMessage('adva'));
	EXPECT_TRUE(advanced.useDependencies);
	EXPECT_TRUE(advanced.optional);
	EXPECT_FALSE(advanced.component);

	// The first character of each "clibname" value is the tick ('Y' ticked, 'N' not) and the rest
	// is the name, so only "foo" is ticked.
	BMessage record('clib');
	record.AddString("clibname", "Yfoo");
	record.AddString("clibname", "Nbar");
	CustomLibraryList custom;
	custom.ReadFrom(record);
	ASSERT_EQ(2, custom.CountLibraries());
	EXPECT_EQ(std::vector<std::string>({ "foo" }), Items(custom.TickedNames()));

	BStringList system = List({ "be", "pthread" });
	// Refused: a system library, by bare name or as lib<name>.so, an existing custom name, and an
	// empty name. Yet "libbe.a" is accepted.
	EXPECT_FALSE(custom.Add("be", system));
	EXPECT_FALSE(custom.Add("libpthread.so", system));
	EXPECT_FALSE(custom.Add("foo", system));
	EXPECT_FALSE(custom.Add("", system));
	EXPECT_TRUE(custom.Add("libbe.a", system));
	// Drops the unticked "bar" and returns true only when it removed something.
	EXPECT_TRUE(custom.RemoveUnticked());
	EXPECT_FALSE(custom.RemoveUnticked());
	BMessage written = custom.Record();
	// Records are written back in list order with the tick letter in front of each name.
	EXPECT_STREQ("Yfoo", written.GetString("clibname", 0, ""));
	EXPECT_STREQ("Ylibbe.a", written.GetString("clibname", 1, ""));
}
