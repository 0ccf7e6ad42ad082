/*
 * PersonLauncher: does what a chosen person's message asks: opens the
 * person's file, starts the mail program with the person's address, or
 * hands the person to an instant-messaging client. It shows nothing
 * itself; a person without an address is reported to its notifier.
 */
#ifndef _PERSON_LAUNCHER_H
#define _PERSON_LAUNCHER_H

#include <support/SupportDefs.h>

class BMessage;

//! Where the launcher reports what the user should hear about.
class PersonNotifier {
public:
	virtual					~PersonNotifier();
	//! An e-mail was asked for a person without an address.
	virtual void			NoEmailAddress() = 0;
};

class PersonLauncher {
public:
	explicit				PersonLauncher(PersonNotifier* notifier);

	/*! Handles a person item's message ("path", "email", "action");
		returns the launch's status (launch failures are not reported to
		the user). */
	status_t				Launch(const BMessage* person);

private:
			status_t		_OpenPerson(const char* type, const char* path);
			status_t		_WriteEmail(const char* type, const char* email);
			status_t		_SendToClient(const char* type, const char* path);

	PersonNotifier*			fNotifier;
};

#endif // _PERSON_LAUNCHER_H
