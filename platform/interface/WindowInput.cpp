// How a window hands input to its views: mouse, wheel, keys, focus,
// shortcuts, drag and drop, cursors and tooltips.

#include <interface/Window.h>

#include <app/Application.h>
#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <app/MessageQueue.h>
#include <app/MessageRunner.h>
#include <app/Messenger.h>
#include <interface/DisplayBackend.h>
#include <interface/DragSession.h>
#include <interface/ToolTipWindow.h>
#include <interface/WindowList.h>

#include <algorithm>
#include <ctype.h>
#include <string.h>

using namespace BPrivate;

namespace {

enum {
	kMsgShowToolTip = '_TTS'
};

const bigtime_t kToolTipDelay = 700000;


// The modifier keys the message carries under "modifiers"; with no message, or no such field, the
// keys held now as modifiers() reports them.
uint32
message_modifiers(const BMessage* message)
{
	int32 value;
	if (message != nullptr && message->FindInt32("modifiers", &value) == B_OK)
		return (uint32)value;
	return modifiers();
}


// True only for the pointer, wheel and key codes that _HandleInput hands to views; anything else
// makes _HandleInput return false.
bool
is_input(uint32 what)
{
	switch (what) {
		case B_MOUSE_DOWN:
		case B_MOUSE_UP:
		case B_MOUSE_MOVED:
		case B_MOUSE_WHEEL_CHANGED:
		case B_KEY_DOWN:
		case B_KEY_UP:
		case B_UNMAPPED_KEY_DOWN:
		case B_UNMAPPED_KEY_UP:
			return true;
	}
	return false;
}

} // namespace


// Returns true when the message was taken as input, and false when the caller should dispatch it
// some other way. Dropped messages and the tooltip timer are checked before is_input, so they are
// handled even though their codes are not input codes.
bool
BWindow::_HandleInput(BMessage* message)
{
	if (message->WasDropped()) {
		_Drop(message);
		return true;
	}
	if (message->what == kMsgShowToolTip) {
		_ShowToolTip();
		return true;
	}
	if (!is_input(message->what))
		return false;

	// Blocked input is swallowed: true is returned, so the caller does not dispatch it either.
	if (_IsBlockedByModal()) {
		// A modal window takes all input; a click elsewhere brings it up.
		if (message->what == B_MOUSE_DOWN) {
			BWindow* modal = shown_modal_window(this);
			if (modal != nullptr)
				BMessenger(modal).SendMessage(B_WINDOW_ACTIVATED);
		}
		return true;
	}

	switch (message->what) {
		case B_MOUSE_DOWN:
			_MouseDown(message);
			break;
		case B_MOUSE_MOVED:
			_MouseMoved(message);
			break;
		case B_MOUSE_UP:
			_MouseUp(message);
			break;
		case B_MOUSE_WHEEL_CHANGED:
			_Wheel(message);
			break;
		case B_KEY_DOWN:
		case B_UNMAPPED_KEY_DOWN:
			_KeyDown(message);
			break;
		case B_KEY_UP:
		case B_UNMAPPED_KEY_UP:
			_KeyUp(message);
			break;
	}
	return true;
}


bool
BWindow::_IsBlockedByModal() const
{
	// A modal window is never blocked by another modal window, so it keeps its own input; any
	// other window is blocked while some other registered window is shown with a modal feel.
	if (IsModal())
		return false;
	return shown_modal_window(this) != nullptr;
}


BPoint
BWindow::_WindowPoint(const BMessage* message) const
{
	BPoint screen;
	// The screen position is converted with this window's current frame and takes precedence over
	// the stored window-relative "where", so a window moved after the message was queued still
	// maps the point to the spot under the pointer.
	if (message->FindPoint("screen_where", &screen) == B_OK)
		return ConvertFromScreen(screen);
	BPoint where;
	message->FindPoint("where", &where);
	return where;
}


// Runs the view's message filters before a hook is called. Returns the view itself when it has no
// filters, and null when a filter swallowed the message or picked a handler outside this window
// (that handler then gets MessageReceived directly). Otherwise it returns the view of this window
// that the filters chose.
BView*
BWindow::_FilteredView(BMessage* message, BView* view)
{
	if (view == nullptr || view->FilterList() == nullptr)
		return view;
	BHandler* target = _FilterForHandler(message, view);
	if (target == nullptr)
		return nullptr;
	BView* filtered = dynamic_cast<BView*>(target);
	if (filtered != nullptr && filtered->Window() == this)
		return filtered;
	// Handed to a handler that is no view of ours: it gets the message.
	target->MessageReceived(message);
	return nullptr;
}


