/*
 * Pop-up menus on the headless display: Go() opened from a plain thread
 * and from a window, with and without messages, closed by a choice or by
 * Escape, and asynchronously.
 */
#include "ControlsTestSupport.h"

#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>

#include <atomic>
#include <thread>


namespace {

BPopUpMenu*
make_pop_up()
{
	BPopUpMenu* menu = new BPopUpMenu("choices");
	menu->AddItem(new BMenuItem("First", new BMessage('frst')));
	menu->AddItem(new BMenuItem("Second", new BMessage('scnd')));
	menu->AddItem(new BMenuItem("Third", new BMessage('thrd')));
	return menu;
}


//! Waits until `menu` is open in a window of its own.
bool
wait_until_open(BPopUpMenu* menu)
{
	BWindow* window = nullptr;
	return wait_until([&] {
		window = HeadlessDisplay::ActiveWindow();
		return window != nullptr && window->FindView("choices") == menu;
	}) && HeadlessDisplay::Sync(window) == B_OK;
}


//! The screen middle of item `index` of a menu opened at `where`.
BPoint
item_point(BPopUpMenu* menu, BPoint where, int32 index)
{
	BRect frame = menu->ItemAt(index)->Frame();
	return where + BPoint(floorf((frame.left + frame.right) / 2),
		floorf((frame.top + frame.bottom) / 2));
}


//! A view that counts its Draw() calls.
class CountingView : public BView {
public:
	CountingView(BRect frame)
		:
		BView(frame, "counting", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	virtual void Draw(BRect)
	{
		draws++;
	}

	std::atomic<int32> draws { 0 };
};


//! A window that opens a pop-up from its own thread when asked.
class OpeningWindow : public ControlWindow {
public:
	virtual void MessageReceived(BMessage* message)
	{
		if (message->what == 'open') {
			// Drawn only if the window repaints while Go() waits.
			view->Invalidate();
			chosen = menu->Go(BPoint(300, 300), true);
			done = true;
			return;
		}
		ControlWindow::MessageReceived(message);
	}

	BPopUpMenu* menu = nullptr;
	BView* view = nullptr;
	std::atomic<BMenuItem*> chosen { nullptr };
	std::atomic<bool> done { false };
};

} // namespace


TEST_F(ControlsTest, PopUpGoReturnsTheChoiceAndMarksIt)
{
	Show();
	std::unique_ptr<BPopUpMenu> menu(make_pop_up());
	BPoint where(200, 150);
	BMenuItem* chosen = nullptr;
	std::thread opener([&] { chosen = menu->Go(where); });
	ASSERT_TRUE(wait_until_open(menu.get()));
	HeadlessDisplay::Click(item_point(menu.get(), where, 1));
	opener.join();
	EXPECT_EQ(chosen, menu->ItemAt(1));
	EXPECT_TRUE(menu->ItemAt(1)->IsMarked());
	EXPECT_EQ(menu->Window(), nullptr);
	// Without `deliversMessage` the item sends nothing.
	Sync();
	EXPECT_EQ(Commands(), "");

	// Escape closes the menu without a choice; the mark stays.
	std::thread again([&] { chosen = menu->Go(where, true); });
	ASSERT_TRUE(wait_until_open(menu.get()));
	const char escape[] = { B_ESCAPE, 0 };
	HeadlessDisplay::PressKey(escape);
	again.join();
	EXPECT_EQ(chosen, nullptr);
	EXPECT_EQ(menu->FindMarkedIndex(), 1);

	// Keys choose too, and the item's message goes to its target.
	menu->SetTargetForItems(window);
	std::thread third([&] { chosen = menu->Go(where, true); });
	ASSERT_TRUE(wait_until_open(menu.get()));
	const char down[] = { B_DOWN_ARROW, 0 };
	const char enter[] = { B_ENTER, 0 };
	HeadlessDisplay::PressKey(down);
	HeadlessDisplay::PressKey(down);
	HeadlessDisplay::PressKey(down);
	HeadlessDisplay::PressKey(enter);
	third.join();
	EXPECT_EQ(chosen, menu->ItemAt(2));
	Sync();
	EXPECT_EQ(Commands(), "thrd=-1");
}


TEST_F(ControlsTest, PopUpAsynchronousGoDeliversAndDestructs)
{
	Show();
	BPopUpMenu* menu = make_pop_up();
	menu->SetTargetForItems(window);
	menu->SetAsyncAutoDestruct(true);
	BPoint where(150, 120);
	EXPECT_EQ(menu->Go(where, true, false, true), nullptr);
	ASSERT_TRUE(wait_until_open(menu));
	HeadlessDisplay::Click(item_point(menu, where, 1));
	// The menu deletes itself once it closes (the sanitizers watch that);
	// the message arrives.
	std::vector<Sent> sent;
	wait_until([&] {
		Sync();
		sent = window->Take();
		return !sent.empty();
	});
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].what, (uint32)'scnd');
}


TEST(InterfacePopUpMenu, WaitingWindowKeepsRepainting)
{
	OpeningWindow* window = new OpeningWindow();
	CountingView* view = new CountingView(BRect(0, 0, 49, 49));
	window->AddChild(view);
	std::unique_ptr<BPopUpMenu> menu(make_pop_up());
	window->menu = menu.get();
	window->view = view;
	ShownWindow shown(window);
	int32 before = view->draws;
	window->PostMessage('open');
	ASSERT_TRUE(wait_until_open(menu.get()));

	// The window's thread is inside Go(), yet it still draws.
	EXPECT_TRUE(wait_until([&] { return view->draws > before; }));
	EXPECT_FALSE(window->done);

	HeadlessDisplay::Click(item_point(menu.get(), BPoint(300, 300), 0));
	ASSERT_TRUE(wait_until([&] { return window->done.load(); }));
	EXPECT_EQ(window->chosen, menu->ItemAt(0));
	shown.Sync();
	std::vector<Sent> sent = window->Take();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].what, (uint32)'frst');
	EXPECT_EQ(sent[0].indexes, std::vector<int32>{0});
}
