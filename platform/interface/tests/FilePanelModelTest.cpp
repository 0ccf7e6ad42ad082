/*
 * The file panel's model on real folders: what it lists and in which
 * order, which entries each kind of panel accepts, the selection rules and
 * what the default button comes to.
 */
#include <interface/FilePanelModel.h>

#include <app/Message.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <storage/Path.h>
#include <storage/StorageDefs.h>
#include <testing/PlainFileAccess.h>
#include <testing/TempFolder.h>

#include <gtest/gtest.h>

#include <string.h>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

//! A folder of files with known sizes and times, folders and links.
class PanelFolder {
public:
	// Sizes and ages are chosen so that sorting by name, size and time each gives a different
	// order; mixed-case names check that name order ignores case.
	PanelFolder()
	{
		File("b.wav", 300, 100);
		File("A.iso", 10, 300);
		File("c.txt", 2000, 200);
		File(".hidden", 5, 50);
		mkdir((fFolder / "Music").c_str(), 0755);
		mkdir((fFolder / "docs").c_str(), 0755);
		mkdir((fFolder / ".config").c_str(), 0755);
		// Writing into docs changes its time, so docs is aged only after this.
		write_test_file(fFolder / "docs/inner.txt", "x");
		symlink((fFolder / "docs").c_str(), (fFolder / "link-to-docs").c_str());
		// Folder ages 0, 400 and 500 put Music, docs and link-to-docs in that order by time.
		Age("Music", 0);
		Age("docs", 400);
		Age("link-to-docs", 500);
	}

	//! Sets the modification time of `name` itself (a link stays a link).
	void Age(const char* name, time_t age)
	{
		// lutimes takes access then modification time; both get kEpoch plus age, and a link gets
		// its own time, not its target's.
		struct timeval times[2] = { { kEpoch + age, 0 }, { kEpoch + age, 0 } };
		lutimes((fFolder / name).c_str(), times);
	}

	//! Adds a link that leads nowhere.
	void AddBrokenLink()
	{
		// Nothing named "gone" is ever made, so this link stays broken.
		symlink((fFolder / "gone").c_str(), (fFolder / "broken").c_str());
	}

	// The content is `size` letters, so the listed size equals `size`.
	void File(const char* name, size_t size, time_t age)
	{
		write_test_file(fFolder / name, std::string(size, 'x'));
		Age(name, age);
	}

	const char* Path() const { return fFolder.Path().c_str(); }
	std::string operator/(const char* name) const { return fFolder / name; }

	// Base time for every entry; the FormatTime test checks its formatted text.
	static const time_t kEpoch = 1700000000;

private:
	TempFolder	fFolder;
};


//! The listed names in order, joined by blanks.
std::string
listing(const FilePanelModel& model)
{
	// An empty model gives an empty string.
	std::string names;
	for (int32 i = 0; i < model.CountEntries(); i++) {
		if (!names.empty())
			names += " ";
		names += model.EntryAt(i)->name.String();
	}
	return names;
}


//! Selects the entries called `names` (multiple panels extend).
void
select_names(FilePanelModel& model, std::initializer_list<const char*> names)
{
	// Missing names become index -1 (as IndexOf returns for hidden names); all indexes go in one
	// SetSelection call, so a single-selection model keeps only one.
	std::vector<int32> indexes;
	for (const char* name : names)
		indexes.push_back(model.IndexOf(name));
	model.SetSelection(indexes);
}


// Joins the refs' names with single blanks, in the vector's order.
std::string
ref_names(const std::vector<entry_ref>& refs)
{
	std::string names;
	for (const entry_ref& ref : refs) {
		if (!names.empty())
			names += " ";
		names += ref.name;
	}
	return names;
}

} // namespace


