/*
 * Private to the interface kit: what a file panel shows and decides,
 * without any window - the listing of its folder, the sort order, the
 * selection, and what the default button does with them.
 */
#ifndef _FILE_PANEL_MODEL_H
#define _FILE_PANEL_MODEL_H

#include <interface/FilePanel.h>
#include <support/EntryRef.h>
#include <support/String.h>

#include <sys/types.h>
#include <time.h>
#include <vector>

class BMessage;

namespace BPrivate {

//! One listed entry of the panel's folder.
struct FilePanelEntry {
	BString		name;
	//! The entry itself; a link stays the link.
	entry_ref	ref;
	off_t		size;
	time_t		modified;
	//! A folder, or a link to one: double-clicking it enters it.
	bool		isDirectory;
	bool		isLink;
	//! Whether the panel's node flavours accept it as a result.
	bool		accepted;
	bool		selected;
};

//! The panel's columns, which are also its sort keys.
enum file_panel_column {
	kFilePanelNameColumn = 0,
	kFilePanelSizeColumn,
	kFilePanelModifiedColumn
};

//! What pressing the default button (or opening an entry) comes to.
enum file_panel_action {
	//! Nothing to do (no usable choice; the button stays disabled).
	kFilePanelIgnore = 0,
	//! Go into `folder`.
	kFilePanelEnterFolder,
	//! The file to save exists: ask before replacing it.
	kFilePanelAskReplace,
	//! Send the result: `refs` (open) or the folder and `name` (save).
	kFilePanelDeliver
};

struct FilePanelChoice {
	file_panel_action		action;
	BString					folder;
	std::vector<entry_ref>	refs;
	BString					name;
};

class FilePanelModel {
public:
	/*! A panel of `mode` that accepts entries of `nodeFlavors` (node_flavor
		bits; 0 means files), one or several at a time. */
							FilePanelModel(file_panel_mode mode,
								uint32 nodeFlavors, bool allowMultiple);

	file_panel_mode			Mode() const;
	uint32					NodeFlavors() const;
	bool					AllowsMultipleSelection() const;
	//! The filter (not owned; null for none). Takes effect on reload.
	void					SetRefFilter(BRefFilter* filter);
	BRefFilter*				RefFilter() const;

	// The folder
	/*! Lists the folder at `path` (links to it followed by the system).
		On failure the old folder and listing stay and the error comes
		back: B_ENTRY_NOT_FOUND, B_NOT_A_DIRECTORY, B_PERMISSION_DENIED. */
	status_t				SetDirectory(const char* path);
	//! The folder's absolute path ("" before the first SetDirectory()).
	const char*				Directory() const;
	status_t				GetDirectoryRef(entry_ref* ref) const;
	//! Lists the folder again, keeping the selection by name.
	status_t				Reload();
	//! The folder that holds the current one (its own path for "/").
	BString					ParentDirectory() const;

	// The listing, without hidden entries and without what the filter
	// refuses, in the sort order
	int32					CountEntries() const;
	const FilePanelEntry*	EntryAt(int32 index) const;
	//! The index of the entry called `name`, or -1.
	int32					IndexOf(const char* name) const;
	//! Whether the user may click the entry (folders always may).
	bool					IsEnabled(int32 index) const;

	/*! Sorts by `column`: folders first, then by the column's key, ties by
		name. Descending reverses the key, not the folders-first rule. */
	void					SortBy(file_panel_column column, bool ascending);
	file_panel_column		SortColumn() const;
	bool					SortAscending() const;

	// Selection
	/*! Makes `indexes` the selection, leaving out entries that cannot be
		clicked; a single-selection panel keeps only the last of them. */
	void					SetSelection(const std::vector<int32>& indexes);
	//! Selects `index`; with `extend` (multiple panels) keeps the others.
	bool					Select(int32 index, bool extend = false);
	void					DeselectAll();
	std::vector<int32>		Selection() const;
	bool					IsSelected(int32 index) const;

	// Decisions
	/*! What the default button does now; `saveName` is the save panel's
		typed name (ignored by open panels). */
	FilePanelChoice			Choose(const char* saveName) const;
	//! What opening entry `index` (a double click) does.
	FilePanelChoice			Open(int32 index) const;
	//! Whether the default button can do something now.
	bool					CanChoose(const char* saveName) const;
	/*! Adds the result of a kFilePanelDeliver or kFilePanelAskReplace
		choice: "refs" for an open panel, "directory" and "name" for a
		save panel. */
	void					AddResult(const FilePanelChoice& choice,
								BMessage* message) const;

	//! Why `name` cannot be saved under (null when it can).
	static const char*		CheckSaveName(const char* name);
	//! "12 bytes", "3.4 KiB", "1.2 MiB" ...
	static BString			FormatSize(off_t size);
	//! Local date and time as "2026-12-12 18:05".
	static BString			FormatTime(time_t time);

private:
			bool			_Accepts(const FilePanelEntry& entry) const;
			status_t		_Read(const char* path,
								std::vector<FilePanelEntry>* entries);
			void			_Sort();

	file_panel_mode			fMode;
	uint32					fFlavors;
	bool					fMultiple;
	BRefFilter*				fFilter;
	BString					fDirectory;
	std::vector<FilePanelEntry> fEntries;
	file_panel_column		fSortColumn;
	bool					fAscending;
};

} // namespace BPrivate

#endif // _FILE_PANEL_MODEL_H
