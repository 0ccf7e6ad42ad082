/*
 * File panels on the headless display: picking files and folders with the
 * mouse and the keys, what the target receives for a choice and for a
 * cancel, the save panel's name and its question before replacing, the
 * path field, the sortable headings and how the rows look.
 */
#include "FilePanelTestSupport.h"

#include <interface/Alert.h>
#include <interface/Button.h>
#include <interface/FilePanel.h>
#include <interface/FilePanelHeader.h>
#include <interface/FilePanelItem.h>
#include <interface/FilePanelWindow.h>
#include <interface/ListView.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/StringView.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/Path.h>
#include <support/BootPath.h>
#include <testing/TempFolder.h>

#include <atomic>
#include <sys/stat.h>

using BPrivate::FilePanelWindow;
using BPrivate::FilePanelItem;

namespace {

//! A panel that counts its hooks.
class CountingPanel : public BFilePanel {
public:
	// Hands every argument to BFilePanel unchanged; only the two hook overrides add behaviour.
	CountingPanel(file_panel_mode mode, BMessenger* target,
		const entry_ref* directory, uint32 flavors, bool multiple,
		BMessage* message)
		:
		BFilePanel(mode, target, directory, flavors, multiple, message)
	{
	}

	// Each hook call adds one; the tests expect hidden to be exactly 1 after one dismissal, while
	// selections is only checked as a lower bound.
	virtual void WasHidden() { hidden++; }
	virtual void SelectionChanged() { selections++; }

	std::atomic<int32> hidden { 0 };
	std::atomic<int32> selections { 0 };
};


class FilePanelTest : public ::testing::Test {
protected:
	// The three files get 300, 2000 and 10 bytes, so ordering by size (c.iso, b.txt, a.txt) is the
	// reverse of ordering by name; they are written out of name order so the listing's order must
	// come from sorting. The dot file is never expected in Rows(), and sub with one file inside
	// gives a folder to enter.
	void SetUp() override
	{
		write_test_file(fFolder / "b.txt", std::string(300, 'b'));
		write_test_file(fFolder / "a.txt", std::string(2000, 'a'));
		write_test_file(fFolder / "c.iso", std::string(10, 'c'));
		write_test_file(fFolder / ".secret", "s");
		mkdir((fFolder / "sub").c_str(), 0755);
		write_test_file(fFolder / "sub/inner.wav", "w");
		// The target is shown and synced before any panel exists, so it is running when the first
		// message is sent to it.
		target = new TargetWindow();
		target->Show();
		HeadlessDisplay::Sync(target);
	}

	// panel may still be null here, or already deleted and nulled by a test; the target window
	// must be locked before Quit().
	void TearDown() override
	{
		delete panel;
		if (target->Lock())
			target->Quit();
	}

	//! Makes and shows a panel of the test folder.
	void Open(file_panel_mode mode = B_OPEN_PANEL, uint32 flavors = 0,
		bool multiple = true, uint32 what = 0)
	{
		// The panel keeps a copy of its message.
		BMessage message(what);
		entry_ref directory;
		get_ref_for_path(fFolder.Path().c_str(), &directory);
		BMessenger messenger(target);
		// A what of 0 passes no message, leaving the panel to its own codes (B_REFS_RECEIVED,
		// B_SAVE_REQUESTED). Open() overwrites panel without deleting it, so a test that opens
		// twice must delete the previous panel and null the pointer itself.
		panel = new CountingPanel(mode, &messenger, &directory, flavors,
			multiple, what != 0 ? &message : nullptr);
		// The tests reach the list, fields and buttons through the panel's window class; the
		// assertion fails the test if the window is of another type.
		window = dynamic_cast<FilePanelWindow*>(panel->Window());
		ASSERT_NE(window, nullptr);
	}

	void Show()
	{
		panel->Show();
		Sync();
	}

	// Every helper that acts on the window ends with this, so the checks that follow see the
	// window after its queued work.
	void Sync()
	{
		HeadlessDisplay::Sync(window);
		HeadlessDisplay::Sync(window);
	}