TEST(InterfaceFilePanelModel, ListsVisibleEntriesFoldersFirstInEachSortOrder)
{
	PanelFolder folder;
	// Arguments are panel kind, accepted flavours and whether several entries may be selected.
	FilePanelModel model(B_OPEN_PANEL, B_FILE_NODE, true);
	ASSERT_EQ(model.SetDirectory(folder.Path()), B_OK);
	EXPECT_STREQ(model.Directory(), folder.Path());

	struct Case {
		file_panel_column	column;
		bool				ascending;
		const char*			expected;
	};
	// Names starting with a dot never show; folders (and links to them)
	// come first whichever way the files are sorted.
	for (const Case& test : {
			// Folders sort among themselves by the same column and direction: by size ascending,
			// docs, link-to-docs, Music keep name order, then A.iso 10, b.wav 300, c.txt 2000; by
			// time ascending, Music 0, docs 400, link 500, then b.wav 100, c.txt 200, A.iso 300.
			Case { kFilePanelNameColumn, true,
				"docs link-to-docs Music A.iso b.wav c.txt" },
			Case { kFilePanelNameColumn, false,
				"Music link-to-docs docs c.txt b.wav A.iso" },
			Case { kFilePanelSizeColumn, true,
				"docs link-to-docs Music A.iso b.wav c.txt" },
			Case { kFilePanelSizeColumn, false,
				"Music link-to-docs docs c.txt b.wav A.iso" },
			Case { kFilePanelModifiedColumn, true,
				"Music docs link-to-docs b.wav c.txt A.iso" },
			Case { kFilePanelModifiedColumn, false,
				"link-to-docs docs Music A.iso c.txt b.wav" } }) {
		// Labels each case by column number plus "+" or "-" for direction.
		SCOPED_TRACE(std::to_string(test.column) + (test.ascending ? "+" : "-"));
		model.SortBy(test.column, test.ascending);
		EXPECT_EQ(model.SortColumn(), test.column);
		EXPECT_EQ(model.SortAscending(), test.ascending);
		EXPECT_EQ(listing(model), test.expected);
	}

	const FilePanelEntry* file = model.EntryAt(model.IndexOf("c.txt"));
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(file->size, 2000);
	// c.txt was aged 200 seconds past the base time.
	EXPECT_EQ(file->modified, PanelFolder::kEpoch + 200);
	EXPECT_FALSE(file->isDirectory);
	EXPECT_EQ(std::string(file->ref.path()), folder / "c.txt");
	const FilePanelEntry* link = model.EntryAt(model.IndexOf("link-to-docs"));
	ASSERT_NE(link, nullptr);
	// A link to a folder counts as both a link and a folder, which is why it sorts with the
	// folders.
	EXPECT_TRUE(link->isLink);
	EXPECT_TRUE(link->isDirectory);
	EXPECT_EQ(model.IndexOf(".hidden"), -1);
	EXPECT_EQ(model.IndexOf(".config"), -1);
}


TEST(InterfaceFilePanelModel, FlavoursDecideWhatCanBeClickedAndChosen)
{
	PanelFolder folder;
	folder.AddBrokenLink();
	struct Case {
		const char*	name;
		uint32		flavors;
		// Per entry: "e" enabled (clickable), "a" accepted as a result.
		const char*	file;
		const char*	folder;
		const char*	linkToFolder;
		const char*	broken;
	};
	for (const Case& test : {
			// Folders stay clickable in a file panel so they can be entered, yet are not accepted;
			// the broken link is neither enabled nor accepted unless B_SYMLINK_NODE is among the
			// flavours, and then the link to docs is accepted although only files and links are
			// asked for.
			Case { "files", B_FILE_NODE, "ea", "e", "e", "" },
			Case { "no flavour means files", 0, "ea", "e", "e", "" },
			Case { "folders", B_DIRECTORY_NODE, "", "ea", "ea", "" },
			Case { "both", B_FILE_NODE | B_DIRECTORY_NODE, "ea", "ea", "ea",
				"" },
			Case { "links", B_FILE_NODE | B_SYMLINK_NODE, "ea", "e", "ea",
				"ea" } }) {
		SCOPED_TRACE(test.name);
		FilePanelModel model(B_OPEN_PANEL, test.flavors, true);
		ASSERT_EQ(model.SetDirectory(folder.Path()), B_OK);
		// Builds "e", "a", "ea" or "" for one entry from IsEnabled and the entry's accepted flag.
		auto flags = [&model](const char* name) {
			int32 index = model.IndexOf(name);
			std::string result;
			if (model.IsEnabled(index))
				result += "e";
			if (model.EntryAt(index)->accepted)
				result += "a";
			return result;
		};
		EXPECT_EQ(flags("c.txt"), test.file);
		EXPECT_EQ(flags("docs"), test.folder);
		EXPECT_EQ(flags("link-to-docs"), test.linkToFolder);
		EXPECT_EQ(flags("broken"), test.broken);
		// What cannot be clicked cannot be selected either.
		EXPECT_EQ(model.Select(model.IndexOf("c.txt")),
			test.file[0] == 'e');
	}
}


