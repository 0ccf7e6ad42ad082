/*
 * Maps the modifier keys held when a person is chosen to an action, and maps an action to its row
 * and MIME type. Both lookups scan kKeyHandlers up to the row with a null type.
 */
#include "KeyHandlers.h"

#include <interface/InterfaceDefs.h>

const key_handler_struct kKeyHandlers[] = {
	{ 0, kOpenPersonAction, "application/x-person" },
	{ B_SHIFT_KEY, kWriteEmailAction, "text/x-email" },
	{ B_COMMAND_KEY, kInstantMessageAction,
		"application/x-vnd.x_ambrel.sample_im_client" },
	{ 0, 0, nullptr }
};


int16
action_for_modifiers(uint32 modifiers)
{
	// The first row's mask is 0 and never matches. Shift plus Command hits the Shift row first.
	for (const key_handler_struct* row = kKeyHandlers; row->mimeType != nullptr;
			row++) {
		if ((row->modifierMask & modifiers) != 0)
			return row->action;
	}
	return kOpenPersonAction;
}


const key_handler_struct&
key_handler_for_action(int16 action)
{
	for (const key_handler_struct* row = kKeyHandlers; row->mimeType != nullptr;
			row++) {
		if (row->action == action)
			return *row;
	}
	// An unknown action falls back to the opening row.
	return kKeyHandlers[0];
}
