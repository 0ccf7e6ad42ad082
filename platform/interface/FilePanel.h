/*
 * BFilePanel: the window in which the user picks files or folders to open,
 * or a folder and a name to save under.
 *
 * An open panel sends its message (B_REFS_RECEIVED by default) with one
 * entry_ref "refs" per chosen entry. A save panel sends its message
 * (B_SAVE_REQUESTED by default) with the entry_ref "directory" of the
 * folder and the string "name"; it asks before a file is replaced. When
 * the user dismisses the panel without a choice (its Cancel button,
 * Escape, its close box) the target gets B_CANCEL with int32 "old_what"
 * (the what of the panel's message) and the pointer "source" (the panel).
 *
 * Double-clicking a folder goes into it; a pop-up of the folder's parents
 * and a path field that takes typing move elsewhere. Entries whose names
 * start with "." are not listed. The columns (name, size, modified) sort
 * when their heading is clicked.
 *
 * The panel lives until it is deleted; hiding it keeps it for later.
 */
#ifndef _FILE_PANEL_H
#define _FILE_PANEL_H

#include <app/Messenger.h>
#include <interface/RefFilter.h>
#include <storage/StorageDefs.h>
#include <support/EntryRef.h>

class BDirectory;
class BEntry;
class BMessage;
class BWindow;

namespace BPrivate {
	class FilePanelWindow;
}

enum file_panel_mode {
	B_OPEN_PANEL,
	B_SAVE_PANEL
};

enum file_panel_button {
	B_CANCEL_BUTTON,
	B_DEFAULT_BUTTON
};

class BFilePanel {
public:
	/*! A hidden panel. `target` (null: the application) gets the result;
		`directory` (null: the home folder) is where it opens;
		`nodeFlavors` (node_flavor bits, 0 for files) says what an open
		panel accepts; `message` (copied; null for the default) is the
		result's template; `filter` (not owned) hides entries. A modal
		panel blocks the program's other windows while it shows. */
							BFilePanel(file_panel_mode mode = B_OPEN_PANEL,
								BMessenger* target = nullptr,
								const entry_ref* directory = nullptr,
								uint32 nodeFlavors = 0,
								bool allowMultipleSelection = true,
								BMessage* message = nullptr,
								BRefFilter* filter = nullptr,
								bool modal = false,
								bool hideWhenDone = true);
	virtual					~BFilePanel();

							BFilePanel(const BFilePanel&) = delete;
	BFilePanel&				operator=(const BFilePanel&) = delete;

	//! Shows the panel, its folder listed afresh.
	void					Show();
	void					Hide();
	bool					IsShowing() const;

	// Hooks
	//! The panel was hidden (by the user, after a choice, or by Hide()).
	virtual void			WasHidden();
	//! The user changed the selection.
	virtual void			SelectionChanged();
	//! Sends a result or cancel message; override to watch them.
	virtual void			SendMessage(const BMessenger* target,
								BMessage* message);

	//! The panel's window, for its title and placement.
	BWindow*				Window() const;
	BMessenger				Messenger() const;
	file_panel_mode			PanelMode() const;

	void					SetTarget(BMessenger target);
	//! The result's template (copied; null for the default).
	void					SetMessage(BMessage* message);
	//! The filter (not owned; null for none); the listing is renewed.
	void					SetRefFilter(BRefFilter* filter);
	BRefFilter*				RefFilter() const;
	//! The name a save panel proposes.
	void					SetSaveText(const char* text);
	void					SetButtonLabel(file_panel_button button,
								const char* label);

	/*! Lists another folder. One that cannot be read leaves the panel
		where it was. */
	void					SetPanelDirectory(const BEntry* directory);
	void					SetPanelDirectory(const BDirectory* directory);
	void					SetPanelDirectory(const entry_ref* directory);
	void					SetPanelDirectory(const char* directory);
	void					GetPanelDirectory(entry_ref* directory) const;

	void					SetHideWhenDone(bool hide);
	bool					HidesWhenDone() const;
	//! Lists the folder again.
	void					Refresh();

	/*! The selected entries one after another, from the first (or from
		Rewind()); B_ENTRY_NOT_FOUND after the last. */
	status_t				GetNextSelectedRef(entry_ref* ref);
	void					Rewind();

private:
	BPrivate::FilePanelWindow* fWindow;
	//! Finds out whether the window still exists before locking it.
	BMessenger				fWindowMessenger;
	file_panel_mode			fMode;
	int32					fNextSelected;
};

#endif // _FILE_PANEL_H