TEST(InterfaceFilePanelModel, DefaultButtonOfAnOpenPanel)
{
	PanelFolder folder;
	struct Case {
		const char*							name;
		uint32								flavors;
		std::initializer_list<const char*>	selection;
		file_panel_action					action;
		const char*							refs;
		const char*							folder;
	};
	// A lone folder that the panel does not accept is entered; a folder
	// panel without a selection chooses the folder it shows.
	for (const Case& test : {
			// Refs come in listing order, not selection order: c.txt then A.iso gives "A.iso
			// c.txt"; a folder a file panel does not accept is dropped when files are also
			// selected, leaving only b.wav.
			Case { "one file", B_FILE_NODE, { "b.wav" }, kFilePanelDeliver,
				"b.wav", "" },
			Case { "files in list order", B_FILE_NODE,
				{ "c.txt", "A.iso" }, kFilePanelDeliver, "A.iso c.txt", "" },
			Case { "a folder in a file panel", B_FILE_NODE, { "docs" },
				kFilePanelEnterFolder, "", "docs" },
			Case { "a link to a folder", B_FILE_NODE, { "link-to-docs" },
				kFilePanelEnterFolder, "", "link-to-docs" },
			Case { "nothing in a file panel", B_FILE_NODE, {},
				kFilePanelIgnore, "", "" },
			Case { "a folder in a folder panel", B_DIRECTORY_NODE,
				{ "Music" }, kFilePanelDeliver, "Music", "" },
			Case { "nothing in a folder panel", B_DIRECTORY_NODE, {},
				kFilePanelDeliver, "(folder)", "" },
			Case { "folders and files", B_FILE_NODE | B_DIRECTORY_NODE,
				{ "docs", "b.wav" }, kFilePanelDeliver, "docs b.wav", "" },
			Case { "a folder among files", B_FILE_NODE,
				{ "docs", "b.wav" }, kFilePanelDeliver, "b.wav", "" } }) {
		SCOPED_TRACE(test.name);
		FilePanelModel model(B_OPEN_PANEL, test.flavors, true);
		ASSERT_EQ(model.SetDirectory(folder.Path()), B_OK);
		select_names(model, test.selection);
		// An open panel has no typed name, hence nullptr.
		FilePanelChoice choice = model.Choose(nullptr);
		EXPECT_EQ(choice.action, test.action);
		// CanChoose agrees with Choose on whether the default button does anything.
		EXPECT_EQ(model.CanChoose(nullptr), test.action != kFilePanelIgnore);
		std::string refs = ref_names(choice.refs);
		// "(folder)" marks the folder panel's own folder, compared by full path since its name
		// varies.
		if (std::string(test.refs) == "(folder)") {
			ASSERT_EQ(choice.refs.size(), 1u);
			EXPECT_STREQ(choice.refs[0].path(), folder.Path());
		} else {
			EXPECT_EQ(refs, test.refs);
		}
		// Only folder-entering cases set the folder; the link case expects the link's own path,
		// not docs.
		if (test.folder[0] != '\0') {
			EXPECT_EQ(std::string(choice.folder.String()),
				folder / test.folder);
		}

		// AddResult adds one "refs" entry per chosen ref; counting stops at the first index
		// FindRef lacks.
		BMessage result(B_REFS_RECEIVED);
		model.AddResult(choice, &result);
		entry_ref ref;
		int32 count = 0;
		while (result.FindRef("refs", count, &ref) == B_OK)
			count++;
		EXPECT_EQ(count, (int32)choice.refs.size());
	}
}