	//! The screen middle of `view` (or `where` in it).
	BPoint ScreenPoint(BView* view, BPoint where = BPoint(-1, -1))
	{
		// Only where.x decides: any negative x replaces the whole point by the bounds' middle,
		// rounded down, e.g. bounds (0,0)-(99,19) give (49,9). The window is locked because
		// Bounds() and ConvertToScreen() touch its view.
		window->Lock();
		BRect bounds = view->Bounds();
		if (where.x < 0)
			where = BPoint(floorf((bounds.left + bounds.right) / 2),
				floorf((bounds.top + bounds.bottom) / 2));
		BPoint screen = view->ConvertToScreen(where);
		window->Unlock();
		return screen;
	}

	void Click(BView* view, BPoint where = BPoint(-1, -1), int32 clicks = 1)
	{
		BPoint screen = ScreenPoint(view, where);
		// Repeating the click at one screen point is how ClickRow(name, 2) makes a double-click.
		for (int32 i = 0; i < clicks; i++)
			HeadlessDisplay::Click(screen);
		Sync();
	}

	//! The row of the entry called `name`, or -1.
	int32 Row(const char* name)
	{
		window->Lock();
		// The loop does not stop at a match, so with duplicate names the last row wins; items that
		// are not FilePanelItem are skipped.
		int32 row = -1;
		BListView* list = window->List();
		for (int32 i = 0; i < list->CountItems(); i++) {
			FilePanelItem* item = dynamic_cast<FilePanelItem*>(
				list->ItemAt(i));
			if (item != nullptr && item->Entry().name == name)
				row = i;
		}
		window->Unlock();
		return row;
	}

	//! Clicks the row of `name` (`clicks` times, with `mods` held).
	void ClickRow(const char* name, int32 clicks = 1, uint32 mods = 0)
	{
		int32 row = Row(name);
		// On a missing name the assertion returns from ClickRow without clicking.
		ASSERT_GE(row, 0) << name;
		window->Lock();
		BRect frame = window->List()->ItemFrame(row);
		window->Unlock();
		HeadlessDisplay::SetModifiers(mods);
		// x = 30 lands inside the row; y is the row's middle, e.g. a frame from 40 to 59 gives 49.
		// The modifiers are cleared afterwards so later clicks are plain.
		Click(window->List(), BPoint(30, floorf((frame.top + frame.bottom)
			/ 2)), clicks);
		HeadlessDisplay::SetModifiers(0);
	}

	//! The listed names in order.
	std::string Rows()
	{
		window->Lock();
		std::string names;
		BListView* list = window->List();
		for (int32 i = 0; i < list->CountItems(); i++) {
			if (!names.empty())
				names += " ";
			// Unlike Row(), this uses the cast result directly, so every list item must be a
			// FilePanelItem.
			names += dynamic_cast<FilePanelItem*>(list->ItemAt(i))->Entry()
				.name.String();
		}
		window->Unlock();
		return names;
	}

	std::string Directory()
	{
		entry_ref ref;
		panel->GetPanelDirectory(&ref);
		// A ref without a path gives the empty string instead of a null pointer.
		return ref.path() != nullptr ? ref.path() : "";
	}

	bool Showing() { return panel->IsShowing(); }

	TempFolder			fFolder;
	TargetWindow*		target = nullptr;
	CountingPanel*		panel = nullptr;
	FilePanelWindow*	window = nullptr;
};


} // namespace


// The folder comes first and the dot file is left out, then the files by name.
TEST_F(FilePanelTest, PickedFilesArriveAsRefsAndThePanelHides)
{
	Open();
	Show();
	EXPECT_TRUE(Showing());
	EXPECT_STREQ(window->Title(), "Open");
	EXPECT_EQ(Rows(), "sub a.txt b.txt c.iso");
	EXPECT_EQ(Directory(), fFolder.Path());

	ClickRow("b.txt");
	// With Command held c.iso is added to the selection instead of replacing b.txt.
	ClickRow("c.iso", 1, B_COMMAND_KEY);
	// Checked as a lower bound only: two clicks must have reported at least two changes.
	EXPECT_GE(panel->selections, 2);
	// Rewind() restarts the iteration over the selected refs, which come back in list order.
	panel->Rewind();
	entry_ref ref;
	std::string selected;
	while (panel->GetNextSelectedRef(&ref) == B_OK)
		selected += std::string(ref.name) + " ";
	EXPECT_EQ(selected, "b.txt c.iso ");

	Click(window->DefaultButton());
	std::vector<BMessage> received = target->Take();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].what, (uint32)B_REFS_RECEIVED);
	// One message carries both refs under refs, in list order, each resolving to its full path in
	// the folder.
	EXPECT_EQ(ref_names(received[0]), "b.txt c.iso");
	entry_ref first;
	ASSERT_EQ(received[0].FindRef("refs", &first), B_OK);
	EXPECT_EQ(std::string(BPath(&first).Path()), fFolder / "b.txt");
	EXPECT_FALSE(Showing());
	EXPECT_EQ(panel->hidden, 1);

	// Shown again, it lists what is there now.
	write_test_file(fFolder / "d.wav", "d");
	// Showing again rereads the folder, so the file written while hidden is listed.
	Show();
	EXPECT_EQ(Rows(), "sub a.txt b.txt c.iso d.wav");
}


