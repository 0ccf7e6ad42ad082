#include "ExtMenuItem.h"

#include "KeyHandlers.h"

#include <app/Message.h>
#include <interface/InterfaceDefs.h>
#include <interface/Menu.h>
#include <interface/Window.h>


ExtMenuItem::ExtMenuItem(const char* label, BMessage* message, bool hasEmail,
	char shortcut, uint32 modifiers)
	:
	BMenuItem(label, message, shortcut, modifiers),
	fHasEmail(hasEmail)
{
}


ExtMenuItem::ExtMenuItem(BMenu* submenu, BMessage* message)
	:
	BMenuItem(submenu, message),
	fHasEmail(false)
{
}


status_t
ExtMenuItem::Invoke(BMessage* message)
{
	if (message == nullptr)
		message = Message();
	if (message == nullptr)
		return BMenuItem::Invoke(message);
	BMessage copy(*message);
	copy.RemoveName("action");
	copy.AddInt16("action", action_for_modifiers(_HeldModifiers()));
	return BMenuItem::Invoke(&copy);
}


uint32
ExtMenuItem::_HeldModifiers() const
{
	// The keys held at the click (or key press) that chose the item, when
	// the menu's window is handling it; the keys may be up by now.
	BMenu* menu = Menu();
	BWindow* window = menu != nullptr ? menu->Window() : nullptr;
	BMessage* input = window != nullptr ? window->CurrentMessage() : nullptr;
	int32 held;
	if (input != nullptr && input->FindInt32("modifiers", &held) == B_OK)
		return (uint32)held;
	return modifiers();
}


bool
ExtMenuItem::HasEmail() const
{
	return fHasEmail;
}


rgb_color
ExtMenuItem::NoEmailColor()
{
	return make_color(255, 0, 0);
}


void
ExtMenuItem::DrawContent()
{
	BMenu* menu = Menu();
	// A group's item has a submenu and no address of its own: it draws as
	// any item does.
	if (fHasEmail || menu == nullptr || Submenu() != nullptr) {
		BMenuItem::DrawContent();
		return;
	}
	rgb_color previous = menu->HighColor();
	menu->SetHighColor(NoEmailColor());
	BMenuItem::DrawContent();
	menu->SetHighColor(previous);
}
