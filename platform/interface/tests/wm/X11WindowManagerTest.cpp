// Our windows under a real window manager (openbox on the program's own
// Xvfb server): what they tell it about themselves, and that it keeps them
// within their size limits, leaves fixed ones their size and keeps dialogs
// with the window they belong to.

#include "X11TestSupport.h"

#include <interface/Alert.h>
#include <interface/FilePanel.h>
#include <interface/MenuBar.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>

#include <X11/Xatom.h>

#include <errno.h>
#include <fcntl.h>
#include <functional>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef ORVANE_XVFB

extern char** environ;

namespace {

/*! Changes a property of the root window, which wakes the window manager.
	Openbox may leave events that arrived together waiting until more
	come (a press, its drag and the release; a window mapped while it
	starts): whoever waits for it to act keeps it awake. */
void
poke_window_manager(Display* display)
{
	long now = (long)(system_time() & 0x7fffffff);
	XChangeProperty(display, DefaultRootWindow(display),
		XInternAtom(display, "_ORVANE_TEST_POKE", False), XA_CARDINAL, 32,
		PropModeReplace, (const unsigned char*)&now, 1);
	XFlush(display);
}


//! A property's 32-bit values (atoms, windows, numbers).
std::vector<long>
property_values(Display* display, ::Window window, const char* property)
{
	std::vector<long> values;
	Atom type;
	int format;
	unsigned long count, remaining;
	unsigned char* data = nullptr;
	if (XGetWindowProperty(display, window,
			XInternAtom(display, property, False), 0, 64, False,
			AnyPropertyType, &type, &format, &count, &remaining, &data)
			== Success && data != nullptr && format == 32) {
		for (unsigned long i = 0; i < count; i++)
			values.push_back(((long*)data)[i]);
	}
	if (data != nullptr)
		XFree(data);
	return values;
}


//! Waits with the tests' patience for `condition`, keeping openbox awake.
template<typename Condition>
bool
eventually_managed(Display* display, Condition condition)
{
	return eventually([&] {
		poke_window_manager(display);
		return condition();
	});
}


/*
 * Openbox managing the program's Xvfb server: started by the first test
 * (on the main thread, so that it ends with the program), stopped after
 * the last one.
 */
class Openbox {
public:
	static Openbox& Shared()
	{
		static Openbox sOpenbox(Xvfb::Shared().Name());
		sStarted = true;
		return sOpenbox;
	}

	//! Whether a test started it.
	static bool Started() { return sStarted; }

	const std::string& Failure() const { return fFailure; }

	//! Stops it with SIGTERM; "" when it ended cleanly, or what went wrong.
	std::string Stop()
	{
		if (fDisplay != nullptr) {
			XCloseDisplay(fDisplay);
			fDisplay = nullptr;
		}
		if (fProcess <= 0)
			return std::string();
		pid_t process = fProcess;
		fProcess = -1;
		kill(-process, SIGTERM);
		int status = 0;
		bool ended = wait_until([&] {
			return waitpid(process, &status, WNOHANG) == process;
		});
		if (!ended) {
			kill(-process, SIGKILL);
			waitpid(process, nullptr, 0);
			return "openbox did not end on SIGTERM";
		}
		if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
			return "openbox ended with wait status " + std::to_string(status);
		return std::string();
	}

