// Real windows on a private Xvfb server, driven with XTest: input, how
// they look, files dropped from the desktop, where they show and keys that
// come while they draw.

#include "X11TestSupport.h"

#include <testing/TempFolder.h>

#include <atomic>

#ifdef ORVANE_XVFB

namespace {

// An empty fixture that gives these tests their own suite name on top of X11WindowTest.
class InterfaceX11 : public X11WindowTest {
};


// Draws fixed shapes and text after logging the draw; the same class is drawn offscreen to compare
// against what the server shows.
class PictureView : public RecordingView {
public:
	PictureView(BRect frame, EventLog* log)
		:
		RecordingView(frame, "picture", log, B_FOLLOW_ALL, B_WILL_DRAW)
	{
		// The white view color matches the white fill used for the offscreen copy.
		SetViewColor(255, 255, 255);
	}

	virtual void Draw(BRect updateRect)
	{
		RecordingView::Draw(updateRect);
		SetHighColor(200, 30, 30);
		FillRect(BRect(10, 10, 59, 39));
		SetHighColor(20, 20, 160);
		StrokeEllipse(BRect(70, 10, 119, 59));
		SetHighColor(0, 0, 0);
		DrawString("Kilnrite burns", BPoint(10, 80));
	}
};

} // namespace


TEST_F(InterfaceX11, RealWindowsTakeSyntheticInputAndLookTheSame)
{
	// Logs every message it gets as a "message" event, with the command constant as the number.
	class Target : public BHandler {
	public:
		Target(EventLog* log) : BHandler("target"), fLog(log) {}
		virtual void MessageReceived(BMessage* message)
		{
			fLog->Add(ViewEvent { "target", "message", BPoint(),
				(int32)message->what, BRect() });
		}
		EventLog* fLog;
	};

	EventLog log;
	BWindow* window = new BWindow(BRect(50, 40, 249, 139), "x11 test",
		B_TITLED_WINDOW, 0);
	PictureView* picture = new PictureView(BRect(0, 0, 199, 99), &log);
	// Navigable, so the view can hold focus and receive the typed keys.
	picture->SetFlags(picture->Flags() | B_NAVIGABLE);
	window->AddChild(picture);
	Target* target = new Target(&log);
	window->AddHandler(target);
	window->AddShortcut('s', 0, new BMessage('save'), target);
	picture->MakeFocus();
	window->Show();

	::Window xWindow = WaitForWindow(window);
	ASSERT_NE(xWindow, 0u);
	// Input starts only after the first draw, so the window is mapped before XTest events arrive.
	ASSERT_TRUE(eventually([&] { return log.Summary("draw") != ""; }));

	// A click.
	XTestFakeMotionEvent(display, -1, 50 + 30, 40 + 20, 0);
	XTestFakeButtonEvent(display, 1, True, 0);
	XTestFakeButtonEvent(display, 1, False, 0);
	XFlush(display);
	ASSERT_TRUE(eventually([&] { return log.Summary("up") != ""; }));
	EXPECT_EQ(log.Summary("down"), "picture:1");

	// A drag out of the window and back, released inside.
	XTestFakeMotionEvent(display, -1, 50 + 10, 40 + 10, 0);
	XTestFakeButtonEvent(display, 1, True, 0);
	XTestFakeMotionEvent(display, -1, 50 + 100, 40 + 50, 0);
	XTestFakeMotionEvent(display, -1, 50 + 300, 40 + 50, 0);
	XTestFakeMotionEvent(display, -1, 50 + 150, 40 + 50, 0);
	XTestFakeButtonEvent(display, 1, False, 0);
	XFlush(display);
	ASSERT_TRUE(eventually([&] {
		// The log is not cleared between steps, so the click's release from before appears here as
		// well.
		return log.Summary("up") == "picture:0 picture:0";
	}));
	std::string moves = log.Summary("moved");
	EXPECT_NE(moves.find("picture:2"), std::string::npos) << moves;
	EXPECT_NE(moves.find("picture:0"), std::string::npos) << moves;

	// Typed keys and a shortcut (Alt is the Command key).
	XSetInputFocus(display, xWindow, RevertToParent, CurrentTime);
	auto press = [this](KeySym sym) {
		KeyCode code = XKeysymToKeycode(display, sym);
		XTestFakeKeyEvent(display, code, True, 0);
		XTestFakeKeyEvent(display, code, False, 0);
	};
	press(XK_a);
	press(XK_b);
	press(XK_Return);
	KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
	XTestFakeKeyEvent(display, alt, True, 0);
	press(XK_s);
	XTestFakeKeyEvent(display, alt, False, 0);
	XFlush(display);
	ASSERT_TRUE(eventually([&] { return log.Summary("message") != ""; }));
	// 97 and 98 are 'a' and 'b', and Return arrives as 10; Alt+s never shows up as a key because
	// the shortcut takes it.
	EXPECT_EQ(log.Summary("key"), "picture:97 picture:98 picture:10");
	// The multi-character constant is compared as its int value, in the same form as the logged
	// command.
	EXPECT_EQ(log.Summary("message"), "target:" + std::to_string('save'));

	// The window on the server looks like the same view drawn offscreen.
	XImage* image = XGetImage(display, xWindow, 0, 0, 200, 100, AllPlanes,
		ZPixmap);
	ASSERT_NE(image, nullptr);
	BBitmap offscreen(BRect(0, 0, 199, 99), B_RGB32, true);
	PictureView* copy = new PictureView(offscreen.Bounds(), nullptr);
	offscreen.AddChild(copy);
	ASSERT_TRUE(offscreen.Lock());
	copy->FillRect(copy->Bounds(), B_SOLID_LOW);
	copy->SetHighColor(255, 255, 255);
	copy->FillRect(copy->Bounds());
	copy->Draw(copy->Bounds());
	offscreen.Unlock();
	int32 differing = 0;
	for (int32 y = 0; y < 100; y++) {
		for (int32 x = 0; x < 200; x++) {
			// Takes red, green and blue as the three low bytes of the pixel value, in that order.
			unsigned long pixel = XGetPixel(image, x, y);
			rgb_color shown = make_color((pixel >> 16) & 0xff,
				(pixel >> 8) & 0xff, pixel & 0xff);
			// Allows 8 per channel of difference; fewer than 20 of the 20000 pixels may still
			// differ.
			if (!near_color(shown, offscreen.ColorAt(x, y), 8))
				differing++;
		}
	}
	XDestroyImage(image);
	EXPECT_LT(differing, 20) << "of 20000 pixels";

	// Quit needs the window locked; the handler is removed before it is deleted, so the window no
	// longer refers to it.
	ASSERT_TRUE(window->Lock());
	window->RemoveHandler(target);
	delete target;
	window->Quit();
}



