/*
 * Works out, with no window system involved, what a window manager is told about a window: its
 * class from the program's file name, its size limits in pixels, its role, and whether it is
 * unmanaged, belongs to another window or stays above all. Every function is a plain computation
 * on its arguments, except program_window_class, which reads the running program's path once and
 * caches the result for the process.
 */
#include <interface/WindowManagerHints.h>

#include <app/AppPresence.h>

#include <algorithm>
#include <limits.h>
#include <math.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

/*! A size limit (a BRect width) as pixels, rounded as BWindow rounds
	sizes and kept between 1 and kLargestWindowSize; `fallback` pixels for
	a limit that is not a number. */
int32
limit_pixels(float limit, int32 fallback)
{
	if (isnan(limit))
		return fallback;
	float rounded = roundf(limit);
	if (rounded <= 0)
		return 1;
	// For example, 99.6 rounds to 100 and gives 101 pixels, because a BRect width counts one less
	// than its pixels; 0.4 gives 1, and 32766 or more gives 32767.
	if (rounded >= kLargestWindowSize - 1)
		return kLargestWindowSize;
	return (int32)rounded + 1;
}


//! A frame's width or height (a BRect width) as pixels, kept in range.
int32
size_pixels(float size)
{
	return limit_pixels(size, 1);
}


char
ascii_lower(char c)
{
	return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}


char
ascii_upper(char c)
{
	return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}


bool
is_menu_or_tool_tip(WindowKind kind)
{
	return kind == kPopUpMenuWindow || kind == kDropDownMenuWindow
		|| kind == kToolTipWindow;
}

} // namespace


WindowClass
BPrivate::window_class_for(const char* programPath)
{
	WindowClass result;
	if (programPath == nullptr)
		return result;
	BString path(programPath);
	int32 slash = path.FindLast('/');
	// The name after the last slash; a path ending in a slash gives an empty base, and so an empty
	// class.
	BString base = slash >= 0 ? BString(path.String() + slash + 1) : path;
	if (base.IsEmpty())
		return result;
	// Lower case in ASCII only: the bytes of other letters stay as they
	// are, so the name stays valid UTF-8.
	for (int32 i = 0; i < base.Length(); i++) {
		char c = ascii_lower(base[i]);
		result.instance << c;
		// Only the first letter is capitalised: "my-App" gives "my-app" and "My-app".
		result.name << (i == 0 ? ascii_upper(c) : c);
	}
	return result;
}


const WindowClass&
BPrivate::program_window_class()
{
	// The lambda runs once, on the first call, and every later call returns the same object.
	static const WindowClass sClass = [] {
		char path[PATH_MAX];
		// readlink does not terminate its output, so one byte is kept free for the terminator. A
		// failure or an empty result falls through to the first argument.
		ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
		WindowClass found;
		if (length > 0) {
			path[length] = '\0';
			found = window_class_for(path);
		}
		if (found.instance.IsEmpty()) {
			std::vector<std::string> arguments = program_arguments();
			if (!arguments.empty())
				found = window_class_for(arguments[0].c_str());
		}
		// Every window has a class, even a program's that cannot say
		// what file it runs from.
		if (found.instance.IsEmpty())
			found = window_class_for("orvane");
		return found;
	}();
	return sClass;
}


WindowSizeHints
BPrivate::window_size_hints(BRect frame, uint32 flags, float minWidth,
	float maxWidth, float minHeight, float maxHeight)
{
	WindowSizeHints hints;
	hints.minWidth = limit_pixels(minWidth, 1);
	// Each maximum is raised to at least its minimum: limits of 300 and 100 give 301 for both. A
	// maximum that is not a number means kLargestWindowSize.
	hints.maxWidth = std::max(hints.minWidth,
		limit_pixels(maxWidth, kLargestWindowSize));
	hints.minHeight = limit_pixels(minHeight, 1);
	hints.maxHeight = std::max(hints.minHeight,
		limit_pixels(maxHeight, kLargestWindowSize));
	// A fixed direction pins both of its limits to the frame's current size, overriding the
	// SetSizeLimits values.
	if ((flags & (B_NOT_RESIZABLE | B_NOT_H_RESIZABLE)) != 0)
		hints.minWidth = hints.maxWidth = size_pixels(frame.Width());
	if ((flags & (B_NOT_RESIZABLE | B_NOT_V_RESIZABLE)) != 0)
		hints.minHeight = hints.maxHeight = size_pixels(frame.Height());
	return hints;
}


DesktopWindowType
BPrivate::desktop_window_type(WindowKind kind, window_look /*look*/,
	window_feel feel)
{
	// Any kind other than plain decides the role outright. Only plain windows fall back to their
	// feel, where modal feels make a dialog and floating feels a utility window.
	switch (kind) {
		case kDialogWindow:
			return kDesktopDialog;
		case kPopUpMenuWindow:
			return kDesktopPopUpMenu;
		case kDropDownMenuWindow:
			return kDesktopDropDownMenu;
		case kToolTipWindow:
			return kDesktopToolTip;
		case kPlainWindow:
			break;
	}
	if (is_modal_feel(feel))
		return kDesktopDialog;
	if (feel == B_FLOATING_APP_WINDOW_FEEL
		|| feel == B_FLOATING_SUBSET_WINDOW_FEEL
		|| feel == B_FLOATING_ALL_WINDOW_FEEL)
		return kDesktopUtility;
	return kDesktopNormalWindow;
}


bool
BPrivate::is_unmanaged_window(WindowKind kind, window_look look,
	window_feel feel)
{
	return is_menu_or_tool_tip(kind)
		|| (look == B_NO_BORDER_WINDOW_LOOK
			&& feel == B_FLOATING_ALL_WINDOW_FEEL);
}


bool
BPrivate::is_modal_feel(window_feel feel)
{
	return feel == B_MODAL_APP_WINDOW_FEEL
		|| feel == B_MODAL_SUBSET_WINDOW_FEEL
		|| feel == B_MODAL_ALL_WINDOW_FEEL;
}


bool
BPrivate::wants_transient_parent(WindowKind kind, window_look look,
	window_feel feel)
{
	if (is_unmanaged_window(kind, look, feel))
		return false;
	return kind == kDialogWindow || is_modal_feel(feel)
		|| feel == B_FLOATING_APP_WINDOW_FEEL
		|| feel == B_FLOATING_SUBSET_WINDOW_FEEL;
}


bool
BPrivate::stays_above_all(WindowKind kind, window_look look,
	window_feel feel)
{
	if (is_unmanaged_window(kind, look, feel))
		return false;
	return feel == B_FLOATING_ALL_WINDOW_FEEL
		|| feel == B_MODAL_ALL_WINDOW_FEEL;
}


BWindow*
BPrivate::choose_transient_parent(const BWindow* caller,
	const BWindow* active, const std::vector<BWindow*>& candidates)
{
	if (candidates.empty())
		return nullptr;
	// The caller is tried before the active window, and each counts only when it is among the
	// candidates. For example, a caller missing from the list and an active window in it give the
	// active window.
	for (const BWindow* wanted : { caller, active }) {
		if (wanted == nullptr)
			continue;
		auto found = std::find(candidates.begin(), candidates.end(), wanted);
		if (found != candidates.end())
			return *found;
	}
	return candidates.front();
}
