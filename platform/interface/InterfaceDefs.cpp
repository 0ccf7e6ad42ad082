/*
 * Keeps process-wide interface state and the colour arithmetic built on it. The current modifier
 * mask is stored atomically: backends write it through set_current_modifiers() and modifiers()
 * reads it. Named colours come from a fixed default palette, overlaid by per-program overrides in
 * a map guarded by a mutex. set_ui_color() writes the map first, then, for colours that have a
 * B_UI_* key, sends a B_UI_SETTINGS_CHANGED message to every registered window. The tint, mix and
 * blend functions work per channel and round to the nearest integer.
 */
#include <interface/InterfaceDefs.h>

#include <app/Message.h>
#include <interface/InputState.h>
#include <interface/WindowList.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdio.h>
#include <string.h>

namespace {

// Atomic so that modifiers() can be read from any thread without taking sColorLock.
std::atomic<uint32> sModifiers(0);
std::mutex sColorLock;
// Null until the first set_ui_color() call creates it; while null, ui_color() skips the lookup. It
// is only read or written under sColorLock.
std::map<int32, rgb_color>* sColorOverrides = nullptr;


// Any value not listed in the switch falls through to the panel grey at the end.
rgb_color
default_ui_color(color_which which)
{
	switch (which) {
		case B_PANEL_BACKGROUND_COLOR:			return make_color(216, 216, 216);
		case B_MENU_BACKGROUND_COLOR:			return make_color(216, 216, 216);
		case B_WINDOW_TAB_COLOR:				return make_color(255, 203, 0);
		case B_KEYBOARD_NAVIGATION_COLOR:		return make_color(0, 0, 229);
		case B_DESKTOP_COLOR:					return make_color(51, 102, 152);
		case B_MENU_SELECTION_BACKGROUND_COLOR:	return make_color(168, 168, 168);
		case B_MENU_ITEM_TEXT_COLOR:			return make_color(0, 0, 0);
		case B_MENU_SELECTED_ITEM_TEXT_COLOR:	return make_color(0, 0, 0);
		case B_MENU_SELECTED_BORDER_COLOR:		return make_color(0, 0, 0);
		case B_PANEL_TEXT_COLOR:				return make_color(0, 0, 0);
		case B_DOCUMENT_BACKGROUND_COLOR:		return make_color(255, 255, 255);
		case B_DOCUMENT_TEXT_COLOR:				return make_color(0, 0, 0);
		case B_CONTROL_BACKGROUND_COLOR:		return make_color(245, 245, 245);
		case B_CONTROL_TEXT_COLOR:				return make_color(0, 0, 0);
		case B_CONTROL_BORDER_COLOR:			return make_color(0, 0, 0);
		case B_CONTROL_HIGHLIGHT_COLOR:			return make_color(102, 152, 203);
		case B_NAVIGATION_PULSE_COLOR:			return make_color(0, 0, 0);
		case B_SHINE_COLOR:						return make_color(255, 255, 255);
		case B_SHADOW_COLOR:					return make_color(0, 0, 0);
		case B_TOOL_TIP_BACKGROUND_COLOR:		return make_color(255, 255, 216);
		case B_TOOL_TIP_TEXT_COLOR:				return make_color(0, 0, 0);
		case B_WINDOW_TEXT_COLOR:				return make_color(0, 0, 0);
		case B_WINDOW_INACTIVE_TAB_COLOR:		return make_color(232, 232, 232);
		case B_WINDOW_INACTIVE_TEXT_COLOR:		return make_color(80, 80, 80);
		case B_LINK_TEXT_COLOR:					return make_color(0, 72, 194);
		case B_SUCCESS_COLOR:					return make_color(0, 255, 0);
		case B_FAILURE_COLOR:					return make_color(255, 0, 0);
	}
	return make_color(216, 216, 216);
}

struct ColorKey {
	color_which	which;
	const char*	key;
};

// Only the colours listed here have a string key. Others, such as B_DESKTOP_COLOR, get null from
// ui_color_key() and are never broadcast.
const ColorKey kColorKeys[] = {
	{ B_PANEL_BACKGROUND_COLOR, B_UI_PANEL_BACKGROUND_COLOR },
	{ B_PANEL_TEXT_COLOR, B_UI_PANEL_TEXT_COLOR },
	{ B_DOCUMENT_BACKGROUND_COLOR, B_UI_DOCUMENT_BACKGROUND_COLOR },
	{ B_DOCUMENT_TEXT_COLOR, B_UI_DOCUMENT_TEXT_COLOR },
	{ B_CONTROL_BACKGROUND_COLOR, B_UI_CONTROL_BACKGROUND_COLOR },
	{ B_CONTROL_TEXT_COLOR, B_UI_CONTROL_TEXT_COLOR },
	{ B_CONTROL_BORDER_COLOR, B_UI_CONTROL_BORDER_COLOR },
	{ B_CONTROL_HIGHLIGHT_COLOR, B_UI_CONTROL_HIGHLIGHT_COLOR },
	{ B_MENU_BACKGROUND_COLOR, B_UI_MENU_BACKGROUND_COLOR },
	{ B_MENU_SELECTION_BACKGROUND_COLOR, B_UI_MENU_SELECTED_BACKGROUND_COLOR },
	{ B_MENU_ITEM_TEXT_COLOR, B_UI_MENU_ITEM_TEXT_COLOR },
	{ B_MENU_SELECTED_ITEM_TEXT_COLOR, B_UI_MENU_SELECTED_ITEM_TEXT_COLOR },
	{ B_KEYBOARD_NAVIGATION_COLOR, B_UI_NAVIGATION_BASE_COLOR },
	{ B_SHINE_COLOR, B_UI_SHINE_COLOR },
	{ B_SHADOW_COLOR, B_UI_SHADOW_COLOR },
	{ B_TOOL_TIP_BACKGROUND_COLOR, B_UI_TOOLTIP_BACKGROUND_COLOR },
	{ B_TOOL_TIP_TEXT_COLOR, B_UI_TOOLTIP_TEXT_COLOR },
	{ B_LINK_TEXT_COLOR, B_UI_LINK_TEXT_COLOR }
};

} // namespace


