/*
 * Implements BWindow as a looper that owns a top view, a back buffer that the view tree draws
 * into, and a presenter from the display backend that puts the window on screen. Construction
 * builds all three and registers the window; destruction unregisters it and detaches the tree from
 * the buffer before deleting the top view. Each message goes through DispatchMessage(), which lets
 * input and window messages change state, ends transactions the handler left open, runs
 * invalidated Draw() hooks in the buffer and then hands the drawn region to the presenter.
 * Geometry setters keep fFrame rounded and within the size limits, tell the presenter, and resize
 * the buffer and the root view.
 */
#include <interface/Window.h>

#include <app/Application.h>
#include <app/Message.h>
#include <app/MessageRunner.h>
#include <app/Messenger.h>
#include <interface/DisplayBackend.h>
#include <interface/Screen.h>
#include <interface/WindowBuffer.h>
#include <interface/WindowList.h>

#include <ctype.h>
#include <math.h>

using namespace BPrivate;

namespace {

// Messages the window sends itself
enum {
	// Posted to wake the window thread so DispatchMessage() runs an update; its own handler only
	// clears fUpdatePosted.
	kMsgUpdate = '_UPD'
};

// Marks an unbounded width or height in the size limits; B_ZOOM zooms to the maximum, which Zoom()
// then cuts down to the screen.
const float kNoLimit = 32768.0f;


// Every type except modal and floating keeps the normal feel, and any unknown type falls back to
// the titled look.
void
look_and_feel_for(window_type type, window_look* look, window_feel* feel)
{
	*feel = B_NORMAL_WINDOW_FEEL;
	switch (type) {
		case B_DOCUMENT_WINDOW:
			*look = B_DOCUMENT_WINDOW_LOOK;
			break;
		case B_MODAL_WINDOW:
			*look = B_MODAL_WINDOW_LOOK;
			*feel = B_MODAL_APP_WINDOW_FEEL;
			break;
		case B_FLOATING_WINDOW:
			*look = B_FLOATING_WINDOW_LOOK;
			*feel = B_FLOATING_APP_WINDOW_FEEL;
			break;
		case B_BORDERED_WINDOW:
			*look = B_BORDERED_WINDOW_LOOK;
			break;
		case B_UNTYPED_WINDOW:
		case B_TITLED_WINDOW:
		default:
			*look = B_TITLED_WINDOW_LOOK;
			break;
	}
}

} // namespace


// The workspace argument is unused; the type becomes a look and feel pair before the shared setup.
BWindow::BWindow(BRect frame, const char* title, window_type type,
	uint32 flags, uint32 /*workspace*/)
	:
	BLooper(title)
{
	window_look look;
	window_feel feel;
	look_and_feel_for(type, &look, &feel);
	_Init(frame, title, look, feel, flags);
}


BWindow::BWindow(BRect frame, const char* title, window_look look,
	window_feel feel, uint32 flags, uint32 /*workspace*/)
	:
	BLooper(title)
{
	_Init(frame, title, look, feel, flags);
}


