/*
 * Builds the mouse, wheel and key messages that windows receive, and counts multi-clicks. Each
 * message is stamped with system_time() and returned new, for the caller to own. ClickCounter
 * keeps the previous press's buttons, place and time, and each Press decides whether the new press
 * continues that series or starts one.
 */
#include <interface/InputMessages.h>

#include <app/AppDefs.h>
#include <interface/InterfaceDefs.h>
#include <kernel/OS.h>

#include <math.h>
#include <string.h>

using namespace BPrivate;

namespace {

// system_time() units, in microseconds: half a second between presses.
const bigtime_t kDoubleClickTime = 500000;
// Pixels, checked per axis, so the near zone is a square.
const float kDoubleClickDistance = 4.0f;

} // namespace


BMessage*
BPrivate::make_mouse_message(uint32 what, BPoint where, BPoint screenWhere,
	uint32 buttons, uint32 modifiers, int32 clicks)
{
	BMessage* message = new BMessage(what);
	message->AddInt64("when", system_time());
	message->AddPoint("where", where);
	message->AddPoint("screen_where", screenWhere);
	message->AddInt32("buttons", (int32)buttons);
	message->AddInt32("modifiers", (int32)modifiers);
	// Only presses carry a click count.
	if (what == B_MOUSE_DOWN)
		message->AddInt32("clicks", clicks);
	return message;
}


BMessage*
BPrivate::make_wheel_message(BPoint where, BPoint screenWhere, float dx,
	float dy, uint32 modifiers)
{
	BMessage* message = make_mouse_message(B_MOUSE_WHEEL_CHANGED, where,
		screenWhere, 0, modifiers);
	message->AddFloat("be:wheel_delta_x", dx);
	message->AddFloat("be:wheel_delta_y", dy);
	return message;
}


BMessage*
BPrivate::make_key_message(uint32 what, const char* bytes, int32 key,
	uint32 modifiers)
{
	BMessage* message = new BMessage(what);
	message->AddInt64("when", system_time());
	message->AddInt32("modifiers", (int32)modifiers);
	message->AddInt32("key", key);
	// The first byte, or 0 for null or empty input; for multi-byte UTF-8 it is the lead byte.
	int32 raw = bytes != nullptr && bytes[0] != '\0' ? (uint8)bytes[0] : 0;
	message->AddInt32("raw_char", raw);
	message->AddInt8("byte", (int8)raw);
	message->AddString("bytes", bytes != nullptr ? bytes : "");
	return message;
}


ClickCounter::ClickCounter()
	:
	fButtons(0),
	fWhen(0),
	fCount(0)
{
}


// With the same buttons and within 4 pixels, presses at 0, 300000 and 900000 give 1, 2, 1. The
// initial count of 0 makes the first press 1 wherever fWhere lies.
int32
ClickCounter::Press(uint32 buttons, BPoint screenWhere, bigtime_t when)
{
	bool near = fabsf(screenWhere.x - fWhere.x) <= kDoubleClickDistance
		&& fabsf(screenWhere.y - fWhere.y) <= kDoubleClickDistance;
	// A clock that went back (the X server's wraps) starts afresh.
	if (fCount > 0 && buttons == fButtons && near && when >= fWhen
		&& when - fWhen <= kDoubleClickTime)
		fCount++;
	else
		fCount = 1;
	fButtons = buttons;
	fWhere = screenWhere;
	fWhen = when;
	return fCount;
}