TEST_F(FilePanelTest, DoubleClicksEnterFoldersAndChooseFiles)
{
	// Files only, single selection, and the panel's own code 'mfsm'.
	Open(B_OPEN_PANEL, B_FILE_NODE, false, 'mfsm');
	Show();
	// Double-clicking a folder enters it and sends nothing; the path field follows the move.
	ClickRow("sub", 2);
	EXPECT_EQ(Rows(), "inner.wav");
	EXPECT_EQ(Directory(), fFolder / "sub");
	window->Lock();
	EXPECT_STREQ(window->PathField()->Text(), (fFolder / "sub").c_str());
	// The pop-up lists the folder and its parents, the folder marked.
	BPopUpMenu* menu = window->FolderMenu();
	// At least three items, the folder, its parent and the root: item 0 is the current folder, the
	// last is the root.
	ASSERT_GE(menu->CountItems(), 3);
	EXPECT_STREQ(menu->ItemAt(0)->Label(), "sub");
	EXPECT_TRUE(menu->ItemAt(0)->IsMarked());
	EXPECT_STREQ(menu->ItemAt(menu->CountItems() - 1)->Label(), "/");
	// Item 1 is the parent, the test folder; its effect is only checked after unlocking and
	// Sync().
	menu->ItemAt(1)->Invoke();
	window->Unlock();
	Sync();
	EXPECT_EQ(Directory(), fFolder.Path());
	// Take(0) waits for nothing: it syncs the target and returns whatever arrived, which must be
	// nothing.
	EXPECT_TRUE(target->Take(0).empty());

	// A double-click on a file chooses it, sent with 'mfsm' rather than B_REFS_RECEIVED.
	ClickRow("a.txt", 2);
	std::vector<BMessage> received = target->Take();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].what, (uint32)'mfsm');
	EXPECT_EQ(ref_names(received[0]), "a.txt");
}


TEST_F(FilePanelTest, DismissingSendsCancelWithTheOldWhat)
{
	const char escape[] = { B_ESCAPE, 0 };
	// Each way gets a fresh panel, deleted and nulled at the end of the pass so hidden counts from
	// zero and TearDown() does not delete it again.
	for (const char* way : { "button", "Escape", "close box" }) {
		SCOPED_TRACE(way);
		Open(B_OPEN_PANEL, B_DIRECTORY_NODE, false, 'drsm');
		Show();
		if (strcmp(way, "button") == 0)
			Click(window->CancelButton());
		else if (strcmp(way, "Escape") == 0) {
			HeadlessDisplay::PressKey(escape);
			Sync();
		} else {
			// The close box is reached by posting B_QUIT_REQUESTED to the panel window.
			window->PostMessage(B_QUIT_REQUESTED);
			Sync();
		}
		std::vector<BMessage> received = target->Take();
		ASSERT_EQ(received.size(), 1u);
		EXPECT_EQ(received[0].what, (uint32)B_CANCEL);
		// The cancel carries the panel's own code under old_what and the panel itself under
		// source.
		EXPECT_EQ(received[0].GetInt32("old_what", 0), (int32)'drsm');
		void* source = nullptr;
		EXPECT_EQ(received[0].FindPointer("source", &source), B_OK);
		EXPECT_EQ(source, panel);
		EXPECT_FALSE(Showing());
		EXPECT_EQ(panel->hidden, 1);
		delete panel;
		panel = nullptr;
	}
}