	~Openbox() { Stop(); }

private:
	explicit Openbox(const std::string& displayName)
		:
		fProcess(-1),
		fDisplay(nullptr)
	{
		if (displayName.empty()) {
			fFailure = "no X server to manage";
			return;
		}
		std::string displayVariable = "DISPLAY=" + displayName;
		std::vector<char*> environment;
		for (char** variable = environ; *variable != nullptr; variable++) {
			if (strncmp(*variable, "DISPLAY=", 8) != 0)
				environment.push_back(*variable);
		}
		environment.push_back(&displayVariable[0]);
		environment.push_back(nullptr);
		const char* argv[] = { ORVANE_OPENBOX, "--sm-disable", nullptr };
		int input = open("/dev/null", O_RDWR | O_CLOEXEC);
		pid_t parent = getpid();
		pid_t child = fork();
		if (child == 0) {
			setpgid(0, 0);
			prctl(PR_SET_PDEATHSIG, SIGTERM);
			if (getppid() != parent)
				_exit(127);
			dup2(input, 0);
			dup2(input, 1);
			dup2(input, 2);
			execve(ORVANE_OPENBOX, const_cast<char* const*>(argv),
				environment.data());
			_exit(127);
		}
		if (input >= 0)
			close(input);
		if (child < 0) {
			fFailure = std::string("cannot start openbox: ") + strerror(errno);
			return;
		}
		setpgid(child, child);
		fProcess = child;

		// It has taken the screen once the root names its check window
		// and that window names itself; it runs once it framed a window.
		Display* display = XOpenDisplay(displayName.c_str());
		if (display == nullptr) {
			fFailure = "no connection to " + displayName;
			return;
		}
		bool gone = false;
		auto ended = [&] {
			if (waitpid(child, nullptr, WNOHANG) == child)
				gone = true;
			return gone;
		};
		bool running = wait_until([&] {
			::Window check = _CheckWindow(display,
				DefaultRootWindow(display));
			return ended()
				|| (check != 0 && _CheckWindow(display, check) == check);
		});
		if (running && !gone) {
			::Window probe = XCreateSimpleWindow(display,
				DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
			XMapWindow(display, probe);
			running = eventually_managed(display, [&] {
				::Window root, parent;
				::Window* children = nullptr;
				unsigned int count = 0;
				XQueryTree(display, probe, &root, &parent, &children, &count);
				if (children != nullptr)
					XFree(children);
				return ended() || parent != root;
			});
			XDestroyWindow(display, probe);
			XFlush(display);
		}
		// Open until openbox ends: the server would give the numbers of
		// this connection's windows to the next one's, and openbox takes
		// a new window under the probe's number for the probe gone.
		fDisplay = display;
		if (gone) {
			fProcess = -1;
			fFailure = "openbox ended at once";
		} else if (!running)
			fFailure = "openbox did not take the screen";
	}

	static ::Window _CheckWindow(Display* display, ::Window window)
	{
		std::vector<long> check = property_values(display, window,
			"_NET_SUPPORTING_WM_CHECK");
		return check.size() == 1 ? (::Window)check[0] : 0;
	}

	static bool	sStarted;

	pid_t		fProcess;
	Display*	fDisplay;
	std::string	fFailure;
};

bool Openbox::sStarted = false;


//! Stops openbox after the last test, cleanly or with a failure.
class OpenboxStopper : public ::testing::Environment {
public:
	void TearDown() override
	{
		if (Openbox::Started()) {
			EXPECT_EQ(Openbox::Shared().Stop(), "");
		}
	}
};

::testing::Environment* const kOpenboxStopper
	= ::testing::AddGlobalTestEnvironment(new OpenboxStopper);


class WindowManagerTest : public X11WindowTest {
protected:
	void SetUp() override
	{
		X11WindowTest::SetUp();
		if (HasFatalFailure())
			return;
		ASSERT_EQ(Openbox::Shared().Failure(), "")
			<< "the window manager of the tests did not start";
	}

	//! Waits with the tests' patience for `condition`, keeping openbox awake.
	template<typename Condition>
	bool Eventually(Condition condition)
	{
		return eventually_managed(display, [&] {
			if (fDragging) {
				fDragTarget.x += fDragTarget.x > 0 ? -1 : 1;
				XTestFakeMotionEvent(display, -1, (int)fDragTarget.x,
					(int)fDragTarget.y, 0);
				XFlush(display);
			}
			return condition();
		});
	}

	Atom A(const char* name)
	{
		return XInternAtom(display, name, False);
	}

	//! A property's 32-bit values (atoms, windows, numbers).
	std::vector<long> Values(::Window window, const char* property)
	{
		return property_values(display, window, property);
	}

	bool Contains(::Window window, const char* property, const char* atom)
	{
		std::vector<long> values = Values(window, property);
		return std::find(values.begin(), values.end(), (long)A(atom))
			!= values.end();
	}