TEST_F(InterfaceX11, FilesDroppedFromTheDesktopArriveAsRefs)
{
	// Logs each dropped ref by name with its index, then the drop point.
	class DropView : public BView {
	public:
		DropView(BRect frame, EventLog* log)
			:
			BView(frame, "drop", B_FOLLOW_ALL, B_WILL_DRAW), fLog(log) {}
		virtual void MessageReceived(BMessage* message)
		{
			// Only dropped B_SIMPLE_DATA is handled here; everything else goes on to BView.
			if (message->what != B_SIMPLE_DATA || !message->WasDropped()) {
				BView::MessageReceived(message);
				return;
			}
			entry_ref ref;
			for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++)
				fLog->Add(ViewEvent { ref.name, "ref", BPoint(), i, BRect() });
			BPoint point;
			message->FindPoint("_drop_point_", &point);
			fLog->Add(ViewEvent { "drop", "point", point, 0, BRect() });
		}
		EventLog* fLog;
	};

	TempFolder folder;
	ASSERT_TRUE(write_test_file(folder / "first disc.iso", "x"));
	ASSERT_TRUE(write_test_file(folder / "b.wav", "y"));

	EventLog log;
	BWindow* window = new BWindow(BRect(50, 40, 249, 139), "drop test",
		B_TITLED_WINDOW, 0);
	window->AddChild(new DropView(window->Bounds(), &log));
	window->Show();

	::Window target = WaitForWindow(window);
	ASSERT_NE(target, 0u);

	// Play the file manager: own the drag selection and walk the
	// protocol's steps.
	::Window source = XCreateSimpleWindow(display, DefaultRootWindow(display),
		0, 0, 1, 1, 0, 0, 0);
	auto atom = [this](const char* name) {
		return XInternAtom(display, name, False);
	};
	// Owning XdndSelection makes the window's data request come to this connection, where the loop
	// below answers it.
	XSetSelectionOwner(display, atom("XdndSelection"), source, CurrentTime);
	auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
		XEvent event = {};
		event.xclient.type = ClientMessage;
		event.xclient.window = target;
		event.xclient.message_type = atom(type);
		event.xclient.format = 32;
		event.xclient.data.l[0] = (long)source;
		event.xclient.data.l[1] = l1;
		event.xclient.data.l[2] = l2;
		event.xclient.data.l[3] = l3;
		event.xclient.data.l[4] = l4;
		XSendEvent(display, target, False, NoEventMask, &event);
		XFlush(display);
	};
	// The XDND version is in the top byte; with the low bit clear, the types are listed inline,
	// and only text/uri-list is offered.
	send("XdndEnter", 5 << 24, (long)atom("text/uri-list"), 0, 0);
	// The root position is packed as x in the high 16 bits and y in the low: (70 << 16) | 70.
	send("XdndPosition", 0, ((50 + 20) << 16) | (40 + 30), CurrentTime,
		(long)atom("XdndActionCopy"));
	send("XdndDrop", 0, CurrentTime, 0, 0);

	// The space is written as %20, and the lines are separated by CRLF; the comment line and the
	// http URL should produce no refs, leaving only the two files.
	std::string list = "file://" + (folder / "first%20disc.iso") + "\r\n"
		"# a comment\r\nhttp://example.com/x\r\nfile://" + (folder / "b.wav")
		+ "\r\n";
	bool finished = false;
	// Answers every selection request with the list, in whatever target and property were asked
	// for, until XdndFinished comes back.
	wait_until([&] {
		while (!finished && XPending(display) > 0) {
			XEvent event;
			XNextEvent(display, &event);
			if (event.type == SelectionRequest) {
				XSelectionRequestEvent& request = event.xselectionrequest;
				XChangeProperty(display, request.requestor, request.property,
					request.target, 8, PropModeReplace,
					(const unsigned char*)list.data(), (int)list.size());
				XEvent reply = {};
				reply.xselection.type = SelectionNotify;
				reply.xselection.requestor = request.requestor;
				reply.xselection.selection = request.selection;
				reply.xselection.target = request.target;
				reply.xselection.property = request.property;
				reply.xselection.time = request.time;
				XSendEvent(display, request.requestor, False, NoEventMask,
					&reply);
				XFlush(display);
			} else if (event.type == ClientMessage
				&& event.xclient.message_type == atom("XdndFinished"))
				finished = true;
		}
		return finished;
	});
	EXPECT_TRUE(finished);
	ASSERT_TRUE(eventually([&] { return log.Summary("point") != ""; }));
	EXPECT_EQ(log.Summary("ref"), "first disc.iso:0 b.wav:1");
	for (const ViewEvent& event : log.Take()) {
		if (event.what == "point") {
			// The expected point is the root position sent in XdndPosition, 70,70, not the
			// view-local 20,30.
			EXPECT_EQ(event.where, BPoint(70, 70));
		}
	}

	XDestroyWindow(display, source);
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