void
BWindow::_MouseDown(BMessage* message)
{
	_HideToolTip();
	BPoint where = _WindowPoint(message);
	if (!fActive && (fFlags & B_AVOID_FOCUS) == 0)
		Activate(true);
	BView* view = fTopView->_ViewAt(where);
	if (view == nullptr)
		return;
	// Recorded before filtering, so _MouseMoved treats this view as the one under the pointer even
	// when a filter drops the click.
	fLastMouseView = view;
	// The point goes through screen coordinates to become view-local. It is added to the message
	// so filters see it, and it is replaced when a filter picks another view, so the hook and the
	// message agree.
	BPoint viewWhere = view->ConvertFromScreen(ConvertToScreen(where));
	message->AddPoint("be:view_where", viewWhere);
	BView* filtered = _FilteredView(message, view);
	if (filtered == nullptr)
		return;
	if (filtered != view) {
		viewWhere = filtered->ConvertFromScreen(ConvertToScreen(where));
		message->ReplacePoint("be:view_where", viewWhere);
	}
	filtered->MouseDown(viewWhere);
}


void
BWindow::_MouseMoved(BMessage* message)
{
	BPoint where = _WindowPoint(message);
	BPoint screen = ConvertToScreen(where);
	// A point outside Bounds() gives no view, so leaving the window counts as exiting the last
	// view.
	BView* view = Bounds().Contains(where) ? fTopView->_ViewAt(where)
		: nullptr;
	// The drag in progress, if any, is passed to every MouseMoved hook below; it is null when no
	// drag runs.
	BMessage dragMessage;
	const BMessage* drag = get_drag_message(&dragMessage)
		? &dragMessage : nullptr;

	BView* old = fLastMouseView;
	// The view under the pointer hears of the move through its filters.
	BView* heard = _FilteredView(message, view);
	// When a filter redirected the move to another view, that view hears B_INSIDE_VIEW here. The
	// view under the pointer then gets neither an entered nor an inside call, since both need
	// heard == view.
	if (heard != view && heard != nullptr) {
		heard->MouseMoved(heard->ConvertFromScreen(screen), B_INSIDE_VIEW,
			drag);
	}
	if (old != view) {
		_HideToolTip();
		fLastMouseView = view;
		if (old != nullptr)
			old->MouseMoved(old->ConvertFromScreen(screen), B_EXITED_VIEW,
				drag);
		// The old view's hook may have removed the new one.
		if (fLastMouseView == view && view != nullptr) {
			_UpdateCursor(view);
			if (heard == view) {
				view->MouseMoved(view->ConvertFromScreen(screen),
					B_ENTERED_VIEW, drag);
			}
			_ToolTipTimer(view);
		}
	} else if (heard == view && view != nullptr)
		view->MouseMoved(view->ConvertFromScreen(screen), B_INSIDE_VIEW, drag);

	// A view that asked for all pointer events hears of moves elsewhere.
	if (fEventTarget != nullptr && fEventTarget != view
		&& fEventTarget != old) {
		// Inside or outside is judged against the target's _VisibleHostRect in window coordinates.
		// The two exclusions above keep the target from hearing the same move twice.
		BRect visible = fEventTarget->_VisibleHostRect();
		fEventTarget->MouseMoved(fEventTarget->ConvertFromScreen(screen),
			visible.Contains(where) ? B_INSIDE_VIEW : B_OUTSIDE_VIEW, drag);
	}
}


// The release goes to the view holding pointer events, if any, even when the pointer is over
// another view; otherwise it goes to the view under the pointer. Either way the pointer sequence
// is then finished.
void
BWindow::_MouseUp(BMessage* message)
{
	BPoint where = _WindowPoint(message);
	BPoint screen = ConvertToScreen(where);
	BView* view = fEventTarget;
	if (view == nullptr)
		view = fTopView->_ViewAt(where);
	view = _FilteredView(message, view);
	if (view != nullptr)
		view->MouseUp(view->ConvertFromScreen(screen));
	_FinishPointerSequence(message);
}