void
BWindow::_Init(BRect frame, const char* title, window_look look,
	window_feel feel, uint32 flags)
{
	// A null title becomes empty, so Title() never returns null.
	fTitle = title != nullptr ? title : "";
	// Edges are rounded to whole pixels, and a negative width or height collapses to zero. For
	// example, a frame from x 10.4 to 5.0 becomes left 10, right 10.
	fFrame = BRect(roundf(frame.left), roundf(frame.top), roundf(frame.right),
		roundf(frame.bottom));
	if (fFrame.Width() < 0)
		fFrame.right = fFrame.left;
	if (fFrame.Height() < 0)
		fFrame.bottom = fFrame.top;
	fLook = look;
	fFeel = feel;
	fFlags = flags;
	fMinWidth = 0;
	fMaxWidth = kNoLimit;
	fMinHeight = 0;
	fMaxHeight = kNoLimit;
	fCornerRadius = 0;
	// The level starts at 1, so the window stays hidden until the first Show() brings it to 0.
	fShowLevel = 1;
	fMinimized = false;
	fActive = false;
	fFocus = nullptr;
	fLastMouseView = nullptr;
	fEventTarget = nullptr;
	fEventOptions = 0;
	fDefaultButton = nullptr;
	fUpdatesDisabled = 0;
	fViewTransactions = 0;
	fUpdatePosted = false;
	// Pulse interval in microseconds.
	fPulseRate = 500000;
	fPulseRunner = nullptr;
	fPulseViews = 0;
	fToolTipRunner = nullptr;
	fToolTipView = nullptr;
	fToolTipWindow = nullptr;

	// Width() counts edges, not pixels: a frame with left 0 and right 99 covers 100 pixels. The
	// buffer is therefore 100 wide, and the top view's rect spans 0 to 99.
	int32 width = fFrame.IntegerWidth() + 1;
	int32 height = fFrame.IntegerHeight() + 1;
	fTopView = new BView(BRect(0, 0, width - 1, height - 1), "top view",
		B_FOLLOW_ALL, 0);
	fTopView->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	// The buffer needs the top view to exist first; AttachRoot() then ties the tree to both the
	// buffer and this window.
	fBuffer.reset(new WindowBuffer(this, fTopView, width, height));
	WindowBuffer::AttachRoot(fTopView, fBuffer.get(), this);

	// The presenter starts with the same title, look and frame as the BWindow.
	fPresenter.reset(DisplayBackend::Default()->CreatePresenter(this));
	fPresenter->SetTitle(fTitle.String());
	fPresenter->SetLook(fLook, fFeel, fFlags);
	fPresenter->SetFrame(fFrame);

	register_window(this);
}


// The window leaves the window list and its tool tip and screen window go first. The tree is
// detached before the top view is deleted. Shortcut messages, which the window owns, are deleted.
// The buffer is released only after the views that drew into it.
BWindow::~BWindow()
{
	unregister_window(this);
	_HideToolTip();
	if (fPresenter != nullptr)
		fPresenter->Hide();
	WindowBuffer::DetachRoot(fTopView);
	delete fTopView;
	fTopView = nullptr;
	for (Shortcut& shortcut : fShortcuts)
		delete shortcut.message;
	delete fPulseRunner;
	fPulseRunner = nullptr;
	fPresenter.reset();
	fBuffer.reset();
	window_destroyed(this);
}


// #pragma mark - hooks


void
BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	// Records how many transactions were open, so any that the handler began and left open are
	// ended here. For example, with 0 open and a handler that calls BeginViewTransaction() twice,
	// the loop ends both. Then, once per message, dirty views draw and the result is shown.
	const int32 transactions = fViewTransactions;
	_DispatchMessage(message, handler);
	while (fViewTransactions > transactions)
		EndViewTransaction();
	_UpdateAndPresent();
}


void
BWindow::_DispatchMessage(BMessage* message, BHandler* handler)
{
	// Input for the window goes to _HandleInput() first; window messages are handled below only
	// when it declines them, and everything else goes to BLooper.
	if (handler == this && _HandleInput(message))
		return;
	if (handler == this) {
		switch (message->what) {
			case kMsgUpdate:
				// The update itself runs after dispatch; clearing the flag lets _PostUpdate()
				// queue the next one.
				fUpdatePosted = false;
				break;
			case B_WINDOW_ACTIVATED:
			{
				bool active;
				// A message missing its field changes nothing.
				if (message->FindBool("active", &active) == B_OK)
					_Activated(active);
				break;
			}
			case B_WINDOW_MOVED:
			{
				BPoint where;
				if (message->FindPoint("where", &where) == B_OK
					&& where != fFrame.LeftTop()) {
					fFrame.OffsetTo(where);
					FrameMoved(where);
				}
				break;
			}
			case B_WINDOW_RESIZED:
			{
				int32 width;
				int32 height;
				// _Resized() sets the frame even when the top view already has this size.
				if (message->FindInt32("width", &width) == B_OK
					&& message->FindInt32("height", &height) == B_OK)
					_Resized(width, height);
				break;
			}
			case B_UI_SETTINGS_CHANGED:
				fTopView->_UISettingsChanged(message);
				break;
			case B_PULSE:
				_Pulse();
				break;
			case B_ZOOM:
				// Zooms to the maximum size, which SetZoomLimits() may lower, keeping the current
				// position.
				Zoom(fFrame.LeftTop(), fMaxWidth, fMaxHeight);
				break;
			case B_MINIMIZE:
			{
				// A message without the field minimizes.
				bool minimize = true;
				message->FindBool("minimize", &minimize);
				Minimize(minimize);
				break;
			}
			default:
				BLooper::DispatchMessage(message, handler);
				break;
		}
	} else
		BLooper::DispatchMessage(message, handler);
}


