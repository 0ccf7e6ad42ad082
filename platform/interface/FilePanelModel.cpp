/*
 * Holds what a file panel lists and decides, with no window involved. SetDirectory and Reload read
 * a folder through _Read into a new vector, which replaces the listing only when the read
 * succeeds; _Sort then orders it. Indexes shift after every read or sort, so the selection is
 * stored as a flag on each entry rather than as a list of indexes. Select and SetSelection check
 * IsEnabled, which depends on the mode and on the accepted flag that _Accepts sets from the node
 * flavours. Choose and Open turn the selection and the typed save name into a FilePanelChoice, and
 * AddResult writes a delivered choice into the result message.
 */
#include <interface/FilePanelModel.h>

#include <app/Message.h>
#include <support/Errors.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/Mime.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <storage/Path.h>
#include <storage/StorageDefs.h>

#include <algorithm>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

namespace BPrivate {

namespace {

const char* const kFolderType = "application/x-vnd.Be-directory";
const char* const kLinkType = "application/x-vnd.Be-symlink";
const char* const kUnknownType = "application/octet-stream";


// Compares without case first, then falls back to strcmp, so "README" and "readme" always come out
// in the same order.
int
compare_names(const BString& a, const BString& b)
{
	int result = strcasecmp(a.String(), b.String());
	return result != 0 ? result : strcmp(a.String(), b.String());
}


//! The file type a filter is told about.
BString
type_of(BNode* node, const FilePanelEntry& entry)
{
	char type[B_MIME_TYPE_LENGTH];
	BNodeInfo info(node);
	// A link never reports its node's type; it always reports kLinkType. Other entries whose type
	// cannot be read fall back to the folder type or the generic type.
	if (!entry.isLink && info.InitCheck() == B_OK
		&& info.GetType(type) == B_OK) {
		return type;
	}
	if (entry.isLink)
		return kLinkType;
	return entry.isDirectory ? kFolderType : kUnknownType;
}

} // namespace


FilePanelModel::FilePanelModel(file_panel_mode mode, uint32 nodeFlavors,
	bool allowMultiple)
	:
	fMode(mode),
	fFlavors(nodeFlavors != 0 ? nodeFlavors : (uint32)B_FILE_NODE),
	fMultiple(allowMultiple),
	fFilter(nullptr),
	fSortColumn(kFilePanelNameColumn),
	fAscending(true)
{
}


file_panel_mode
FilePanelModel::Mode() const
{
	return fMode;
}


uint32
FilePanelModel::NodeFlavors() const
{
	return fFlavors;
}


bool
FilePanelModel::AllowsMultipleSelection() const
{
	return fMultiple;
}


void
FilePanelModel::SetRefFilter(BRefFilter* filter)
{
	fFilter = filter;
}


BRefFilter*
FilePanelModel::RefFilter() const
{
	return fFilter;
}


status_t
FilePanelModel::SetDirectory(const char* path)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	BPath absolute(path);
	if (absolute.InitCheck() != B_OK)
		return absolute.InitCheck();
	std::vector<FilePanelEntry> entries;
	// The folder is read into a local vector first, so a failure leaves fDirectory and fEntries as
	// they were.
	status_t status = _Read(absolute.Path(), &entries);
	if (status != B_OK)
		return status;
	fDirectory = absolute.Path();
	fEntries.swap(entries);
	_Sort();
	return B_OK;
}


const char*
FilePanelModel::Directory() const
{
	return fDirectory.String();
}


status_t
FilePanelModel::GetDirectoryRef(entry_ref* ref) const
{
	if (fDirectory.IsEmpty())
		return B_NO_INIT;
	return get_ref_for_path(fDirectory.String(), ref);
}


status_t
FilePanelModel::Reload()
{
	if (fDirectory.IsEmpty())
		return B_NO_INIT;
	std::vector<FilePanelEntry> entries;
	status_t status = _Read(fDirectory.String(), &entries);
	if (status != B_OK)
		return status;
	// The selection carries over by name, because the new listing may be in another order or may
	// have gained or lost entries. An entry that was selected but is no longer enabled is dropped;
	// IsEnabled still sees the old listing here.
	for (FilePanelEntry& entry : entries) {
		int32 old = IndexOf(entry.name.String());
		entry.selected = old >= 0 && fEntries[old].selected
			&& IsEnabled(old);
	}
	fEntries.swap(entries);
	_Sort();
	return B_OK;
}