	std::string AtomName(long atom)
	{
		if (atom == 0)
			return "(none)";
		char* name = XGetAtomName(display, (Atom)atom);
		std::string result = name != nullptr ? name : "?";
		if (name != nullptr)
			XFree(name);
		return result;
	}

	std::string WindowType(::Window window)
	{
		std::vector<long> types = Values(window, "_NET_WM_WINDOW_TYPE");
		return types.size() == 1 ? AtomName(types[0]) : "(not one type)";
	}

	::Window Parent(::Window window)
	{
		::Window root, parent = 0;
		::Window* children = nullptr;
		unsigned int count = 0;
		if (XQueryTree(display, window, &root, &parent, &children, &count)
			&& children != nullptr)
			XFree(children);
		return parent;
	}

	//! The window's top-level ancestor: the frame the manager put it in.
	::Window TopLevel(::Window window)
	{
		::Window root = DefaultRootWindow(display);
		::Window parent;
		while ((parent = Parent(window)) != root && parent != 0)
			window = parent;
		return window;
	}

	/*! The window titled `title` anywhere below `top` (only a viewable
		one when `viewable`), or 0. */
	::Window FindTitled(::Window top, const char* title, bool viewable = true)
	{
		::Window root, parent;
		::Window* children = nullptr;
		unsigned int count = 0;
		if (!XQueryTree(display, top, &root, &parent, &children, &count))
			return 0;
		::Window found = 0;
		for (unsigned int i = 0; i < count && found == 0; i++) {
			char* name = nullptr;
			bool titled = XFetchName(display, children[i], &name)
				&& name != nullptr && strcmp(name, title) == 0;
			if (name != nullptr)
				XFree(name);
			XWindowAttributes attributes;
			if (titled && (!viewable || (XGetWindowAttributes(display,
					children[i], &attributes)
				&& attributes.map_state == IsViewable)))
				found = children[i];
			else
				found = FindTitled(children[i], title, viewable);
		}
		if (children != nullptr)
			XFree(children);
		return found;
	}

	/*! Waits until the window manager took the window titled `title` in
		(framed it and calls it a normal window); 0, with a failure saying
		how far it got, if it never does. */
	::Window WaitForManaged(const char* title)
	{
		::Window found = 0;
		bool managed = Eventually([&] {
			found = FindTitled(DefaultRootWindow(display), title, true);
			std::vector<long> state = Values(found, "WM_STATE");
			return found != 0 && Parent(found) != DefaultRootWindow(display)
				&& !state.empty() && state[0] == NormalState;
		});
		if (managed)
			return found;
		found = FindTitled(DefaultRootWindow(display), title, false);
		XWindowAttributes attributes = {};
		if (found != 0)
			XGetWindowAttributes(display, found, &attributes);
		std::vector<long> state = Values(found, "WM_STATE");
		ADD_FAILURE() << "openbox never took \"" << title << "\" in: "
			<< (found == 0 ? "no such window" : "window")
			<< ", map state " << attributes.map_state
			<< ", in the root: " << (Parent(found)
				== DefaultRootWindow(display))
			<< ", WM_STATE " << (state.empty() ? -1 : state[0]);
		return 0;
	}

	//! The window's place and size on the screen.
	BRect ScreenRect(::Window window)
	{
		XWindowAttributes attributes;
		if (!XGetWindowAttributes(display, window, &attributes))
			return BRect();
		int x, y;
		::Window child;
		XTranslateCoordinates(display, window, DefaultRootWindow(display), 0,
			0, &x, &y, &child);
		return BRect(x, y, x + attributes.width - 1,
			y + attributes.height - 1);
	}

	BRect FrameOf(BWindow* window)
	{
		if (!window->Lock())
			return BRect();
		BRect frame = window->Frame();
		window->Unlock();
		return frame;
	}