TEST(InterfaceFilePanelModel, OpeningAnEntryEntersFoldersAndChoosesFiles)
{
	PanelFolder folder;
	// Folders are accepted here, so entering docs on Open is not because it is refused.
	FilePanelModel model(B_OPEN_PANEL, B_FILE_NODE | B_DIRECTORY_NODE, false);
	ASSERT_EQ(model.SetDirectory(folder.Path()), B_OK);
	// A double click on a folder enters it even where folders are results.
	FilePanelChoice choice = model.Open(model.IndexOf("docs"));
	EXPECT_EQ(choice.action, kFilePanelEnterFolder);
	choice = model.Open(model.IndexOf("A.iso"));
	EXPECT_EQ(choice.action, kFilePanelDeliver);
	EXPECT_EQ(ref_names(choice.refs), "A.iso");
	// An index of -1, as IndexOf gives for a missing name, does nothing.
	EXPECT_EQ(model.Open(-1).action, kFilePanelIgnore);

	ASSERT_EQ(model.SetDirectory((folder / "docs").c_str()), B_OK);
	EXPECT_EQ(listing(model), "inner.txt");
	EXPECT_EQ(std::string(model.ParentDirectory().String()), folder.Path());
	ASSERT_EQ(model.SetDirectory("/"), B_OK);
	// The root's parent is the root itself.
	EXPECT_EQ(std::string(model.ParentDirectory().String()), "/");
}


TEST(InterfaceFilePanelModel, SingleSelectionKeepsOneEntry)
{
	PanelFolder folder;
	for (bool multiple : { false, true }) {
		SCOPED_TRACE(multiple ? "multiple" : "single");
		FilePanelModel model(B_OPEN_PANEL, B_FILE_NODE, multiple);
		ASSERT_EQ(model.SetDirectory(folder.Path()), B_OK);
		// A single-selection model keeps the last one given, c.txt.
		select_names(model, { "A.iso", "b.wav", "c.txt" });
		EXPECT_EQ(model.Selection().size(), multiple ? 3u : 1u);
		EXPECT_TRUE(model.IsSelected(model.IndexOf("c.txt")));

		// With true, a multiple panel adds to the selection while a single one replaces it.
		EXPECT_TRUE(model.Select(model.IndexOf("A.iso"), true));
		EXPECT_EQ(model.IsSelected(model.IndexOf("c.txt")), multiple);
		// With false, the selection becomes just this entry in either kind.
		EXPECT_TRUE(model.Select(model.IndexOf("b.wav"), false));
		EXPECT_EQ(model.Selection(),
			std::vector<int32>({ model.IndexOf("b.wav") }));
		model.DeselectAll();
		EXPECT_TRUE(model.Selection().empty());
	}
}


