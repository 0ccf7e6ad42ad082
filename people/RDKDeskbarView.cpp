/*
 * A replicant view that draws the icon and opens a pop-up of people and commands on a click. Each
 * item's message returns to MessageReceived. Person choices go to PersonLauncher, with the view
 * itself as the notifier, and commands run the private helpers. The view owns the icon: it frees
 * it on detach and makes it again on attach. The people list is re-read on each attach and on
 * "Reload".
 */
#include "RDKDeskbarView.h"

#include "EListPerson.h"
#include "RolodeckIcon.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <app/Roster.h>
#include <interface/Alert.h>
#include <interface/Bitmap.h>
#include <interface/Deskbar.h>
#include <interface/Font.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <orvane/Locale.h>
#include <orvane/OrvaneAbout.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/Path.h>

const char* const kRolodeckSignature = "application/x-vnd.Bw-Rolodeck";
const char* const kRolodeckViewName = "RDKDeskbarView";

namespace {

const char* kTrackerSignature = "application/x-vnd.Be-TRAK";
const char* kPersonType = "application/x-person";


BMenuItem*
CommandItem(const char* label, uint32 command, BHandler* target)
{
	BMenuItem* item = new BMenuItem(be_locale->GetString(label),
		new BMessage(command));
	item->SetTarget(target);
	return item;
}

} // namespace


// The bounds run from 0 to 15, a 16 by 16 pixel area.
RDKDeskbarView::RDKDeskbarView()
	:
	BView(BRect(0, 0, 15, 15), kRolodeckViewName,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fIcon(nullptr),
	fLauncher(this)
{
	_Init();
}


RDKDeskbarView::RDKDeskbarView(BMessage* archive)
	:
	BView(archive),
	fIcon(nullptr),
	fLauncher(this)
{
	_Init();
}


RDKDeskbarView::~RDKDeskbarView()
{
	delete fIcon;
}


status_t
RDKDeskbarView::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	// The signature is stored under "add_on" next to BView's own archive fields.
	if (status == B_OK)
		status = into->AddString("add_on", kRolodeckSignature);
	return status;
}


BArchivable*
RDKDeskbarView::Instantiate(BMessage* archive)
{
	// Anything not archived as RDKDeskbarView gives null.
	if (!validate_instantiation(archive, "RDKDeskbarView"))
		return nullptr;
	return new RDKDeskbarView(archive);
}


void
RDKDeskbarView::AttachedToWindow()
{
	BView::AttachedToWindow();
	// Takes on the parent's colour, so pixels left out by B_OP_OVER show the background.
	if (Parent() != nullptr)
		SetViewColor(Parent()->ViewColor());
	// The icon went with the last detach; a view attached again makes it
	// anew rather than draw a freed one.
	if (fIcon == nullptr)
		fIcon = create_rolodeck_icon();
	// Each attach re-reads the folder, so the first menu is current.
	ReloadPeople();
}


void
RDKDeskbarView::DetachedFromWindow()
{
	delete fIcon;
	fIcon = nullptr;
	BView::DetachedFromWindow();
}


void
RDKDeskbarView::Draw(BRect /*updateRect*/)
{
	if (fIcon == nullptr)
		return;
	SetDrawingMode(B_OP_OVER);
	DrawBitmap(fIcon, BPoint(0, 0));
	SetDrawingMode(B_OP_COPY);
}


void
RDKDeskbarView::MouseDown(BPoint /*where*/)
{
	BPoint where;
	uint32 buttons;
	// Takes the mouse position now rather than the `where` argument; the menu opens one pixel
	// above it, in screen coordinates.
	GetMouse(&where, &buttons, false);
	where.y -= 1;
	ConvertToScreen(&where);

	BPopUpMenu* menu = BuildPopUpList();
	// Together with the asynchronous Go, the menu deletes itself when it closes, so MouseDown
	// keeps no pointer to it.
	menu->SetAsyncAutoDestruct(true);
	// Releasing the button over the icon leaves the menu open for a
	// choice by a second click.
	menu->Go(where, true, false, ConvertToScreen(Bounds()), true);
}


void
RDKDeskbarView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kPersonChosen:
			fLauncher.Launch(message);
			break;
		case kReloadList:
			ReloadPeople();
			break;
		case kCreatePerson:
			_CreateNewPerson();
			break;
		case kOpenFolder:
			_OpenDirectory();
			break;
		case kShowAbout:
			_ShowAbout();
			break;
		case kQuitReplicant:
			_RemoveFromDeskbar();
			break;
		case kLanguageChanged:
			// The labels come from the dictionary at each opening.
			_LoadLanguageFile();
			break;
		default:
			BView::MessageReceived(message);
	}
}