TEST_F(FilePanelTest, FolderChooserTakesTheFolderItShows)
{
	Open(B_OPEN_PANEL, B_DIRECTORY_NODE, false, 'drsm');
	panel->SetButtonLabel(B_DEFAULT_BUTTON, "Select");
	panel->Window()->SetTitle("Choose Folder");
	Show();
	EXPECT_STREQ(window->Title(), "Choose Folder");
	window->Lock();
	EXPECT_STREQ(window->DefaultButton()->Label(), "Select");
	EXPECT_TRUE(window->DefaultButton()->IsEnabled());
	// In a folder chooser file rows are disabled, while the default button is enabled with nothing
	// selected.
	EXPECT_FALSE(window->List()->ItemAt(Row("a.txt"))->IsEnabled());
	window->Unlock();

	// Files cannot be picked here; with nothing picked the shown folder is
	// the answer.
	ClickRow("a.txt");
	window->Lock();
	// Clicking a disabled row selects nothing.
	EXPECT_LT(window->List()->CurrentSelection(), 0);
	window->Unlock();
	Click(window->DefaultButton());
	std::vector<BMessage> received = target->Take();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].what, (uint32)'drsm');
	entry_ref ref;
	ASSERT_EQ(received[0].FindRef("refs", &ref), B_OK);
	// With no selection the shown folder is sent as the single ref.
	EXPECT_EQ(std::string(ref.path()), fFolder.Path());

	// A picked folder is the answer itself.
	Show();
	ClickRow("sub");
	Click(window->DefaultButton());
	received = target->Take();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(ref_names(received[0]), "sub");
}


TEST_F(FilePanelTest, SavePanelSendsTheFolderAndTheName)
{
	// Save mode with its own code 'msav'; the starting name is set before showing.
	Open(B_SAVE_PANEL, 0, false, 'msav');
	panel->SetSaveText("Kilnrite.img");
	Show();
	EXPECT_STREQ(window->Title(), "Save");
	window->Lock();
	ASSERT_NE(window->NameField(), nullptr);
	EXPECT_STREQ(window->NameField()->Text(), "Kilnrite.img");
	EXPECT_STREQ(window->DefaultButton()->Label(), "Save");
	// The name without its extension is ready to be typed over.
	int32 start, end;
	window->NameField()->TextView()->GetSelection(&start, &end);
	EXPECT_EQ(start, 0);
	// The selection 0 to 8 covers the name before the dot, eight bytes here, leaving the extension
	// out.
	EXPECT_EQ(end, 8);
	window->Unlock();

	Click(window->DefaultButton());
	std::vector<BMessage> received = target->Take();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].what, (uint32)'msav');
	entry_ref directory;
	// A save answer is a directory ref plus a name string, not a refs list.
	ASSERT_EQ(received[0].FindRef("directory", &directory), B_OK);
	EXPECT_EQ(std::string(BPath(&directory).Path()), fFolder.Path());
	EXPECT_STREQ(received[0].GetString("name", ""), "Kilnrite.img");

	// Without a message of its own it sends B_SAVE_REQUESTED; an emptied
	// name disables the button.
	panel->SetMessage(nullptr);
	Show();
	window->Lock();
	window->NameField()->SetText("");
	window->Unlock();
	// Sync() lets the window react to the emptied field before the button's state is read.
	Sync();
	window->Lock();
	EXPECT_FALSE(window->DefaultButton()->IsEnabled());
	window->NameField()->SetText("Tracks");
	window->Unlock();
	Sync();
	const char enter[] = { B_ENTER, 0 };
	// Enter in the name field acts as the default button.
	HeadlessDisplay::PressKey(enter);
	Sync();
	received = target->Take();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].what, (uint32)B_SAVE_REQUESTED);
	EXPECT_STREQ(received[0].GetString("name", ""), "Tracks");
}


