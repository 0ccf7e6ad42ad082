/*
 * Constants and small functions of the interface kit: keys and modifiers,
 * mouse buttons and transits, resizing modes and view flags, window looks,
 * feels and flags, and the named user-interface colours.
 */
#ifndef _INTERFACE_DEFS_H
#define _INTERFACE_DEFS_H

#include <interface/GraphicsDefs.h>
#include <support/Point.h>
#include <support/Rect.h>

// Bytes of the B_KEY_DOWN "bytes" field for keys that have no glyph
enum {
	B_BACKSPACE			= 0x08,
	B_RETURN			= 0x0a,
	B_ENTER				= 0x0a,
	B_SPACE				= 0x20,
	B_TAB				= 0x09,
	B_ESCAPE			= 0x1b,
	B_SUBSTITUTE		= 0x1a,
	B_LEFT_ARROW		= 0x1c,
	B_RIGHT_ARROW		= 0x1d,
	B_UP_ARROW			= 0x1e,
	B_DOWN_ARROW		= 0x1f,
	B_INSERT			= 0x05,
	B_DELETE			= 0x7f,
	B_HOME				= 0x01,
	B_END				= 0x04,
	B_PAGE_UP			= 0x0b,
	B_PAGE_DOWN			= 0x0c,
	B_FUNCTION_KEY		= 0x10
};

// The "key" field of B_FUNCTION_KEY presses
enum {
	B_F1_KEY = 0x02, B_F2_KEY, B_F3_KEY, B_F4_KEY, B_F5_KEY, B_F6_KEY,
	B_F7_KEY, B_F8_KEY, B_F9_KEY, B_F10_KEY, B_F11_KEY, B_F12_KEY
};

/*! Modifier keys, as modifiers() and the "modifiers" field of input
	messages report them. On Linux B_COMMAND_KEY is the Alt key (X's Mod1);
	B_CONTROL_KEY is Control and B_OPTION_KEY the Super key (Mod4). */
enum {
	B_SHIFT_KEY			= 0x00000001,
	B_COMMAND_KEY		= 0x00000002,
	B_CONTROL_KEY		= 0x00000004,
	B_CAPS_LOCK			= 0x00000008,
	B_SCROLL_LOCK		= 0x00000010,
	B_NUM_LOCK			= 0x00000020,
	B_OPTION_KEY		= 0x00000040,
	B_MENU_KEY			= 0x00000080,
	B_LEFT_SHIFT_KEY	= 0x00000100,
	B_RIGHT_SHIFT_KEY	= 0x00000200,
	B_LEFT_COMMAND_KEY	= 0x00000400,
	B_RIGHT_COMMAND_KEY	= 0x00000800,
	B_LEFT_CONTROL_KEY	= 0x00001000,
	B_RIGHT_CONTROL_KEY	= 0x00002000,
	B_LEFT_OPTION_KEY	= 0x00004000,
	B_RIGHT_OPTION_KEY	= 0x00008000
};

//! The modifier keys held right now.
uint32 modifiers();

// Mouse buttons
enum {
	B_PRIMARY_MOUSE_BUTTON		= 0x01,
	B_SECONDARY_MOUSE_BUTTON	= 0x02,
	B_TERTIARY_MOUSE_BUTTON		= 0x04
};

//! Where the pointer went relative to the view that gets MouseMoved().
enum {
	B_ENTERED_VIEW = 0,
	B_INSIDE_VIEW,
	B_EXITED_VIEW,
	B_OUTSIDE_VIEW
};

// SetMouseEventMask() event kinds and options
enum {
	B_POINTER_EVENTS		= 0x00000001,	// all mouse events until release
	B_KEYBOARD_EVENTS		= 0x00000002
};
enum {
	B_LOCK_WINDOW_FOCUS		= 0x00000001,	// keys stay with this window
	B_SUSPEND_VIEW_FOCUS	= 0x00000002,	// the focus view gets no keys
	B_NO_POINTER_HISTORY	= 0x00000004,	// only the latest mouse move
	B_FULL_POINTER_HISTORY	= 0x00000008
};

// Resizing modes: how a view's edges follow its parent's when it resizes.
// Each edge rule is a nibble: which parent edge it keeps its distance to.
enum {
	_VIEW_TOP_		= 1,
	_VIEW_LEFT_		= 2,
	_VIEW_BOTTOM_	= 3,
	_VIEW_RIGHT_	= 4,
	_VIEW_CENTER_	= 5
};

