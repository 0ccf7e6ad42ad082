/*
 * Builds and runs the window of a file panel: a folder pop-up and path field along the top, a
 * sortable listing, an optional save-name field, a status line and two buttons. User actions
 * become calls on fModel. The model returns a FilePanelChoice, which _Carry turns into entering a
 * folder, asking to replace, delivering a result to fTarget through fPanel, or a beep. GoTo,
 * Refresh and _ShowListing rebuild the list items from the model, and _ShowFolder rebuilds the
 * folder menu. A node watch runs only while the window is shown, and its bursts are coalesced
 * through fRefreshPending; fPendingReplace holds a choice across the asynchronous replace alert.
 */
#include <interface/FilePanelWindow.h>

#include <app/Invoker.h>
#include <app/Message.h>
#include <interface/Alert.h>
#include <interface/Button.h>
#include <interface/DisplayBackend.h>
#include <interface/FilePanel.h>
#include <interface/FilePanelHeader.h>
#include <interface/FilePanelItem.h>
#include <interface/ListView.h>
#include <interface/MenuField.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/ScrollView.h>
#include <interface/StringView.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/NodeMonitor.h>
#include <storage/Path.h>
#include <support/BootPath.h>
#include <support/Errors.h>

#include <algorithm>
#include <string.h>

namespace BPrivate {

namespace {

// Message codes that this window's own controls, menu items, shortcut and alert send back to it;
// MessageReceived dispatches on them.
enum {
	kDefaultPressed		= 'fpok',
	kCancelPressed		= 'fpcn',
	kListSelection		= 'fpse',
	kListInvoked		= 'fpiv',
	kFolderChosen		= 'fpfo',
	kGoToParent			= 'fppa',
	// Sent on each edit of the save name, so the default button's enabled state follows the text.
	kNameModified		= 'fpnm',
	kReplaceAnswered	= 'fprp',
	// Posted once per burst of node-monitor notices; see fRefreshPending.
	kFolderChanged		= 'fprf'
};

// Layout metrics in pixels, used by _Build and SetButtonLabel; frames are inclusive, so a width w
// spans left to left + w - 1.
const float kMargin = 8;
const float kGap = 6;
const float kFolderMenuWidth = 150;
const float kButtonWidth = 80;
const BRect kInitialFrame(0, 0, 559, 359);


// Turns a failed directory status into the sentence shown in the status line, quoting the path;
// statuses without their own wording fall back to strerror.
BString
error_text(status_t status, const char* path)
{
	BString text;
	switch (status) {
		case B_ENTRY_NOT_FOUND:
			text << "There is no folder \"" << path << "\".";
			break;
		case B_NOT_A_DIRECTORY:
			text << "\"" << path << "\" is not a folder.";
			break;
		case B_PERMISSION_DENIED:
			text << "You may not look into \"" << path << "\".";
			break;
		default:
			text << "Cannot open \"" << path << "\": " << strerror(status);
			break;
	}
	return text;
}

} // namespace


// fPendingReplace starts as an Ignore choice, so a replace answer arriving without a pending
// question delivers nothing; fMessage starts null, so _ResultWhat picks the default result code.
FilePanelWindow::FilePanelWindow(BFilePanel* panel, file_panel_mode mode,
	uint32 nodeFlavors, bool allowMultiple, bool modal)
	:
	BWindow(kInitialFrame, mode == B_SAVE_PANEL ? "Save" : "Open",
		B_TITLED_WINDOW_LOOK,
		modal ? B_MODAL_APP_WINDOW_FEEL : B_NORMAL_WINDOW_FEEL,
		B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS),
	fPanel(panel),
	fModel(mode, nodeFlavors, allowMultiple),
	fMessage(nullptr),
	fHideWhenDone(true),
	fRefreshPending(false),
	fPendingReplace { kFilePanelIgnore, BString(), {}, BString() },
	fFolderMenu(nullptr),
	fPathField(nullptr),
	fHeader(nullptr),
	fList(nullptr),
	fScroll(nullptr),
	fNameField(nullptr),
	fStatus(nullptr),
	fCancelButton(nullptr),
	fDefaultButton(nullptr)
{
	// Modal or not, it belongs to the window it was opened for.
	DisplayBackend::Default()->SetWindowKind(this, kDialogWindow);
	_Build();
	CenterOnScreen();
}


FilePanelWindow::~FilePanelWindow()
{
	// Stops node notices addressed to this window; the list items belong to the window and are
	// removed back to front so the remaining indices stay valid.
	stop_watching(BMessenger(this));
	for (int32 i = fList->CountItems() - 1; i >= 0; i--)
		delete fList->RemoveItem(i);
	// fMessage is the window's own copy made by SetMessage.
	delete fMessage;
}


// Intercepts two keys before normal dispatch: a lone Escape cancels from anywhere in the window,
// and Enter while the path field's text view has focus goes to the typed path instead of the
// default button.
void
FilePanelWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_KEY_DOWN) {
		const char* bytes = nullptr;
		message->FindString("bytes", &bytes);
		// Requiring the second byte to be the terminator matches only a single-byte key string, so
		// a multi-byte character is never taken for Escape or Enter.
		if (bytes != nullptr && bytes[0] == B_ESCAPE && bytes[1] == '\0') {
			_Cancel();
			return;
		}
		// Enter in the path field goes there, not to the default button.
		if (bytes != nullptr && bytes[0] == B_ENTER && bytes[1] == '\0'
			&& CurrentFocus() == fPathField->TextView()) {
			_PathEntered();
			return;
		}
	}
	BWindow::DispatchMessage(message, handler);
}