TEST_F(FilePanelTest, SavingOverAFileAsksFirst)
{
	Open(B_SAVE_PANEL);
	Show();
	// Clicking a file lends its name.
	ClickRow("b.txt");
	window->Lock();
	EXPECT_STREQ(window->NameField()->Text(), "b.txt");
	window->Unlock();

	// Answer 0 is the first alert button, which keeps the panel open and sends nothing; answer 1
	// goes ahead, sending b.txt and hiding. Take(answer) therefore waits for zero or one message.
	// The panel stays shown after answer 0, so the second pass clicks Save again.
	for (int32 answer : { 0, 1 }) {
		SCOPED_TRACE(answer);
		Click(window->DefaultButton());
		BAlert* alert = wait_for_alert();
		ASSERT_NE(alert, nullptr);
		alert->Lock();
		// The question names the file in double quotes.
		EXPECT_NE(strstr(alert->TextView()->Text(), "\"b.txt\""), nullptr);
		BButton* button = alert->ButtonAt(answer);
		// The button's middle in screen coordinates, computed under the alert's lock, because the
		// click goes through the display and not through the view.
		BRect frame = button->ConvertToScreen(button->Bounds());
		alert->Unlock();
		HeadlessDisplay::Click(BPoint(floorf((frame.left + frame.right) / 2),
			floorf((frame.top + frame.bottom) / 2)));
		// The alert is gone before the next one comes.
		EXPECT_TRUE(wait_until([&] {
			return HeadlessDisplay::ActiveWindow() != alert;
		}));
		Sync();
		std::vector<BMessage> received = target->Take(answer);
		if (answer == 0) {
			EXPECT_TRUE(received.empty());
			EXPECT_TRUE(Showing());
		} else {
			ASSERT_EQ(received.size(), 1u);
			EXPECT_STREQ(received[0].GetString("name", ""), "b.txt");
			EXPECT_FALSE(Showing());
		}
	}
}


TEST_F(FilePanelTest, TypedPathsMoveThePanel)
{
	const char enter[] = { B_ENTER, 0 };
	Open();
	Show();
	// Focusing the path field and selecting all makes the typed text replace what is shown.
	auto type_path = [&](const std::string& path) {
		window->Lock();
		window->PathField()->MakeFocus(true);
		window->PathField()->TextView()->SelectAll();
		window->Unlock();
		HeadlessDisplay::TypeText(path.c_str());
		HeadlessDisplay::PressKey(enter);
		Sync();
	};

	// Enter in the path field moves the panel; it chooses nothing.
	type_path(fFolder / "sub");
	EXPECT_EQ(Directory(), fFolder / "sub");
	EXPECT_EQ(Rows(), "inner.wav");
	EXPECT_TRUE(Showing());
	EXPECT_TRUE(target->Take(0).empty());

	// A relative path counts from the folder shown; a file is shown
	// selected in its folder.
	type_path("../b.txt");
	// From sub, ../b.txt resolves to b.txt in the test folder: the panel moves there and selects
	// that row.
	EXPECT_EQ(Directory(), fFolder.Path());
	window->Lock();
	EXPECT_EQ(window->List()->CurrentSelection(), Row("b.txt"));
	window->Unlock();

	// A path that does not exist leaves the folder unchanged, reports in the status text and sends
	// nothing.
	type_path(fFolder / "missing/folder");
	EXPECT_EQ(Directory(), fFolder.Path());
	window->Lock();
	EXPECT_NE(strstr(window->StatusText(), "There is no folder"), nullptr)
		<< window->StatusText();
	window->Unlock();
	EXPECT_TRUE(target->Take(0).empty());
}


TEST_F(FilePanelTest, HeadingsSortTheColumns)
{
	Open();
	Show();
	BView* header = window->Header();
	window->Lock();
	BRect bounds = header->Bounds();
	// Built from the header's pixel width (Width() + 1) to find where the size heading starts; 10
	// pixels into it hits that heading, and x = 10 hits the name heading.
	BPrivate::FilePanelColumns columns(bounds.Width() + 1);
	window->Unlock();
	BPoint size(columns.Left(BPrivate::kFilePanelSizeColumn) + 10, 5);
	BPoint name(10, 5);

	// Size sort first goes ascending: c.iso 10, b.txt 300, a.txt 2000; a second click reverses it.
	// Name sort starts ascending and also reverses on a second click. sub stays first in all four
	// orders.
	Click(header, size);
	EXPECT_EQ(Rows(), "sub c.iso b.txt a.txt");
	Click(header, size);
	EXPECT_EQ(Rows(), "sub a.txt b.txt c.iso");
	Click(header, name);
	EXPECT_EQ(Rows(), "sub a.txt b.txt c.iso");
	Click(header, name);
	EXPECT_EQ(Rows(), "sub c.iso b.txt a.txt");
}