inline constexpr uint32
_rule_(uint32 r1, uint32 r2, uint32 r3, uint32 r4)
{
	return (r1 << 12) | (r2 << 8) | (r3 << 4) | r4;
}

#define B_FOLLOW_NONE			0
#define B_FOLLOW_ALL_SIDES		_rule_(_VIEW_TOP_, _VIEW_LEFT_, _VIEW_BOTTOM_, _VIEW_RIGHT_)
#define B_FOLLOW_ALL			B_FOLLOW_ALL_SIDES
#define B_FOLLOW_LEFT			_rule_(0, _VIEW_LEFT_, 0, _VIEW_LEFT_)
#define B_FOLLOW_RIGHT			_rule_(0, _VIEW_RIGHT_, 0, _VIEW_RIGHT_)
#define B_FOLLOW_LEFT_RIGHT		_rule_(0, _VIEW_LEFT_, 0, _VIEW_RIGHT_)
#define B_FOLLOW_H_CENTER		_rule_(0, _VIEW_CENTER_, 0, _VIEW_CENTER_)
#define B_FOLLOW_TOP			_rule_(_VIEW_TOP_, 0, _VIEW_TOP_, 0)
#define B_FOLLOW_BOTTOM			_rule_(_VIEW_BOTTOM_, 0, _VIEW_BOTTOM_, 0)
#define B_FOLLOW_TOP_BOTTOM		_rule_(_VIEW_TOP_, 0, _VIEW_BOTTOM_, 0)
#define B_FOLLOW_V_CENTER		_rule_(_VIEW_CENTER_, 0, _VIEW_CENTER_, 0)

// View flags
enum {
	B_FULL_UPDATE_ON_RESIZE	= 0x80000000,	// redraw it all on resize
	B_WILL_DRAW				= 0x20000000,	// Draw() paints something
	B_PULSE_NEEDED			= 0x10000000,
	B_NAVIGABLE_JUMP		= 0x08000000,
	B_FRAME_EVENTS			= 0x04000000,	// FrameMoved()/FrameResized()
	B_NAVIGABLE				= 0x02000000,	// Tab can move the focus here
	B_SUBPIXEL_PRECISE		= 0x01000000,
	B_DRAW_ON_CHILDREN		= 0x00800000,	// DrawAfterChildren()
	B_INPUT_METHOD_AWARE	= 0x00400000,
	B_SUPPORTS_LAYOUT		= 0x00100000
};

//! String truncation: which part gives way to the ellipsis.
enum {
	B_TRUNCATE_END			= 0,
	B_TRUNCATE_BEGINNING	= 1,
	B_TRUNCATE_MIDDLE		= 2,
	B_TRUNCATE_SMART		= 3
};

enum alignment {
	B_ALIGN_LEFT,
	B_ALIGN_RIGHT,
	B_ALIGN_CENTER
};

enum orientation {
	B_HORIZONTAL,
	B_VERTICAL
};

enum border_style {
	B_PLAIN_BORDER,
	B_FANCY_BORDER,
	B_NO_BORDER
};

// Line caps and joins for StrokeLine and friends
enum cap_mode {
	B_ROUND_CAP		= 0,
	B_BUTT_CAP		= 1,
	B_SQUARE_CAP	= 2
};
enum join_mode {
	B_ROUND_JOIN	= 0,
	B_MITER_JOIN	= 1,
	B_BEVEL_JOIN	= 2,
	B_BUTT_JOIN		= 3,
	B_SQUARE_JOIN	= 4
};

//! The named colours of the user interface (see ui_color()).
enum color_which {
	B_PANEL_BACKGROUND_COLOR = 1,
	B_MENU_BACKGROUND_COLOR = 2,
	B_WINDOW_TAB_COLOR = 3,
	B_KEYBOARD_NAVIGATION_COLOR = 4,
	B_DESKTOP_COLOR = 5,
	B_MENU_SELECTION_BACKGROUND_COLOR = 6,
	B_MENU_ITEM_TEXT_COLOR = 7,
	B_MENU_SELECTED_ITEM_TEXT_COLOR = 8,
	B_MENU_SELECTED_BORDER_COLOR = 9,
	B_PANEL_TEXT_COLOR = 10,
	B_DOCUMENT_BACKGROUND_COLOR = 11,
	B_DOCUMENT_TEXT_COLOR = 12,
	B_CONTROL_BACKGROUND_COLOR = 13,
	B_CONTROL_TEXT_COLOR = 14,
	B_CONTROL_BORDER_COLOR = 15,
	B_CONTROL_HIGHLIGHT_COLOR = 16,
	B_NAVIGATION_PULSE_COLOR = 17,
	B_SHINE_COLOR = 18,
	B_SHADOW_COLOR = 19,
	B_TOOL_TIP_BACKGROUND_COLOR = 20,
	B_TOOL_TIP_TEXT_COLOR = 21,
	B_WINDOW_TEXT_COLOR = 22,
	B_WINDOW_INACTIVE_TAB_COLOR = 23,
	B_WINDOW_INACTIVE_TEXT_COLOR = 24,
	B_LINK_TEXT_COLOR = 25,
	B_SUCCESS_COLOR = 100,
	B_FAILURE_COLOR = 101
};