void
BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}


// Empty hooks for subclasses to override.
void BWindow::FrameMoved(BPoint /*newPosition*/) {}
void BWindow::FrameResized(float /*newWidth*/, float /*newHeight*/) {}
void BWindow::WindowActivated(bool /*active*/) {}
void BWindow::ScreenChanged(BRect /*screenFrame*/, color_space /*depth*/) {}


void
BWindow::Zoom(BPoint origin, float width, float height)
{
	// The size is clamped to the screen here, and ResizeTo() clamps it again to the size limits.
	// For example, a maximum of 32768 on a screen whose Width() is 1919 gives 1919.
	BRect screen = BScreen(this).Frame();
	width = fminf(width, screen.Width());
	height = fminf(height, screen.Height());
	MoveTo(origin);
	ResizeTo(width, height);
}


bool
BWindow::QuitRequested()
{
	// Posts rather than calls, so the application handles the request in its own looper.
	if ((fFlags & B_QUIT_ON_WINDOW_CLOSE) != 0 && be_app != nullptr)
		be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}


void
BWindow::Quit()
{
	// Marks the window as not shown before quitting, even if the lock then cannot be taken.
	set_window_state(this, false, fFeel);
	if (!IsLocked()) {
		// Quit() expects the caller to hold the lock; take it for them.
		if (!Lock())
			return;
	}
	BLooper::Quit();
}


// #pragma mark - showing


void
BWindow::Show()
{
	// Show() and Hide() nest, and only the call that brings the level to 0 does the work. For
	// example, going from 2 to 1 only counts, and from 1 to 0 the window shows.
	fShowLevel--;
	if (fShowLevel != 0)
		return;
	set_window_state(this, true, fFeel);
	// The whole content is invalidated so that the first update draws every view.
	fBuffer->Invalidated(Bounds());
	fPresenter->Show();
	_UpdatePulse();
	// A negative thread means Run() was never called, so this is the first showing.
	bool starting = Thread() < 0;
	if (starting) {
		// The thread draws the window first thing.
		PostMessage(kMsgUpdate);
	}
	// The keys come here before anything is drawn: whoever types at what
	// the window shows never types into the window below it.
	if ((fFlags & B_AVOID_FOCUS) == 0)
		Activate(true);
	// Last: once running, the window may close and go away at once (a
	// menu chosen from), and this thread no longer holds it.
	if (starting)
		Run();
}


void
BWindow::Hide()
{
	// Only the call that raises the level from 0 to 1 hides the window; further calls only count,
	// so as many Show() calls are needed to show it again.
	fShowLevel++;
	if (fShowLevel != 1)
		return;
	set_window_state(this, false, fFeel);
	_HideToolTip();
	fPresenter->Hide();
	_UpdatePulse();
}


bool
BWindow::IsHidden() const
{
	return fShowLevel > 0;
}


void
BWindow::Minimize(bool minimize)
{
	// Unminimizing shows the screen window again only if Show()/Hide() leave the window shown.
	if (minimize == fMinimized)
		return;
	fMinimized = minimize;
	if (minimize)
		fPresenter->Hide();
	else if (!IsHidden())
		fPresenter->Show();
}


bool
BWindow::IsMinimized() const
{
	return fMinimized;
}