BString
FilePanelModel::ParentDirectory() const
{
	BPath parent;
	// For "/" GetParent fails, so the current path is returned. An empty fDirectory returns "".
	if (BPath(fDirectory.String()).GetParent(&parent) != B_OK)
		return fDirectory;
	return parent.Path();
}


int32
FilePanelModel::CountEntries() const
{
	return (int32)fEntries.size();
}


const FilePanelEntry*
FilePanelModel::EntryAt(int32 index) const
{
	if (index < 0 || index >= CountEntries())
		return nullptr;
	return &fEntries[index];
}


int32
FilePanelModel::IndexOf(const char* name) const
{
	for (int32 i = 0; i < CountEntries(); i++) {
		// A linear scan that needs an exact, case-sensitive match.
		if (fEntries[i].name == name)
			return i;
	}
	return -1;
}


bool
FilePanelModel::IsEnabled(int32 index) const
{
	const FilePanelEntry* entry = EntryAt(index);
	if (entry == nullptr)
		return false;
	// A save panel lets any entry be clicked: a file lends its name.
	return fMode == B_SAVE_PANEL || entry->isDirectory || entry->accepted;
}


void
FilePanelModel::SortBy(file_panel_column column, bool ascending)
{
	fSortColumn = column;
	fAscending = ascending;
	_Sort();
}


file_panel_column
FilePanelModel::SortColumn() const
{
	return fSortColumn;
}


bool
FilePanelModel::SortAscending() const
{
	return fAscending;
}


void
FilePanelModel::SetSelection(const std::vector<int32>& indexes)
{
	DeselectAll();
	for (int32 index : indexes)
		Select(index, true);
}


bool
FilePanelModel::Select(int32 index, bool extend)
{
	if (!IsEnabled(index))
		return false;
	// Without extend, or in a single-selection panel, the new entry replaces the selection. This
	// is why SetSelection keeps only the last enabled index in such a panel.
	if (!extend || !fMultiple)
		DeselectAll();
	fEntries[index].selected = true;
	return true;
}


void
FilePanelModel::DeselectAll()
{
	for (FilePanelEntry& entry : fEntries)
		entry.selected = false;
}


std::vector<int32>
FilePanelModel::Selection() const
{
	std::vector<int32> selection;
	for (int32 i = 0; i < CountEntries(); i++) {
		if (fEntries[i].selected)
			selection.push_back(i);
	}
	return selection;
}


bool
FilePanelModel::IsSelected(int32 index) const
{
	const FilePanelEntry* entry = EntryAt(index);
	return entry != nullptr && entry->selected;
}