#endif // ORVANE_XVFB

#ifdef ORVANE_XVFB

namespace {

//! A view that asks to be drawn again every time it is drawn.
class RestlessView : public BView {
public:
	RestlessView(BRect frame, EventLog* log)
		:
		BView(frame, "restless", B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE),
		fLog(log)
	{
	}

	// Invalidating from inside Draw keeps the window's thread drawing without pause; the color
	// cycles through draws modulo 256.
	virtual void Draw(BRect)
	{
		draws++;
		SetHighColor(draws % 256, 0, 0);
		FillRect(Bounds());
		Invalidate();
	}

	virtual void KeyDown(const char* bytes, int32)
	{
		// Logs only the first byte of each key.
		fLog->Add(ViewEvent { "restless", "key", BPoint(), bytes[0], BRect() });
	}

	std::atomic<int32> draws { 0 };

private:
	EventLog* fLog;
};

} // namespace


TEST_F(InterfaceX11, WindowsShowWhereTheyWereLastMovedBeforeShowing)
{
	// As an alert is made: sized and centred right after it was made,
	// then shown. Every change asks the server, which reports each one in
	// its own time: a late report must not undo a newer change.
	std::vector<BWindow*> windows;
	std::vector<BRect> frames;
	// Each window gets its own height and position, so a late report for any step would show up as
	// a different frame.
	for (int32 i = 0; i < 24; i++) {
		BWindow* window = new BWindow(BRect(0, 0, 339, 99),
			("placed " + std::to_string(i)).c_str(), B_TITLED_WINDOW, 0);
		window->ResizeTo(339, 80 + i);
		window->MoveTo(20 + 10 * i, 30 + 12 * i);
		frames.push_back(window->Frame());
		window->Show();
		windows.push_back(window);
	}
	for (size_t i = 0; i < windows.size(); i++) {
		// On the screen where the window thinks it is, and it still thinks
		// it is where it was last put.
		EXPECT_NE(WaitForWindow(windows[i]), 0u) << i;
		// The frame read back must still be the one recorded before Show().
		EXPECT_EQ(windows[i]->Frame(), frames[i]) << i;
	}
}