void
FilePanelWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kDefaultPressed:
			// The save name is null for open panels; the model decides whether the press delivers,
			// enters a folder, asks to replace or is ignored.
			_Carry(fModel.Choose(_SaveName()));
			break;
		case kCancelPressed:
			_Cancel();
			break;
		case kListSelection:
			_SelectionChanged();
			break;
		case kListInvoked:
		{
			// With exactly one selected entry the model is asked to open it; with none or several
			// selected, invoking behaves like pressing the default button.
			std::vector<int32> selection = fModel.Selection();
			if (selection.size() == 1)
				_Carry(fModel.Open(selection[0]));
			else
				_Carry(fModel.Choose(_SaveName()));
			break;
		}
		case kFolderChosen:
		{
			const char* path;
			if (message->FindString("path", &path) == B_OK)
				GoTo(path);
			break;
		}
		// Sent by the up-arrow shortcut added in _Build.
		case kGoToParent:
			GoTo(fModel.ParentDirectory().String());
			break;
		case kNameModified:
			_UpdateDefaultButton();
			break;
		case B_NODE_MONITOR:
			// A burst of changes is listed once.
			if (!fRefreshPending) {
				fRefreshPending = true;
				// Posting instead of refreshing at once lets the notices already queued be handled
				// first; each of them finds the flag set and is dropped, and one kFolderChanged
				// refresh follows them.
				PostMessage(kFolderChanged);
			}
			break;
		case kFolderChanged:
			fRefreshPending = false;
			// A hidden panel skips the refresh; ShowPanel refreshes anyway before showing.
			if (!IsHidden())
				Refresh();
			break;
		case kFilePanelSortClicked:
		{
			int32 column;
			if (message->FindInt32("column", &column) == B_OK)
				_SortClicked((file_panel_column)column);
			break;
		}
		case kReplaceAnswered:
		{
			// which is the index of the alert button pressed, 0 for Cancel and 1 for Replace as
			// ordered in _AskReplace; it stays -1 if the field is missing.
			int32 which = -1;
			message->FindInt32("which", &which);
			FilePanelChoice choice = fPendingReplace;
			// The pending choice is cleared before delivering, so a second answer finds Ignore and
			// does nothing.
			fPendingReplace.action = kFilePanelIgnore;
			if (which == 1 && choice.action == kFilePanelAskReplace)
				_Deliver(choice);
			break;
		}
		default:
			BWindow::MessageReceived(message);
			break;
	}
}


bool
FilePanelWindow::QuitRequested()
{
	// The application closing down takes the window with it; the user's
	// close box only dismisses the panel, which its owner keeps.
	if (CurrentMessage() != nullptr && CurrentMessage()->IsSourceWaiting())
		return true;
	// _Cancel sends B_CANCEL and hides; returning false keeps the window for the panel to show
	// again.
	_Cancel();
	return false;
}


