/*
 * The standard controls on a private Xvfb server, driven with XTest like a
 * user would: typing into a text control (UTF-8 too), copying and pasting
 * through the desktop's clipboard, menus from a menu bar and a pop-up,
 * dragging a slider and answering an alert.
 */
#include "ControlsTestSupport.h"
#include "X11TestSupport.h"

#include <app/Clipboard.h>
#include <interface/Alert.h>
#include <interface/MenuBar.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/Slider.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <testing/TempFolder.h>

#include <atomic>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <X11/XKBlib.h>

#ifdef ORVANE_XVFB

namespace {

/*! Runs `arguments` to its end; its standard output goes to `output`, or
	nowhere without one (a program that leaves a child behind, like
	"xclip -i", then does not keep the test waiting). */
status_t
run_program(const std::vector<std::string>& arguments, std::string* output)
{
	std::vector<const char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(argument.c_str());
	argv.push_back(nullptr);
	int fds[2] = { -1, -1 };
	if (output != nullptr && pipe(fds) != 0)
		return B_ERROR;
	int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
	thread_id team = load_image_etc((int32)arguments.size(), argv.data(),
		(const char* const*)environ, -1, output != nullptr ? fds[1] : null,
		null);
	if (output != nullptr)
		close(fds[1]);
	close(null);
	if (team < 0) {
		if (output != nullptr)
			close(fds[0]);
		return team;
	}
	if (output != nullptr) {
		char buffer[65536];
		ssize_t got;
		while ((got = read(fds[0], buffer, sizeof(buffer))) > 0)
			output->append(buffer, got);
		close(fds[0]);
	}
	status_t result;
	wait_for_thread(team, &result);
	return result == 0 ? B_OK : B_ERROR;
}


class X11ControlsTest : public X11WindowTest {
protected:
	void SetUp() override
	{
		X11WindowTest::SetUp();
		if (HasFatalFailure())
			return;
		window = MakeWindow();
		panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL,
			B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		window->AddChild(panel);
	}

	//! The window the test shows, titled "controls".
	virtual ControlWindow* MakeWindow()
	{
		ControlWindow* made = new ControlWindow();
		made->MoveTo(40, 40);
		made->ResizeTo(359, 239);
		return made;
	}

	//! Shows the window and gives it the keyboard.
	void Show()
	{
		window->Show();
		xWindow = WaitForWindow(window);
		ASSERT_NE(xWindow, 0u);
		XSetInputFocus(display, xWindow, RevertToParent, CurrentTime);
		XSync(display, False);
		// Keys reach the focused X window either way; waiting for the
		// window to know it is active only keeps the steps in order.
		eventually([&] { return window->IsActive(); });
	}

	//! The screen point of `where` in `view`.
	BPoint Screen(BView* view, BPoint where)
	{
		window->Lock();
		BPoint point = view->ConvertToScreen(where);
		window->Unlock();
		return point;
	}

	//! Presses `sym` with Alt (the Command key) held.
	void Command(KeySym sym)
	{
		KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
		XTestFakeKeyEvent(display, alt, True, 0);
		Press(sym);
		XTestFakeKeyEvent(display, alt, False, 0);
		XFlush(display);
	}

	/*! Types UTF-8 `text`, with Shift where a character needs it;
		characters without a key get a spare one first, all before the
		first press, since the window looks keys up when it gets them. */
	void TypeUnicode(const char* text)
	{
		std::vector<KeySym> syms;
		for (const char* c = text; *c != '\0'; ) {
			uint8 first = (uint8)*c;
			int32 length = first < 0x80 ? 1 : first < 0xE0 ? 2
				: first < 0xF0 ? 3 : 4;
			uint32 code = length == 1 ? first
				: first & (0x3F >> (length - 1));
			for (int32 i = 1; i < length; i++)
				code = (code << 6) | ((uint8)c[i] & 0x3F);
			c += length;
			syms.push_back(code == ' ' ? XK_space : code == '.' ? XK_period
				: code <= 0xFF ? (KeySym)code : 0x01000000 + code);
		}
		std::vector<KeyCode> spare = SpareKeycodes();
		for (KeySym sym : syms) {
			if (XKeysymToKeycode(display, sym) != 0)
				continue;
			ASSERT_FALSE(spare.empty());
			XChangeKeyboardMapping(display, spare.back(), 1, &sym, 1);
			spare.pop_back();
		}
		XSync(display, False);
		KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
		for (KeySym sym : syms) {
			KeyCode key = XKeysymToKeycode(display, sym);
			bool shifted = XkbKeycodeToKeysym(display, key, 0, 0) != sym
				&& XkbKeycodeToKeysym(display, key, 0, 1) == sym;
			if (shifted)
				XTestFakeKeyEvent(display, shift, True, 0);
			XTestFakeKeyEvent(display, key, True, 0);
			XTestFakeKeyEvent(display, key, False, 0);
			if (shifted)
				XTestFakeKeyEvent(display, shift, False, 0);
		}
		XSync(display, False);
	}

