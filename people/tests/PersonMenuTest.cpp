// The menu of persons: its groups, its red items, and the action a choice
// carries. The windows are on the headless display.

#include "PeopleTestSupport.h"

#include <EListPerson.h>
#include <ExtMenuItem.h>

#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <interface/Bitmap.h>
#include <interface/HeadlessDisplay.h>
#include <interface/InputState.h>
#include <interface/Menu.h>
#include <interface/PopUpMenu.h>
#include <interface/Window.h>

#include <memory>
#include <mutex>

using namespace people_test;
using BPrivate::HeadlessDisplay;

namespace {

// Set at namespace scope, so the variable is in the environment before any test makes a window;
// the comma expression yields true so that it can be stored as a bool.
const bool kHeadless = (setenv("ORVANE_DISPLAY", "headless", 1), true);


//! A looper that keeps the messages it gets.
class Inbox : public BLooper {
public:
	Inbox() : BLooper("inbox") {}

	// Runs on the looper's own thread while the test thread calls Messages(); the mutex guards the
	// vector, and Messages() returns a copy, so the caller can go through it without holding the
	// lock.
	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> guard(fLock);
		fMessages.push_back(*message);
	}

	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fMessages;
	}

private:
	std::mutex				fLock;
	std::vector<BMessage>	fMessages;
};


//! Whether some pixel of `rect` is nearly pure red.
bool
HasRed(const BBitmap* picture, BRect rect)
{
	// Both edges of the rect are included; the thresholds accept nearly red pixels, not just one
	// exact colour.
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			rgb_color color = picture->ColorAt(x, y);
			if (color.red > 200 && color.green < 70 && color.blue < 70)
				return true;
		}
	}
	return false;
}

} // namespace


TEST(PersonMenu, PersonsWithoutGroupThenOneSubmenuPerGroup)
{
	std::string ann = MakePerson("Ann", "Ann", "ann@example.com", "Friends");
	MakePerson("Bob", "Bob", nullptr, "friends");
	MakePerson("Cleo", "Cleo", nullptr, "Friends");
	MakePerson("Dan", "Dan", "dan@example.com", nullptr);

	EListPerson list;
	list.CreateList();
	// Neither radio mode nor a label taken from the marked item; it is a plain list of people.
	BPopUpMenu menu("people", false, false);
	Inbox* inbox = new Inbox;
	inbox->Run();
	BMessenger target(inbox);
	// BuildPopUpMenu returns the menu it was handed, filled with the people.
	ASSERT_EQ(list.BuildPopUpMenu(&menu, &target), &menu);

	// Dan, who has no group, comes first; then come two submenus, because "Friends" and "friends"
	// stay separate groups.
	ASSERT_EQ(menu.CountItems(), 3);
	EXPECT_STREQ(menu.ItemAt(0)->Label(), "Dan");
	EXPECT_EQ(menu.ItemAt(0)->Submenu(), nullptr);
	BMenu* upper = menu.ItemAt(1)->Submenu();
	BMenu* lower = menu.ItemAt(2)->Submenu();
	ASSERT_NE(upper, nullptr);
	ASSERT_NE(lower, nullptr);
	EXPECT_STREQ(menu.ItemAt(1)->Label(), "Friends");
	EXPECT_STREQ(menu.ItemAt(2)->Label(), "friends");
	ASSERT_EQ(upper->CountItems(), 2);
	EXPECT_STREQ(upper->ItemAt(0)->Label(), "Ann");
	EXPECT_STREQ(upper->ItemAt(1)->Label(), "Cleo");
	ASSERT_EQ(lower->CountItems(), 1);
	EXPECT_STREQ(lower->ItemAt(0)->Label(), "Bob");

	// The items are stored as BMenuItem; the cast reaches HasEmail, which is true for Ann and
	// false for Cleo, who was written with no address.
	ExtMenuItem* annItem = dynamic_cast<ExtMenuItem*>(upper->ItemAt(0));
	ExtMenuItem* cleoItem = dynamic_cast<ExtMenuItem*>(upper->ItemAt(1));
	ASSERT_NE(annItem, nullptr);
	ASSERT_NE(cleoItem, nullptr);
	EXPECT_TRUE(annItem->HasEmail());
	EXPECT_FALSE(cleoItem->HasEmail());

	// The item's message carries the person; the choice adds the action
	// the modifier keys held ask for.
	const BMessage* message = annItem->Message();
	ASSERT_NE(message, nullptr);
	EXPECT_EQ(message->what, kPersonChosen);
	EXPECT_STREQ(message->GetString("path", ""), ann.c_str());
	EXPECT_STREQ(message->GetString("name", ""), "Ann");
	EXPECT_STREQ(message->GetString("group", ""), "Friends");
	EXPECT_STREQ(message->GetString("email", ""), "ann@example.com");

	// The four sets of keys give the actions 1, 2, 3, 2, matching the PeopleKeys table: Shift wins
	// over Command.
	const uint32 held[] = { 0, B_SHIFT_KEY, B_COMMAND_KEY,
		B_SHIFT_KEY | B_COMMAND_KEY };
	for (uint32 modifiers : held) {
		BPrivate::set_current_modifiers(modifiers);
		EXPECT_EQ(annItem->Invoke(), B_OK);
	}
	// Resets the held keys, so the modifiers set above reach no later code.
	BPrivate::set_current_modifiers(0);
	// Invoke delivers its message to the inbox's thread, so the test waits until all four have
	// arrived before reading them.
	ASSERT_TRUE(WaitUntil([&] { return inbox->Messages().size() == 4; }));
	std::vector<int16> actions;
	for (const BMessage& got : inbox->Messages()) {
		EXPECT_STREQ(got.GetString("path", ""), ann.c_str());
		int16 action = 0;
		EXPECT_EQ(got.FindInt16("action", &action), B_OK);
		actions.push_back(action);
	}
	EXPECT_EQ(actions, (std::vector<int16> { 1, 2, 3, 2 }));

	// BLooper::Quit needs the looper locked; it ends the thread and deletes the inbox.
	if (inbox->Lock())
		inbox->Quit();
}