TEST_F(FilePanelTest, ShownListingFollowsTheFolder)
{
	Open();
	Show();
	write_test_file(fFolder / "new.wav", "n");
	unlink((fFolder / "b.txt").c_str());
	// The listing is polled, syncing the window each round, until it shows new.wav and no longer
	// b.txt.
	bool followed = wait_until([&] {
		Sync();
		return Rows() == "sub a.txt c.iso new.wav";
	});
	EXPECT_TRUE(followed) << Rows();
}


TEST_F(FilePanelTest, PanelWithoutAFolderOpensAtHome)
{
	BString homePath = boot_path("/boot/home");
	// The home folder is made first so the panel built without a folder has one to open.
	ASSERT_EQ(create_directory(homePath.String(), 0755), B_OK);
	BFilePanel home;
	entry_ref ref;
	home.GetPanelDirectory(&ref);
	ASSERT_NE(ref.path(), nullptr);
	EXPECT_EQ(std::string(ref.path()), homePath.String());
	EXPECT_EQ(home.PanelMode(), B_OPEN_PANEL);
	EXPECT_TRUE(home.HidesWhenDone());
}


TEST_F(FilePanelTest, PanelThatDoesNotHideStaysForMore)
{
	Open();
	// With hiding off, each double-click sends its own message and the panel stays until Hide(),
	// which fires WasHidden once.
	panel->SetHideWhenDone(false);
	EXPECT_FALSE(panel->HidesWhenDone());
	Show();
	ClickRow("a.txt", 2);
	ClickRow("c.iso", 2);
	std::vector<BMessage> received = target->Take(2);
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(ref_names(received[0]), "a.txt");
	EXPECT_EQ(ref_names(received[1]), "c.iso");
	EXPECT_TRUE(Showing());
	panel->Hide();
	EXPECT_FALSE(Showing());
	EXPECT_EQ(panel->hidden, 1);
}


TEST_F(FilePanelTest, RowsShowSelectionAndDisabledEntries)
{
	// A folder chooser, so a.txt is drawn disabled while sub can be selected.
	Open(B_OPEN_PANEL, B_DIRECTORY_NODE);
	Show();
	ClickRow("sub");
	std::unique_ptr<BBitmap> picture(HeadlessDisplay::Capture(window));
	ASSERT_NE(picture, nullptr);
	window->Lock();
	BListView* list = window->List();
	BRect selected = list->ConvertToScreen(list->ItemFrame(Row("sub")));
	BRect disabled = list->ConvertToScreen(list->ItemFrame(Row("a.txt")));
	window->Unlock();
	// The capture's origin is the window's top-left corner, so the screen rectangles are shifted
	// by it.
	selected.OffsetBy(-window->Frame().LeftTop());
	disabled.OffsetBy(-window->Frame().LeftTop());
	// Away from the texts the selected row is the selection colour.
	EXPECT_PIXEL(picture, (int32)selected.right - 2,
		(int32)(selected.top + selected.bottom) / 2,
		ui_color(B_MENU_SELECTION_BACKGROUND_COLOR));
	// A row that cannot be chosen has no full-strength text.
	EXPECT_FALSE(any_pixel_near(picture.get(), disabled.InsetByCopy(20, 1),
		ui_color(B_DOCUMENT_TEXT_COLOR), 16));
	// Within 20 to 60 pixels of the selected row's left edge some pixel must be near the
	// selected-item text colour, tolerance 16.
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(selected.left + 20,
		selected.top, selected.left + 60, selected.bottom),
		ui_color(B_MENU_SELECTED_ITEM_TEXT_COLOR), 16));
}


TEST_F(FilePanelTest, ModalPanelsBlockTheirProgram)
{
	entry_ref directory;
	get_ref_for_path(fFolder.Path().c_str(), &directory);
	// Each pass builds a panel that is never shown; the modal flag changes only the window's feel,
	// to modal-app.
	for (bool modal : { false, true }) {
		BFilePanel chooser(B_OPEN_PANEL, nullptr, &directory, B_DIRECTORY_NODE,
			false, nullptr, nullptr, modal);
		EXPECT_EQ(chooser.Window()->Feel(), modal ? B_MODAL_APP_WINDOW_FEEL
			: B_NORMAL_WINDOW_FEEL);
		EXPECT_EQ(chooser.PanelMode(), B_OPEN_PANEL);
		EXPECT_FALSE(chooser.IsShowing());
	}
}