FilePanelModel&
FilePanelWindow::Model()
{
	return fModel;
}


status_t
FilePanelWindow::GoTo(const char* path)
{
	// The model changes folder first, and only on success are the status, path field, folder menu,
	// listing and watch updated, so a failure leaves the old view in place with just the status
	// line set.
	status_t status = fModel.SetDirectory(path);
	if (status != B_OK) {
		_SetStatus(error_text(status, path).String());
		return status;
	}
	_SetStatus("");
	_ShowFolder();
	_ShowListing();
	// The watch is only kept while shown; ShowPanel starts it otherwise.
	if (!IsHidden())
		_Watch();
	return B_OK;
}


void
FilePanelWindow::Refresh()
{
	// A plain reload keeps the folder menu and the existing watch, which follows the same node.
	status_t status = fModel.Reload();
	if (status != B_OK) {
		// The folder went away: fall back to the nearest one still there.
		BString path = fModel.Directory();
		// Climbs one parent at a time until SetDirectory succeeds, the root or an empty path is
		// reached, or no parent exists. Example: with /a/b/c deleted and /a/b still there, the
		// first step tries /a/b and stops.
		while (status != B_OK && path != "/" && !path.IsEmpty()) {
			BPath parent;
			if (BPath(path.String()).GetParent(&parent) != B_OK)
				break;
			path = parent.Path();
			status = fModel.SetDirectory(path.String());
		}
		if (status == B_OK) {
			_ShowFolder();
			_Watch();
		}
	}
	// The listing is rebuilt in every case, even when no folder could be reached.
	_ShowListing();
}


void
FilePanelWindow::ShowPanel()
{
	// Refreshing first makes the listing current when it appears.
	Refresh();
	if (IsHidden())
		Show();
	else
		Activate(true);
	// Started here because GoTo does not watch while the window is hidden; on a panel already
	// shown it simply restarts.
	_Watch();
	if (fNameField != nullptr) {
		fNameField->MakeFocus(true);
		// The name part is selected, ready to be typed over.
		const char* text = fNameField->Text();
		const char* dot = strrchr(text, '.');
		// For "report.txt" the selection ends before the dot and covers "report"; a name with no
		// dot, or one whose last dot is its first character, such as ".profile", is selected
		// whole.
		int32 end = dot != nullptr && dot != text ? (int32)(dot - text)
			: (int32)strlen(text);
		fNameField->TextView()->Select(0, end);
	} else
		fList->MakeFocus(true);
}


void
FilePanelWindow::HidePanel()
{
	// The early return means the owner is told WasHidden at most once per showing.
	if (IsHidden())
		return;
	Hide();
	stop_watching(BMessenger(this));
	fPanel->WasHidden();
}


void
FilePanelWindow::SetTarget(BMessenger target)
{
	fTarget = target;
}


BMessenger
FilePanelWindow::Target() const
{
	return fTarget;
}


void
FilePanelWindow::SetMessage(const BMessage* message)
{
	delete fMessage;
	// The old copy is deleted before the new one is made, so a caller's message is never kept by
	// pointer.
	fMessage = message != nullptr ? new BMessage(*message) : nullptr;
}


void
FilePanelWindow::SetSaveText(const char* text)
{
	// Kept even for open panels, which have no field; _Carry restores this name after a typed
	// folder name has been entered.
	fProposedName = text != nullptr ? text : "";
	if (fNameField != nullptr)
		fNameField->SetText(fProposedName.String());
	_UpdateDefaultButton();
}


void
FilePanelWindow::SetButtonLabel(bool defaultButton, const char* label)
{
	BButton* button = defaultButton ? fDefaultButton : fCancelButton;
	// The button's right edge stays fixed while its width becomes the larger of its preferred
	// width and kButtonWidth. Example: a label wanting 100 px with the right edge at 551 gives a
	// frame from 452 to 551.
	button->SetLabel(label);
	// Long labels widen the button towards the left.
	float width;
	float height;
	button->GetPreferredSize(&width, &height);
	width = std::max(width, kButtonWidth);
	float right = button->Frame().right;
	button->ResizeTo(width - 1, button->Bounds().Height());
	button->MoveTo(right - width + 1, button->Frame().top);
	// Changing the default button moves Cancel so it stays kGap to its left.
	if (defaultButton) {
		BRect frame = fCancelButton->Frame();
		fCancelButton->MoveTo(button->Frame().left - kGap - frame.Width() - 1,
			frame.top);
	}
	BRect status = fStatus->Frame();
	// The status line ends kGap before Cancel, clamped at zero so very wide buttons cannot give it
	// a negative width.
	fStatus->ResizeTo(std::max(0.0f, fCancelButton->Frame().left - kGap
		- status.left), status.Height());
}