TEST(InterfaceFilePanelModel, DefaultButtonOfASavePanel)
{
	PanelFolder folder;
	// Flavours 0 and single selection; a save panel lets files be clicked regardless.
	FilePanelModel model(B_SAVE_PANEL, 0, false);
	ASSERT_EQ(model.SetDirectory(folder.Path()), B_OK);
	// A save panel lets files be clicked (they lend their names) whatever
	// the flavours say.
	EXPECT_TRUE(model.IsEnabled(model.IndexOf("b.wav")));

	struct Case {
		const char*			name;
		file_panel_action	action;
	};
	for (const Case& test : {
			// An existing name asks to replace, even .hidden, which is not listed; a folder name
			// is entered; empty names, names with a slash and ".." do nothing.
			Case { "Kilnrite.img", kFilePanelDeliver },
			Case { "b.wav", kFilePanelAskReplace },
			Case { ".hidden", kFilePanelAskReplace },
			Case { "docs", kFilePanelEnterFolder },
			Case { "link-to-docs", kFilePanelEnterFolder },
			Case { "", kFilePanelIgnore },
			Case { "a/b", kFilePanelIgnore },
			Case { "..", kFilePanelIgnore } }) {
		SCOPED_TRACE(test.name);
		FilePanelChoice choice = model.Choose(test.name);
		EXPECT_EQ(choice.action, test.action);
		if (test.action == kFilePanelDeliver
			|| test.action == kFilePanelAskReplace) {
			EXPECT_STREQ(choice.name.String(), test.name);
		}
	}
	// A name as long as B_FILE_NAME_LENGTH is refused.
	EXPECT_EQ(model.Choose(std::string(B_FILE_NAME_LENGTH, 'n').c_str())
		.action, kFilePanelIgnore);

	BMessage result('msav');
	// A save result carries the shown folder as "directory" and the typed name as "name".
	model.AddResult(model.Choose("Tracks"), &result);
	entry_ref directory;
	ASSERT_EQ(result.FindRef("directory", &directory), B_OK);
	EXPECT_EQ(std::string(BPath(&directory).Path()), folder.Path());
	EXPECT_STREQ(result.GetString("name", ""), "Tracks");

	// A selected folder is entered rather than saved into blindly.
	select_names(model, { "Music" });
	// The selected folder wins over the typed name.
	EXPECT_EQ(model.Choose("Tracks").action, kFilePanelEnterFolder);
	// Opening a file of a save panel asks to replace it.
	FilePanelChoice choice = model.Open(model.IndexOf("c.txt"));
	EXPECT_EQ(choice.action, kFilePanelAskReplace);
	EXPECT_STREQ(choice.name.String(), "c.txt");
}


TEST(InterfaceFilePanelModel, FolderThatCannotBeListedLeavesTheOldOne)
{
	PanelFolder folder;
	FilePanelModel model(B_OPEN_PANEL, 0, true);
	ASSERT_EQ(model.SetDirectory(folder.Path()), B_OK);
	std::string before = listing(model);
	// Each failing SetDirectory returns its own error; the checks after these show none changes
	// the folder or listing.
	EXPECT_EQ(model.SetDirectory((folder / "nowhere").c_str()),
		B_ENTRY_NOT_FOUND);
	EXPECT_EQ(model.SetDirectory((folder / "c.txt").c_str()),
		B_NOT_A_DIRECTORY);
	EXPECT_EQ(model.SetDirectory(""), B_BAD_VALUE);
	EXPECT_STREQ(model.Directory(), folder.Path());
	EXPECT_EQ(listing(model), before);

	// A folder this program may not read; as root too.
	chmod((folder / "Music").c_str(), 0);
	// The child reports by return code, matched by the message below; plain file access is used so
	// a root run is refused too.
	int result = run_with_plain_file_access([&] {
		if (model.SetDirectory((folder / "Music").c_str())
				!= B_PERMISSION_DENIED)
			return 1;
		if (strcmp(model.Directory(), folder.Path()) != 0
			|| listing(model) != before)
			return 2;
		// Not refused for another reason: a readable one is listed.
		if (model.SetDirectory((folder / "docs").c_str()) != B_OK)
			return 3;
		return 0;
	});
	// The mode is restored before checking, whatever the child returned.
	chmod((folder / "Music").c_str(), 0755);
	EXPECT_EQ(result, 0) << "1: the folder was not refused, 2: refusing it "
		"changed the listing, 3: a readable folder was refused too, "
		"-1: the child could not run";
}