void
BWindow::Activate(bool active)
{
	// A hidden window ignores activation. Activating goes through the presenter; deactivating
	// posts B_WINDOW_ACTIVATED with false, so _Activated() runs on the window's thread.
	if (IsHidden())
		return;
	if (active)
		fPresenter->Activate();
	else if (fActive) {
		BMessage message(B_WINDOW_ACTIVATED);
		message.AddBool("active", false);
		PostMessage(&message);
	}
}


bool
BWindow::IsActive() const
{
	return fActive;
}


bool
BWindow::IsFront() const
{
	// The active window counts as the front one.
	return fActive;
}


void
BWindow::_Activated(bool active)
{
	// Repeated reports of the same state do nothing, so hooks run only on a change; the window's
	// hook runs before the views'.
	if (active == fActive)
		return;
	fActive = active;
	WindowActivated(active);
	fTopView->_WindowActivated(active);
}


// #pragma mark - views


void
BWindow::AddChild(BView* child, BView* before)
{
	fTopView->AddChild(child, before);
}


bool
BWindow::RemoveChild(BView* child)
{
	return fTopView->RemoveChild(child);
}


int32
BWindow::CountChildren() const
{
	return fTopView->CountChildren();
}


BView*
BWindow::ChildAt(int32 index) const
{
	return fTopView->ChildAt(index);
}


BView*
BWindow::FindView(const char* viewName) const
{
	// Searches each child's subtree in order and skips the top view itself, so its name never
	// matches.
	if (viewName == nullptr)
		return nullptr;
	for (int32 i = 0; i < fTopView->CountChildren(); i++) {
		BView* found = fTopView->ChildAt(i)->FindView(viewName);
		if (found != nullptr)
			return found;
	}
	return nullptr;
}


BView*
BWindow::FindView(BPoint point) const
{
	// A point over no child yields the top view, which is reported as null.
	BView* view = fTopView->_ViewAt(point);
	return view == fTopView ? nullptr : view;
}


BView*
BWindow::CurrentFocus() const
{
	return fFocus;
}


BView*
BWindow::LastMouseMovedView() const
{
	return fLastMouseView;
}


// #pragma mark - geometry


BRect
BWindow::Frame() const
{
	return fFrame;
}


BRect
BWindow::Bounds() const
{
	// Same size as Frame(), with its origin at 0,0.
	return BRect(0, 0, fFrame.Width(), fFrame.Height());
}


void
BWindow::MoveBy(float dx, float dy)
{
	MoveTo(fFrame.left + dx, fFrame.top + dy);
}


void
BWindow::MoveTo(BPoint point)
{
	// A move that rounds to the current place changes nothing and calls no hook.
	point.x = roundf(point.x);
	point.y = roundf(point.y);
	if (point == fFrame.LeftTop())
		return;
	fFrame.OffsetTo(point);
	fPresenter->SetFrame(fFrame);
	FrameMoved(point);
}


void
BWindow::MoveTo(float x, float y)
{
	MoveTo(BPoint(x, y));
}


void
BWindow::ResizeBy(float dx, float dy)
{
	ResizeTo(fFrame.Width() + dx, fFrame.Height() + dy);
}


void
BWindow::ResizeTo(float width, float height)
{
	// The size is clamped to the limits, then rounded. For example, width 12.6 with limits 0..10
	// gives 10, and 3.4 with no limit gives 3. Only a real change reaches the presenter and
	// _Resized().
	width = roundf(fmaxf(fMinWidth, fminf(fMaxWidth, width)));
	height = roundf(fmaxf(fMinHeight, fminf(fMaxHeight, height)));
	if (width == fFrame.Width() && height == fFrame.Height())
		return;
	fFrame.right = fFrame.left + width;
	fFrame.bottom = fFrame.top + height;
	fPresenter->SetFrame(fFrame);
	_Resized(width, height);
}


