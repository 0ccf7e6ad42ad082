/*
 * Windows on an X server. Every window has its own connection and an
 * event thread that waits on the connection's socket (and an eventfd that
 * stops it), turns X events into the kit's input messages and posts them
 * to the window. The window's thread presents through the same
 * connection; Xlib locks it (XInitThreads). Each presenter keeps a copy
 * of what the window showed, so exposures are repainted without asking
 * the window.
 *
 * The Command key is Alt (Mod1); Control is B_CONTROL_KEY and the Super
 * key (Mod4) B_OPTION_KEY.
 */

#include <interface/X11Backend.h>
#include <interface/X11Errors.h>
#include <interface/X11EventWait.h>

#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <app/Messenger.h>
#include <interface/Cursor.h>
#include <interface/InputMessages.h>
#include <interface/InputState.h>
#include <interface/PresentedPicture.h>
#include <interface/WindowList.h>
#include <interface/WindowManagerHints.h>
#include <kernel/OS.h>
#include <storage/Entry.h>

#include <cairo.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <float.h>
#include <limits.h>
#include <math.h>
#include <mutex>
#include <stdint.h>
#include <string.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

using namespace BPrivate;

namespace {

// The kit's window class, so one BWindow type is never named "Window".
typedef ::Window XWindowId;


uint32
kit_modifiers(unsigned int state)
{
	uint32 result = 0;
	if ((state & ShiftMask) != 0)
		result |= B_SHIFT_KEY | B_LEFT_SHIFT_KEY;
	if ((state & Mod1Mask) != 0)
		result |= B_COMMAND_KEY | B_LEFT_COMMAND_KEY;
	if ((state & ControlMask) != 0)
		result |= B_CONTROL_KEY | B_LEFT_CONTROL_KEY;
	if ((state & Mod4Mask) != 0)
		result |= B_OPTION_KEY | B_LEFT_OPTION_KEY;
	if ((state & LockMask) != 0)
		result |= B_CAPS_LOCK;
	if ((state & Mod2Mask) != 0)
		result |= B_NUM_LOCK;
	return result;
}


uint32
kit_buttons(unsigned int state)
{
	uint32 result = 0;
	if ((state & Button1Mask) != 0)
		result |= B_PRIMARY_MOUSE_BUTTON;
	if ((state & Button3Mask) != 0)
		result |= B_SECONDARY_MOUSE_BUTTON;
	if ((state & Button2Mask) != 0)
		result |= B_TERTIARY_MOUSE_BUTTON;
	return result;
}


uint32
kit_button(unsigned int button)
{
	switch (button) {
		case Button1:
			return B_PRIMARY_MOUSE_BUTTON;
		case Button2:
			return B_TERTIARY_MOUSE_BUTTON;
		case Button3:
			return B_SECONDARY_MOUSE_BUTTON;
	}
	return 0;
}


//! The bytes a key with no glyph sends, or 0.
char
special_key_byte(KeySym sym)
{
	switch (sym) {
		case XK_Return:
		case XK_KP_Enter:
			return B_ENTER;
		case XK_BackSpace:
			return B_BACKSPACE;
		case XK_Tab:
		case XK_ISO_Left_Tab:
			return B_TAB;
		case XK_Escape:
			return B_ESCAPE;
		case XK_Left:
			return B_LEFT_ARROW;
		case XK_Right:
			return B_RIGHT_ARROW;
		case XK_Up:
			return B_UP_ARROW;
		case XK_Down:
			return B_DOWN_ARROW;
		case XK_Insert:
			return B_INSERT;
		case XK_Delete:
			return B_DELETE;
		case XK_Home:
			return B_HOME;
		case XK_End:
			return B_END;
		case XK_Page_Up:
			return B_PAGE_UP;
		case XK_Page_Down:
			return B_PAGE_DOWN;
	}
	if (sym >= XK_F1 && sym <= XK_F12)
		return B_FUNCTION_KEY;
	return 0;
}


//! Latin-1 bytes as UTF-8.
std::string
latin1_to_utf8(const char* text, int length)
{
	std::string result;
	for (int i = 0; i < length; i++) {
		uint8 c = (uint8)text[i];
		if (c < 0x80)
			result += (char)c;
		else {
			result += (char)(0xc0 | (c >> 6));
			result += (char)(0x80 | (c & 0x3f));
		}
	}
	return result;
}


/*! The UTF-8 text of a keysym beyond Latin-1: the Unicode keysyms
	(0x01000000 plus the code point) and the old currency signs, which
	XLookupString leaves out. */
std::string
unicode_keysym_text(KeySym sym)
{
	uint32 code = 0;
	if (sym >= 0x01000100 && sym <= 0x0110FFFF)
		code = (uint32)(sym - 0x01000000);
	else if (sym >= 0x20A0 && sym <= 0x20AC)
		code = (uint32)sym;
	if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
		return std::string();
	std::string text;
	if (code < 0x800) {
		text += (char)(0xC0 | (code >> 6));
	} else if (code < 0x10000) {
		text += (char)(0xE0 | (code >> 12));
		text += (char)(0x80 | ((code >> 6) & 0x3F));
	} else {
		text += (char)(0xF0 | (code >> 18));
		text += (char)(0x80 | ((code >> 12) & 0x3F));
		text += (char)(0x80 | ((code >> 6) & 0x3F));
	}
	text += (char)(0x80 | (code & 0x3F));
	return text;
}


unsigned int
font_cursor_for(BCursorID id)
{
	switch (id) {
		case B_CURSOR_ID_I_BEAM:
			return XC_xterm;
		case B_CURSOR_ID_CROSS_HAIR:
			return XC_crosshair;
		case B_CURSOR_ID_FOLLOW_LINK:
			return XC_hand2;
		case B_CURSOR_ID_GRAB:
		case B_CURSOR_ID_GRABBING:
			return XC_fleur;
		case B_CURSOR_ID_HELP:
			return XC_question_arrow;
		case B_CURSOR_ID_MOVE:
			return XC_fleur;
		case B_CURSOR_ID_NOT_ALLOWED:
			return XC_X_cursor;
		case B_CURSOR_ID_PROGRESS:
			return XC_watch;
		case B_CURSOR_ID_RESIZE_EAST:
		case B_CURSOR_ID_RESIZE_WEST:
		case B_CURSOR_ID_RESIZE_EAST_WEST:
			return XC_sb_h_double_arrow;
		case B_CURSOR_ID_RESIZE_NORTH:
		case B_CURSOR_ID_RESIZE_SOUTH:
		case B_CURSOR_ID_RESIZE_NORTH_SOUTH:
			return XC_sb_v_double_arrow;
		default:
			return XC_left_ptr;
	}
}


int
hex_value(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}


/*! The local paths of a text/uri-list: "file://" lines, percent-decoded;
	comments, other schemes and remote hosts are left out. */
std::vector<std::string>
paths_from_uri_list(const std::string& list)
{
	std::vector<std::string> paths;
	size_t start = 0;
	while (start < list.size()) {
		size_t end = list.find('\n', start);
		if (end == std::string::npos)
			end = list.size();
		std::string line = list.substr(start, end - start);
		start = end + 1;
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (line.compare(0, 7, "file://") != 0)
			continue;
		std::string rest = line.substr(7);
		if (rest.compare(0, 9, "localhost") == 0)
			rest = rest.substr(9);
		if (rest.empty() || rest[0] != '/')
			continue;
		std::string path;
		bool valid = true;
		for (size_t i = 0; i < rest.size(); i++) {
			if (rest[i] == '%') {
				int high = i + 2 < rest.size() ? hex_value(rest[i + 1]) : -1;
				int low = i + 2 < rest.size() ? hex_value(rest[i + 2]) : -1;
				if (high < 0 || low < 0 || (high == 0 && low == 0)) {
					valid = false;
					break;
				}
				path += (char)(high * 16 + low);
				i += 2;
			} else
				path += rest[i];
		}
		if (valid)
			paths.push_back(path);
	}
	return paths;
}


const char*
window_type_atom_name(DesktopWindowType type)
{
	switch (type) {
		case kDesktopDialog:
			return "_NET_WM_WINDOW_TYPE_DIALOG";
		case kDesktopUtility:
			return "_NET_WM_WINDOW_TYPE_UTILITY";
		case kDesktopPopUpMenu:
			return "_NET_WM_WINDOW_TYPE_POPUP_MENU";
		case kDesktopDropDownMenu:
			return "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU";
		case kDesktopToolTip:
			return "_NET_WM_WINDOW_TYPE_TOOLTIP";
		case kDesktopNormalWindow:
			break;
	}
	return "_NET_WM_WINDOW_TYPE_NORMAL";
}


class X11Backend;


class X11Presenter : public WindowPresenter {
public:
	X11Presenter(X11Backend* backend, BWindow* window);
	virtual ~X11Presenter();