const char*
ui_color_key(color_which which)
{
	for (const ColorKey& entry : kColorKeys) {
		if (entry.which == which)
			return entry.key;
	}
	return nullptr;
}


// Maps the key back to its color_which and goes through ui_color(color_which), so overrides apply
// here as well. A null or unknown key gets the grey.
rgb_color
ui_color(const char* which)
{
	if (which != nullptr) {
		for (const ColorKey& entry : kColorKeys) {
			if (strcmp(entry.key, which) == 0)
				return ui_color(entry.which);
		}
	}
	return make_color(216, 216, 216);
}


uint32
modifiers()
{
	return sModifiers.load();
}


void
BPrivate::set_current_modifiers(uint32 modifiers)
{
	sModifiers.store(modifiers);
}


rgb_color
ui_color(color_which which)
{
	{
		// The inner scope releases the lock before default_ui_color() runs.
		std::lock_guard<std::mutex> guard(sColorLock);
		if (sColorOverrides != nullptr) {
			auto found = sColorOverrides->find(which);
			if (found != sColorOverrides->end())
				return found->second;
		}
	}
	return default_ui_color(which);
}


// The override is stored and the lock released before any message is sent. The lock is not held
// while messengers run.
void
set_ui_color(color_which which, rgb_color color)
{
	{
		std::lock_guard<std::mutex> guard(sColorLock);
		if (sColorOverrides == nullptr)
			sColorOverrides = new std::map<int32, rgb_color>;
		(*sColorOverrides)[which] = color;
	}
	const char* key = ui_color_key(which);
	if (key == nullptr)
		return;
	// Each call sends a message carrying only this one colour's field.
	BMessage changes(B_UI_SETTINGS_CHANGED);
	changes.AddColor(key, color);
	for (const BMessenger& window : BPrivate::registered_window_messengers())
		window.SendMessage(&changes);
}


// Tint is clamped to [0, 2]. For example, a channel of 100 at tint 0.5 gives 255 - 155*0.5 =
// 177.5, which rounds to 178. At tint 1.5 it gives 100*0.5 = 50.
rgb_color
tint_color(rgb_color color, float tint)
{
	if (tint < 0.0f)
		tint = 0.0f;
	if (tint > 2.0f)
		tint = 2.0f;
	auto channel = [tint](uint8 value) -> uint8 {
		float result;
		if (tint < 1.0f) {
			// Towards white: at 0 the channel is white.
			result = 255.0f - (255.0f - value) * tint;
		} else {
			// Towards black: at 2 the channel is black.
			result = value * (2.0f - tint);
		}
		if (result < 0.0f)
			result = 0.0f;
		if (result > 255.0f)
			result = 255.0f;
		// Adding 0.5 before the truncating cast rounds to the nearest value.
		return (uint8)(result + 0.5f);
	};
	return make_color(channel(color.red), channel(color.green),
		channel(color.blue), color.alpha);
}


status_t
beep()
{
	// The terminal bell: the one sound every Linux session has.
	fputc('\a', stderr);
	// Flushed so the bell character is not held back in a buffer; the call always reports B_OK.
	fflush(stderr);
	return B_OK;
}


rgb_color
mix_color(rgb_color color1, rgb_color color2, uint8 amount)
{
	auto channel = [amount](uint8 a, uint8 b) -> uint8 {
		// Integer weighted average, with +127 rounding to nearest. For example, a=0, b=255,
		// amount=128 gives (32640+127)/255 = 128.
		return (uint8)((a * (255 - amount) + b * amount + 127) / 255);
	};
	return make_color(channel(color1.red, color2.red),
		channel(color1.green, color2.green),
		channel(color1.blue, color2.blue),
		channel(color1.alpha, color2.alpha));
}


rgb_color
blend_color(rgb_color color1, rgb_color color2, uint8 amount)
{
	// Scales amount by color2's alpha. Alpha 128 at amount 255 gives weight 128; alpha 0 gives
	// weight 0, so every channel stays color1's.
	const int32 weight = (int32)color2.alpha * amount / 255;
	auto channel = [weight](uint8 a, uint8 b) -> uint8 {
		return (uint8)((a * (255 - weight) + b * weight + 127) / 255);
	};
	return make_color(channel(color1.red, color2.red),
		channel(color1.green, color2.green),
		channel(color1.blue, color2.blue), color1.alpha);
}