BPopUpMenu*
RDKDeskbarView::BuildPopUpList()
{
	BPopUpMenu* menu = new BPopUpMenu("DeskBarMenu", false, false,
		B_ITEMS_IN_COLUMN);
	BMessenger target(this);
	// Built from the list as last loaded. When InitCheck fails, nothing is added and only the
	// commands appear.
	fPeopleList->BuildPopUpMenu(menu, &target);
	menu->SetFont(be_plain_font, B_FONT_ALL);

	menu->AddSeparatorItem();
	menu->AddItem(CommandItem("Reload the list", kReloadList, this));
	menu->AddItem(CommandItem("Create a new person", kCreatePerson, this));
	menu->AddItem(CommandItem("Open the people folder", kOpenFolder, this));
	menu->AddSeparatorItem();
	menu->AddItem(CommandItem("About", kShowAbout, this));
	menu->AddSeparatorItem();
	menu->AddItem(CommandItem("Quit", kQuitReplicant, this));
	return menu;
}


void
RDKDeskbarView::ReloadPeople()
{
	// An unusable folder leaves an empty list, not a stale one.
	if (fPeopleList->InitCheck() == B_OK)
		fPeopleList->CreateList();
	else
		fPeopleList->ClearList();
}


void
RDKDeskbarView::NoEmailAddress()
{
	BAlert* alert = new BAlert(be_locale->GetString("RDK Notify"),
		be_locale->GetString("I can't launch your preferred email client "
			"because this person doesn't have any email address."),
		be_locale->GetString("OK"), nullptr, nullptr, B_WIDTH_AS_USUAL,
		B_INFO_ALERT);
	alert->SetShortcut(0, B_ESCAPE);
	// Go with a null invoker returns at once and the alert deletes itself.
	alert->Go(nullptr);
}


void
RDKDeskbarView::_Init()
{
	// Runs only from the constructors, so each view makes its own list and About window.
	fPeopleList.reset(new EListPerson);
	fAbout.reset(new Orv::Private::Interface::OrvaneAbout(
		be_locale->GetString("About RDK"), "splashscreen", kRolodeckSignature));
	fIcon = create_rolodeck_icon();
	_LoadLanguageFile();
}


void
RDKDeskbarView::_LoadLanguageFile()
{
	entry_ref program;
	// The dictionary sits next to the program: "/x/Rolodeck" gives
	// "/x/Language/Dictionaries/Rolodeck". If any step fails, the loaded dictionary stays as it
	// is.
	if (be_roster->FindApp(kRolodeckSignature, &program) != B_OK
		|| program.path() == nullptr)
		return;
	BPath path(program.path());
	BPath folder;
	if (path.InitCheck() != B_OK || path.GetParent(&folder) != B_OK)
		return;
	BString dictionary = folder.Path();
	dictionary << "/Language/Dictionaries/" << path.Leaf();
	be_locale->LoadLanguageFile(dictionary.String());
}


void
RDKDeskbarView::_CreateNewPerson()
{
	entry_ref application;
	// Starts the application found for the person type. Nothing is shown when none is found.
	if (be_roster->FindApp(kPersonType, &application) != B_OK)
		return;
	be_roster->Launch(&application);
}


void
RDKDeskbarView::_OpenDirectory()
{
	// The folder the menu was read from, made when it is not there yet.
	create_directory(fPeopleList->Path(), 0755);
	// Opened by message, so the folder also opens when the folder's application is already
	// running.
	entry_ref folder;
	if (get_ref_for_path(fPeopleList->Path(), &folder) != B_OK)
		return;
	BMessage refs(B_REFS_RECEIVED);
	refs.AddRef("refs", &folder);
	be_roster->Launch(kTrackerSignature, &refs);
}


void
RDKDeskbarView::_ShowAbout()
{
	fAbout->Show();
}


void
RDKDeskbarView::_RemoveFromDeskbar()
{
	// Removed by view name; only a failure shows the alert.
	if (BDeskbar().RemoveItem(kRolodeckViewName) == B_OK)
		return;
	BAlert* alert = new BAlert(be_locale->GetString("Info"),
		be_locale->GetString("Can't remove the replicant from the deskbar. "
			"Sorry."), be_locale->GetString("OK"));
	alert->SetShortcut(0, B_ESCAPE);
	alert->Go(nullptr);
}