	bool InitCheck() const { return fDisplay != nullptr; }

	virtual void SetTitle(const char* title);
	virtual void SetFrame(BRect frame);
	virtual void SetLook(window_look look, window_feel feel, uint32 flags);
	virtual void SetSizeLimits(float minWidth, float maxWidth,
		float minHeight, float maxHeight);
	virtual void SetKind(WindowKind kind);
	virtual void SetCornerRadius(float radius);
	virtual void Show();
	virtual void Hide();
	virtual void Activate();
	virtual void Present(cairo_surface_t* buffer, const BRegion& dirty);
	virtual void SetCursor(const BCursor* cursor);
	virtual void QueryPointer(BPoint* screenWhere, uint32* buttons);

	XWindowId WindowId() const { return fXWindow; }
	BWindow* KitWindow() const { return fWindow; }
	BRect Frame();
	//! Whether it is shown as a window of its own the window manager keeps.
	bool IsShownAndManaged() const { return fShown && fManaged; }

private:
	static status_t _EventThread(void* data);
	void _EventLoop();
	void _HandleEvent(XEvent& event);
	void _Post(BMessage* message);
	/*! Lets the event thread look again: a flush or a round trip on
		another thread may have read its events off the connection. */
	void _Wake();
	/*! Sends what is queued for the server, from a thread other than the
		event thread: Xlib reads arrived events into its queue as it
		flushes, where the event thread's poll() cannot see them. */
	void _Flush();
	/*! Asks the server to put the window at fFrame (only to move it when
		`moveOnly`); called with fLock held. */
	void _RequestFrame(bool moveOnly);
	void _Configured(const XConfigureEvent& configure);
	void _Repaint(BRect rect);
	void _ApplyShape();
	//! Tells the window manager what the window is and how it behaves.
	void _ApplyLook();
	/*! The sizes the window may take when its frame is `frame`, sent
		when they changed (`always`: with the place it is mapped at). */
	void _ApplySizeHints(BRect frame, bool always = false);
	//! Modal, above the others: told before mapping, asked for after.
	void _ApplyStates();
	void _ChangeState(Atom state, bool set);
	//! Names the window that this one belongs to (before mapping).
	void _ApplyTransientParent();
	void _TakeFocus(Time time);
	//! The program, process and machine the window belongs to.
	void _SetOwnerProperties();
	Atom _Atom(const char* name);
	void _HandleDnd(XClientMessageEvent& message);
	void _DndDropped(XSelectionEvent& selection);
	void _SendDnd(XWindowId target, const char* type, long l1, long l2,
		long l3, long l4);

	X11Backend*		fBackend;
	BWindow*		fWindow;
	Display*		fDisplay;
	XWindowId		fXWindow;
	GC				fGC;
	int				fStopFD;
	int				fWakeFD;
	thread_id		fThread;
	std::mutex		fLock;
	cairo_surface_t* fPicture;
	BRect			fFrame;
	// The serial of our last request to move or resize the window: what
	// the server reports from before it is out of date.
	unsigned long	fFrameRequest;
	float			fCornerRadius;
	Cursor			fCursor;
	ClickCounter	fClicks;
	window_look		fLook;
	window_feel		fFeel;
	uint32			fFlags;
	WindowKind		fKind;
	float			fMinWidth;
	float			fMaxWidth;
	float			fMinHeight;
	float			fMaxHeight;
	// What the window manager was last told, so that a resize of a window
	// whose hints do not change costs no property change.
	WindowSizeHints	fSizeHints;
	bool			fSizeHintsSent;
	// Read by the backend on other windows' threads.
	std::atomic<bool> fShown;
	std::atomic<bool> fManaged;
	XWindowId		fDndSource;
	BPoint			fDndPoint;
};


class X11Backend : public DisplayBackend {
public:
	X11Backend()
	{
		XInitThreads();
		tolerate_vanished_x11_windows();
		fDisplay = XOpenDisplay(nullptr);
	}

