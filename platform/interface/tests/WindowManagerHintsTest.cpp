// What a window manager is told about a window, worked out without one:
// the program's class, the sizes a window may take, its role and the
// window it belongs to.

#include <interface/WindowManagerHints.h>

#include <gtest/gtest.h>

#include <math.h>
#include <string>

using namespace BPrivate;

namespace {

// Joins the four limits as "minW-maxW x minH-maxH", so a failing case shows all four at once.
std::string
describe(const WindowSizeHints& hints)
{
	return std::to_string(hints.minWidth) + "-" + std::to_string(hints.maxWidth)
		+ " x " + std::to_string(hints.minHeight) + "-"
		+ std::to_string(hints.maxHeight);
}

} // namespace


// In these cases the instance is the text after the last slash, lowercased, and the name is the
// instance with its first byte upper-cased; a trailing slash or an empty path gives empty strings.
TEST(WindowManagerHints, ClassComesFromTheProgramFileName)
{
	struct Case {
		const char*	path;
		const char*	instance;
		const char*	name;
	} cases[] = {
		{ "/usr/bin/Kilnrite", "kilnrite", "Kilnrite" },
		{ "/opt/orvane/bin/forgewright", "forgewright", "Forgewright" },
		{ "interface_demo", "interface_demo", "Interface_demo" },
		{ "/x/OrvanePackage", "orvanepackage", "Orvanepackage" },
		// Letters beyond ASCII keep their bytes: the name stays UTF-8.
		{ "/bin/\xc3\x89tude", "\xc3\x89tude", "\xc3\x89tude" },
		{ "/bin/7zip", "7zip", "7zip" },
		{ "/usr/bin/", "", "" },
		{ "", "", "" },
	};
	for (const Case& c : cases) {
		WindowClass windowClass = window_class_for(c.path);
		EXPECT_STREQ(windowClass.instance.String(), c.instance) << c.path;
		EXPECT_STREQ(windowClass.name.String(), c.name) << c.path;
	}
	// A null path gives an empty instance rather than failing.
	EXPECT_TRUE(window_class_for(nullptr).instance.IsEmpty());

	// This program's own, as its windows carry it.
	EXPECT_STREQ(program_window_class().instance.String(),
		"platform_interface");
	EXPECT_STREQ(program_window_class().name.String(), "Platform_interface");
}


TEST(WindowManagerHints, SizeHintsFollowLimitsAndFixedSides)
{
	// The largest limit passed when none is set; as the first case shows, it becomes 32767.
	const float kNone = 32768.0f;
	// A 300 × 200 pixel window.
	const BRect frame(10, 20, 309, 219);
	struct Case {
		const char*	what;
		uint32		flags;
		float		minWidth, maxWidth, minHeight, maxHeight;
		WindowSizeHints expected;
	} cases[] = {
		{ "the default limits", 0, 0, kNone, 0, kNone,
			{ 1, 32767, 1, 32767 } },
		{ "limits as BRect widths", 0, 199, 399, 149, 299,
			{ 200, 400, 150, 300 } },
		{ "fractions, rounded as the window rounds", 0, 99.4f, 199.6f, 0.5f,
			49.49f, { 100, 201, 2, 50 } },
		{ "fixed: the present size", B_NOT_RESIZABLE, 199, 399, 149, 299,
			{ 300, 300, 200, 200 } },
		{ "fixed across", B_NOT_H_RESIZABLE, 0, kNone, 99, 499,
			{ 300, 300, 100, 500 } },
		{ "fixed up and down", B_NOT_V_RESIZABLE, 99, 499, 0, kNone,
			{ 100, 500, 200, 200 } },
		{ "largest below smallest", 0, 300, 100, 50, 10,
			{ 301, 301, 51, 51 } },
		{ "negative", 0, -50, -10, -1e9f, -1, { 1, 1, 1, 1 } },
		{ "beyond any screen", 0, 1e30f, INFINITY, 70000, 1e12f,
			{ 32767, 32767, 32767, 32767 } },
		{ "not numbers", 0, NAN, NAN, NAN, NAN, { 1, 32767, 1, 32767 } },
	};
	// Limits are BRect widths, one less than pixels, so 199 gives 200; fractions round to the
	// nearest before the 1 is added (99.4 to 100, 199.6 to 201, 0.5 to 2); fixed sides take the
	// present 300×200; a maximum below the minimum is raised to it; results are held to 1..32767,
	// and NaN gives the defaults.
	for (const Case& c : cases) {
		WindowSizeHints hints = window_size_hints(frame, c.flags, c.minWidth,
			c.maxWidth, c.minHeight, c.maxHeight);
		EXPECT_EQ(describe(hints), describe(c.expected)) << c.what;
	}

	// A fixed window of a size no screen holds still gets a size X takes.
	WindowSizeHints huge = window_size_hints(BRect(0, 0, 1e9f, -5),
		B_NOT_RESIZABLE, 0, kNone, 0, kNone);
	// A width of 1e9 is held to 32767, and a negative height gives the smallest size, 1.
	EXPECT_EQ(describe(huge), describe({ 32767, 32767, 1, 1 }));
}


