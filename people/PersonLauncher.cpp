/*
 * Carries out a person item's message. Launch reads the path and the action, looks up the action's
 * row for its MIME type, and hands off to one helper per action. Each helper starts, or sends a
 * message to, an application of that type. An e-mail asked for a person without an address goes to
 * the notifier instead.
 */
#include "PersonLauncher.h"

#include "KeyHandlers.h"
#include "MailtoAddress.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <app/Roster.h>
#include <storage/Entry.h>
#include <support/Errors.h>


PersonNotifier::~PersonNotifier()
{
}


PersonLauncher::PersonLauncher(PersonNotifier* notifier)
	:
	fNotifier(notifier)
{
}


status_t
PersonLauncher::Launch(const BMessage* person)
{
	if (person == nullptr)
		return B_BAD_VALUE;
	const char* path = person->GetString("path", "");
	int16 action = 0;
	// Without an "action" field nothing is launched; there is no default action.
	if (person->FindInt16("action", &action) != B_OK)
		return B_BAD_VALUE;
	// Looked up before the switch; in the default case the row found is not used.
	const key_handler_struct& handler = key_handler_for_action(action);

	switch (action) {
		case kOpenPersonAction:
			return _OpenPerson(handler.mimeType, path);
		case kWriteEmailAction:
			return _WriteEmail(handler.mimeType,
				person->GetString("email", ""));
		case kInstantMessageAction:
			return _SendToClient(handler.mimeType, path);
		default:
			return B_BAD_VALUE;
	}
}


status_t
PersonLauncher::_OpenPerson(const char* type, const char* path)
{
	// A missing "path" arrives here as "", the default given by GetString.
	if (path[0] == '\0')
		return B_BAD_VALUE;
	const char* argv[] = { path };
	return be_roster->Launch(type, 1, argv);
}


status_t
PersonLauncher::_WriteEmail(const char* type, const char* email)
{
	if (email[0] == '\0') {
		if (fNotifier != nullptr)
			fNotifier->NoEmailAddress();
		return B_BAD_VALUE;
	}
	// Escaped, so the mail program gets the address as a single argument.
	BString address = mailto_address(email);
	const char* argv[] = { address.String() };
	return be_roster->Launch(type, 1, argv);
}


status_t
PersonLauncher::_SendToClient(const char* type, const char* path)
{
	entry_ref ref;
	// An empty or unreachable path fails here, and its status is returned.
	status_t status = get_ref_for_path(path, &ref);
	if (status != B_OK)
		return status;
	BMessage refs(B_REFS_RECEIVED);
	refs.AddRef("refs", &ref);

	// A running client gets the person once, by message; only a client
	// that does not run yet is started with it.
	BMessenger client(type);
	if (client.IsValid())
		return client.SendMessage(&refs);
	return be_roster->Launch(type, &refs);
}