	bool InitCheck() const { return fDisplay != nullptr; }

	virtual const char* Name() const { return "x11"; }

	virtual WindowPresenter* CreatePresenter(BWindow* window)
	{
		X11Presenter* presenter = new X11Presenter(this, window);
		std::lock_guard<std::mutex> guard(fLock);
		fPresenters.push_back(presenter);
		return presenter;
	}

	void Forget(X11Presenter* presenter)
	{
		std::lock_guard<std::mutex> guard(fLock);
		for (auto it = fPresenters.begin(); it != fPresenters.end(); it++) {
			if (*it == presenter) {
				fPresenters.erase(it);
				break;
			}
		}
	}

	virtual BRect ScreenFrame()
	{
		std::lock_guard<std::mutex> guard(fLock);
		Screen* screen = DefaultScreenOfDisplay(fDisplay);
		return BRect(0, 0, WidthOfScreen(screen) - 1,
			HeightOfScreen(screen) - 1);
	}

	virtual BWindow* WindowAt(BPoint screenPoint)
	{
		std::lock_guard<std::mutex> guard(fLock);
		// Our own windows, from the top of the server's stacking order.
		XWindowId root, parent;
		XWindowId* children = nullptr;
		unsigned int count = 0;
		if (!XQueryTree(fDisplay, DefaultRootWindow(fDisplay), &root, &parent,
				&children, &count))
			return nullptr;
		BWindow* found = nullptr;
		for (int i = (int)count - 1; i >= 0 && found == nullptr; i--) {
			for (X11Presenter* presenter : fPresenters) {
				if (_IsOrContains(children[i], presenter->WindowId())
					&& presenter->Frame().Contains(screenPoint)) {
					found = presenter->KitWindow();
					break;
				}
			}
		}
		if (children != nullptr)
			XFree(children);
		return found;
	}

	virtual void SetWindowKind(BWindow* window, WindowKind kind)
	{
		X11Presenter* found = nullptr;
		{
			std::lock_guard<std::mutex> guard(fLock);
			for (X11Presenter* presenter : fPresenters) {
				if (presenter->KitWindow() == window)
					found = presenter;
			}
		}
		// The window is its caller's, being made: it does not go away
		// meanwhile.
		if (found != nullptr)
			found->SetKind(kind);
	}

	/*! The X window that `presenter`'s window belongs to, or 0: see
		choose_transient_parent() for which; `caller` is the window whose
		thread shows it, if any. */
	XWindowId TransientParentFor(X11Presenter* presenter, BWindow* caller)
	{
		std::lock_guard<std::mutex> guard(fLock);
		std::vector<X11Presenter*> shown;
		for (X11Presenter* other : fPresenters) {
			if (other != presenter && other->IsShownAndManaged())
				shown.push_back(other);
		}
		if (shown.empty())
			return 0;

		// Front to back, as the server stacks them (in the window
		// manager's frames).
		std::vector<BWindow*> candidates;
		std::vector<XWindowId> ids;
		XWindowId root, parent;
		XWindowId* children = nullptr;
		unsigned int count = 0;
		if (XQueryTree(fDisplay, DefaultRootWindow(fDisplay), &root, &parent,
				&children, &count)) {
			for (int i = (int)count - 1; i >= 0; i--) {
				for (X11Presenter* other : shown) {
					if (std::find(ids.begin(), ids.end(), other->WindowId())
							== ids.end()
						&& _IsOrContains(children[i], other->WindowId())) {
						candidates.push_back(other->KitWindow());
						ids.push_back(other->WindowId());
					}
				}
			}
			if (children != nullptr)
				XFree(children);
		}

		BWindow* active = nullptr;
		XWindowId focus;
		int revert;
		XGetInputFocus(fDisplay, &focus, &revert);
		for (size_t i = 0; i < ids.size(); i++) {
			if (ids[i] == focus)
				active = candidates[i];
		}
		BWindow* chosen = choose_transient_parent(caller, active, candidates);
		for (size_t i = 0; i < ids.size(); i++) {
			if (candidates[i] == chosen)
				return ids[i];
		}
		return 0;
	}

private:
	bool _IsOrContains(XWindowId top, XWindowId window)
	{
		// A window manager puts our window inside its frame window.
		while (window != 0) {
			if (window == top)
				return true;
			XWindowId root, parent;
			XWindowId* children = nullptr;
			unsigned int count = 0;
			if (!XQueryTree(fDisplay, window, &root, &parent, &children,
					&count))
				return false;
			if (children != nullptr)
				XFree(children);
			if (parent == root)
				return false;
			window = parent;
		}
		return false;
	}

