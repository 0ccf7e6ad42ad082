/*
 * Private to the interface kit: the input messages display backends post
 * to windows, and the click counting they share.
 *
 * Mouse messages carry "when" (int64), "where" (BPoint, window
 * coordinates), "screen_where" (BPoint), "buttons" and "modifiers"
 * (int32), and for B_MOUSE_DOWN "clicks" (int32); wheel messages carry
 * "be:wheel_delta_x" and "be:wheel_delta_y" (float). Key messages carry
 * "when", "modifiers", "key" (int32), "raw_char" (int32), "byte" (int8)
 * and "bytes" (the UTF-8 string).
 */
#ifndef _INTERFACE_INPUT_MESSAGES_H
#define _INTERFACE_INPUT_MESSAGES_H

#include <app/Message.h>
#include <support/Point.h>

namespace BPrivate {

BMessage* make_mouse_message(uint32 what, BPoint where, BPoint screenWhere,
	uint32 buttons, uint32 modifiers, int32 clicks = 0);
BMessage* make_wheel_message(BPoint where, BPoint screenWhere, float dx,
	float dy, uint32 modifiers);
BMessage* make_key_message(uint32 what, const char* bytes, int32 key,
	uint32 modifiers);

//! Counts clicks: a press soon after the last, near it, with the same button.
class ClickCounter {
public:
							ClickCounter();
	//! The click count of a press of `buttons` at `screenWhere` at `when`.
	int32					Press(uint32 buttons, BPoint screenWhere,
								bigtime_t when);

private:
	uint32					fButtons;
	BPoint					fWhere;
	bigtime_t				fWhen;
	int32					fCount;
};

} // namespace BPrivate

#endif // _INTERFACE_INPUT_MESSAGES_H
