// The maker's tool bar in a real window on a private Xvfb server, driven
// with XTest like a user would: clicking tools, pressing one and leaving it
// before releasing, collapsing and expanding the bar with its arrow,
// choosing a tool that no longer fits from the extend arrow's menu, and
// choosing from a tool's drop menu.

#include "X11TestSupport.h"

#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <orvane/ArrowTool.h>
#include <orvane/DividerTool.h>
#include <orvane/StringTool.h>
#include <orvane/ToolBar.h>

#include <math.h>

#ifdef ORVANE_XVFB

using namespace Orv::Interface;

namespace {

//! What reached the window: a command and who sent it, or a bar's notice.
struct Arrival {
	uint32		what;
	std::string	who;
};


//! A window that keeps what its tools, their menus and its bar send.
class ToolWindow : public BWindow {
public:
	ToolWindow()
		:
		BWindow(BRect(40, 40, 439, 159), "toolbar", B_TITLED_WINDOW, 0)
	{
	}

	virtual void MessageReceived(BMessage* message)
	{
		if (message->what > 1 && message->what < (uint32)'a' << 24) {
			BWindow::MessageReceived(message);
			return;
		}
		Arrival arrival { message->what, "" };
		const char* who;
		if (message->FindString("who", &who) == B_OK)
			arrival.who = who;
		void* source = nullptr;
		message->FindPointer("source", &source);
		std::lock_guard<std::mutex> guard(fLock);
		fReceived.push_back(arrival);
		if (arrival.what > 1)
			fLastSource = source;
	}

	//! The codes received so far, as "mbbn mstp 1:bar", and forgets them.
	std::string Take()
	{
		std::lock_guard<std::mutex> guard(fLock);
		std::string codes;
		for (const Arrival& arrival : fReceived) {
			if (!codes.empty())
				codes += " ";
			if (arrival.what <= 1) {
				codes += std::to_string(arrival.what) + ":" + arrival.who;
				continue;
			}
			codes += std::string(1, (char)(arrival.what >> 24))
				+ (char)(arrival.what >> 16) + (char)(arrival.what >> 8)
				+ (char)arrival.what;
		}
		fReceived.clear();
		return codes;
	}

	//! Who sent the last command received.
	const void* LastSource()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fLastSource;
	}

private:
	std::mutex				fLock;
	std::vector<Arrival>	fReceived;
	const void*				fLastSource = nullptr;
};


class X11ToolBarTest : public X11WindowTest {
protected:
	void SetUp() override
	{
		X11WindowTest::SetUp();
		if (HasFatalFailure())
			return;
		window = new ToolWindow();
		bar = new BToolBar(BRect(0, 0, 399, 39), "ftoolbar", B_HORIZONTAL,
			NU_BORDER);
		burn = new BStringTool("burn", "Burn", new BMessage('mbbn'));
		stop = new BStringTool("stop", "Stop", new BMessage('mstp'));
		copy = new BStringTool("copy", "Copy", new BMessage('copy'),
			NU_FRAMED_BUTTON);
		copies = new BPopUpMenu("copies");
		copies->AddItem(new BMenuItem("Copy CD", new BMessage('mcln')));
		copies->AddItem(new BMenuItem("Copy DVD", new BMessage('mcld')));
		copy->SetDropMenu(copies);
		bar->AddTool(burn);
		bar->AddTool(stop);
		bar->AddTool(new BDividerTool());
		bar->AddTool(copy);
		bar->AddTool(new BStringTool("erase", "Erase", new BMessage('mblv')));
		bar->AddTool(new BStringTool("rename", "Rename",
			new BMessage('mren')));
		bar->ResizeToPreferred();
		window->AddChild(bar);
	}