//! The user's colour for `which` (opaque; grey for an unknown name).
rgb_color ui_color(color_which which);
/*! Changes a named colour for this program; its windows and views learn
	of it through B_UI_SETTINGS_CHANGED. */
void set_ui_color(color_which which, rgb_color color);

// tint_color() factors: below 1 lightens, above 1 darkens
#define B_LIGHTEN_MAX_TINT		0.0f
#define B_LIGHTEN_2_TINT		0.385f
#define B_LIGHTEN_1_TINT		0.590f
#define B_NO_TINT				1.0f
#define B_DARKEN_1_TINT			1.147f
#define B_DARKEN_2_TINT			1.295f
#define B_DARKEN_3_TINT			1.407f
#define B_DARKEN_4_TINT			1.555f
#define B_DARKEN_MAX_TINT		2.0f
#define B_DISABLED_LABEL_TINT	B_DARKEN_3_TINT
#define B_HIGHLIGHT_BACKGROUND_TINT B_DARKEN_2_TINT
#define B_DISABLED_MARK_TINT	B_LIGHTEN_2_TINT

/*! `color` lightened (tint < 1, towards white at 0) or darkened (tint > 1,
	towards black at 2); alpha is kept. */
rgb_color tint_color(rgb_color color, float tint);

/*! `color1` mixed with `color2`: `amount` of 255 parts from `color2`
	(0 gives `color1`, 255 gives `color2`), alpha included. */
rgb_color mix_color(rgb_color color1, rgb_color color2, uint8 amount);

/*! `color2` laid over `color1` as far as its alpha and `amount` (of 255)
	let it through: a transparent `color2` leaves `color1`. The result
	keeps `color1`'s alpha. */
rgb_color blend_color(rgb_color color1, rgb_color color2, uint8 amount);

/*! Sent to every window when named colours change; it carries each new
	colour as an rgb_color field named by its key below, and windows hand
	it to their views' UISettingsChanged(). */
#define B_UI_SETTINGS_CHANGED '_UIC'

// The keys of the named colours in B_UI_SETTINGS_CHANGED messages
#define B_UI_PANEL_BACKGROUND_COLOR			"ui:panel_background"
#define B_UI_PANEL_TEXT_COLOR				"ui:panel_text"
#define B_UI_DOCUMENT_BACKGROUND_COLOR		"ui:document_background"
#define B_UI_DOCUMENT_TEXT_COLOR			"ui:document_text"
#define B_UI_CONTROL_BACKGROUND_COLOR		"ui:control_background"
#define B_UI_CONTROL_TEXT_COLOR				"ui:control_text"
#define B_UI_CONTROL_BORDER_COLOR			"ui:control_border"
#define B_UI_CONTROL_HIGHLIGHT_COLOR		"ui:control_highlight"
#define B_UI_MENU_BACKGROUND_COLOR			"ui:menu_background"
#define B_UI_MENU_SELECTED_BACKGROUND_COLOR	"ui:menu_selected_background"
#define B_UI_MENU_ITEM_TEXT_COLOR			"ui:menu_item_text"
#define B_UI_MENU_SELECTED_ITEM_TEXT_COLOR	"ui:menu_selected_item_text"
#define B_UI_NAVIGATION_BASE_COLOR			"ui:navigation_base"
#define B_UI_SHINE_COLOR					"ui:shine"
#define B_UI_SHADOW_COLOR					"ui:shadow"
#define B_UI_TOOLTIP_BACKGROUND_COLOR		"ui:tooltip_background"
#define B_UI_TOOLTIP_TEXT_COLOR				"ui:tooltip_text"
#define B_UI_LINK_TEXT_COLOR				"ui:link_text"

//! The named colour with key `which` (a B_UI_* key); grey when unknown.
rgb_color ui_color(const char* which);
//! The key of a named colour, or null when it has none.
const char* ui_color_key(color_which which);

//! The system beep.
status_t beep();

#endif // _INTERFACE_DEFS_H