	//! Waits until the window is `width` × `height` pixels on the screen
	//! and the kit's window knows it.
	bool WaitForSize(::Window client, BWindow* window, int width, int height)
	{
		return Eventually([&] {
			BRect shown = ScreenRect(client);
			BRect known = FrameOf(window);
			return shown.IntegerWidth() + 1 == width
				&& shown.IntegerHeight() + 1 == height
				&& known.IntegerWidth() + 1 == width
				&& known.IntegerHeight() + 1 == height;
		});
	}

	XSizeHints NormalHints(::Window window)
	{
		XSizeHints hints = {};
		long supplied = 0;
		XGetWMNormalHints(display, window, &hints, &supplied);
		return hints;
	}

	//! The top-level windows' stacking, bottom first.
	int StackingIndex(::Window window)
	{
		::Window top = TopLevel(window);
		::Window root, parent;
		::Window* children = nullptr;
		unsigned int count = 0;
		int index = -1;
		XQueryTree(display, DefaultRootWindow(display), &root, &parent,
			&children, &count);
		for (unsigned int i = 0; i < count; i++) {
			if (children[i] == top)
				index = (int)i;
		}
		if (children != nullptr)
			XFree(children);
		return index;
	}

	//! Makes `window` the active one and waits until it has the keys.
	bool ActivateAndWait(BWindow* window, ::Window client)
	{
		if (!window->Lock())
			return false;
		window->Activate();
		window->Unlock();
		return Eventually([&] {
			::Window focus;
			int revert;
			XGetInputFocus(display, &focus, &revert);
			return focus == client;
		});
	}

	/*! Asks the window manager, as a pager would, to activate `client`
		(it raises it with what belongs to it). */
	void AskToActivate(::Window client)
	{
		XEvent event = {};
		event.xclient.type = ClientMessage;
		event.xclient.window = client;
		event.xclient.message_type = A("_NET_ACTIVE_WINDOW");
		event.xclient.format = 32;
		event.xclient.data.l[0] = 2;
		event.xclient.data.l[1] = CurrentTime;
		XSendEvent(display, DefaultRootWindow(display), False,
			SubstructureRedirectMask | SubstructureNotifyMask, &event);
		XFlush(display);
	}

	/*! Starts resizing the way a user does: Alt and the right button held
		at `from`, dragged to `to`, where the pointer stays until
		EndAltRightDrag(). Openbox takes motion that arrives at once as one
		move, which only starts the drag: waiting, the pointer keeps
		moving a pixel to and fro. */
	void StartAltRightDrag(BPoint from, BPoint to)
	{
		KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
		XTestFakeMotionEvent(display, -1, (int)from.x, (int)from.y, 0);
		XTestFakeKeyEvent(display, alt, True, 0);
		XTestFakeButtonEvent(display, 3, True, 0);
		for (int step = 1; step <= 10; step++) {
			BPoint at = from + BPoint((to.x - from.x) * step / 10,
				(to.y - from.y) * step / 10);
			XTestFakeMotionEvent(display, -1, (int)at.x, (int)at.y, 0);
		}
		XSync(display, False);
		fDragTarget = to;
		fDragging = true;
	}

	void EndAltRightDrag()
	{
		fDragging = false;
		XTestFakeButtonEvent(display, 3, False, 0);
		XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Alt_L), False,
			0);
		XSync(display, False);
	}

	/*! Asks the window manager, as a pager would, to move and resize
		`client` (the content) to `frame`. */
	void AskToMoveResize(::Window client, BRect frame)
	{
		XEvent event = {};
		event.xclient.type = ClientMessage;
		event.xclient.window = client;
		event.xclient.message_type = A("_NET_MOVERESIZE_WINDOW");
		event.xclient.format = 32;
		// Static gravity; x, y, width and height given; from a pager.
		event.xclient.data.l[0] = StaticGravity | (0xf << 8) | (2 << 12);
		event.xclient.data.l[1] = (long)frame.left;
		event.xclient.data.l[2] = (long)frame.top;
		event.xclient.data.l[3] = frame.IntegerWidth() + 1;
		event.xclient.data.l[4] = frame.IntegerHeight() + 1;
		XSendEvent(display, DefaultRootWindow(display), False,
			SubstructureRedirectMask | SubstructureNotifyMask, &event);
		XFlush(display);
	}