TEST(PersonMenu, AFolderWithoutPersonsGivesNoItems)
{
	// With no META:name the file is no person, so the menu gets no items; a null target is
	// accepted.
	MakePerson("Notes", nullptr, "x@example.com", nullptr);
	EListPerson list;
	list.CreateList();
	BPopUpMenu menu("people", false, false);
	EXPECT_EQ(list.BuildPopUpMenu(&menu, nullptr), &menu);
	EXPECT_EQ(menu.CountItems(), 0);
}


TEST(PersonMenu, PersonsWithoutAnAddressAreDrawnInRed)
{
	// Passes when the headless display already runs or kHeadless was set; kHeadless is true once
	// its initializer has run.
	ASSERT_TRUE(HeadlessDisplay::IsActive() || kHeadless);
	BWindow* window = new BWindow(BRect(10, 10, 209, 109), "menu test",
		B_TITLED_WINDOW, 0);
	BMenu* menu = new BMenu("people");
	// The third argument says whether the person has an address; this item has none and is
	// expected in red.
	menu->AddItem(new ExtMenuItem("No Address", new BMessage('none'), false));
	menu->AddItem(new ExtMenuItem("Has Address", new BMessage('some'), true));
	BMenu* group = new BMenu("Group");
	// A group's item is built from its submenu and carries no message.
	menu->AddItem(new ExtMenuItem(group, nullptr));
	float width, height;
	// The menu is sized to fit all three items, so each one is drawn inside the window and the
	// capture.
	menu->GetPreferredSize(&width, &height);
	menu->ResizeTo(width, height);
	window->AddChild(menu);
	window->Show();
	// Sync waits until the window is drawn, so that the capture shows the items.
	ASSERT_EQ(HeadlessDisplay::Sync(window), B_OK);

	std::unique_ptr<BBitmap> picture(HeadlessDisplay::Capture(window));
	ASSERT_NE(picture, nullptr);
	// The item frames are read under the window's lock; the captured bitmap is owned by picture
	// and stays valid after the window quits.
	ASSERT_TRUE(window->Lock());
	BRect noAddress = menu->ItemAt(0)->Frame();
	BRect hasAddress = menu->ItemAt(1)->Frame();
	BRect groupItem = menu->ItemAt(2)->Frame();
	window->Quit();

	EXPECT_TRUE(HasRed(picture.get(), noAddress));
	EXPECT_FALSE(HasRed(picture.get(), hasAddress));
	// A group's item has no address of its own and is not a warning.
	EXPECT_FALSE(HasRed(picture.get(), groupItem));
}
