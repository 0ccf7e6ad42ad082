/*
 * Private to the interface kit: the window of a BFilePanel.
 *
 * It shows the panel's model - the folder's parents in a pop-up, the path
 * in a field that takes typing, the listing under sortable headings, the
 * name field of a save panel - and carries out what the model decides
 * when the user presses the default button or opens an entry. Everything
 * here runs with the window locked.
 */
#ifndef _FILE_PANEL_WINDOW_H
#define _FILE_PANEL_WINDOW_H

#include <app/Messenger.h>
#include <interface/FilePanelModel.h>
#include <interface/Window.h>

class BButton;
class BFilePanel;
class BListView;
class BPopUpMenu;
class BScrollView;
class BStringView;
class BTextControl;

namespace BPrivate {

class FilePanelHeader;

class FilePanelWindow : public BWindow {
public:
							FilePanelWindow(BFilePanel* panel,
								file_panel_mode mode, uint32 nodeFlavors,
								bool allowMultiple, bool modal);
	virtual					~FilePanelWindow();

	virtual void			DispatchMessage(BMessage* message,
								BHandler* handler);
	virtual void			MessageReceived(BMessage* message);
	//! The close box cancels and hides; the application may close it.
	virtual bool			QuitRequested();

	FilePanelModel&			Model();

	/*! Lists the folder at `path`; on failure the panel stays where it
		was and says why in its status line. */
	status_t				GoTo(const char* path);
	//! Lists the folder again, keeping the selection.
	void					Refresh();
	//! Refreshes and shows the panel (or brings it forward).
	void					ShowPanel();
	//! Hides the panel and tells its owner.
	void					HidePanel();

	void					SetTarget(BMessenger target);
	BMessenger				Target() const;
	//! A copy of `message` becomes the result's template (null: default).
	void					SetMessage(const BMessage* message);
	void					SetSaveText(const char* text);
	void					SetButtonLabel(bool defaultButton,
								const char* label);
	void					SetHideWhenDone(bool hide);
	bool					HidesWhenDone() const;
	void					SetRefFilter(BRefFilter* filter);

	// The parts, for the panel's tests
	BListView*				List() const;
	BTextControl*			PathField() const;
	BTextControl*			NameField() const;
	BButton*				DefaultButton() const;
	BButton*				CancelButton() const;
	BPopUpMenu*				FolderMenu() const;
	FilePanelHeader*		Header() const;
	const char*				StatusText() const;

private:
			void			_Build();
			void			_ShowListing();
			void			_ShowFolder();
			void			_Watch();
			void			_SelectionChanged();
			void			_UpdateDefaultButton();
			void			_Carry(const FilePanelChoice& choice);
			void			_Deliver(const FilePanelChoice& choice);
			void			_AskReplace(const FilePanelChoice& choice);
			void			_Cancel();
			void			_PathEntered();
			void			_SortClicked(file_panel_column column);
			void			_SetStatus(const char* text);
			uint32			_ResultWhat() const;
			const char*		_SaveName() const;

	BFilePanel*				fPanel;
	FilePanelModel			fModel;
	BMessenger				fTarget;
	BMessage*				fMessage;
	bool					fHideWhenDone;
	bool					fRefreshPending;
	BString					fProposedName;
	FilePanelChoice			fPendingReplace;

	BPopUpMenu*				fFolderMenu;
	BTextControl*			fPathField;
	FilePanelHeader*		fHeader;
	BListView*				fList;
	BScrollView*			fScroll;
	BTextControl*			fNameField;
	BStringView*			fStatus;
	BButton*				fCancelButton;
	BButton*				fDefaultButton;
};

} // namespace BPrivate

#endif // _FILE_PANEL_WINDOW_H
