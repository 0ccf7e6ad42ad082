/*
 * Reads the people folder into a sorted list of PersonEntry and turns that list into a pop-up
 * menu. CreateList drops the old list, keeps each regular, non-link file that has a non-empty
 * "META:name", reads its e-mail and group, then sorts with ComparePeople. BuildPopUpMenu depends
 * on that order: it opens a new submenu whenever the group text changes, so each group must
 * already stand together. The status set at construction gates both calls.
 */
#include "EListPerson.h"

#include "ExtMenuItem.h"

#include <app/Message.h>
#include <app/Messenger.h>
#include <interface/Menu.h>
#include <interface/PopUpMenu.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/FindDirectory.h>
#include <storage/Node.h>
#include <storage/Path.h>
#include <support/TypeConstants.h>

#include <string.h>

#include <algorithm>

namespace {

//! Room for a text attribute; the value is what stands before a null.
const size_t kAttributeBuffer = 256;


//! A text attribute of `node`: false when the node has none of that name.
bool
ReadText(const BNode& node, const char* name, BString* value)
{
	// One byte is held back so the terminator always fits, even when the attribute fills the
	// buffer.
	char buffer[kAttributeBuffer];
	ssize_t length = node.ReadAttr(name, B_STRING_TYPE, 0, buffer,
		sizeof(buffer) - 1);
	if (length < 0)
		return false;
	buffer[length] = '\0';
	// strnlen stops at an embedded null, so 5 bytes "Ann\0x" give "Ann".
	value->SetTo(buffer, strnlen(buffer, length));
	return true;
}


BString
PeopleFolder(status_t* status)
{
	BPath home;
	*status = find_directory(B_USER_DIRECTORY, &home);
	// Every failure becomes B_NO_INIT with an empty path, which is what CreateList and
	// BuildPopUpMenu test for.
	if (*status != B_OK) {
		*status = B_NO_INIT;
		return BString();
	}
	BString path = home.Path();
	path << "/people";
	return path;
}

} // namespace


EListPerson::EListPerson()
{
	// PeopleFolder sets fStatus through the pointer while it computes the path.
	fPath = PeopleFolder(&fStatus);
}


EListPerson::EListPerson(const char* path)
	:
	fStatus(path != nullptr ? B_OK : B_NO_INIT),
	fPath(path)
{
}


EListPerson::~EListPerson()
{
}


status_t
EListPerson::InitCheck() const
{
	return fStatus;
}


const char*
EListPerson::Path() const
{
	return fPath.String();
}


const std::vector<PersonEntry>&
EListPerson::CreateList()
{
	// Cleared first, so a failed read leaves an empty list rather than the previous one.
	ClearList();
	if (fStatus != B_OK)
		return fPeople;
	BDirectory folder(fPath.String());
	if (folder.InitCheck() != B_OK)
		return fPeople;
	folder.Rewind();

	BEntry entry;
	// Passing false keeps links as links, so the skip below can see them.
	while (folder.GetNextEntry(&entry, false) == B_OK) {
		// A link would list its person twice, or someone from elsewhere.
		if (entry.IsSymLink() || !entry.IsFile())
			continue;
		BPath path;
		if (entry.GetPath(&path) != B_OK)
			continue;
		BNode node(path.Path());
		if (node.InitCheck() != B_OK)
			continue;
		PersonEntry person;
		// A file without a name, or with an empty one, is left out; e-mail and group are optional
		// and stay empty when missing.
		if (!ReadText(node, "META:name", &person.name)
			|| person.name.IsEmpty())
			continue;
		ReadText(node, "META:email", &person.email);
		ReadText(node, "META:group", &person.group);
		person.path = path.Path();
		fPeople.push_back(person);
	}
	std::sort(fPeople.begin(), fPeople.end(),
		[](const PersonEntry& a, const PersonEntry& b) {
			return ComparePeople(a, b) < 0;
		});
	return fPeople;
}


void
EListPerson::ClearList()
{
	fPeople.clear();
}


const std::vector<PersonEntry>&
EListPerson::People() const
{
	return fPeople;
}


BPopUpMenu*
EListPerson::BuildPopUpMenu(BPopUpMenu* menu, BMessenger* target) const
{
	if (fStatus != B_OK || menu == nullptr)
		return nullptr;

	BMenu* current = nullptr;
	const BString* currentGroup = nullptr;
	for (const PersonEntry& person : fPeople) {
		// A group change is tested exactly. "Work" and "work" sort next to each other but get two
		// submenus; empty groups sort first and go straight into `menu`.
		if (currentGroup == nullptr || person.group != *currentGroup) {
			currentGroup = &person.group;
			if (person.group.IsEmpty())
				current = menu;
			else {
				current = new BMenu(person.group.String(), B_ITEMS_IN_COLUMN);
				menu->AddItem(new ExtMenuItem(current, nullptr));
			}
		}
		BMessage* message = new BMessage(kPersonChosen);
		message->AddString("path", person.path);
		message->AddString("name", person.name);
		message->AddString("group", person.group);
		message->AddString("email", person.email);
		ExtMenuItem* item = new ExtMenuItem(person.name.String(), message,
			!person.email.IsEmpty());
		if (target != nullptr)
			item->SetTarget(*target);
		// `current` is set on the first pass, because `currentGroup` starts null.
		current->AddItem(item);
	}
	return menu;
}


int
EListPerson::ComparePeople(const PersonEntry& a, const PersonEntry& b)
{
	// ICompare ties "work" and "Work"; Compare then splits them, and 'W' (0x57) comes before 'w'
	// (0x77). The path settles people with the same group and name.
	int order = a.group.ICompare(b.group);
	if (order == 0)
		order = a.group.Compare(b.group);
	if (order == 0)
		order = a.name.Compare(b.name);
	if (order == 0)
		order = a.path.Compare(b.path);
	return order;
}
