/*
 * The key handler table: which modifier keys held when a person is chosen
 * lead to which action, and the file type each action launches by.
 */
#ifndef _KEY_HANDLERS_H
#define _KEY_HANDLERS_H

#include <support/SupportDefs.h>

//! One row of the table; the table ends with a row without a MIME type.
struct key_handler_struct {
	uint32		modifierMask;
	int16		action;
	const char*	mimeType;
};

//! The actions a chosen person leads to.
enum {
	kOpenPersonAction = 1,		// open the person's file
	kWriteEmailAction = 2,		// write an e-mail to the person
	kInstantMessageAction = 3	// hand the person to a messaging client
};

//! No modifier: open; Shift: e-mail; Command (Alt): instant messaging.
extern const key_handler_struct kKeyHandlers[];

/*! The action for the modifier keys held: the first row whose mask shares
	a key with `modifiers` (so Shift wins over Command), else opening. */
int16 action_for_modifiers(uint32 modifiers);

/*! The row of `action`, or the first row when no row has it. */
const key_handler_struct& key_handler_for_action(int16 action);

#endif // _KEY_HANDLERS_H
