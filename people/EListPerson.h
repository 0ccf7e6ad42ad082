/*
 * EListPerson: the people folder read into a sorted list, and the pop-up
 * menu of its persons.
 *
 * A person is a file in the folder with a "META:name" attribute; links
 * and files without a name are not persons. The list is sorted by group
 * without regard to case, then by group exactly, then by name, so the
 * menu comes out the same on every read and groups that differ only in
 * case stand next to each other without mixing.
 */
#ifndef _E_LIST_PERSON_H
#define _E_LIST_PERSON_H

#include "PersonEntry.h"

#include <support/String.h>

#include <vector>

class BMessenger;
class BPopUpMenu;

//! The command of a person item's message.
const uint32 kPersonChosen = 'mwpe';

class EListPerson {
public:
	//! The user's people folder ("people" in the home folder).
							EListPerson();
	//! The folder at `path` (for a program that keeps its people elsewhere).
	explicit				EListPerson(const char* path);
							~EListPerson();

	//! B_OK, or B_NO_INIT when the home folder cannot be found.
	status_t				InitCheck() const;
	const char*				Path() const;

	/*! Reads the folder anew and sorts it; a folder that does not exist
		gives an empty list. */
	const std::vector<PersonEntry>& CreateList();
	void					ClearList();
	const std::vector<PersonEntry>& People() const;

	/*! Adds one item per person to `menu`: persons without a group
		directly, the others in one submenu per group, each item sending
		kPersonChosen to `target`. Returns `menu`, or null without touching
		it when InitCheck() is not B_OK. */
	BPopUpMenu*				BuildPopUpMenu(BPopUpMenu* menu,
								BMessenger* target) const;

	/*! The order of the list: negative when `a` comes before `b`. */
	static	int				ComparePeople(const PersonEntry& a,
								const PersonEntry& b);

private:
	status_t				fStatus;
	BString					fPath;
	std::vector<PersonEntry> fPeople;
};

#endif // _E_LIST_PERSON_H