	void Show()
	{
		window->Show();
		::Window shown = WaitForWindow(window);
		ASSERT_NE(shown, 0u);
		XSetInputFocus(display, shown, RevertToParent, CurrentTime);
		XSync(display, False);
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

	//! The screen point in the middle of the left half of `view`.
	BPoint Middle(BView* view)
	{
		window->Lock();
		BRect bounds = view->Bounds();
		BPoint point = view->ConvertToScreen(BPoint(
			floorf(bounds.Width() / 4), floorf(bounds.Height() / 2)));
		window->Unlock();
		return point;
	}

	//! Whether `condition` holds with the window locked, eventually.
	template<typename Condition>
	bool Eventually(Condition condition)
	{
		return eventually([&] {
			if (!window->Lock())
				return false;
			bool holds = condition();
			window->Unlock();
			return holds;
		});
	}

	//! Waits until `menu` is open in a window of its own, and drawn.
	bool WaitOpen(BMenu* menu)
	{
		BWindow* open = nullptr;
		return eventually([&] {
			open = menu->Window();
			return open != nullptr && open != window && !open->IsHidden();
		}) && WaitForWindow(open) != 0;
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

	//! Waits until the window has received exactly `codes`.
	bool Received(const std::string& codes)
	{
		std::string seen;
		bool matched = eventually([&] {
			seen += (seen.empty() ? "" : " ") + window->Take();
			while (!seen.empty() && seen.back() == ' ')
				seen.pop_back();
			return seen == codes;
		});
		if (!matched)
			ADD_FAILURE() << "received \"" << seen << "\", not \"" << codes
				<< "\"";
		return matched;
	}

	ToolWindow*		window = nullptr;
	BToolBar*		bar = nullptr;
	BStringTool*	burn = nullptr;
	BStringTool*	stop = nullptr;
	BStringTool*	copy = nullptr;
	BPopUpMenu*		copies = nullptr;
};

} // namespace


TEST_F(X11ToolBarTest, AClickSendsAndALeftPressDoesNot)
{
	Show();
	Click(Middle(burn));
	EXPECT_TRUE(Received("mbbn"));
	EXPECT_EQ(window->LastSource(), burn);

	// Pressed, then the pointer goes away from the tool before the
	// button comes up: nothing is sent.
	BPoint onStop = Middle(stop);
	XTestFakeMotionEvent(display, -1, (int)onStop.x, (int)onStop.y, 0);
	XTestFakeButtonEvent(display, 1, True, 0);
	XFlush(display);
	ASSERT_TRUE(Eventually([&] { return stop->IsPressed(); }));
	BPoint below = Screen(bar, BPoint(200, 80));
	XTestFakeMotionEvent(display, -1, (int)below.x, (int)below.y, 0);
	XFlush(display);
	ASSERT_TRUE(Eventually([&] {
		return !stop->IsPressed() && !stop->IsHovered();
	}));
	XTestFakeButtonEvent(display, 1, False, 0);
	XFlush(display);

	// A later click on another tool is all that arrives.
	Click(Middle(burn));
	EXPECT_TRUE(Received("mbbn"));

	// A disabled tool sends nothing either.
	window->Lock();
	stop->SetEnabled(false);
	window->Unlock();
	Click(Middle(stop));
	Click(Middle(burn));
	EXPECT_TRUE(Received("mbbn"));
}


TEST_F(X11ToolBarTest, TheCollapseArrowCollapsesAndExpandsTheBar)
{
	Show();
	window->Lock();
	BRect expanded = bar->Bounds();
	BArrowTool* arrow = bar->CollapseArrow();
	window->Unlock();

	Click(Screen(arrow, BPoint(5, 12)));
	EXPECT_TRUE(Received("1:ftoolbar"));
	EXPECT_TRUE(Eventually([&] {
		return bar->IsCollapsed() && bar->Bounds().Height() == 9
			&& burn->IsHidden() && !arrow->IsHidden();
	}));

	// The whole strip is the arrow now: a click far along it expands.
	Click(Screen(bar, BPoint(250, 4)));
	EXPECT_TRUE(Received("0:ftoolbar"));
	EXPECT_TRUE(Eventually([&] {
		return !bar->IsCollapsed() && bar->Bounds() == expanded
			&& !burn->IsHidden() && !copy->IsHidden();
	}));

	// And the tools answer again.
	Click(Middle(burn));
	EXPECT_TRUE(Received("mbbn"));
}


TEST_F(X11ToolBarTest, TheExtendArrowOffersTheToolsThatDoNotFit)
{
	Show();
	window->Lock();
	window->ResizeTo(150, window->Bounds().Height());
	window->Unlock();
	BArrowTool* extend = bar->ExtendArrow();
	BPopUpMenu* menu = extend->DropMenu();
	ASSERT_TRUE(Eventually([&] { return !extend->IsHidden(); }));
	window->Lock();
	int32 hidden = menu->CountItems();
	std::string labels;
	for (int32 i = 0; i < hidden; i++)
		labels += (i > 0 ? " " : "") + std::string(menu->ItemAt(i)->Label());
	BTool* last = bar->ToolAt(bar->CountTools() - 1);
	bool lastHidden = last->IsHidden();
	window->Unlock();
	ASSERT_GE(hidden, 2);
	EXPECT_TRUE(lastHidden);
	EXPECT_EQ(labels.substr(labels.size() - 12), "Erase Rename");

	Click(Middle(extend));
	ASSERT_TRUE(WaitOpen(menu));
	Click(ItemPoint(menu, hidden - 1));
	EXPECT_TRUE(Received("mren"));

	// Wide again, the tools are back and the arrow is gone.
	window->Lock();
	window->ResizeTo(500, window->Bounds().Height());
	window->Unlock();
	EXPECT_TRUE(Eventually([&] {
		return extend->IsHidden() && !last->IsHidden()
			&& menu->CountItems() == 0;
	}));
}


TEST_F(X11ToolBarTest, ADropMenuChoiceRetargetsTheToolWithoutInvokingIt)
{
	Show();
	window->Lock();
	BRect bounds = copy->Bounds();
	window->Unlock();

	// A release in the bottom-right corner opens the menu under the tool
	// (the window waits for the choice meanwhile: no locking it now).
	BPoint dropCorner = Screen(copy, BPoint(bounds.right - 3,
		bounds.bottom - 3));
	BPoint under = Screen(copy, bounds.LeftBottom());
	Click(dropCorner);
	ASSERT_TRUE(WaitOpen(copies));
	BWindow* open = copies->Window();
	ASSERT_TRUE(open != nullptr && open->Lock());
	BRect menuFrame = open->Frame();
	open->Unlock();
	EXPECT_EQ(menuFrame.LeftTop(), under);

	// The item sends its own message; the tool sends nothing.
	Click(ItemPoint(copies, 1));
	EXPECT_TRUE(Received("mcld"));
	EXPECT_NE(window->LastSource(), copy);
	EXPECT_TRUE(Eventually([&] {
		return copy->Command() == 'mcld'
			&& strcmp(copy->String(), "Copy DVD") == 0;
	}));

	// A plain click now sends what the tool took over.
	Click(Middle(copy));
	EXPECT_TRUE(Received("mcld"));
	EXPECT_EQ(window->LastSource(), copy);

	// Closing the menu without a choice changes nothing.
	Click(dropCorner);
	ASSERT_TRUE(WaitOpen(copies));
	Press(XK_Escape);
	ASSERT_TRUE(eventually([&] { return copies->Window() == nullptr; }));
	Click(Middle(copy));
	EXPECT_TRUE(Received("mcld"));
}

#endif // ORVANE_XVFB