	/*! Closes the program's windows titled `title`: menus as a
		choice-less close, tooltips by hiding them, the others by quitting
		them. */
	void CloseWindowsTitled(const char* title)
	{
		for (BMessenger& messenger : BPrivate::registered_window_messengers()) {
			if (messenger.LockTargetWithTimeout(kTestPatience) != B_OK)
				continue;
			BLooper* looper = nullptr;
			messenger.Target(&looper);
			BWindow* window = dynamic_cast<BWindow*>(looper);
			if (window == nullptr || strcmp(window->Title(), title) != 0) {
				looper->Unlock();
				continue;
			}
			if (dynamic_cast<BPrivate::MenuWindow*>(window) != nullptr) {
				window->Unlock();
				messenger.SendMessage(BPrivate::kCloseMenuWindow);
			} else
				window->Quit();
		}
	}

	bool WaitUntilGone(const char* title)
	{
		return Eventually([&] {
			return FindTitled(DefaultRootWindow(display), title) == 0;
		});
	}

private:
	BPoint		fDragTarget;
	bool		fDragging = false;
};


//! A window that shows an alert from its own thread when asked.
class AlertingWindow : public BWindow {
public:
	static const uint32 kShowAlert = 'shal';

	AlertingWindow(BRect frame, const char* title)
		:
		BWindow(frame, title, B_TITLED_WINDOW, 0)
	{
	}

	virtual void MessageReceived(BMessage* message)
	{
		if (message->what == kShowAlert) {
			(new BAlert("wm alert", "Blocks the window it came from.",
				"OK"))->Go(nullptr);
			return;
		}
		BWindow::MessageReceived(message);
	}
};

} // namespace


TEST_F(WindowManagerTest, EveryWindowNamesItsProgramProcessAndMachine)
{
	BWindow* window = new BWindow(BRect(100, 80, 339, 239), "wm plain",
		B_TITLED_WINDOW, 0);
	window->Show();
	::Window client = WaitForManaged("wm plain");
	ASSERT_NE(client, 0u) << "openbox never framed the window";

	// The class is the program file's name, as in its desktop entry.
	XClassHint classHint = {};
	ASSERT_TRUE(XGetClassHint(display, client, &classHint));
	EXPECT_STREQ(classHint.res_name, "platform_interface_wm");
	EXPECT_STREQ(classHint.res_class, "Platform_interface_wm");
	XFree(classHint.res_name);
	XFree(classHint.res_class);

	std::vector<long> process = Values(client, "_NET_WM_PID");
	ASSERT_EQ(process.size(), 1u);
	EXPECT_EQ(process[0], (long)getpid());
	char host[256] = {};
	gethostname(host, sizeof(host) - 1);
	XTextProperty machine = {};
	ASSERT_TRUE(XGetWMClientMachine(display, client, &machine));
	EXPECT_EQ(std::string((const char*)machine.value, machine.nitems), host);
	XFree(machine.value);

	EXPECT_EQ(WindowType(client), "_NET_WM_WINDOW_TYPE_NORMAL");
	EXPECT_TRUE(Values(client, "WM_TRANSIENT_FOR").empty());
	XWMHints* hints = XGetWMHints(display, client);
	ASSERT_NE(hints, nullptr);
	EXPECT_TRUE((hints->flags & InputHint) != 0 && hints->input);
	XFree(hints);
	EXPECT_TRUE(Contains(client, "WM_PROTOCOLS", "WM_DELETE_WINDOW"));
	EXPECT_TRUE(Contains(client, "WM_PROTOCOLS", "WM_TAKE_FOCUS"));

	// Framed, the content stays where the program put it.
	EXPECT_EQ(ScreenRect(client), BRect(100, 80, 339, 239));
	EXPECT_EQ(FrameOf(window), BRect(100, 80, 339, 239));
	EXPECT_TRUE(ScreenRect(TopLevel(client)).Contains(BRect(100, 80, 339,
		239)));
}