void
FilePanelWindow::SetHideWhenDone(bool hide)
{
	fHideWhenDone = hide;
}


bool
FilePanelWindow::HidesWhenDone() const
{
	return fHideWhenDone;
}


void
FilePanelWindow::SetRefFilter(BRefFilter* filter)
{
	fModel.SetRefFilter(filter);
	// Refreshes only once a directory has been set; before the first GoTo the model's directory
	// string is empty.
	if (fModel.Directory()[0] != '\0')
		Refresh();
}


BListView*
FilePanelWindow::List() const
{
	return fList;
}


BTextControl*
FilePanelWindow::PathField() const
{
	return fPathField;
}


BTextControl*
FilePanelWindow::NameField() const
{
	return fNameField;
}


BButton*
FilePanelWindow::DefaultButton() const
{
	return fDefaultButton;
}


BButton*
FilePanelWindow::CancelButton() const
{
	return fCancelButton;
}


BPopUpMenu*
FilePanelWindow::FolderMenu() const
{
	return fFolderMenu;
}


FilePanelHeader*
FilePanelWindow::Header() const
{
	return fHeader;
}


const char*
FilePanelWindow::StatusText() const
{
	return fStatus->Text();
}


void
FilePanelWindow::_Build()
{
	// Lays out from both edges: the folder menu and path field along the top, then the buttons,
	// status line and save-name field from the bottom up, and the header and scrolling list fill
	// what is left, so the list's bottom depends on whether a name field exists.
	BRect bounds = Bounds();
	BView* background = new BView(bounds, "_background_", B_FOLLOW_ALL,
		B_WILL_DRAW);
	background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	AddChild(background);

	// The folder's parents, and the path to type into.
	fFolderMenu = new BPopUpMenu("folder");
	BMenuField* folderField = new BMenuField(BRect(kMargin, kMargin,
			kMargin + kFolderMenuWidth - 1, kMargin + 20), "_folders_",
		nullptr, fFolderMenu);
	background->AddChild(folderField);
	fPathField = new BTextControl(BRect(kMargin + kFolderMenuWidth + kGap,
			kMargin, bounds.right - kMargin, kMargin + 20), "_path_", nullptr,
		"", nullptr, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	float fieldWidth;
	float fieldHeight;
	fPathField->GetPreferredSize(&fieldWidth, &fieldHeight);
	// Both top fields take the path field's preferred height so they line up.
	fPathField->ResizeTo(fPathField->Bounds().Width(), fieldHeight - 1);
	// A divider of 0 gives the path field no label area.
	fPathField->SetDivider(0);
	background->AddChild(fPathField);
	folderField->ResizeTo(folderField->Bounds().Width(), fieldHeight - 1);

	// The buttons, the status line and a save panel's name, from below.
	float buttonWidth;
	float buttonHeight;
	fDefaultButton = new BButton(BRect(0, 0, kButtonWidth - 1, 20),
		"_default_", fModel.Mode() == B_SAVE_PANEL ? "Save" : "Open",
		new BMessage(kDefaultPressed), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	fDefaultButton->GetPreferredSize(&buttonWidth, &buttonHeight);
	// Frames are inclusive, so subtracting the height and adding 1 leaves exactly kMargin below
	// the buttons. Example: bottom 359, margin 8 and height 25 give top 327 and bottom 351.
	float buttonTop = bounds.bottom - kMargin - buttonHeight + 1;
	fDefaultButton->ResizeTo(kButtonWidth - 1, buttonHeight - 1);
	fDefaultButton->MoveTo(bounds.right - kMargin - kButtonWidth + 1,
		buttonTop);
	fCancelButton = new BButton(BRect(0, 0, kButtonWidth - 1,
			buttonHeight - 1), "_cancel_", "Cancel",
		new BMessage(kCancelPressed), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	// Cancel sits kGap to the left of the default button.
	fCancelButton->MoveTo(fDefaultButton->Frame().left - kGap - kButtonWidth,
		buttonTop);
	background->AddChild(fCancelButton);
	background->AddChild(fDefaultButton);
	fDefaultButton->MakeDefault(true);

	fStatus = new BStringView(BRect(kMargin, buttonTop,
			fCancelButton->Frame().left - kGap, buttonTop + buttonHeight - 1),
		"_status_", "", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
	background->AddChild(fStatus);

	float listBottom = buttonTop - kGap;
	if (fModel.Mode() == B_SAVE_PANEL) {
		fNameField = new BTextControl(BRect(kMargin, 0,
				bounds.right - kMargin, fieldHeight - 1), "_name_", "Name:",
			"", nullptr, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
		fNameField->MoveTo(kMargin, buttonTop - kGap - fieldHeight);
		fNameField->SetDivider(fNameField->StringWidth("Name:") + 8);
		fNameField->SetModificationMessage(new BMessage(kNameModified));
		// Names are leaves: a slash would make a path.
		fNameField->TextView()->DisallowChar('/');
		// Leaves room within B_FILE_NAME_LENGTH for a terminating byte.
		fNameField->TextView()->SetMaxBytes(B_FILE_NAME_LENGTH - 1);
		background->AddChild(fNameField);
		listBottom = fNameField->Frame().top - kGap;
	}

	// The headings and the listing between them.
	const float border = 2;
	float headerTop = fPathField->Frame().bottom + kGap;
	float headerHeight = FilePanelHeader::PreferredHeight(fPathField);
	// The list gets the space between the header and listBottom, less the border and the width of
	// the vertical scroll bar.
	BRect listFrame(kMargin + border, headerTop + headerHeight,
		bounds.right - kMargin - border - B_V_SCROLL_BAR_WIDTH,
		listBottom - border);
	// The header spans the same horizontal range as the list, so the headings line up with the
	// columns.
	fHeader = new FilePanelHeader(BRect(listFrame.left, headerTop,
		listFrame.right, headerTop + headerHeight - 1));
	background->AddChild(fHeader);
	fList = new BListView(listFrame, "_list_",
		fModel.AllowsMultipleSelection() ? B_MULTIPLE_SELECTION_LIST
			: B_SINGLE_SELECTION_LIST, B_FOLLOW_ALL);
	fList->SetSelectionMessage(new BMessage(kListSelection));
	fList->SetInvocationMessage(new BMessage(kListInvoked));
	fScroll = new BScrollView("_scroll_", fList, B_FOLLOW_ALL, 0, false,
		true);
	background->AddChild(fScroll);

	AddShortcut(B_UP_ARROW, 0, new BMessage(kGoToParent));
	SetSizeLimits(360, 10000, 240, 10000);
	// The default button's first enabled state comes from the model, with an empty name and no
	// selection.
	_UpdateDefaultButton();
}


void
FilePanelWindow::_ShowListing()
{
	// Deselecting first clears any selection left from the old items before they are deleted.
	fList->DeselectAll();
	for (int32 i = fList->CountItems() - 1; i >= 0; i--)
		delete fList->RemoveItem(i);
	for (int32 i = 0; i < fModel.CountEntries(); i++) {
		FilePanelItem* item = new FilePanelItem(*fModel.EntryAt(i));
		item->SetEnabled(fModel.IsEnabled(i));
		fList->AddItem(item);
	}
	// The model's selection is applied again with extend set, so several indices can stay
	// selected.
	for (int32 index : fModel.Selection())
		fList->Select(index, true);
	// The header shows the model's current sort column and direction.
	fHeader->SetSort(fModel.SortColumn(), fModel.SortAscending());
	_UpdateDefaultButton();
}


void
FilePanelWindow::_ShowFolder()
{
	BString path = fModel.Directory();
	fPathField->SetText(path.String());
	// A new folder's listing starts at the top.
	fList->ScrollTo(BPoint(0, 0));

	// The folder itself, then each parent up to the root.
	while (fFolderMenu->CountItems() > 0)
		delete fFolderMenu->RemoveItem((int32)0);
	BPath current(path.String());
	// Items go from the folder upward, so item 0 is the folder itself and gets the mark. The
	// root's empty leaf shows as "/". Example: /boot/home gives home, boot, /.
	while (current.InitCheck() == B_OK) {
		BMessage* message = new BMessage(kFolderChosen);
		message->AddString("path", current.Path());
		const char* leaf = current.Leaf();
		BMenuItem* item = new BMenuItem(leaf != nullptr && leaf[0] != '\0'
			? leaf : "/", message);
		fFolderMenu->AddItem(item);
		BPath parent;
		if (current.GetParent(&parent) != B_OK)
			break;
		current = parent;
	}
	if (fFolderMenu->CountItems() > 0)
		fFolderMenu->ItemAt(0)->SetMarked(true);
}


void
FilePanelWindow::_Watch()
{
	// While it shows, the listing follows changes of the folder.
	BMessenger self(this);
	// Any earlier watch is dropped first, so only the current folder is followed; if the folder's
	// node can't be read, no watch is set.
	stop_watching(self);
	node_ref node;
	if (BDirectory(fModel.Directory()).GetNodeRef(&node) == B_OK)
		watch_node(&node, B_WATCH_DIRECTORY, self);
}


void
FilePanelWindow::_SelectionChanged()
{
	std::vector<int32> listed;
	// CurrentSelection returns a negative value past the last selected item, which ends the loop.
	for (int32 i = 0; fList->CurrentSelection(i) >= 0; i++)
		listed.push_back(fList->CurrentSelection(i));
	// The model filters the list's selection, and the list then drops whatever the model refused,
	// so list and model agree.
	fModel.SetSelection(listed);
	// A range may have swept over entries that cannot be chosen.
	std::vector<int32> kept = fModel.Selection();
	for (int32 index : listed) {
		if (std::find(kept.begin(), kept.end(), index) == kept.end())
			fList->Deselect(index);
	}
	// A single kept file that is not a folder copies its name into the save field.
	if (fNameField != nullptr && kept.size() == 1
		&& !fModel.EntryAt(kept[0])->isDirectory) {
		fNameField->SetText(fModel.EntryAt(kept[0])->name.String());
	}
	_UpdateDefaultButton();
	// The panel is told last, after the button state matches the new selection.
	fPanel->SelectionChanged();
}


void
FilePanelWindow::_UpdateDefaultButton()
{
	// fDefaultButton is null until _Build creates it.
	if (fDefaultButton != nullptr)
		fDefaultButton->SetEnabled(fModel.CanChoose(_SaveName()));
}


void
FilePanelWindow::_Carry(const FilePanelChoice& choice)
{
	switch (choice.action) {
		case kFilePanelIgnore:
			// An ignored choice beeps; for a save panel, the status line first explains what is
			// wrong with the name if CheckSaveName finds a problem.
			if (fModel.Mode() == B_SAVE_PANEL) {
				const char* problem
					= FilePanelModel::CheckSaveName(_SaveName());
				if (problem != nullptr)
					_SetStatus(problem);
			}
			beep();
			break;
		case kFilePanelEnterFolder:
		{
			// True when the save name equals the entered folder's leaf. Example: typing "docs" and
			// pressing Save enters docs, and the field then goes back to the proposed name instead
			// of keeping "docs".
			bool typedFolder = fNameField != nullptr
				&& strcmp(_SaveName(), BPath(choice.folder.String()).Leaf())
					== 0;
			if (GoTo(choice.folder.String()) == B_OK && typedFolder)
				fNameField->SetText(fProposedName.String());
			break;
		}
		case kFilePanelAskReplace:
			_AskReplace(choice);
			break;
		case kFilePanelDeliver:
			_Deliver(choice);
			break;
	}
}


void
FilePanelWindow::_Deliver(const FilePanelChoice& choice)
{
	// Starts from a copy of the template when there is one, else an empty message with the default
	// code; the model adds the choice's data before fPanel sends it to fTarget.
	BMessage result(_ResultWhat());
	if (fMessage != nullptr)
		result = *fMessage;
	fModel.AddResult(choice, &result);
	fPanel->SendMessage(&fTarget, &result);
	if (fHideWhenDone)
		HidePanel();
}


void
FilePanelWindow::_AskReplace(const FilePanelChoice& choice)
{
	// Stored until the asynchronous alert answers with kReplaceAnswered, which carries the pressed
	// button's index: Cancel is 0 and Replace is 1, and Escape maps to Cancel.
	fPendingReplace = choice;
	BString text;
	text << "The file \"" << choice.name << "\" already exists in this "
		"folder. Do you want to replace it?";
	BAlert* alert = new BAlert("Replace", text.String(), "Cancel",
		"Replace", nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->SetShortcut(0, B_ESCAPE);
	alert->Go(new BInvoker(new BMessage(kReplaceAnswered), this));
}


void
FilePanelWindow::_Cancel()
{
	// Does nothing when already hidden, so a second Escape or close sends no second B_CANCEL.
	if (IsHidden())
		return;
	BMessage cancel(B_CANCEL);
	// The cancel message carries the code a result would have had and a pointer to the panel.
	cancel.AddInt32("old_what", (int32)_ResultWhat());
	cancel.AddPointer("source", fPanel);
	fPanel->SendMessage(&fTarget, &cancel);
	HidePanel();
}


void
FilePanelWindow::_PathEntered()
{
	// Resolves the typed text. A leading ~ becomes the home path, and relative text is joined to
	// the current folder. Example: in /boot/home, "docs" becomes /boot/home/docs. A folder is
	// entered; otherwise its parent must be a folder.
	BString typed = fPathField->Text();
	typed.Trim();
	if (typed.IsEmpty())
		return;
	if (typed == "~" || typed.StartsWith("~/"))
		typed.Replace("~", boot_path("/boot/home").String(), 1);
	else if (typed[0] != '/') {
		BString base = fModel.Directory();
		// The root already ends in a slash, so none is added there.
		if (base != "/")
			base << "/";
		typed.Prepend(base);
	}

	BPath path(typed.String());
	// Links are traversed, so a link to a folder counts as a folder.
	BEntry entry(path.Path(), true);
	if (entry.Exists() && entry.IsDirectory()) {
		GoTo(path.Path());
		return;
	}
	BPath parent;
	if (path.GetParent(&parent) != B_OK || !BEntry(parent.Path(), true)
			.IsDirectory()) {
		_SetStatus(error_text(B_ENTRY_NOT_FOUND, typed.String()).String());
		return;
	}
	// A file: show it in its folder, selected (or named, to save).
	if (!entry.Exists() && fNameField == nullptr) {
		_SetStatus(error_text(B_ENTRY_NOT_FOUND, typed.String()).String());
		return;
	}
	if (GoTo(parent.Path()) != B_OK)
		return;
	if (fNameField != nullptr)
		fNameField->SetText(path.Leaf());
	int32 index = fModel.IndexOf(path.Leaf());
	// The list selects the entry only if the model accepts selecting it.
	if (index >= 0 && fModel.Select(index)) {
		fList->Select(index);
		fList->ScrollToSelection();
	}
	_UpdateDefaultButton();
}


void
FilePanelWindow::_SortClicked(file_panel_column column)
{
	// Clicking the current column flips its direction, and another column starts ascending.
	// Example: sorted by name ascending, a click on name gives descending, then a click on size
	// gives size ascending.
	bool ascending = column != fModel.SortColumn() || !fModel.SortAscending();
	fModel.SortBy(column, ascending);
	_ShowListing();
	// Brings the kept selection back into view after reordering.
	fList->ScrollToSelection();
}


void
FilePanelWindow::_SetStatus(const char* text)
{
	fStatus->SetText(text);
}


uint32
FilePanelWindow::_ResultWhat() const
{
	// The template's code wins; otherwise save panels answer B_SAVE_REQUESTED and open panels
	// B_REFS_RECEIVED.
	if (fMessage != nullptr)
		return fMessage->what;
	return fModel.Mode() == B_SAVE_PANEL ? B_SAVE_REQUESTED : B_REFS_RECEIVED;
}


const char*
FilePanelWindow::_SaveName() const
{
	// Null for open panels, which have no name field; Choose, CanChoose and CheckSaveName receive
	// that null.
	return fNameField != nullptr ? fNameField->Text() : nullptr;
}

} // namespace BPrivate