void
BWindow::_Resized(float width, float height)
{
	// Also reached from B_WINDOW_RESIZED, so the frame is set here too; the top view's frame tells
	// whether the buffer and tree already have this size.
	fFrame.right = fFrame.left + width;
	fFrame.bottom = fFrame.top + height;
	BRect bounds = fTopView->Frame();
	if (bounds.Width() == width && bounds.Height() == height)
		return;
	// As in _Init(), width and height count edges, so the buffer gets one more pixel in each
	// direction.
	fBuffer->Resize((int32)width + 1, (int32)height + 1);
	WindowBuffer::ResizeRoot(fTopView, width, height);
	// The resized tree needs redrawing, so an update is queued; the hook runs last.
	_PostUpdate();
	FrameResized(width, height);
}


void
BWindow::CenterOnScreen()
{
	CenterIn(BScreen(this).Frame());
}


void
BWindow::CenterIn(const BRect& rect)
{
	// For example, with a rect 1000 wide and a window 199 wide, left = round((1000 - 199) / 2) =
	// round(400.5) = 401.
	MoveTo(roundf(rect.left + (rect.Width() - fFrame.Width()) / 2),
		roundf(rect.top + (rect.Height() - fFrame.Height()) / 2));
}


void
BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight,
	float maxHeight)
{
	// A maximum below its minimum is raised to it, so ResizeTo()'s clamp always has min ≤ max.
	if (maxWidth < minWidth)
		maxWidth = minWidth;
	if (maxHeight < minHeight)
		maxHeight = minHeight;
	fMinWidth = minWidth;
	fMaxWidth = maxWidth;
	fMinHeight = minHeight;
	fMaxHeight = maxHeight;
	fPresenter->SetSizeLimits(minWidth, maxWidth, minHeight, maxHeight);
	// The window obeys its new limits at once.
	ResizeTo(fFrame.Width(), fFrame.Height());
}


void
BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight,
	float* maxHeight) const
{
	// Null outputs are skipped.
	if (minWidth != nullptr)
		*minWidth = fMinWidth;
	if (maxWidth != nullptr)
		*maxWidth = fMaxWidth;
	if (minHeight != nullptr)
		*minHeight = fMinHeight;
	if (maxHeight != nullptr)
		*maxHeight = fMaxHeight;
}


void
BWindow::SetZoomLimits(float maxWidth, float maxHeight)
{
	// Zoom limits share the maximum-size fields, and can only lower them, never below the minimum.
	// For example, with max 800, min 200 and a request of 100, the result is 200.
	fMaxWidth = fmaxf(fMinWidth, fminf(fMaxWidth, maxWidth));
	fMaxHeight = fmaxf(fMinHeight, fminf(fMaxHeight, maxHeight));
}


// The pointer forms convert in place through the value forms.
void BWindow::ConvertToScreen(BPoint* point) const
	{ *point = ConvertToScreen(*point); }
void BWindow::ConvertFromScreen(BPoint* point) const
	{ *point = ConvertFromScreen(*point); }
void BWindow::ConvertToScreen(BRect* rect) const
	{ *rect = ConvertToScreen(*rect); }
void BWindow::ConvertFromScreen(BRect* rect) const
	{ *rect = ConvertFromScreen(*rect); }

BPoint
BWindow::ConvertToScreen(BPoint point) const
{
	// Screen and window coordinates differ only by the frame's left-top. For example, with the
	// window at 100,50, the point 10,10 maps to 110,60.
	return point + fFrame.LeftTop();
}


BPoint
BWindow::ConvertFromScreen(BPoint point) const
{
	return point - fFrame.LeftTop();
}


BRect
BWindow::ConvertToScreen(BRect rect) const
{
	return rect.OffsetByCopy(fFrame.left, fFrame.top);
}


BRect
BWindow::ConvertFromScreen(BRect rect) const
{
	return rect.OffsetByCopy(-fFrame.left, -fFrame.top);
}


// #pragma mark - appearance


void
BWindow::SetTitle(const char* title)
{
	// The looper's name follows the title.
	fTitle = title != nullptr ? title : "";
	SetName(fTitle.String());
	fPresenter->SetTitle(fTitle.String());
}


const char*
BWindow::Title() const
{
	return fTitle.String();
}


status_t
BWindow::SetLook(window_look look)
{
	fLook = look;
	// The presenter is always given look, feel and flags together.
	fPresenter->SetLook(fLook, fFeel, fFlags);
	return B_OK;
}