TEST_F(WindowManagerTest, SizeLimitsHoldWhateverResizesTheWindow)
{
	BWindow* window = new BWindow(BRect(60, 60, 359, 259), "wm limits",
		B_TITLED_WINDOW, 0);
	window->SetSizeLimits(199, 399, 149, 299);
	window->Show();
	::Window client = WaitForManaged("wm limits");
	ASSERT_NE(client, 0u);
	XSizeHints hints = NormalHints(client);
	EXPECT_EQ(hints.min_width, 200);
	EXPECT_EQ(hints.min_height, 150);
	EXPECT_EQ(hints.max_width, 400);
	EXPECT_EQ(hints.max_height, 300);

	// Other programs' requests, then the user's drag of a corner; each
	// ends at a size other than the one before.
	struct Attempt {
		const char*	what;
		std::function<void()> resize;
		std::function<void()> finish;
		int			width;
		int			height;
	} attempts[] = {
		{ "a request below the limits",
			[&] { XResizeWindow(display, client, 50, 40); XFlush(display); },
			nullptr, 200, 150 },
		{ "a pager's request above the limits",
			[&] { AskToMoveResize(client, BRect(60, 60, 659, 479)); },
			nullptr, 400, 300 },
		{ "a drag to shrink it to nothing",
			[&] {
				BRect shown = ScreenRect(client);
				StartAltRightDrag(shown.RightBottom() - BPoint(8, 8),
					shown.LeftTop() + BPoint(8, 8));
			},
			[&] { EndAltRightDrag(); }, 200, 150 },
	};
	for (const Attempt& attempt : attempts) {
		attempt.resize();
		EXPECT_TRUE(WaitForSize(client, window, attempt.width,
			attempt.height))
			<< attempt.what << ": shown " << ScreenRect(client).Width() + 1
			<< "x" << ScreenRect(client).Height() + 1 << ", the window knows "
			<< FrameOf(window).Width() + 1 << "x"
			<< FrameOf(window).Height() + 1;
		if (attempt.finish) {
			attempt.finish();
			EXPECT_TRUE(WaitForSize(client, window, attempt.width,
				attempt.height)) << attempt.what << ", once it ended";
		}
	}

	// New limits reach the window manager while the window shows.
	ASSERT_TRUE(window->Lock());
	window->SetSizeLimits(99, 149, 79, 119);
	window->Unlock();
	EXPECT_TRUE(WaitForSize(client, window, 150, 120));
	hints = NormalHints(client);
	EXPECT_EQ(hints.min_width, 100);
	EXPECT_EQ(hints.max_width, 150);
	EXPECT_EQ(hints.min_height, 80);
	EXPECT_EQ(hints.max_height, 120);
	XResizeWindow(display, client, 20, 20);
	XFlush(display);
	EXPECT_TRUE(WaitForSize(client, window, 100, 80));
}


TEST_F(WindowManagerTest, FixedWindowKeepsItsSizeUntilTheProgramChangesIt)
{
	BWindow* window = new BWindow(BRect(80, 60, 329, 209), "wm fixed",
		B_TITLED_WINDOW, B_NOT_RESIZABLE);
	window->Show();
	::Window client = WaitForManaged("wm fixed");
	ASSERT_NE(client, 0u);
	XSizeHints hints = NormalHints(client);
	EXPECT_EQ(hints.min_width, 250);
	EXPECT_EQ(hints.max_width, 250);
	EXPECT_EQ(hints.min_height, 150);
	EXPECT_EQ(hints.max_height, 150);

	// Requests that also move it: once it moved, the window manager
	// handled them, and kept the size.
	struct Request {
		const char*	what;
		std::function<void()> send;
		BPoint		where;
	} requests[] = {
		{ "another program's request", [&] {
				XMoveResizeWindow(display, client, 140, 100, 400, 300);
				XFlush(display);
			}, BPoint(140, 100) },
		{ "a pager's request", [&] {
				AskToMoveResize(client, BRect(100, 70, 499, 369));
			}, BPoint(100, 70) },
	};
	for (const Request& request : requests) {
		request.send();
		ASSERT_TRUE(Eventually([&] {
			return ScreenRect(client).LeftTop() == request.where;
		})) << request.what << " never moved the window";
		EXPECT_EQ(ScreenRect(client).IntegerWidth() + 1, 250)
			<< request.what;
		EXPECT_EQ(ScreenRect(client).IntegerHeight() + 1, 150)
			<< request.what;
		EXPECT_EQ(FrameOf(window).IntegerWidth() + 1, 250) << request.what;
	}

	// The program itself may resize it; the hints go along.
	ASSERT_TRUE(window->Lock());
	window->ResizeTo(299, 179);
	window->Unlock();
	EXPECT_TRUE(WaitForSize(client, window, 300, 180));
	hints = NormalHints(client);
	EXPECT_EQ(hints.min_width, 300);
	EXPECT_EQ(hints.max_width, 300);
	EXPECT_EQ(hints.min_height, 180);
	EXPECT_EQ(hints.max_height, 180);
}