FilePanelChoice
FilePanelModel::Choose(const char* saveName) const
{
	// Starts as kFilePanelIgnore and is returned that way whenever no branch below fills it in.
	FilePanelChoice choice { kFilePanelIgnore, BString(), {}, BString() };
	if (fDirectory.IsEmpty())
		return choice;
	std::vector<int32> selection = Selection();

	if (fMode == B_SAVE_PANEL) {
		// A selected folder is entered rather than saved over.
		if (selection.size() == 1 && fEntries[selection[0]].isDirectory)
			return Open(selection[0]);
		// A missing or invalid name gives Ignore, which CanChoose reports as nothing to do.
		if (saveName == nullptr || CheckSaveName(saveName) != nullptr)
			return choice;
		int32 existing = IndexOf(saveName);
		BString path = fDirectory;
		// Avoids a double slash at the root: "/" with "notes" gives "/notes", and "/boot" gives
		// "/boot/notes".
		path << (fDirectory == "/" ? "" : "/") << saveName;
		// This entry follows links, so a typed name that is a folder, or that links to one, is
		// entered rather than saved over.
		BEntry entry(path.String(), true);
		if (entry.Exists() && entry.IsDirectory()) {
			choice.action = kFilePanelEnterFolder;
			choice.folder = path;
			return choice;
		}
		// This entry does not follow links, so a dangling link, or a dot-name that is not listed,
		// still counts as existing and leads to the replace question.
		BEntry itself(path.String());
		choice.action = existing >= 0 || itself.Exists()
			? kFilePanelAskReplace : kFilePanelDeliver;
		choice.name = saveName;
		return choice;
	}

	if (selection.empty()) {
		// A folder panel with nothing selected chooses the folder shown.
		if ((fFlavors & B_DIRECTORY_NODE) != 0) {
			entry_ref ref;
			if (GetDirectoryRef(&ref) == B_OK) {
				choice.action = kFilePanelDeliver;
				choice.refs.push_back(ref);
			}
		}
		return choice;
	}
	// A lone folder that the flavours do not accept is entered. An accepted folder goes on below
	// and is delivered.
	if (selection.size() == 1 && !fEntries[selection[0]].accepted
		&& fEntries[selection[0]].isDirectory) {
		return Open(selection[0]);
	}
	// Selected entries that are not accepted are dropped without notice; if none are left, the
	// choice stays Ignore.
	for (int32 index : selection) {
		if (fEntries[index].accepted)
			choice.refs.push_back(fEntries[index].ref);
	}
	if (!choice.refs.empty())
		choice.action = kFilePanelDeliver;
	return choice;
}


FilePanelChoice
FilePanelModel::Open(int32 index) const
{
	FilePanelChoice choice { kFilePanelIgnore, BString(), {}, BString() };
	const FilePanelEntry* entry = EntryAt(index);
	if (entry == nullptr || !IsEnabled(index))
		return choice;
	if (entry->isDirectory) {
		choice.action = kFilePanelEnterFolder;
		choice.folder = entry->ref.path();
	} else if (fMode == B_SAVE_PANEL) {
		choice.action = kFilePanelAskReplace;
		choice.name = entry->name;
	} else if (entry->accepted) {
		choice.action = kFilePanelDeliver;
		choice.refs.push_back(entry->ref);
	}
	return choice;
}


bool
FilePanelModel::CanChoose(const char* saveName) const
{
	return Choose(saveName).action != kFilePanelIgnore;
}


void
FilePanelModel::AddResult(const FilePanelChoice& choice,
	BMessage* message) const
{
	// The saved name comes from the choice, not from the selection. The directory ref is left out
	// if it cannot be resolved.
	if (fMode == B_SAVE_PANEL) {
		entry_ref directory;
		if (GetDirectoryRef(&directory) == B_OK)
			message->AddRef("directory", &directory);
		message->AddString("name", choice.name);
		return;
	}
	for (const entry_ref& ref : choice.refs)
		message->AddRef("refs", &ref);
}


const char*
FilePanelModel::CheckSaveName(const char* name)
{
	if (name == nullptr || name[0] == '\0')
		return "Please enter a name.";
	if (strchr(name, '/') != nullptr)
		return "A name cannot contain \"/\".";
	if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
		return "This name is reserved for folders.";
	// The name and its terminating NUL must fit in B_FILE_NAME_LENGTH.
	if (strlen(name) >= B_FILE_NAME_LENGTH)
		return "The name is too long.";
	return nullptr;
}


BString
FilePanelModel::FormatSize(off_t size)
{
	char text[64];
	if (size < 1024) {
		snprintf(text, sizeof(text), "%lld byte%s", (long long)size,
			size == 1 ? "" : "s");
		return text;
	}
	const char* const units[] = { "KiB", "MiB", "GiB", "TiB" };
	// 1536 bytes gives 1.5 KiB. 3,145,728 bytes gives 3072 KiB, which is divided once more to 3.0
	// MiB. Units stop at TiB, so larger sizes show as thousands of TiB.
	double value = size / 1024.0;
	int32 unit = 0;
	while (value >= 1024 && unit < 3) {
		value /= 1024;
		unit++;
	}
	snprintf(text, sizeof(text), "%.1f %s", value, units[unit]);
	return text;
}