window_look
BWindow::Look() const
{
	return fLook;
}


status_t
BWindow::SetFeel(window_feel feel)
{
	fFeel = feel;
	// The window list gets the new feel together with whether the window is shown.
	set_window_state(this, !IsHidden(), fFeel);
	fPresenter->SetLook(fLook, fFeel, fFlags);
	return B_OK;
}


window_feel
BWindow::Feel() const
{
	return fFeel;
}


status_t
BWindow::SetFlags(uint32 flags)
{
	fFlags = flags;
	fPresenter->SetLook(fLook, fFeel, fFlags);
	return B_OK;
}


uint32
BWindow::Flags() const
{
	return fFlags;
}


status_t
BWindow::SetType(window_type type)
{
	window_look look;
	window_feel feel;
	look_and_feel_for(type, &look, &feel);
	SetLook(look);
	return SetFeel(feel);
}


window_type
BWindow::Type() const
{
	// Only the exact pairs that look_and_feel_for() produces give a type; any other pair, such as
	// the titled look with a modal feel, is untyped.
	if (fLook == B_TITLED_WINDOW_LOOK && fFeel == B_NORMAL_WINDOW_FEEL)
		return B_TITLED_WINDOW;
	if (fLook == B_DOCUMENT_WINDOW_LOOK && fFeel == B_NORMAL_WINDOW_FEEL)
		return B_DOCUMENT_WINDOW;
	if (fLook == B_MODAL_WINDOW_LOOK && fFeel == B_MODAL_APP_WINDOW_FEEL)
		return B_MODAL_WINDOW;
	if (fLook == B_FLOATING_WINDOW_LOOK
		&& fFeel == B_FLOATING_APP_WINDOW_FEEL)
		return B_FLOATING_WINDOW;
	if (fLook == B_BORDERED_WINDOW_LOOK && fFeel == B_NORMAL_WINDOW_FEEL)
		return B_BORDERED_WINDOW;
	return B_UNTYPED_WINDOW;
}


bool
BWindow::IsModal() const
{
	return fFeel == B_MODAL_APP_WINDOW_FEEL
		|| fFeel == B_MODAL_SUBSET_WINDOW_FEEL
		|| fFeel == B_MODAL_ALL_WINDOW_FEEL;
}


bool
BWindow::IsFloating() const
{
	return fFeel == B_FLOATING_APP_WINDOW_FEEL
		|| fFeel == B_FLOATING_SUBSET_WINDOW_FEEL
		|| fFeel == B_FLOATING_ALL_WINDOW_FEEL;
}


void
BWindow::SetCornerRadius(float radius)
{
	// Negative radii become 0.
	fCornerRadius = radius < 0 ? 0 : radius;
	fPresenter->SetCornerRadius(fCornerRadius);
}


float
BWindow::CornerRadius() const
{
	return fCornerRadius;
}


// #pragma mark - keyboard


void
BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message,
	BHandler* target)
{
	// A null message adds nothing. Any shortcut with the same key and modifiers is removed and its
	// message deleted first, so each key and modifier set has at most one entry.
	if (message == nullptr)
		return;
	RemoveShortcut(key, modifiers);
	// Normalised the same way _FindShortcut() normalises lookups: ASCII keys are lowercased and
	// only Shift, Control and Option are kept. For example, 'Q' with Shift and Command is stored
	// as 'q' with Shift.
	Shortcut shortcut = { key < 128 ? (uint32)tolower((int)key) : key,
		modifiers & (B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY), message,
		target };
	fShortcuts.push_back(shortcut);
}


void
BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
	int32 index = _FindShortcut(key, modifiers);
	if (index < 0)
		return;
	// The window owns the message, so removal deletes it.
	delete fShortcuts[index].message;
	fShortcuts.erase(fShortcuts.begin() + index);
}


bool
BWindow::HasShortcut(uint32 key, uint32 modifiers) const
{
	return _FindShortcut(key, modifiers) >= 0;
}