TEST_F(InterfaceX11, KeysArriveWhileTheWindowKeepsDrawing)
{
	// The window's thread talks to the server all the time; no key that
	// arrives meanwhile may wait for the next one.
	EventLog log;
	BWindow* window = new BWindow(BRect(60, 60, 259, 159), "restless",
		B_TITLED_WINDOW, 0);
	RestlessView* view = new RestlessView(window->Bounds(), &log);
	window->AddChild(view);
	view->MakeFocus();
	window->Show();
	::Window xWindow = WaitForWindow(window);
	ASSERT_NE(xWindow, 0u);
	XSetInputFocus(display, xWindow, RevertToParent, CurrentTime);
	// A key held down would repeat.
	XAutoRepeatOff(display);
	XSync(display, False);
	// More than 10 draws shows the redraw loop is running before any key is sent.
	ASSERT_TRUE(eventually([&] { return view->draws > 10; }));

	std::string expected;
	// 40 presses cycle through a to z and then a to n.
	for (int32 i = 0; i < 40; i++) {
		char letter = (char)('a' + i % 26);
		char name[2] = { letter, 0 };
		// Pressed alone: no later event may wake the window's reader.
		KeyCode key = XKeysymToKeycode(display, XStringToKeysym(name));
		// Only the press is sent before waiting; the release follows after the key arrives, so no
		// later event can push the earlier one through.
		XTestFakeKeyEvent(display, key, True, 0);
		XFlush(display);
		expected += (expected.empty() ? "" : " ") + std::string("restless:")
			+ std::to_string((int)letter);
		// The log is never drained, so the expected string grows: after two keys it is
		// "restless:97 restless:98".
		ASSERT_TRUE(eventually([&] { return log.Summary("key") == expected; }))
			<< "key " << i << " did not arrive; got " << log.Summary("key");
		XTestFakeKeyEvent(display, key, False, 0);
		XFlush(display);
	}
	XAutoRepeatOn(display);
}

#endif // ORVANE_XVFB