TEST_F(WindowManagerTest, AnAlertBelongsToTheWindowItBlocksAndStaysAboveIt)
{
	AlertingWindow* owner = new AlertingWindow(BRect(40, 60, 299, 239),
		"wm owner");
	owner->Show();
	BWindow* other = new BWindow(BRect(330, 60, 589, 239), "wm other",
		B_TITLED_WINDOW, 0);
	other->Show();
	::Window ownerClient = WaitForManaged("wm owner");
	::Window otherClient = WaitForManaged("wm other");
	ASSERT_NE(ownerClient, 0u);
	ASSERT_NE(otherClient, 0u);
	ASSERT_TRUE(ActivateAndWait(other, otherClient));

	// Shown from the owner's thread while another window is active.
	BMessenger(owner).SendMessage(AlertingWindow::kShowAlert);
	::Window alert = WaitForManaged("wm alert");
	ASSERT_NE(alert, 0u);
	std::vector<long> parent = Values(alert, "WM_TRANSIENT_FOR");
	ASSERT_EQ(parent.size(), 1u);
	EXPECT_EQ((::Window)parent[0], ownerClient);
	EXPECT_EQ(WindowType(alert), "_NET_WM_WINDOW_TYPE_DIALOG");
	EXPECT_TRUE(Contains(alert, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));

	// Bringing its window forward brings the alert along, above it.
	AskToActivate(ownerClient);
	ASSERT_TRUE(Eventually([&] {
		return StackingIndex(ownerClient) > StackingIndex(otherClient);
	})) << "the owner never came forward";
	EXPECT_GT(StackingIndex(alert), StackingIndex(ownerClient));
}


TEST_F(WindowManagerTest, DialogsAndFloatingWindowsBelongToTheActiveWindow)
{
	BWindow* owner = new BWindow(BRect(40, 40, 319, 239), "wm owner",
		B_TITLED_WINDOW, 0);
	owner->Show();
	BWindow* other = new BWindow(BRect(340, 40, 619, 239), "wm other",
		B_TITLED_WINDOW, 0);
	other->Show();
	::Window ownerClient = WaitForManaged("wm owner");
	ASSERT_NE(ownerClient, 0u);
	ASSERT_NE(WaitForManaged("wm other"), 0u);

	// Each shown from this thread (no window's) while the owner is the
	// active window, behind the other one.
	std::unique_ptr<BFilePanel> panel;
	struct Row {
		const char*	title;
		std::function<void()> show;
		const char*	type;
		bool		modal;
	} rows[] = {
		{ "wm modal", [] {
				(new BWindow(BRect(100, 100, 299, 199), "wm modal",
					B_MODAL_WINDOW, 0))->Show();
			}, "_NET_WM_WINDOW_TYPE_DIALOG", true },
		{ "wm alert", [] {
				(new BAlert("wm alert", "Shown by no window.", "OK"))
					->Go(nullptr);
			}, "_NET_WM_WINDOW_TYPE_DIALOG", true },
		{ "Open", [&] {
				panel.reset(new BFilePanel(B_OPEN_PANEL, nullptr, nullptr, 0,
					false, nullptr, nullptr, true));
				panel->Show();
			}, "_NET_WM_WINDOW_TYPE_DIALOG", true },
		{ "wm floating", [] {
				(new BWindow(BRect(100, 100, 299, 199), "wm floating",
					B_FLOATING_WINDOW, 0))->Show();
			}, "_NET_WM_WINDOW_TYPE_UTILITY", false },
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.title);
		ASSERT_TRUE(ActivateAndWait(owner, ownerClient));
		row.show();
		::Window shown = WaitForManaged(row.title);
		ASSERT_NE(shown, 0u);
		std::vector<long> parent = Values(shown, "WM_TRANSIENT_FOR");
		ASSERT_EQ(parent.size(), 1u);
		EXPECT_EQ((::Window)parent[0], ownerClient);
		EXPECT_EQ(WindowType(shown), row.type);
		EXPECT_EQ(Contains(shown, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"),
			row.modal);

		if (panel != nullptr)
			panel.reset();
		else
			CloseWindowsTitled(row.title);
		ASSERT_TRUE(WaitUntilGone(row.title));
	}
}