BString
FilePanelModel::FormatTime(time_t time)
{
	struct tm local;
	char text[64];
	// A time that cannot be converted, or text that does not fit the buffer, gives an empty
	// string.
	if (localtime_r(&time, &local) == nullptr
		|| strftime(text, sizeof(text), "%Y-%m-%d %H:%M", &local) == 0) {
		return "";
	}
	return text;
}


bool
FilePanelModel::_Accepts(const FilePanelEntry& entry) const
{
	// A link is accepted as itself when links are wanted. Otherwise it is judged by its target,
	// because isDirectory already follows the link.
	if (entry.isLink && (fFlavors & B_SYMLINK_NODE) != 0)
		return true;
	if (entry.isDirectory)
		return (fFlavors & B_DIRECTORY_NODE) != 0;
	// A link that leads nowhere is no file to open.
	if (entry.isLink) {
		BEntry target(&entry.ref, true);
		if (!target.Exists())
			return false;
	}
	return (fFlavors & B_FILE_NODE) != 0;
}


status_t
FilePanelModel::_Read(const char* path, std::vector<FilePanelEntry>* entries)
{
	BEntry folder(path, true);
	if (folder.InitCheck() != B_OK)
		return folder.InitCheck();
	if (!folder.Exists())
		return B_ENTRY_NOT_FOUND;
	if (!folder.IsDirectory())
		return B_NOT_A_DIRECTORY;
	// Checking read and search permission first makes an unreadable folder fail with its errno,
	// turned into a status such as B_PERMISSION_DENIED, instead of listing nothing.
	if (access(path, R_OK | X_OK) != 0)
		return status_from_errno(errno);
	BDirectory directory(path);
	if (directory.InitCheck() != B_OK)
		return directory.InitCheck();

	BEntry entry;
	while (directory.GetNextEntry(&entry) == B_OK) {
		const char* name = entry.Name();
		// Names starting with a dot are hidden by convention.
		if (name == nullptr || name[0] == '.')
			continue;
		FilePanelEntry item;
		item.name = name;
		// An entry whose ref or stat cannot be read is skipped, not reported as an error.
		if (entry.GetRef(&item.ref) != B_OK)
			continue;
		struct stat st;
		if (entry.GetStat(&st) != B_OK)
			continue;
		// The stat describes the entry itself, which is how links are recognised. A link's folder
		// status is then taken from its target.
		item.isLink = S_ISLNK(st.st_mode);
		item.isDirectory = S_ISDIR(st.st_mode);
		item.size = st.st_size;
		item.modified = st.st_mtime;
		if (item.isLink) {
			BEntry target(&item.ref, true);
			item.isDirectory = target.Exists() && target.IsDirectory();
		}
		item.accepted = _Accepts(item);
		item.selected = false;
		// The filter sees the entry after accepted is set. An entry the filter refuses is left out
		// of the listing entirely, while an unaccepted entry stays listed but disabled.
		if (fFilter != nullptr) {
			BNode node(&item.ref);
			BString type = type_of(&node, item);
			if (!fFilter->Filter(&item.ref, &node, &st, type.String()))
				continue;
		}
		entries->push_back(item);
	}
	return B_OK;
}


void
FilePanelModel::_Sort()
{
	file_panel_column column = fSortColumn;
	bool ascending = fAscending;
	std::stable_sort(fEntries.begin(), fEntries.end(),
		[column, ascending](const FilePanelEntry& a, const FilePanelEntry& b) {
			// This test comes before the direction is applied, so folders come first whether the
			// order is ascending or descending.
			if (a.isDirectory != b.isDirectory)
				return a.isDirectory;
			int order = 0;
			switch (column) {
				case kFilePanelSizeColumn:
					// Folders have no size worth comparing.
					if (!a.isDirectory)
						order = a.size < b.size ? -1 : a.size > b.size;
					break;
				case kFilePanelModifiedColumn:
					order = a.modified < b.modified ? -1
						: a.modified > b.modified;
					break;
				case kFilePanelNameColumn:
					break;
			}
			if (order == 0)
				order = compare_names(a.name, b.name);
			// Descending flips the final comparison, which reverses the column key and the name
			// tie-break alike.
			return ascending ? order < 0 : order > 0;
		});
}

} // namespace BPrivate