	Display*					fDisplay;
	std::mutex					fLock;
	std::vector<X11Presenter*>	fPresenters;
};


X11Presenter::X11Presenter(X11Backend* backend, BWindow* window)
	:
	fBackend(backend),
	fWindow(window),
	fDisplay(XOpenDisplay(nullptr)),
	fXWindow(0),
	fGC(nullptr),
	fStopFD(-1),
	fWakeFD(-1),
	fThread(-1),
	fPicture(nullptr),
	fFrameRequest(0),
	fCornerRadius(0),
	fCursor(0),
	fLook(B_TITLED_WINDOW_LOOK),
	fFeel(B_NORMAL_WINDOW_FEEL),
	fFlags(0),
	fKind(kPlainWindow),
	fMinWidth(0),
	fMaxWidth(FLT_MAX),
	fMinHeight(0),
	fMaxHeight(FLT_MAX),
	fSizeHints(),
	fSizeHintsSent(false),
	fShown(false),
	fManaged(true),
	fDndSource(0)
{
	if (fDisplay == nullptr)
		return;
	int screen = DefaultScreen(fDisplay);
	XSetWindowAttributes attributes;
	attributes.background_pixmap = None;
	attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask
		| ButtonPressMask | ButtonReleaseMask | PointerMotionMask
		| EnterWindowMask | LeaveWindowMask | StructureNotifyMask
		| FocusChangeMask;
	BRect frame = window->Frame();
	fFrame = frame;
	fXWindow = XCreateWindow(fDisplay, RootWindow(fDisplay, screen),
		(int)frame.left, (int)frame.top, (unsigned)frame.IntegerWidth() + 1,
		(unsigned)frame.IntegerHeight() + 1, 0, CopyFromParent, InputOutput,
		CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
	fGC = XCreateGC(fDisplay, fXWindow, 0, nullptr);
	_SetOwnerProperties();
	_ApplyLook();
	// Files dragged from the desktop's file manager may land here.
	Atom dndVersion = 5;
	XChangeProperty(fDisplay, fXWindow, _Atom("XdndAware"), XA_ATOM, 32,
		PropModeReplace, (const unsigned char*)&dndVersion, 1);
	XFlush(fDisplay);

	fStopFD = eventfd(0, EFD_CLOEXEC);
	fWakeFD = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
	fThread = spawn_thread(_EventThread, "x11 events", B_NORMAL_PRIORITY,
		this);
	resume_thread(fThread);
}


X11Presenter::~X11Presenter()
{
	fBackend->Forget(this);
	if (fDisplay == nullptr)
		return;
	uint64_t one = 1;
	if (write(fStopFD, &one, sizeof(one)) < 0) {
		// The thread then ends with the connection below.
	}
	status_t result;
	wait_for_thread(fThread, &result);
	close(fStopFD);
	close(fWakeFD);
	if (fCursor != 0)
		XFreeCursor(fDisplay, fCursor);
	XFreeGC(fDisplay, fGC);
	XDestroyWindow(fDisplay, fXWindow);
	XCloseDisplay(fDisplay);
	if (fPicture != nullptr)
		cairo_surface_destroy(fPicture);
}


Atom
X11Presenter::_Atom(const char* name)
{
	return XInternAtom(fDisplay, name, False);
}


BRect
X11Presenter::Frame()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fFrame;
}


void
X11Presenter::SetTitle(const char* title)
{
	if (fDisplay == nullptr)
		return;
	XStoreName(fDisplay, fXWindow, title);
	XChangeProperty(fDisplay, fXWindow, _Atom("_NET_WM_NAME"),
		_Atom("UTF8_STRING"), 8, PropModeReplace, (const unsigned char*)title,
		(int)strlen(title));
	_Flush();
}


void
X11Presenter::SetFrame(BRect frame)
{
	if (fDisplay == nullptr)
		return;
	// Before the request: a window the user may not resize is held at
	// its size by these hints, also against the program's own resizing.
	_ApplySizeHints(frame);
	{
		std::lock_guard<std::mutex> guard(fLock);
		fFrame = frame;
		_RequestFrame(false);
	}
	_Flush();
	_ApplyShape();
}


void
X11Presenter::_RequestFrame(bool moveOnly)
{
	// Taking the serial and making the request in one go: no other
	// thread's request gets between them.
	XLockDisplay(fDisplay);
	fFrameRequest = NextRequest(fDisplay);
	if (moveOnly)
		XMoveWindow(fDisplay, fXWindow, (int)fFrame.left, (int)fFrame.top);
	else {
		XMoveResizeWindow(fDisplay, fXWindow, (int)fFrame.left,
			(int)fFrame.top, (unsigned)fFrame.IntegerWidth() + 1,
			(unsigned)fFrame.IntegerHeight() + 1);
	}
	XUnlockDisplay(fDisplay);
}


void
X11Presenter::SetLook(window_look look, window_feel feel, uint32 flags)
{
	if (fDisplay == nullptr)
		return;
	fLook = look;
	fFeel = feel;
	fFlags = flags;
	_ApplyLook();
	_Flush();
}


void
X11Presenter::SetKind(WindowKind kind)
{
	if (fDisplay == nullptr || kind == fKind)
		return;
	fKind = kind;
	_ApplyLook();
	_Flush();
}


void
X11Presenter::SetSizeLimits(float minWidth, float maxWidth, float minHeight,
	float maxHeight)
{
	if (fDisplay == nullptr)
		return;
	fMinWidth = minWidth;
	fMaxWidth = maxWidth;
	fMinHeight = minHeight;
	fMaxHeight = maxHeight;
	_ApplySizeHints(Frame());
	_Flush();
}


void
X11Presenter::_SetOwnerProperties()
{
	const WindowClass& windowClass = program_window_class();
	XClassHint classHint;
	classHint.res_name = const_cast<char*>(windowClass.instance.String());
	classHint.res_class = const_cast<char*>(windowClass.name.String());
	XSetClassHint(fDisplay, fXWindow, &classHint);

	long process = (long)getpid();
	XChangeProperty(fDisplay, fXWindow, _Atom("_NET_WM_PID"), XA_CARDINAL,
		32, PropModeReplace, (const unsigned char*)&process, 1);

	// The process number means something only on the machine it runs on.
	char host[HOST_NAME_MAX + 1];
	if (gethostname(host, sizeof(host)) == 0) {
		host[sizeof(host) - 1] = '\0';
		char* names[] = { host };
		XTextProperty machine;
		if (XStringListToTextProperty(names, 1, &machine)) {
			XSetWMClientMachine(fDisplay, fXWindow, &machine);
			XFree(machine.value);
		}
	}
}


void
X11Presenter::_ApplyLook()
{
	bool unmanaged = is_unmanaged_window(fKind, fLook, fFeel);
	fManaged = !unmanaged;

	Atom typeAtom = _Atom(window_type_atom_name(
		desktop_window_type(fKind, fLook, fFeel)));
	XChangeProperty(fDisplay, fXWindow, _Atom("_NET_WM_WINDOW_TYPE"), XA_ATOM,
		32, PropModeReplace, (const unsigned char*)&typeAtom, 1);

	// Motif hints: which decorations and functions the frame offers.
	struct {
		unsigned long flags, functions, decorations;
		long inputMode;
		unsigned long status;
	} hints = { 3, 0, 0, 0, 0 };
	bool decorated = fLook != B_NO_BORDER_WINDOW_LOOK;
	hints.decorations = decorated
		? (fLook == B_BORDERED_WINDOW_LOOK ? 2 : 1) : 0;
	hints.functions = 1;	// all, minus what follows
	if ((fFlags & B_NOT_RESIZABLE) != 0)
		hints.functions |= 2;
	if ((fFlags & B_NOT_MOVABLE) != 0)
		hints.functions |= 4;
	if ((fFlags & B_NOT_MINIMIZABLE) != 0)
		hints.functions |= 8;
	if ((fFlags & B_NOT_ZOOMABLE) != 0)
		hints.functions |= 16;
	if ((fFlags & B_NOT_CLOSABLE) != 0)
		hints.functions |= 32;
	Atom motif = _Atom("_MOTIF_WM_HINTS");
	XChangeProperty(fDisplay, fXWindow, motif, motif, 32, PropModeReplace,
		(const unsigned char*)&hints, 5);

	// A window that avoids the focus never takes it from the window
	// manager; one that takes it is told when, with the time to take it
	// at.
	bool takesFocus = (fFlags & B_AVOID_FOCUS) == 0;
	XWMHints wmHints;
	memset(&wmHints, 0, sizeof(wmHints));
	wmHints.flags = InputHint;
	wmHints.input = takesFocus ? True : False;
	XSetWMHints(fDisplay, fXWindow, &wmHints);
	Atom protocols[2] = { _Atom("WM_DELETE_WINDOW"), _Atom("WM_TAKE_FOCUS") };
	XSetWMProtocols(fDisplay, fXWindow, protocols,
		takesFocus && !unmanaged ? 2 : 1);

	// Menus and tooltips stay out of the window manager's way. This
	// counts only from the next mapping on, which is when they are shown.
	XSetWindowAttributes attributes;
	attributes.override_redirect = unmanaged ? True : False;
	XChangeWindowAttributes(fDisplay, fXWindow, CWOverrideRedirect,
		&attributes);

	_ApplySizeHints(Frame());
	_ApplyStates();
}


void
X11Presenter::_ApplySizeHints(BRect frame, bool always)
{
	WindowSizeHints sizes = window_size_hints(frame, fFlags, fMinWidth,
		fMaxWidth, fMinHeight, fMaxHeight);
	if (!always && fSizeHintsSent
		&& memcmp(&sizes, &fSizeHints, sizeof(sizes)) == 0)
		return;
	fSizeHints = sizes;
	fSizeHintsSent = true;

	XSizeHints* hints = XAllocSizeHints();
	if (hints == nullptr)
		return;
	// The program places its windows itself, by their content: the
	// frame goes around the content where the program put it.
	hints->flags = PMinSize | PMaxSize | PPosition | USPosition
		| PWinGravity;
	hints->x = (int)frame.left;
	hints->y = (int)frame.top;
	hints->min_width = sizes.minWidth;
	hints->max_width = sizes.maxWidth;
	hints->min_height = sizes.minHeight;
	hints->max_height = sizes.maxHeight;
	hints->win_gravity = StaticGravity;
	XSetWMNormalHints(fDisplay, fXWindow, hints);
	XFree(hints);
}


void
X11Presenter::_ApplyStates()
{
	bool modal = fManaged && is_modal_feel(fFeel);
	bool above = stays_above_all(fKind, fLook, fFeel);
	Atom modalState = _Atom("_NET_WM_STATE_MODAL");
	Atom aboveState = _Atom("_NET_WM_STATE_ABOVE");
	if (fShown) {
		// The window manager owns the property of a mapped window.
		_ChangeState(modalState, modal);
		_ChangeState(aboveState, above);
		return;
	}
	Atom states[2];
	int count = 0;
	if (modal)
		states[count++] = modalState;
	if (above)
		states[count++] = aboveState;
	XChangeProperty(fDisplay, fXWindow, _Atom("_NET_WM_STATE"), XA_ATOM, 32,
		PropModeReplace, (const unsigned char*)states, count);
}


void
X11Presenter::_ChangeState(Atom state, bool set)
{
	XEvent event;
	memset(&event, 0, sizeof(event));
	event.xclient.type = ClientMessage;
	event.xclient.window = fXWindow;
	event.xclient.message_type = _Atom("_NET_WM_STATE");
	event.xclient.format = 32;
	event.xclient.data.l[0] = set ? 1 : 0;
	event.xclient.data.l[1] = (long)state;
	event.xclient.data.l[3] = 1;	// from a normal program
	XSendEvent(fDisplay, DefaultRootWindow(fDisplay), False,
		SubstructureRedirectMask | SubstructureNotifyMask, &event);
}


void
X11Presenter::_ApplyTransientParent()
{
	XWindowId parent = 0;
	if (wants_transient_parent(fKind, fLook, fFeel)) {
		// Shown from another window's thread: that window waits on it.
		BWindow* caller = dynamic_cast<BWindow*>(
			BLooper::LooperForThread(find_thread(nullptr)));
		parent = fBackend->TransientParentFor(this, caller);
	}
	if (parent != 0)
		XSetTransientForHint(fDisplay, fXWindow, parent);
	else
		XDeleteProperty(fDisplay, fXWindow, _Atom("WM_TRANSIENT_FOR"));
}


void
X11Presenter::_TakeFocus(Time time)
{
	XWindowAttributes attributes;
	if (XGetWindowAttributes(fDisplay, fXWindow, &attributes)
		&& attributes.map_state == IsViewable)
		XSetInputFocus(fDisplay, fXWindow, RevertToParent, time);
	XFlush(fDisplay);
}


void
X11Presenter::SetCornerRadius(float radius)
{
	fCornerRadius = radius;
	_ApplyShape();
}


void
X11Presenter::_ApplyShape()
{
	if (fDisplay == nullptr)
		return;
	int eventBase, errorBase;
	if (!XShapeQueryExtension(fDisplay, &eventBase, &errorBase)) {
		_Wake();
		return;
	}
	BRect frame = Frame();
	int width = frame.IntegerWidth() + 1;
	int height = frame.IntegerHeight() + 1;
	if (fCornerRadius <= 0) {
		XShapeCombineMask(fDisplay, fXWindow, ShapeBounding, 0, 0, None,
			ShapeSet);
		_Flush();
		return;
	}
	// Rows of rectangles following the rounded outline.
	std::vector<XRectangle> rows;
	double r = fCornerRadius;
	for (int y = 0; y < height; y++) {
		double dy = 0;
		if (y < r)
			dy = r - y - 0.5;
		else if (y >= height - r)
			dy = y + 0.5 - (height - r);
		double inset = dy > 0 ? r - sqrt(fmax(0, r * r - dy * dy)) : 0;
		int left = (int)(inset + 0.5);
		XRectangle row = { (short)left, (short)y,
			(unsigned short)(width - 2 * left), 1 };
		rows.push_back(row);
	}
	XShapeCombineRectangles(fDisplay, fXWindow, ShapeBounding, 0, 0,
		rows.data(), (int)rows.size(), ShapeSet, YXBanded);
	_Flush();
}


void
X11Presenter::Show()
{
	if (fDisplay == nullptr)
		return;
	// Read by the window manager as the window is mapped.
	_ApplyTransientParent();
	_ApplyStates();
	_ApplySizeHints(Frame(), true);
	fShown = true;
	XMapRaised(fDisplay, fXWindow);
	{
		// A window manager may have placed it elsewhere on mapping.
		std::lock_guard<std::mutex> guard(fLock);
		_RequestFrame(true);
	}
	_Flush();
}


void
X11Presenter::Hide()
{
	if (fDisplay == nullptr)
		return;
	fShown = false;
	XWithdrawWindow(fDisplay, fXWindow, DefaultScreen(fDisplay));
	_Flush();
}


void
X11Presenter::Activate()
{
	if (fDisplay == nullptr || !fShown)
		return;
	XRaiseWindow(fDisplay, fXWindow);
	// With a window manager, ask it; without one, take the focus.
	XEvent event;
	memset(&event, 0, sizeof(event));
	event.xclient.type = ClientMessage;
	event.xclient.window = fXWindow;
	event.xclient.message_type = _Atom("_NET_ACTIVE_WINDOW");
	event.xclient.format = 32;
	event.xclient.data.l[0] = 1;
	event.xclient.data.l[1] = CurrentTime;
	XSendEvent(fDisplay, DefaultRootWindow(fDisplay), False,
		SubstructureRedirectMask | SubstructureNotifyMask, &event);
	XWindowAttributes attributes;
	if (XGetWindowAttributes(fDisplay, fXWindow, &attributes)
		&& attributes.map_state == IsViewable)
		XSetInputFocus(fDisplay, fXWindow, RevertToParent, CurrentTime);
	_Flush();
}


void
X11Presenter::Present(cairo_surface_t* buffer, const BRegion& dirty)
{
	if (fDisplay == nullptr)
		return;
	std::lock_guard<std::mutex> guard(fLock);
	fPicture = update_picture(fPicture, buffer, dirty, CAIRO_FORMAT_RGB24);
	for (int32 i = 0; i < dirty.CountRects(); i++)
		_Repaint(dirty.RectAt(i));
	_Flush();
}


void
X11Presenter::_Repaint(BRect rect)
{
	// Called with fLock held.
	if (fPicture == nullptr)
		return;
	int32 width = cairo_image_surface_get_width(fPicture);
	int32 height = cairo_image_surface_get_height(fPicture);
	rect = rect & BRect(0, 0, width - 1, height - 1);
	if (!rect.IsValid())
		return;
	Visual* visual = DefaultVisual(fDisplay, DefaultScreen(fDisplay));
	int depth = DefaultDepth(fDisplay, DefaultScreen(fDisplay));
	XImage* image = XCreateImage(fDisplay, visual, depth, ZPixmap, 0,
		(char*)cairo_image_surface_get_data(fPicture), width, height, 32,
		cairo_image_surface_get_stride(fPicture));
	if (image == nullptr)
		return;
	XPutImage(fDisplay, fXWindow, fGC, image, (int)rect.left, (int)rect.top,
		(int)rect.left, (int)rect.top, (unsigned)rect.IntegerWidth() + 1,
		(unsigned)rect.IntegerHeight() + 1);
	// The pixels belong to the picture, not to the image.
	image->data = nullptr;
	XDestroyImage(image);
}


void
X11Presenter::SetCursor(const BCursor* cursor)
{
	if (fDisplay == nullptr)
		return;
	Cursor old = fCursor;
	if (cursor == nullptr)
		fCursor = XCreateFontCursor(fDisplay, XC_left_ptr);
	else if (!cursor->HasData())
		fCursor = XCreateFontCursor(fDisplay, font_cursor_for(cursor->ID()));
	else {
		char source[32];
		char mask[32];
		// X bitmaps put the leftmost pixel in the lowest bit.
		for (int32 y = 0; y < 16; y++) {
			for (int32 half = 0; half < 2; half++) {
				uint8 s = 0;
				uint8 m = 0;
				for (int32 bit = 0; bit < 8; bit++) {
					int32 x = half * 8 + bit;
					if (cursor->IsBlack(x, y))
						s |= (uint8)(1 << bit);
					if (cursor->IsSet(x, y))
						m |= (uint8)(1 << bit);
				}
				source[y * 2 + half] = (char)s;
				mask[y * 2 + half] = (char)m;
			}
		}
		Pixmap sourceMap = XCreateBitmapFromData(fDisplay, fXWindow, source,
			16, 16);
		Pixmap maskMap = XCreateBitmapFromData(fDisplay, fXWindow, mask, 16,
			16);
		XColor black = {};
		XColor white = {};
		white.red = white.green = white.blue = 0xffff;
		fCursor = XCreatePixmapCursor(fDisplay, sourceMap, maskMap, &black,
			&white, (unsigned)cursor->HotSpotX(), (unsigned)cursor->HotSpotY());
		XFreePixmap(fDisplay, sourceMap);
		XFreePixmap(fDisplay, maskMap);
	}
	XDefineCursor(fDisplay, fXWindow, fCursor);
	if (old != 0)
		XFreeCursor(fDisplay, old);
	_Flush();
}


void
X11Presenter::QueryPointer(BPoint* screenWhere, uint32* buttons)
{
	*screenWhere = BPoint();
	*buttons = 0;
	if (fDisplay == nullptr)
		return;
	XWindowId root, child;
	int rootX, rootY, x, y;
	unsigned int mask;
	if (XQueryPointer(fDisplay, fXWindow, &root, &child, &rootX, &rootY, &x,
			&y, &mask)) {
		*screenWhere = BPoint(rootX, rootY);
		*buttons = kit_buttons(mask);
		set_current_modifiers(kit_modifiers(mask));
	}
	_Wake();
}


void
X11Presenter::_Flush()
{
	XFlush(fDisplay);
	_Wake();
}


void
X11Presenter::_Wake()
{
	uint64_t one = 1;
	if (write(fWakeFD, &one, sizeof(one)) < 0) {
		// The counter is full: the thread is woken already.
	}
}


status_t
X11Presenter::_EventThread(void* data)
{
	((X11Presenter*)data)->_EventLoop();
	return B_OK;
}


void
X11Presenter::_EventLoop()
{
	int xfd = ConnectionNumber(fDisplay);
	while (true) {
		XLockDisplay(fDisplay);
		while (XPending(fDisplay) > 0) {
			XEvent event;
			XNextEvent(fDisplay, &event);
			XUnlockDisplay(fDisplay);
			_HandleEvent(event);
			XLockDisplay(fDisplay);
		}
		XUnlockDisplay(fDisplay);

		if (BPrivate::wait_for_x11_events(xfd, fStopFD, fWakeFD)
				!= BPrivate::kX11WaitEvents) {
			// Asked to stop, or the server went away: the window simply
			// hears nothing more.
			return;
		}
	}
}


void
X11Presenter::_Post(BMessage* message)
{
	if (is_window_registered(fWindow))
		BMessenger(fWindow).SendMessage(message);
	delete message;
}


void
X11Presenter::_HandleEvent(XEvent& event)
{
	BRect frame = Frame();
	switch (event.type) {
		case Expose:
		{
			std::lock_guard<std::mutex> guard(fLock);
			_Repaint(BRect(event.xexpose.x, event.xexpose.y,
				event.xexpose.x + event.xexpose.width - 1,
				event.xexpose.y + event.xexpose.height - 1));
			XFlush(fDisplay);
			break;
		}
		case ButtonPress:
		case ButtonRelease:
		{
			XButtonEvent& button = event.xbutton;
			set_current_modifiers(kit_modifiers(button.state));
			BPoint screen(button.x_root, button.y_root);
			BPoint where(button.x, button.y);
			if (button.button >= 4 && button.button <= 7) {
				if (event.type == ButtonPress) {
					float dy = button.button == 4 ? -1
						: button.button == 5 ? 1 : 0;
					float dx = button.button == 6 ? -1
						: button.button == 7 ? 1 : 0;
					_Post(make_wheel_message(where, screen, dx, dy,
						kit_modifiers(button.state)));
				}
				break;
			}
			// The state is from before the event: add or take the button.
			uint32 buttons = kit_buttons(button.state);
			if (event.type == ButtonPress) {
				buttons |= kit_button(button.button);
				// The server's time of the press, not ours: a busy thread
				// must not split a double click.
				int32 clicks = fClicks.Press(buttons, screen,
					(bigtime_t)button.time * 1000);
				_Post(make_mouse_message(B_MOUSE_DOWN, where, screen, buttons,
					kit_modifiers(button.state), clicks));
			} else {
				buttons &= ~kit_button(button.button);
				_Post(make_mouse_message(B_MOUSE_UP, where, screen, buttons,
					kit_modifiers(button.state)));
			}
			break;
		}
		case MotionNotify:
		case LeaveNotify:
		case EnterNotify:
		{
			XMotionEvent& motion = event.xmotion;
			BPoint screen(motion.x_root, motion.y_root);
			BPoint where(motion.x, motion.y);
			if (event.type == LeaveNotify
				&& frame.OffsetToCopy(0, 0).Contains(where)) {
				// Left for a child or a grab: report a point outside.
				where = BPoint(-1, -1);
				screen = frame.LeftTop() - BPoint(1, 1);
			}
			set_current_modifiers(kit_modifiers(motion.state));
			_Post(make_mouse_message(B_MOUSE_MOVED, where, screen,
				kit_buttons(motion.state), kit_modifiers(motion.state)));
			break;
		}
		case KeyPress:
		case KeyRelease:
		{
			XKeyEvent& key = event.xkey;
			uint32 mods = kit_modifiers(key.state);
			set_current_modifiers(mods);
			char text[32];
			KeySym sym = 0;
			int length = XLookupString(&key, text, sizeof(text) - 1, &sym,
				nullptr);
			std::string bytes;
			char special = special_key_byte(sym);
			if (special != 0)
				bytes = std::string(1, special);
			else if (length > 0)
				bytes = latin1_to_utf8(text, length);
			if (bytes.empty())
				bytes = unicode_keysym_text(sym);
			if ((mods & B_COMMAND_KEY) != 0 && bytes.empty()) {
				KeySym plain = XLookupKeysym(&key, 0);
				if (plain < 0x80)
					bytes = std::string(1, (char)plain);
			}
			if (bytes.empty())
				break;
			int32 code = sym >= XK_F1 && sym <= XK_F12
				? (int32)(B_F1_KEY + (sym - XK_F1)) : (int32)key.keycode;
			_Post(make_key_message(event.type == KeyPress ? B_KEY_DOWN
				: B_KEY_UP, bytes.c_str(), code, mods));
			break;
		}
		case ConfigureNotify:
			_Configured(event.xconfigure);
			break;
		case FocusIn:
		case FocusOut:
		{
			if (event.xfocus.mode == NotifyGrab
				|| event.xfocus.mode == NotifyUngrab)
				break;
			// Pointer-root focus comes and goes with the pointer, and its
			// events may arrive around those of an explicit focus: when the
			// focus is a window, whether it is ours decides.
			bool active = event.type == FocusIn;
			XWindowId focus;
			int revert;
			XGetInputFocus(fDisplay, &focus, &revert);
			if (focus != PointerRoot && focus != None)
				active = focus == fXWindow;
			BMessage* activated = new BMessage(B_WINDOW_ACTIVATED);
			activated->AddBool("active", active);
			_Post(activated);
			break;
		}
		case ClientMessage:
			if (event.xclient.message_type == _Atom("WM_PROTOCOLS")
				&& (Atom)event.xclient.data.l[0] == _Atom("WM_DELETE_WINDOW"))
				_Post(new BMessage(B_QUIT_REQUESTED));
			else if (event.xclient.message_type == _Atom("WM_PROTOCOLS")
				&& (Atom)event.xclient.data.l[0] == _Atom("WM_TAKE_FOCUS"))
				_TakeFocus((Time)event.xclient.data.l[1]);
			else
				_HandleDnd(event.xclient);
			break;
		case SelectionNotify:
			_DndDropped(event.xselection);
			break;
		case MappingNotify:
			// Another program changed the keyboard: look keys up anew.
			XRefreshKeyboardMapping(&event.xmapping);
			break;
	}
}


void
X11Presenter::_Configured(const XConfigureEvent& configure)
{
	BMessage* moved = nullptr;
	BMessage* resized = nullptr;
	{
		// Held across the check and the update, so that no newer request
		// of the window's thread gets between them.
		std::lock_guard<std::mutex> guard(fLock);
		// Sent before the server saw our last request: that request says
		// where the window goes, not this report of where it was.
		if ((long)(configure.serial - fFrameRequest) < 0)
			return;
		int x = configure.x;
		int y = configure.y;
		if (!configure.send_event) {
			// Relative to a frame window: ask where it really is.
			XWindowId child;
			XTranslateCoordinates(fDisplay, fXWindow,
				DefaultRootWindow(fDisplay), 0, 0, &x, &y, &child);
		}
		BRect frame(x, y, x + configure.width - 1, y + configure.height - 1);
		if (frame.LeftTop() != fFrame.LeftTop()) {
			moved = new BMessage(B_WINDOW_MOVED);
			moved->AddPoint("where", frame.LeftTop());
		}
		if (frame.Width() != fFrame.Width()
			|| frame.Height() != fFrame.Height()) {
			resized = new BMessage(B_WINDOW_RESIZED);
			resized->AddInt32("width", frame.IntegerWidth());
			resized->AddInt32("height", frame.IntegerHeight());
		}
		fFrame = frame;
	}
	// Posted without the lock: the window's thread may need it to make
	// room in its queue.
	if (moved != nullptr)
		_Post(moved);
	if (resized != nullptr)
		_Post(resized);
}


void
X11Presenter::_SendDnd(XWindowId target, const char* type, long l1, long l2,
	long l3, long l4)
{
	XEvent event;
	memset(&event, 0, sizeof(event));
	event.xclient.type = ClientMessage;
	event.xclient.display = fDisplay;
	event.xclient.window = target;
	event.xclient.message_type = _Atom(type);
	event.xclient.format = 32;
	event.xclient.data.l[0] = (long)fXWindow;
	event.xclient.data.l[1] = l1;
	event.xclient.data.l[2] = l2;
	event.xclient.data.l[3] = l3;
	event.xclient.data.l[4] = l4;
	XSendEvent(fDisplay, target, False, NoEventMask, &event);
	XFlush(fDisplay);
}


void
X11Presenter::_HandleDnd(XClientMessageEvent& message)
{
	Atom type = message.message_type;
	if (type == _Atom("XdndEnter")) {
		fDndSource = (XWindowId)message.data.l[0];
	} else if (type == _Atom("XdndPosition")) {
		fDndSource = (XWindowId)message.data.l[0];
		long packed = message.data.l[2];
		fDndPoint = BPoint((packed >> 16) & 0xffff, packed & 0xffff);
		// Accepted anywhere, as a copy.
		_SendDnd(fDndSource, "XdndStatus", 1, 0, 0,
			(long)_Atom("XdndActionCopy"));
	} else if (type == _Atom("XdndLeave")) {
		fDndSource = 0;
	} else if (type == _Atom("XdndDrop")) {
		fDndSource = (XWindowId)message.data.l[0];
		XConvertSelection(fDisplay, _Atom("XdndSelection"),
			_Atom("text/uri-list"), _Atom("ORVANE_DROP"), fXWindow,
			(Time)message.data.l[2]);
		XFlush(fDisplay);
	}
}


void
X11Presenter::_DndDropped(XSelectionEvent& selection)
{
	if (selection.property == None || fDndSource == 0)
		return;
	Atom actualType;
	int actualFormat;
	unsigned long count, remaining;
	unsigned char* data = nullptr;
	// A list of a few thousand files fits; more is cut off, not read.
	if (XGetWindowProperty(fDisplay, fXWindow, selection.property, 0,
			1 << 20, True, AnyPropertyType, &actualType, &actualFormat,
			&count, &remaining, &data) != Success)
		return;
	std::string list;
	if (data != nullptr && actualFormat == 8)
		list.assign((const char*)data, count);
	if (data != nullptr)
		XFree(data);

	BMessage* drop = new BMessage(B_SIMPLE_DATA);
	for (const std::string& path : paths_from_uri_list(list)) {
		entry_ref ref;
		if (get_ref_for_path(path.c_str(), &ref) == B_OK)
			drop->AddRef("refs", &ref);
	}
	drop->AddPoint("_drop_point_", fDndPoint);
	drop->AddPoint("_drop_offset_", BPoint(0, 0));
	MessageDelivery::SetDropPoint(drop, fDndPoint, BPoint(0, 0));
	_SendDnd(fDndSource, "XdndFinished", 1, (long)_Atom("XdndActionCopy"), 0,
		0);
	fDndSource = 0;
	_Post(drop);
}

} // namespace


DisplayBackend*
BPrivate::x11_backend()
{
	static X11Backend* sBackend = nullptr;
	static std::once_flag once;
	std::call_once(once, [] {
		X11Backend* backend = new X11Backend;
		if (backend->InitCheck())
			sBackend = backend;
		else
			delete backend;
	});
	return sBackend;
}
