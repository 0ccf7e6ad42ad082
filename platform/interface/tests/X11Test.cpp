// Real windows on a private Xvfb server, driven with XTest.

#include "X11TestSupport.h"

#include <testing/TempFolder.h>

#ifdef ORVANE_XVFB

namespace {

class PictureView : public RecordingView {
public:
	PictureView(BRect frame, EventLog* log)
		:
		RecordingView(frame, "picture", log, B_FOLLOW_ALL, B_WILL_DRAW)
	{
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


TEST(InterfaceX11, RealWindowsTakeSyntheticInputAndLookTheSame)
{
	Xvfb server;
	if (server.Name().empty())
		GTEST_SKIP() << "Xvfb did not start";
	setenv("DISPLAY", server.Name().c_str(), 1);
	setenv("ORVANE_DISPLAY", "x11", 1);
	if (strcmp(BPrivate::DisplayBackend::Default()->Name(), "x11") != 0)
		GTEST_SKIP() << "this program already shows its windows elsewhere";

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
	picture->SetFlags(picture->Flags() | B_NAVIGABLE);
	window->AddChild(picture);
	Target* target = new Target(&log);
	window->AddHandler(target);
	window->AddShortcut('s', 0, new BMessage('save'), target);
	picture->MakeFocus();
	window->Show();

	Display* display = XOpenDisplay(server.Name().c_str());
	ASSERT_NE(display, nullptr);
	::Window xWindow = 0;
	ASSERT_TRUE(eventually([&] {
		xWindow = find_window(display, "x11 test");
		XWindowAttributes attributes;
		return xWindow != 0 && XGetWindowAttributes(display, xWindow,
			&attributes) && attributes.map_state == IsViewable;
	}));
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
		return log.Summary("up") == "picture:0 picture:0";
	}));
	std::string moves = log.Summary("moved");
	EXPECT_NE(moves.find("picture:2"), std::string::npos) << moves;
	EXPECT_NE(moves.find("picture:0"), std::string::npos) << moves;

	// Typed keys and a shortcut (Alt is the Command key).
	XSetInputFocus(display, xWindow, RevertToParent, CurrentTime);
	auto press = [display](KeySym sym) {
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
	EXPECT_EQ(log.Summary("key"), "picture:97 picture:98 picture:10");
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
			unsigned long pixel = XGetPixel(image, x, y);
			rgb_color shown = make_color((pixel >> 16) & 0xff,
				(pixel >> 8) & 0xff, pixel & 0xff);
			if (!near_color(shown, offscreen.ColorAt(x, y), 8))
				differing++;
		}
	}
	XDestroyImage(image);
	EXPECT_LT(differing, 20) << "of 20000 pixels";

	XCloseDisplay(display);
	ASSERT_TRUE(window->Lock());
	window->RemoveHandler(target);
	delete target;
	window->Quit();
}

#endif // ORVANE_XVFB

#ifdef ORVANE_XVFB

TEST(InterfaceX11, FilesDroppedFromTheDesktopArriveAsRefs)
{
	Xvfb server;
	if (server.Name().empty())
		GTEST_SKIP() << "Xvfb did not start";
	setenv("DISPLAY", server.Name().c_str(), 1);
	setenv("ORVANE_DISPLAY", "x11", 1);
	if (strcmp(BPrivate::DisplayBackend::Default()->Name(), "x11") != 0)
		GTEST_SKIP() << "this program already shows its windows elsewhere";

	class DropView : public BView {
	public:
		DropView(BRect frame, EventLog* log)
			:
			BView(frame, "drop", B_FOLLOW_ALL, B_WILL_DRAW), fLog(log) {}
		virtual void MessageReceived(BMessage* message)
		{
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

	Display* display = XOpenDisplay(server.Name().c_str());
	ASSERT_NE(display, nullptr);
	::Window target = 0;
	ASSERT_TRUE(eventually([&] {
		target = find_window(display, "drop test");
		XWindowAttributes attributes;
		return target != 0 && XGetWindowAttributes(display, target,
			&attributes) && attributes.map_state == IsViewable;
	}));

	// Play the file manager: own the drag selection and walk the
	// protocol's steps.
	::Window source = XCreateSimpleWindow(display, DefaultRootWindow(display),
		0, 0, 1, 1, 0, 0, 0);
	auto atom = [display](const char* name) {
		return XInternAtom(display, name, False);
	};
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
	send("XdndEnter", 5 << 24, (long)atom("text/uri-list"), 0, 0);
	send("XdndPosition", 0, ((50 + 20) << 16) | (40 + 30), CurrentTime,
		(long)atom("XdndActionCopy"));
	send("XdndDrop", 0, CurrentTime, 0, 0);

	std::string list = "file://" + (folder / "first%20disc.iso") + "\r\n"
		"# a comment\r\nhttp://example.com/x\r\nfile://" + (folder / "b.wav")
		+ "\r\n";
	bool finished = false;
	bigtime_t end = system_time() + 5000000;
	while (!finished && system_time() < end) {
		while (XPending(display) > 0) {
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
		snooze(10000);
	}
	EXPECT_TRUE(finished);
	ASSERT_TRUE(eventually([&] { return log.Summary("point") != ""; }));
	EXPECT_EQ(log.Summary("ref"), "first disc.iso:0 b.wav:1");
	for (const ViewEvent& event : log.Take()) {
		if (event.what == "point") {
			EXPECT_EQ(event.where, BPoint(70, 70));
		}
	}

	XDestroyWindow(display, source);
	XCloseDisplay(display);
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

#endif // ORVANE_XVFB