	//! Keycodes with no symbols on them.
	std::vector<KeyCode> SpareKeycodes()
	{
		int low, high;
		XDisplayKeycodes(display, &low, &high);
		int perCode;
		KeySym* map = XGetKeyboardMapping(display, low, high - low + 1,
			&perCode);
		std::vector<KeyCode> spare;
		for (int code = low; code <= high; code++) {
			bool empty = true;
			for (int i = 0; i < perCode; i++)
				empty = empty && map[(code - low) * perCode + i] == NoSymbol;
			if (empty)
				spare.push_back((KeyCode)code);
		}
		XFree(map);
		return spare;
	}

	std::string TextOf(BTextView* view)
	{
		window->Lock();
		std::string text = view->Text();
		window->Unlock();
		return text;
	}

	//! The screen middle of item `index` of `menu`, open in its window.
	BPoint ItemPoint(BMenu* menu, int32 index)
	{
		BWindow* open = menu->Window();
		if (open == nullptr || !open->Lock())
			return BPoint(-1, -1);
		BRect frame = menu->ItemAt(index)->Frame();
		BPoint point = menu->ConvertToScreen(BPoint(
			floorf((frame.left + frame.right) / 2),
			floorf((frame.top + frame.bottom) / 2)));
		open->Unlock();
		return point;
	}

	/*! Waits until `menu` is on the screen in a window of its own, laid
		out and drawn where the window thinks it is. */
	bool WaitOpen(BMenu* menu)
	{
		BWindow* open = nullptr;
		return eventually([&] {
			open = menu->Window();
			return open != nullptr && open != window && !open->IsHidden();
		}) && WaitForWindow(open) != 0;
	}

	//! The commands the window received so far, as in the other tests.
	std::string Commands()
	{
		std::string commands;
		for (const Sent& sent : window->Take()) {
			if (!commands.empty())
				commands += " ";
			commands += std::string(1, (char)(sent.what >> 24))
				+ (char)(sent.what >> 16) + (char)(sent.what >> 8)
				+ (char)sent.what;
		}
		return commands;
	}

	ControlWindow*	window = nullptr;
	BView*		panel = nullptr;
	::Window	xWindow = 0;
};

} // namespace


TEST_F(X11ControlsTest, TypingIntoATextControlReadsBack)
{
	BTextControl* control = new BTextControl(BRect(10, 10, 339, 35),
		"name", "Name:", "", new BMessage('invk'));
	panel->AddChild(control);
	Show();
	BTextView* field = control->TextView();
	Click(Screen(field, BPoint(5, 5)));
	ASSERT_TRUE(eventually([&] {
		window->Lock();
		bool focused = field->IsFocus();
		window->Unlock();
		return focused;
	}));

	TypeUnicode("Disc 1 h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC");
	const char* wanted = "Disc 1 h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC";
	EXPECT_TRUE(eventually([&] { return TextOf(field) == wanted; }))
		<< TextOf(field);

	// Backspace takes the whole euro sign, not a byte of it.
	Press(XK_BackSpace);
	Press(XK_BackSpace);
	EXPECT_TRUE(eventually([&] {
		return TextOf(field) == "Disc 1 h\xC3\xA9llo w\xC3\xB6rld";
	})) << TextOf(field);
}