void
BWindow::_FinishPointerSequence(BMessage* message)
{
	// Nothing happens until no button is held, so releasing one of two pressed buttons keeps the
	// sequence open. After that, the pointer target and its mask are dropped and any drag is
	// completed.
	int32 buttons = 0;
	message->FindInt32("buttons", &buttons);
	if (buttons != 0)
		return;
	// Options survive only when B_LOCK_WINDOW_FOCUS is set and no view held the pointer events; a
	// pointer target always loses its options here.
	if ((fEventOptions & B_LOCK_WINDOW_FOCUS) == 0 || fEventTarget != nullptr)
		fEventOptions = 0;
	if (fEventTarget != nullptr)
		fEventTarget->fMouseEventMask = 0;
	fEventTarget = nullptr;

	BMessage dropped;
	BPoint offset;
	BMessenger replyTo;
	// When end_drag hands back no dragged message, the release ends here.
	if (!end_drag(&dropped, &offset, &replyTo))
		return;
	BPoint screen;
	if (message->FindPoint("screen_where", &screen) != B_OK)
		screen = ConvertToScreen(_WindowPoint(message));
	// The receiving window is looked up by screen position across all windows, so a drop can land
	// in a window other than this one; a point over no window drops nothing.
	BWindow* target = DisplayBackend::Default()->WindowAt(screen);
	if (target == nullptr)
		return;
	// Drops inside the program read as drops from the desktop do.
	if (dropped.ReplacePoint("_drop_point_", screen) != B_OK)
		dropped.AddPoint("_drop_point_", screen);
	MessageDelivery::SetDropPoint(&dropped, screen, offset);
	BMessenger(target).SendMessage(&dropped, replyTo, 0);
}


void
BWindow::_Drop(BMessage* message)
{
	BPoint where = ConvertFromScreen(message->DropPoint());
	BView* view = fTopView->_ViewAt(where);
	// A drop over no view, or over the top view, goes to the window's own MessageReceived; any
	// other view gets it after its filters.
	if (view == nullptr || view == fTopView) {
		MessageReceived(message);
		return;
	}
	view = _FilteredView(message, view);
	if (view != nullptr)
		view->MessageReceived(message);
}


void
BWindow::_Wheel(BMessage* message)
{
	BPoint where = _WindowPoint(message);
	BView* view = fTopView->_ViewAt(where);
	// Wheel events go to the view under the pointer, or to the focus view when the pointer is over
	// no child view; with neither, _FilteredView gets null and the event is dropped.
	if (view == nullptr || view == fTopView)
		view = fFocus;
	view = _FilteredView(message, view);
	if (view != nullptr)
		view->MessageReceived(message);
}


void
BWindow::_KeyDown(BMessage* message)
{
	_HideToolTip();
	// Shortcuts come first. Next comes the focus view, unless view focus is suspended. Only when
	// the focus view is not used do Tab and Enter get their window meaning.
	if (_HandleShortcut(message))
		return;
	const char* bytes = nullptr;
	if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr)
		bytes = "";
	int32 length = (int32)strlen(bytes);
	if (fFocus != nullptr && (fEventOptions & B_SUSPEND_VIEW_FOCUS) == 0) {
		BView* view = _FilteredView(message, fFocus);
		if (view != nullptr)
			view->KeyDown(bytes, length);
		return;
	}
	// Holding Shift reverses Tab, moving focus backwards.
	if (length == 1 && bytes[0] == B_TAB)
		_NavigateFocus((message_modifiers(message) & B_SHIFT_KEY) == 0);
	else if (length == 1 && bytes[0] == B_ENTER)
		_PressDefaultButton();
}


void
BWindow::_KeyUp(BMessage* message)
{
	const char* bytes = nullptr;
	if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr)
		bytes = "";
	if (fFocus != nullptr && (fEventOptions & B_SUSPEND_VIEW_FOCUS) == 0) {
		BView* view = _FilteredView(message, fFocus);
		if (view != nullptr)
			view->KeyUp(bytes, (int32)strlen(bytes));
	}
}