int32
BWindow::_FindShortcut(uint32 key, uint32 modifiers) const
{
	// Letters match in either case; Command is implied.
	uint32 lower = key < 128 ? (uint32)tolower((int)key) : key;
	modifiers &= B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY;
	for (size_t i = 0; i < fShortcuts.size(); i++) {
		if (fShortcuts[i].key == lower && fShortcuts[i].modifiers == modifiers)
			return (int32)i;
	}
	return -1;
}


void
BWindow::SetDefaultButton(BView* button)
{
	// The old and new buttons are both invalidated, so each redraws with or without the default
	// look.
	if (button == fDefaultButton)
		return;
	BView* old = fDefaultButton;
	fDefaultButton = button;
	if (old != nullptr)
		old->Invalidate();
	if (button != nullptr)
		button->Invalidate();
}


BView*
BWindow::DefaultButton() const
{
	return fDefaultButton;
}


// #pragma mark - updating


void
BWindow::_PostUpdate()
{
	// At most one update message is queued at a time, and none before the thread runs; Show()
	// posts the first one itself.
	if (fUpdatePosted || Thread() < 0)
		return;
	fUpdatePosted = true;
	PostMessage(kMsgUpdate);
}


void
BWindow::UpdateIfNeeded()
{
	// Only the window's own thread draws; calls from other threads do nothing.
	if (find_thread(nullptr) != Thread())
		return;
	_UpdateAndPresent();
}


bool
BWindow::NeedsUpdate() const
{
	return fBuffer->NeedsUpdate();
}


void
BWindow::DisableUpdates()
{
	// Counts nest: updates resume only when every DisableUpdates() call has been matched.
	fUpdatesDisabled++;
}


void
BWindow::EnableUpdates()
{
	// Extra calls cannot push the count below 0; reaching 0 posts an update so that changes made
	// meanwhile get drawn.
	if (fUpdatesDisabled > 0)
		fUpdatesDisabled--;
	if (fUpdatesDisabled == 0)
		_PostUpdate();
}


void
BWindow::BeginViewTransaction()
{
	// Each transaction holds one DisableUpdates() count until it ends.
	fViewTransactions++;
	DisableUpdates();
}


void
BWindow::EndViewTransaction()
{
	// Ending with no transaction open does nothing.
	if (fViewTransactions == 0)
		return;
	fViewTransactions--;
	EnableUpdates();
}


bool
BWindow::InViewTransaction() const
{
	return fViewTransactions > 0;
}


void
BWindow::Flush() const
{
	// Shows the drawn pixels without running Draw() hooks; the cast is needed because presenting
	// takes the buffer's drawn region.
	const_cast<BWindow*>(this)->_Present();
}


void
BWindow::Sync() const
{
	Flush();
}


void
BWindow::_UpdateAndPresent()
{
	// Nothing draws while the top view is gone or while updates are disabled; EnableUpdates()
	// posts the update that catches up.
	if (fTopView == nullptr || fUpdatesDisabled > 0)
		return;
	_Update();
	_Present();
}


void
BWindow::_Update()
{
	// A hidden window runs no Draw() hooks; Show() invalidates the whole window before it is next
	// drawn.
	if (!IsHidden())
		fBuffer->Update();
}


void
BWindow::_Present()
{
	// Presents nothing unless the buffer has drawn. Otherwise it takes the collected region and
	// hands it, with the buffer's surface, to the presenter.
	if (fBuffer == nullptr || !fBuffer->HasDrawn() || IsHidden())
		return;
	BRegion drawn = fBuffer->TakeDrawn();
	fPresenter->Present(fBuffer->Surface(), drawn);
}


// #pragma mark - free functions


void
center_on_screen(BRect& frame)
{
	// Uses the default screen; the second form ignores its window argument.
	BRect screen = BScreen().Frame();
	frame.OffsetTo(roundf(screen.left + (screen.Width() - frame.Width()) / 2),
		roundf(screen.top + (screen.Height() - frame.Height()) / 2));
}


void
center_on_screen(BRect& frame, BWindow* /*window*/)
{
	center_on_screen(frame);
}