TEST_F(X11ControlsTest, CopyAndPasteGoThroughTheDesktopClipboard)
{
	BTextView* source = new BTextView(BRect(10, 10, 339, 39), "source",
		BRect(2, 2, 327, 27), B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	BTextView* target = new BTextView(BRect(10, 50, 339, 79), "target",
		BRect(2, 2, 327, 27), B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	panel->AddChild(source);
	panel->AddChild(target);
	const char* copied = "Kilnrite copies \xC3\xBC";
	window->Lock();
	source->SetText(copied);
	window->Unlock();
	Show();

	// Select all and copy with the Command key, paste in the other view.
	Click(Screen(source, BPoint(5, 5)));
	Command(XK_a);
	Command(XK_c);
	Click(Screen(target, BPoint(5, 5)));
	Command(XK_v);
	EXPECT_TRUE(eventually([&] { return TextOf(target) == copied; }))
		<< TextOf(target);

	const std::string xclip = ORVANE_XCLIP;

	// Other programs paste what the view copied.
	std::string pasted;
	ASSERT_EQ(run_program({ xclip, "-o", "-selection", "clipboard" },
		&pasted), B_OK);
	EXPECT_EQ(pasted, copied);

	// What another program copies is what the view pastes.
	TempFolder folder;
	std::string offered = "from xclip \xE2\x9C\x93 and back";
	ASSERT_TRUE(write_test_file(folder / "offer.txt", offered));
	ASSERT_EQ(run_program({ xclip, "-i", "-selection", "clipboard",
		folder / "offer.txt" }, nullptr), B_OK);
	ASSERT_TRUE(eventually([&] {
		std::string now;
		return run_program({ xclip, "-o", "-selection", "clipboard" }, &now)
			== B_OK && now == offered;
	}));
	Command(XK_a);
	Command(XK_v);
	EXPECT_TRUE(eventually([&] { return TextOf(target) == offered; }))
		<< TextOf(target);

	// Large texts travel in pieces, both ways.
	std::string large;
	for (int32 i = 0; large.size() < 300000; i++)
		large += "line " + std::to_string(i) + " \xC3\xA9\n";
	window->Lock();
	source->SetText(large.c_str());
	source->SelectAll();
	source->Copy();
	window->Unlock();
	pasted.clear();
	ASSERT_EQ(run_program({ xclip, "-o", "-selection", "clipboard" },
		&pasted), B_OK);
	EXPECT_EQ(pasted.size(), large.size());
	EXPECT_TRUE(pasted == large);

	std::string incoming = large + "the end";
	ASSERT_TRUE(write_test_file(folder / "large.txt", incoming));
	ASSERT_EQ(run_program({ xclip, "-i", "-selection", "clipboard",
		folder / "large.txt" }, nullptr), B_OK);
	ASSERT_TRUE(eventually([&] {
		std::string now;
		return run_program({ xclip, "-o", "-selection", "clipboard" }, &now)
			== B_OK && now.size() == incoming.size();
	}));
	window->Lock();
	target->SetText("");
	target->Paste();
	std::string received = target->Text();
	window->Unlock();
	EXPECT_EQ(received.size(), incoming.size());
	EXPECT_TRUE(received == incoming);

	// Taking the clipboard back lets the last xclip go.
	window->Lock();
	source->SelectAll();
	source->Copy();
	window->Unlock();
}


TEST_F(X11ControlsTest, AProgramLeavingHalfwayThroughAPasteHarmsNothing)
{
	BTextView* source = new BTextView(BRect(10, 10, 339, 39), "source",
		BRect(2, 2, 327, 27), B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	panel->AddChild(source);
	std::string large;
	for (int32 i = 0; large.size() < 300000; i++)
		large += "line " + std::to_string(i) + "\n";
	Show();
	window->Lock();
	source->SetText(large.c_str());
	source->SelectAll();
	source->Copy();
	window->Unlock();

	// Another program asks for the text, which comes in pieces.
	Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
	Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
	Atom incr = XInternAtom(display, "INCR", False);
	Atom property = XInternAtom(display, "LEAVING_PASTE", False);
	::Window requestor = XCreateSimpleWindow(display,
		DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
	XSelectInput(display, requestor, PropertyChangeMask);
	XConvertSelection(display, clipboard, utf8, property, requestor,
		CurrentTime);
	XFlush(display);
	XEvent event;
	ASSERT_TRUE(eventually([&] {
		return XCheckTypedWindowEvent(display, requestor, SelectionNotify,
			&event);
	}));
	ASSERT_EQ(event.xselection.property, property);
	Atom type;
	int format;
	unsigned long count, remaining;
	unsigned char* data = nullptr;
	ASSERT_EQ(XGetWindowProperty(display, requestor, property, 0, 1, False,
		AnyPropertyType, &type, &format, &count, &remaining, &data), Success);
	if (data != nullptr)
		XFree(data);
	ASSERT_EQ(type, incr);

	// It takes the first piece, asks for the next one and is gone before
	// that arrives.
	XDeleteProperty(display, requestor, property);
	XFlush(display);
	ASSERT_TRUE(eventually([&] {
		return XCheckTypedWindowEvent(display, requestor, PropertyNotify,
				&event) && event.xproperty.state == PropertyNewValue
			&& event.xproperty.atom == property;
	}));
	XDeleteProperty(display, requestor, property);
	XDestroyWindow(display, requestor);
	XFlush(display);

	// The program goes on, and the next program gets the whole text.
	std::string pasted;
	ASSERT_EQ(run_program({ ORVANE_XCLIP, "-o", "-selection", "clipboard" },
		&pasted), B_OK);
	EXPECT_EQ(pasted.size(), large.size());
	EXPECT_TRUE(pasted == large);
}



TEST_F(X11ControlsTest, ChoosingFromAMenuBarAndItsSubmenu)
{
	BMenuBar* bar = new BMenuBar(BRect(0, 0, 359, 19), "bar");
	BMenu* file = new BMenu("File");
	file->AddItem(new BMenuItem("New", new BMessage('new ')));
	BMenu* recent = new BMenu("Recent");
	recent->AddItem(new BMenuItem("a.txt", new BMessage('opna')));
	recent->AddItem(new BMenuItem("b.txt", new BMessage('opnb')));
	file->AddItem(recent);
	file->AddItem(new BMenuItem("Quit", new BMessage('quit'), 'Q'));
	bar->AddItem(file);
	panel->AddChild(bar);
	Show();
	window->Lock();
	BRect title = bar->ItemAt(0)->Frame();
	BPoint fileTitle = bar->ConvertToScreen(BPoint(title.left + 6,
		floorf((title.top + title.bottom) / 2)));
	window->Unlock();

	Click(fileTitle);
	ASSERT_TRUE(WaitOpen(file));
	Click(ItemPoint(file, 0));
	ASSERT_TRUE(eventually([&] { return file->Window() == nullptr; }));
	EXPECT_TRUE(eventually([&] { return Commands() == "new "; }));

	// Resting on "Recent" opens it beside the menu; a click chooses there.
	Click(fileTitle);
	ASSERT_TRUE(WaitOpen(file));
	BPoint recentItem = ItemPoint(file, 1);
	XTestFakeMotionEvent(display, -1, (int)recentItem.x, (int)recentItem.y,
		0);
	XFlush(display);
	ASSERT_TRUE(WaitOpen(recent));
	BRect outer = file->Window()->Frame();
	BRect inner = recent->Window()->Frame();
	EXPECT_GT(inner.left, outer.right - 1);
	BPoint b = ItemPoint(recent, 1);
	XTestFakeMotionEvent(display, -1, (int)recentItem.x + 20,
		(int)recentItem.y, 0);
	Click(b);
	ASSERT_TRUE(eventually([&] {
		return file->Window() == nullptr && recent->Window() == nullptr;
	}));
	EXPECT_TRUE(eventually([&] { return Commands() == "opnb"; }));

	// The keys walk it too: Down, Down, Right, Enter.
	Click(fileTitle);
	ASSERT_TRUE(WaitOpen(file));
	Press(XK_Down);
	Press(XK_Down);
	Press(XK_Right);
	ASSERT_TRUE(WaitOpen(recent));
	Press(XK_Return);
	ASSERT_TRUE(eventually([&] {
		return file->Window() == nullptr && recent->Window() == nullptr;
	}));
	EXPECT_TRUE(eventually([&] { return Commands() == "opna"; }));
}


namespace {

//! A window that opens a pop-up with a synchronous Go() when asked.
class PopUpWindow : public ControlWindow {
public:
	virtual void MessageReceived(BMessage* message)
	{
		if (message->what == 'open') {
			chosen = menu->Go(BPoint(200, 200), true);
			done = true;
			return;
		}
		if (message->what == 'alrt') {
			// Made here: a window belongs to its maker until shown.
			view->Invalidate();
			BAlert* made = new BAlert("Burn", "Burn the disc now?",
				"Cancel", "Burn");
			alert = made;
			answer = made->Go();
			done = true;
			return;
		}
		ControlWindow::MessageReceived(message);
	}

	BPopUpMenu* menu = nullptr;
	std::atomic<BAlert*> alert { nullptr };
	BView* view = nullptr;
	std::atomic<BMenuItem*> chosen { nullptr };
	std::atomic<int32> answer { -1 };
	std::atomic<bool> done { false };
};


//! A view that counts its Draw() calls.
class DrawCounter : public BView {
public:
	DrawCounter(BRect frame)
		:
		BView(frame, "counter", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	virtual void Draw(BRect) { draws++; }

	std::atomic<int32> draws { 0 };
};


class X11PopUpTest : public X11ControlsTest {
protected:
	virtual ControlWindow* MakeWindow()
	{
		popUpWindow = new PopUpWindow();
		popUpWindow->MoveTo(40, 40);
		popUpWindow->ResizeTo(359, 239);
		return popUpWindow;
	}

	PopUpWindow* popUpWindow = nullptr;
};

} // namespace


TEST_F(X11PopUpTest, ChoosingFromAPopUpReturnsTheItem)
{
	std::unique_ptr<BPopUpMenu> menu(new BPopUpMenu("choices"));
	menu->AddItem(new BMenuItem("CD", new BMessage('cd  ')));
	menu->AddItem(new BMenuItem("DVD", new BMessage('dvd ')));
	menu->AddItem(new BMenuItem("Blu-ray", new BMessage('blu ')));
	popUpWindow->menu = menu.get();
	Show();

	popUpWindow->PostMessage('open');
	ASSERT_TRUE(WaitOpen(menu.get()));
	Click(ItemPoint(menu.get(), 1));
	ASSERT_TRUE(eventually([&] { return popUpWindow->done.load(); }));
	EXPECT_EQ(popUpWindow->chosen, menu->ItemAt(1));
	EXPECT_TRUE(menu->ItemAt(1)->IsMarked());
	EXPECT_TRUE(eventually([&] { return Commands() == "dvd "; }));
}


TEST_F(X11PopUpTest, AnAlertIsAnsweredWhileItsCallerRepaints)
{
	DrawCounter* counter = new DrawCounter(BRect(0, 0, 49, 49));
	panel->AddChild(counter);
	popUpWindow->view = counter;
	Show();
	int32 before = counter->draws;

	popUpWindow->PostMessage('alrt');
	ASSERT_TRUE(eventually([&] { return popUpWindow->alert != nullptr; }));
	BAlert* alert = popUpWindow->alert;
	ASSERT_NE(WaitForWindow(alert), 0u);
	// The caller's thread is inside Go(), yet its window draws.
	EXPECT_TRUE(eventually([&] { return counter->draws > before; }));
	EXPECT_FALSE(popUpWindow->done);

	// A click on the right button answers.
	ASSERT_TRUE(alert->Lock());
	BView* button = alert->FindView("_b1_");
	ASSERT_NE(button, nullptr);
	BPoint middle = button->ConvertToScreen(BPoint(
		floorf(button->Bounds().Width() / 2),
		floorf(button->Bounds().Height() / 2)));
	alert->Unlock();
	Click(middle);
	ASSERT_TRUE(eventually([&] { return popUpWindow->done.load(); }));
	EXPECT_EQ(popUpWindow->answer, 1);
}


TEST_F(X11ControlsTest, DraggingASliderChangesItsValue)
{
	BSlider* slider = new BSlider(BRect(10, 10, 339, 59), "speed", "Speed",
		new BMessage('sped'), 0, 100);
	slider->SetModificationMessage(new BMessage('modi'));
	panel->AddChild(slider);
	Show();
	window->Lock();
	BRect thumb = slider->ThumbFrame();
	BRect bar = slider->BarFrame();
	BPoint from = slider->ConvertToScreen(BPoint(
		floorf((thumb.left + thumb.right) / 2),
		floorf((thumb.top + thumb.bottom) / 2)));
	BPoint to = slider->ConvertToScreen(BPoint(
		floorf(bar.left + bar.Width() * 0.75f), from.y));
	window->Unlock();
	to.y = from.y;

	XTestFakeMotionEvent(display, -1, (int)from.x, (int)from.y, 0);
	XTestFakeButtonEvent(display, 1, True, 0);
	for (int32 step = 1; step <= 10; step++) {
		XTestFakeMotionEvent(display, -1,
			(int)(from.x + (to.x - from.x) * step / 10), (int)from.y, 0);
		XFlush(display);
		snooze(20000);
	}
	XTestFakeButtonEvent(display, 1, False, 0);
	XFlush(display);

	ASSERT_TRUE(eventually([&] {
		return Commands().find("sped") != std::string::npos;
	}));
	window->Lock();
	int32 value = slider->Value();
	window->Unlock();
	EXPECT_NEAR(value, 75, 4);
}

#endif // ORVANE_XVFB