bool
BWindow::_HandleShortcut(BMessage* message)
{
	// Only Command combinations count as shortcuts.
	uint32 mods = message_modifiers(message);
	if ((mods & B_COMMAND_KEY) == 0)
		return false;
	int32 raw = 0;
	message->FindInt32("raw_char", &raw);
	// Codes below 128 are lower-cased, so raw 'A' (65) matches a shortcut stored for 'a'. Of the
	// other modifiers, Shift, Control and Option must match exactly.
	uint32 key = raw < 128 ? (uint32)tolower(raw) : (uint32)raw;
	uint32 wanted = mods & (B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY);
	int32 index = _FindShortcut(key, wanted);
	if (index >= 0) {
		const Shortcut& shortcut = fShortcuts[index];
		BHandler* target = shortcut.target != nullptr ? shortcut.target : this;
		// A target run by this window's looper gets the message queued here; one in another looper
		// gets it through a messenger.
		if (target->Looper() == this)
			PostMessage(shortcut.message, target);
		else
			BMessenger(target).SendMessage(shortcut.message);
		return true;
	}
	// The shortcuts every window has.
	if (wanted == 0 && key == 'w' && (fFlags & B_NOT_CLOSABLE) == 0) {
		PostMessage(B_QUIT_REQUESTED);
		return true;
	}
	// Command+Q asks the application, not this window, to quit. Like Command+W, it needs no other
	// modifiers and yields to a registered shortcut for the same key.
	if (wanted == 0 && key == 'q' && be_app != nullptr) {
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}
	return false;
}


// #pragma mark - focus


void
BWindow::_SetFocus(BView* view, bool focus)
{
	// The new view is stored before the old view's MakeFocus(false) runs, so fFocus already names
	// the new view during that call. Clearing focus changes fFocus only when the given view holds
	// it.
	if (focus) {
		if (fFocus == view)
			return;
		BView* old = fFocus;
		fFocus = view;
		if (old != nullptr)
			old->MakeFocus(false);
	} else if (fFocus == view)
		fFocus = nullptr;
}


void
BWindow::_NavigateFocus(bool forward)
{
	std::vector<BView*> navigable;
	// Tab order is the order in which _CollectNavigable fills the list.
	fTopView->_CollectNavigable(navigable);
	if (navigable.empty())
		return;
	auto current = std::find(navigable.begin(), navigable.end(), fFocus);
	BView* next;
	// When focus is not in the list, forward starts at the first view and backward at the last.
	// Otherwise the step wraps: with views A, B, C and focus on C, forward gives A and backward
	// gives B.
	if (current == navigable.end())
		next = forward ? navigable.front() : navigable.back();
	else if (forward)
		next = current + 1 == navigable.end() ? navigable.front()
			: *(current + 1);
	else
		next = current == navigable.begin() ? navigable.back()
			: *(current - 1);
	next->MakeFocus(true);
}


void
BWindow::_PressDefaultButton()
{
	// A hidden or absent default button ignores Enter. Otherwise the button gets a one-byte
	// B_ENTER key press, as if it had focus.
	if (fDefaultButton == nullptr || fDefaultButton->IsHidden())
		return;
	char bytes[2] = { B_ENTER, 0 };
	fDefaultButton->KeyDown(bytes, 1);
}


void
BWindow::_ViewDetached(BView* view)
{
	// The view (or one inside it) may be going away: forget about it.
	auto inside = [view](BView* other) {
		for (BView* v = other; v != nullptr; v = v->fParent) {
			if (v == view)
				return true;
		}
		return false;
	};
	if (fFocus != nullptr && inside(fFocus))
		fFocus = nullptr;
	if (fLastMouseView != nullptr && inside(fLastMouseView))
		fLastMouseView = nullptr;
	if (fEventTarget != nullptr && inside(fEventTarget))
		fEventTarget = nullptr;
	if (fDefaultButton != nullptr && inside(fDefaultButton))
		fDefaultButton = nullptr;
	// The tooltip is hidden, not just forgotten, so its window is closed as well.
	if (fToolTipView != nullptr && inside(fToolTipView))
		_HideToolTip();
}


// #pragma mark - pointer