TEST_F(WindowManagerTest, MenusToolTipsAndPassiveWindowsAreToldApart)
{
	BWindow* window = new BWindow(BRect(40, 40, 339, 239), "wm menus",
		B_TITLED_WINDOW, 0);
	BMenuBar* bar = new BMenuBar(BRect(0, 0, 299, 19), "bar");
	BMenu* file = new BMenu("File");
	file->AddItem(new BMenuItem("Open", new BMessage('open')));
	bar->AddItem(file);
	window->AddChild(bar);
	window->Show();
	::Window client = WaitForManaged("wm menus");
	ASSERT_NE(client, 0u);

	struct Row {
		const char*	title;
		std::function<void()> show;
		const char*	type;
		bool		managed;
		bool		takesFocus;
	} rows[] = {
		{ "menu", [&] {
				// The menu bar's first title.
				Click(BPoint(40 + 12, 40 + 8));
			}, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", false, true },
		{ "menu", [] {
				BPopUpMenu* menu = new BPopUpMenu("pop-up");
				menu->AddItem(new BMenuItem("One", new BMessage('one')));
				menu->SetAsyncAutoDestruct(true);
				menu->Go(BPoint(400, 300), false, false, true);
			}, "_NET_WM_WINDOW_TYPE_POPUP_MENU", false, true },
		{ "tooltip", [] {
				(new BPrivate::ToolTipWindow("A tip", BPoint(400, 300)))
					->Show();
			}, "_NET_WM_WINDOW_TYPE_TOOLTIP", false, false },
		{ "wm passive", [] {
				(new BWindow(BRect(360, 260, 559, 359), "wm passive",
					B_TITLED_WINDOW, B_AVOID_FOCUS))->Show();
			}, "_NET_WM_WINDOW_TYPE_NORMAL", true, false },
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.type);
		row.show();
		::Window shown = 0;
		if (row.managed)
			shown = WaitForManaged(row.title);
		else {
			Eventually([&] {
				shown = FindTitled(DefaultRootWindow(display), row.title);
				return shown != 0;
			});
		}
		ASSERT_NE(shown, 0u);
		EXPECT_EQ(WindowType(shown), row.type);
		XWindowAttributes attributes;
		ASSERT_TRUE(XGetWindowAttributes(display, shown, &attributes));
		EXPECT_EQ(!attributes.override_redirect, row.managed);
		if (!row.managed) {
			EXPECT_EQ(Parent(shown), DefaultRootWindow(display));
		}
		XWMHints* hints = XGetWMHints(display, shown);
		ASSERT_NE(hints, nullptr);
		EXPECT_EQ((bool)hints->input, row.takesFocus);
		XFree(hints);
		EXPECT_EQ(Contains(shown, "WM_PROTOCOLS", "WM_TAKE_FOCUS"),
			row.managed && row.takesFocus);

		CloseWindowsTitled(row.title);
		ASSERT_TRUE(WaitUntilGone(row.title));
	}
}

#endif // ORVANE_XVFB