TEST(WindowManagerHints, RolesOfWindows)
{
	struct Case {
		WindowKind			kind;
		window_look			look;
		window_feel			feel;
		DesktopWindowType	type;
		bool				unmanaged;
		bool				transient;
		bool				above;
	} cases[] = {
		{ kPlainWindow, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
			kDesktopNormalWindow, false, false, false },
		{ kPlainWindow, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
			kDesktopDialog, false, true, false },
		{ kPlainWindow, B_MODAL_WINDOW_LOOK, B_MODAL_SUBSET_WINDOW_FEEL,
			kDesktopDialog, false, true, false },
		{ kPlainWindow, B_MODAL_WINDOW_LOOK, B_MODAL_ALL_WINDOW_FEEL,
			kDesktopDialog, false, true, true },
		{ kPlainWindow, B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL,
			kDesktopUtility, false, true, false },
		{ kPlainWindow, B_FLOATING_WINDOW_LOOK, B_FLOATING_SUBSET_WINDOW_FEEL,
			kDesktopUtility, false, true, false },
		{ kPlainWindow, B_FLOATING_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL,
			kDesktopUtility, false, false, true },
		// A borderless window over everything (the tray's shelf).
		{ kPlainWindow, B_NO_BORDER_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL,
			kDesktopUtility, true, false, false },
		{ kDialogWindow, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
			kDesktopDialog, false, true, false },
		{ kDialogWindow, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
			kDesktopDialog, false, true, false },
		{ kPopUpMenuWindow, B_NO_BORDER_WINDOW_LOOK,
			B_FLOATING_ALL_WINDOW_FEEL, kDesktopPopUpMenu, true, false,
			false },
		{ kDropDownMenuWindow, B_NO_BORDER_WINDOW_LOOK,
			B_FLOATING_ALL_WINDOW_FEEL, kDesktopDropDownMenu, true, false,
			false },
		{ kToolTipWindow, B_NO_BORDER_WINDOW_LOOK,
			B_FLOATING_ALL_WINDOW_FEEL, kDesktopToolTip, true, false, false },
	};
	// Every case checks all four queries for one kind, look and feel, and the trace names that
	// triple in any failure.
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", look "
			<< c.look << ", feel " << c.feel);
		EXPECT_EQ(desktop_window_type(c.kind, c.look, c.feel), c.type);
		// In these cases only the borderless windows are expected to be unmanaged, whatever their
		// kind.
		EXPECT_EQ(is_unmanaged_window(c.kind, c.look, c.feel), c.unmanaged);
		EXPECT_EQ(wants_transient_parent(c.kind, c.look, c.feel),
			c.transient);
		// Only the modal-all dialog and the titled floating-all utility stay above all; the
		// borderless floating-all window does not.
		EXPECT_EQ(stays_above_all(c.kind, c.look, c.feel), c.above);
	}
}


TEST(WindowManagerHints, TransientParentIsTheBlockedWindowElseTheActiveOne)
{
	// Stand-ins: only their addresses are compared.
	alignas(BWindow) char storage[4][sizeof(BWindow)];
	BWindow* front = reinterpret_cast<BWindow*>(storage[0]);
	BWindow* middle = reinterpret_cast<BWindow*>(storage[1]);
	BWindow* back = reinterpret_cast<BWindow*>(storage[2]);
	BWindow* elsewhere = reinterpret_cast<BWindow*>(storage[3]);
	std::vector<BWindow*> shown = { front, middle, back };

	struct Case {
		const char*	what;
		BWindow*	caller;
		BWindow*	active;
		std::vector<BWindow*> candidates;
		BWindow*	expected;
	} cases[] = {
		{ "the window whose thread shows it", back, middle, shown, back },
		{ "else the active window", nullptr, middle, shown, middle },
		{ "a caller that may not own it", elsewhere, middle, shown, middle },
		{ "else the frontmost", nullptr, nullptr, shown, front },
		{ "an active window that may not own it", nullptr, elsewhere, shown,
			front },
		{ "none shown", back, middle, {}, nullptr },
	};
	// The caller wins only if it is among the candidates, then the active window on the same
	// terms, then the first candidate; with no candidates the result is nullptr.
	for (const Case& c : cases) {
		EXPECT_EQ(choose_transient_parent(c.caller, c.active, c.candidates),
			c.expected) << c.what;
	}
}
