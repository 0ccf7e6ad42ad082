/*
 * Private to the interface kit: the program's windows, in the order they
 * were made, with what other threads may ask about them without locking
 * them.
 */
#ifndef _INTERFACE_WINDOW_LIST_H
#define _INTERFACE_WINDOW_LIST_H

#include <app/Messenger.h>
#include <interface/Window.h>

#include <vector>

namespace BPrivate {

void register_window(BWindow* window);
void unregister_window(BWindow* window);
//! Called last by a window's destructor, once it let go of the display.
void window_destroyed(BWindow* window);
//! Windows made and not yet destroyed (ones going away included).
int32 count_live_windows();
//! Records whether `window` is shown and how it behaves.
void set_window_state(BWindow* window, bool shown, window_feel feel);
//! A shown modal window other than `except`, or null.
BWindow* shown_modal_window(const BWindow* except);
//! Whether `window` still exists.
bool is_window_registered(const BWindow* window);
std::vector<BWindow*> registered_windows();
//! Messengers to every window, made while none of them can go away.
std::vector<BMessenger> registered_window_messengers();
int32 count_registered_windows();
BWindow* registered_window_at(int32 index);

} // namespace BPrivate

#endif // _INTERFACE_WINDOW_LIST_H