void
BWindow::_GetMouse(BPoint* screenWhere, uint32* buttons, bool checkQueue)
{
	// Only the window's own thread takes messages from its queue. It takes the first queued
	// B_MOUSE_MOVED or B_MOUSE_UP, reports its position and buttons, and deletes it, so that event
	// is consumed and never dispatched; a taken release also ends the pointer sequence. Otherwise
	// the presenter reports the live pointer state.
	if (checkQueue && find_thread(nullptr) == Thread()) {
		BMessageQueue* queue = MessageQueue();
		for (int32 i = 0;; i++) {
			BMessage* message = queue->FindMessage(i);
			if (message == nullptr)
				break;
			if (message->what != B_MOUSE_MOVED && message->what != B_MOUSE_UP)
				continue;
			// If the message cannot be removed, the scan stops and the live pointer state is used
			// instead.
			if (!queue->RemoveMessage(message))
				break;
			int32 pressed = 0;
			message->FindInt32("buttons", &pressed);
			*screenWhere = ConvertToScreen(_WindowPoint(message));
			*buttons = (uint32)pressed;
			if (message->what == B_MOUSE_UP)
				_FinishPointerSequence(message);
			delete message;
			return;
		}
	}
	fPresenter->QueryPointer(screenWhere, buttons);
}


void
BWindow::_SetEventTarget(BView* view, uint32 mask, uint32 options)
{
	// Only a mask with B_POINTER_EVENTS makes the view the pointer target; a mask without it
	// releases the target if this view held it. The options are replaced either way.
	if ((mask & B_POINTER_EVENTS) != 0)
		fEventTarget = view;
	else if (fEventTarget == view)
		fEventTarget = nullptr;
	fEventOptions = options;
}


void
BWindow::_StartDrag(BView* view, const BMessage& message, BBitmap* bitmap,
	BPoint offset, BHandler* replyTo)
{
	BMessenger reply(replyTo != nullptr ? replyTo : view);
	start_drag(message, bitmap, offset, reply);
}


void
BWindow::_ViewCursorChanged(BView* view)
{
	if (view != nullptr && view == fLastMouseView)
		_UpdateCursor(view);
}


void
BWindow::_UpdateCursor(BView* view)
{
	const BCursor* cursor = nullptr;
	// The cursor comes from the nearest of the view and its ancestors that has one set; with none
	// set, null goes to the presenter.
	for (BView* v = view; v != nullptr && cursor == nullptr; v = v->fParent)
		cursor = v->fCursor;
	fPresenter->SetCursor(cursor);
}


// #pragma mark - tooltips


void
BWindow::_ToolTipTimer(BView* view)
{
	// Restarts the countdown. Any pending timer is dropped, and for a view with tooltip text a
	// one-shot runner posts kMsgShowToolTip to this window after kToolTipDelay.
	delete fToolTipRunner;
	fToolTipRunner = nullptr;
	fToolTipView = nullptr;
	if (view == nullptr || view->ToolTipText() == nullptr)
		return;
	fToolTipView = view;
	BMessage show(kMsgShowToolTip);
	fToolTipRunner = new BMessageRunner(BMessenger(this), &show,
		kToolTipDelay, 1);
}


void
BWindow::_ShowToolTip()
{
	delete fToolTipRunner;
	fToolTipRunner = nullptr;
	// The timer message is ignored when the pointer has since left the view, the view's text is
	// gone, or a tooltip is already shown. The tooltip is placed 12 pixels right of and 16 below
	// the pointer's current screen position.
	if (fToolTipView == nullptr || fToolTipView != fLastMouseView
		|| fToolTipView->ToolTipText() == nullptr || fToolTipWindow != nullptr)
		return;
	BPoint screen;
	uint32 buttons;
	fPresenter->QueryPointer(&screen, &buttons);
	fToolTipWindow = new ToolTipWindow(fToolTipView->ToolTipText(),
		screen + BPoint(12, 16));
	fToolTipWindow->Show();
}


void
BWindow::_HideToolTip()
{
	delete fToolTipRunner;
	fToolTipRunner = nullptr;
	fToolTipView = nullptr;
	if (fToolTipWindow != nullptr) {
		// The tooltip window is asked to quit through a messenger, not deleted here; its pointer
		// is cleared at once, so a new tooltip can follow.
		BMessenger(fToolTipWindow).SendMessage(B_QUIT_REQUESTED);
		fToolTipWindow = nullptr;
	}
}
