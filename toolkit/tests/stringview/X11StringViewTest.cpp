/*
 * The string view's links on the program's Xvfb server, driven with XTest:
 * the pointer the server shows over a link and off it, and the message a
 * click on a link sends (and a click beside it does not).
 */
#include "StringViewTestSupport.h"
#include "X11TestSupport.h"

#include <X11/extensions/Xfixes.h>

#include <dlfcn.h>

#ifdef ORVANE_XVFB

using OEI::BStringView;

namespace {

const uint32 kControlMessage = 'ctrl';
const uint32 kManualMessage = 'manu';

/*! The cursor the X server shows now, as a string of its size, hot spot
	and pixels. XFixes is the one way to ask; its library comes with the
	X libraries the tests use, and is opened here so that the test program
	needs nothing more at link time. */
class ShownCursor {
public:
	explicit ShownCursor(Display* display)
		:
		fDisplay(display),
		fLibrary(dlopen("libXfixes.so.3", RTLD_NOW | RTLD_LOCAL)),
		fGetImage(nullptr)
	{
		if (fLibrary == nullptr) {
			fFailure = std::string("cannot open libXfixes.so.3 (package "
				"libxfixes3): ") + dlerror();
			return;
		}
		auto query = (Bool (*)(Display*, int*, int*))dlsym(fLibrary,
			"XFixesQueryExtension");
		auto version = (Status (*)(Display*, int*, int*))dlsym(fLibrary,
			"XFixesQueryVersion");
		fGetImage = (XFixesCursorImage* (*)(Display*))dlsym(fLibrary,
			"XFixesGetCursorImage");
		int event;
		int error;
		int major = 4;
		int minor = 0;
		if (query == nullptr || version == nullptr || fGetImage == nullptr)
			fFailure = "libXfixes.so.3 lacks the cursor image calls";
		else if (!query(fDisplay, &event, &error))
			fFailure = "the X server has no XFIXES extension";
		else if (!version(fDisplay, &major, &minor) || major < 1)
			fFailure = "the X server's XFIXES cannot show cursor images";
	}

	~ShownCursor()
	{
		if (fLibrary != nullptr)
			dlclose(fLibrary);
	}

	const std::string& Failure() const { return fFailure; }

	std::string Now() const
	{
		if (fGetImage == nullptr)
			return std::string();
		XFixesCursorImage* image = fGetImage(fDisplay);
		if (image == nullptr)
			return std::string();
		std::string shape = std::to_string(image->width) + "x"
			+ std::to_string(image->height) + "@"
			+ std::to_string(image->xhot) + "," + std::to_string(image->yhot)
			+ ":";
		for (int i = 0; i < image->width * image->height; i++)
			shape += std::to_string(image->pixels[i]) + " ";
		XFree(image);
		return shape;
	}

private:
	Display*						fDisplay;
	void*							fLibrary;
	XFixesCursorImage*				(*fGetImage)(Display*);
	std::string						fFailure;
};


class X11StringViewTest : public X11WindowTest {
protected:
	//! The screen point of `where` in `view`.
	BPoint ScreenPoint(BView* view, BPoint where)
	{
		window->Lock();
		BPoint point = view->ConvertToScreen(where);
		window->Unlock();
		return point;
	}

	void MovePointer(BPoint where)
	{
		XTestFakeMotionEvent(display, -1, (int)where.x, (int)where.y, 0);
		XFlush(display);
	}

	int32 Hovered(BStringView* view)
	{
		window->Lock();
		int32 hovered = view->HoveredItem();
		window->Unlock();
		return hovered;
	}

	MessageWindow*	window = nullptr;
};

} // namespace


TEST_F(X11StringViewTest, LinksShowTheLinkPointerAndSendTheirMessage)
{
	ShownCursor cursor(display);
	ASSERT_TRUE(cursor.Failure().empty()) << cursor.Failure();

	window = new MessageWindow(BRect(60, 60, 419, 159), "links");
	BView* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL,
		B_WILL_DRAW);
	panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	window->AddChild(panel);
	BStringView* view = new BStringView(BRect(10, 10, 349, 49), "text",
		"Read the manual first.", new BMessage(kControlMessage));
	panel->AddChild(view);
	ASSERT_EQ(view->SetClickText("manual", BMessage(kManualMessage)), 0);
	BRect link = view->ClickItemAt(0).Segments()->Frame();
	window->Show();
	ASSERT_NE(WaitForWindow(window), 0u);

	BPoint onLink = ScreenPoint(view, BPoint(floorf((link.left + link.right)
		/ 2), floorf((link.top + link.bottom) / 2)));
	BPoint onText = ScreenPoint(view, BPoint(3, floorf(link.bottom / 2)));
	BPoint outside(5, 5);

	// The server's own pointer outside the window, then the window's.
	MovePointer(outside);
	std::string root;
	ASSERT_TRUE(eventually([&] {
		root = cursor.Now();
		return !root.empty();
	}));
	MovePointer(onText);
	std::string plain;
	ASSERT_TRUE(eventually([&] {
		plain = cursor.Now();
		return plain != root && !plain.empty();
	})) << "the window never showed its pointer";

	// Over the link: the link pointer; off it: the plain one again.
	MovePointer(onLink);
	std::string hand;
	ASSERT_TRUE(eventually([&] {
		hand = cursor.Now();
		return hand != plain && hand != root && !hand.empty();
	})) << "no link pointer over the link";
	EXPECT_EQ(Hovered(view), 1);
	MovePointer(onText);
	EXPECT_TRUE(eventually([&] { return cursor.Now() == plain; }));
	EXPECT_TRUE(eventually([&] { return Hovered(view) == 0; }));
	MovePointer(onLink);
	EXPECT_TRUE(eventually([&] { return cursor.Now() == hand; }));

	// A click beside the link sends nothing: the link's message, sent
	// after it, is the first and only one to arrive.
	Click(onText);
	Click(onLink);
	EXPECT_TRUE(eventually([&] { return !window->Received().empty(); }));
	EXPECT_EQ(window->Received(), std::vector<uint32>({ kManualMessage }));
	window->Lock();
	EXPECT_FALSE(view->IsPressed());
	window->Unlock();
}

#endif // ORVANE_XVFB