TEST(InterfaceFilePanelModel, ReloadFindsNewEntriesAndKeepsTheSelection)
{
	PanelFolder folder;
	FilePanelModel model(B_OPEN_PANEL, 0, true);
	ASSERT_EQ(model.SetDirectory(folder.Path()), B_OK);
	select_names(model, { "c.txt", "b.wav" });
	// "0 first.wav" sorts before A.iso because '0' comes before letters.
	folder.File("0 first.wav", 1, 1);
	unlink((folder / "b.wav").c_str());
	ASSERT_EQ(model.Reload(), B_OK);
	EXPECT_EQ(listing(model), "docs link-to-docs Music 0 first.wav A.iso c.txt");
	// The selection follows c.txt to its new index; the deleted b.wav drops out of it.
	EXPECT_EQ(model.Selection(),
		std::vector<int32>({ model.IndexOf("c.txt") }));
}


TEST(InterfaceFilePanelModel, RefFilterSeesEachEntryAndHidesWhatItRefuses)
{
	class TextFilesOnly : public BRefFilter {
	public:
		virtual bool Filter(const entry_ref* ref, BNode* node,
			struct stat* st, const char* mimeType)
		{
			// Records "name=type;" for every entry the filter sees, for the checks below.
			seen += std::string(ref->name) + "=" + mimeType + ";";
			EXPECT_EQ(node->InitCheck(), B_OK);
			// Folders pass so they can still be entered; everything else needs a name ending in
			// ".txt" longer than that ending.
			if (S_ISDIR(st->st_mode))
				return true;
			std::string name = ref->name;
			return name.size() > 4 && name.substr(name.size() - 4) == ".txt";
		}
		std::string seen;
	};

	PanelFolder folder;
	BNode typed((folder / "c.txt").c_str());
	BNodeInfo info(&typed);
	// Typing the file lets the filter see text/plain for it.
	ASSERT_EQ(info.SetType("text/plain"), B_OK);
	TextFilesOnly filter;
	FilePanelModel model(B_OPEN_PANEL, 0, true);
	// Set before SetDirectory so the first listing already goes through the filter.
	model.SetRefFilter(&filter);
	EXPECT_EQ(model.RefFilter(), &filter);
	ASSERT_EQ(model.SetDirectory(folder.Path()), B_OK);
	// Links stay links for the filter; hidden entries never reach it.
	EXPECT_EQ(listing(model), "docs Music c.txt");
	EXPECT_NE(filter.seen.find("docs=application/x-vnd.Be-directory;"),
		std::string::npos) << filter.seen;
	EXPECT_NE(filter.seen.find("link-to-docs=application/x-vnd.Be-symlink;"),
		std::string::npos) << filter.seen;
	EXPECT_NE(filter.seen.find("c.txt=text/plain;"), std::string::npos)
		<< filter.seen;
	EXPECT_EQ(filter.seen.find(".hidden"), std::string::npos);
}


TEST(InterfaceFilePanelModel, SizesAndTimesReadAsPeopleWriteThem)
{
	struct Case {
		off_t		size;
		const char*	text;
	};
	for (const Case& test : {
			// Below 1024 bytes the count is exact, with "byte" for 1; from 1024 up one decimal in
			// binary units, so 5 MiB plus one byte reads "5.0 MiB".
			Case { 0, "0 bytes" },
			Case { 1, "1 byte" },
			Case { 1023, "1023 bytes" },
			Case { 1024, "1.0 KiB" },
			Case { 1536, "1.5 KiB" },
			Case { 5 * 1024 * 1024 + 1, "5.0 MiB" },
			Case { 3LL * 1024 * 1024 * 1024, "3.0 GiB" } }) {
		EXPECT_STREQ(FilePanelModel::FormatSize(test.size).String(),
			test.text);
	}
	BString time = FilePanelModel::FormatTime(PanelFolder::kEpoch);
	// Only the length and the leading date text are fixed, not the whole string.
	EXPECT_EQ(time.Length(), 16) << time.String();
	EXPECT_TRUE(time.StartsWith("2023-11-1")) << time.String();
}
