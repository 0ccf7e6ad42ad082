/*
 * BWindow: a window on the screen, and the looper whose thread handles
 * everything that happens in it.
 *
 * A window starts hidden and locked by the thread that made it; the first
 * Show() starts its thread. Its views draw into a back buffer that is
 * shown after every message the thread handles. Input arrives as messages
 * (B_MOUSE_DOWN, B_KEY_DOWN, ...) that the window hands to the right view.
 * Quit() closes the window and deletes it.
 */
#ifndef _WINDOW_H
#define _WINDOW_H

#include <app/Looper.h>
#include <interface/InterfaceDefs.h>
#include <interface/View.h>

#include <memory>
#include <vector>

class BMessageRunner;

namespace BPrivate {
	class WindowBuffer;
	class WindowPresenter;
}

//! Frame decorations.
enum window_look {
	B_BORDERED_WINDOW_LOOK	= 20,
	B_NO_BORDER_WINDOW_LOOK	= 19,
	B_TITLED_WINDOW_LOOK	= 1,
	B_DOCUMENT_WINDOW_LOOK	= 11,
	B_MODAL_WINDOW_LOOK		= 3,
	B_FLOATING_WINDOW_LOOK	= 7
};

//! How the window behaves among the others.
enum window_feel {
	B_NORMAL_WINDOW_FEEL			= 0,
	B_MODAL_SUBSET_WINDOW_FEEL		= 2,
	B_MODAL_APP_WINDOW_FEEL			= 1,
	B_MODAL_ALL_WINDOW_FEEL			= 3,
	B_FLOATING_SUBSET_WINDOW_FEEL	= 5,
	B_FLOATING_APP_WINDOW_FEEL		= 4,
	B_FLOATING_ALL_WINDOW_FEEL		= 6
};

//! Common pairs of look and feel.
enum window_type {
	B_UNTYPED_WINDOW	= 0,
	B_TITLED_WINDOW		= 1,
	B_MODAL_WINDOW		= 3,
	B_DOCUMENT_WINDOW	= 11,
	B_BORDERED_WINDOW	= 20,
	B_FLOATING_WINDOW	= 21
};

// Window flags
enum {
	B_NOT_MOVABLE				= 0x00000001,
	B_NOT_CLOSABLE				= 0x00000020,
	B_NOT_ZOOMABLE				= 0x00000040,
	B_NOT_MINIMIZABLE			= 0x00004000,
	B_NOT_RESIZABLE				= 0x00000002,
	B_NOT_H_RESIZABLE			= 0x00000004,
	B_NOT_V_RESIZABLE			= 0x00000008,
	B_AVOID_FRONT				= 0x00000080,
	B_AVOID_FOCUS				= 0x00002000,
	B_WILL_ACCEPT_FIRST_CLICK	= 0x00000010,
	B_OUTLINE_RESIZE			= 0x00001000,
	B_NO_WORKSPACE_ACTIVATION	= 0x00000100,
	B_NOT_ANCHORED_ON_ACTIVATE	= 0x00020000,
	B_ASYNCHRONOUS_CONTROLS		= 0x00080000,
	B_QUIT_ON_WINDOW_CLOSE		= 0x00100000,
	B_AUTO_UPDATE_SIZE_LIMITS	= 0x00200000
};

#define B_CURRENT_WORKSPACE	0
#define B_ALL_WORKSPACES	0xffffffff

class BWindow : public BLooper {
public:
	/*! A hidden window whose content area is `frame` in screen
		coordinates. */
							BWindow(BRect frame, const char* title,
								window_type type, uint32 flags,
								uint32 workspace = B_CURRENT_WORKSPACE);
							BWindow(BRect frame, const char* title,
								window_look look, window_feel feel,
								uint32 flags,
								uint32 workspace = B_CURRENT_WORKSPACE);
	virtual					~BWindow();

	// Hooks
	virtual void			DispatchMessage(BMessage* message,
								BHandler* handler);
	virtual void			MessageReceived(BMessage* message);
	//! The window moved to `newPosition` (its content's left-top).
	virtual void			FrameMoved(BPoint newPosition);
	virtual void			FrameResized(float newWidth, float newHeight);
	//! The window became the active one (or stopped being it).
	virtual void			WindowActivated(bool active);
	virtual void			Zoom(BPoint origin, float width, float height);
	virtual void			ScreenChanged(BRect screenFrame,
								color_space depth);
	/*! Whether the window may close. With B_QUIT_ON_WINDOW_CLOSE an
		agreeing window also asks the application to quit. */
	virtual bool			QuitRequested();
	//! Closes the window and deletes it (after the current message).
	virtual void			Quit();

	// Showing
	//! Shows the window (counting Hide() calls); the first starts it.
	virtual void			Show();
	virtual void			Hide();
	bool					IsHidden() const;
	virtual void			Minimize(bool minimize);
	bool					IsMinimized() const;
	//! Makes the window the one that takes the keys.
	void					Activate(bool active = true);
	bool					IsActive() const;
	bool					IsFront() const;

	// Views
	//! Adds `child` to the window's top view.
	void					AddChild(BView* child, BView* before = nullptr);
	bool					RemoveChild(BView* child);
	int32					CountChildren() const;
	BView*					ChildAt(int32 index) const;
	BView*					FindView(const char* viewName) const;
	//! The deepest view under `point` (window coordinates).
	BView*					FindView(BPoint point) const;
	//! The view that gets the keys, or null.
	BView*					CurrentFocus() const;
	//! The view whose hooks the current message is for.
	BView*					LastMouseMovedView() const;

	// Geometry
	//! The content area in screen coordinates.
	BRect					Frame() const;
	//! The content area in window coordinates: (0, 0, width, height).
	BRect					Bounds() const;
	void					MoveBy(float dx, float dy);
	void					MoveTo(BPoint point);
	void					MoveTo(float x, float y);
	void					ResizeBy(float dx, float dy);
	void					ResizeTo(float width, float height);
	//! Places the window in the middle of the screen.
	void					CenterOnScreen();
	//! Places the window in the middle of `rect` (screen coordinates).
	void					CenterIn(const BRect& rect);
	void					SetSizeLimits(float minWidth, float maxWidth,
								float minHeight, float maxHeight);
	void					GetSizeLimits(float* minWidth, float* maxWidth,
								float* minHeight, float* maxHeight) const;
	void					SetZoomLimits(float maxWidth, float maxHeight);
	void					ConvertToScreen(BPoint* point) const;
	BPoint					ConvertToScreen(BPoint point) const;
	void					ConvertFromScreen(BPoint* point) const;
	BPoint					ConvertFromScreen(BPoint point) const;
	void					ConvertToScreen(BRect* rect) const;
	BRect					ConvertToScreen(BRect rect) const;
	void					ConvertFromScreen(BRect* rect) const;
	BRect					ConvertFromScreen(BRect rect) const;

	// Appearance and behaviour
	void					SetTitle(const char* title);
	const char*				Title() const;
	status_t				SetLook(window_look look);
	window_look				Look() const;
	status_t				SetFeel(window_feel feel);
	window_feel				Feel() const;
	status_t				SetFlags(uint32 flags);
	uint32					Flags() const;
	status_t				SetType(window_type type);
	window_type				Type() const;
	bool					IsModal() const;
	bool					IsFloating() const;
	/*! Rounds the window's corners by `radius` pixels (0 for square):
		pixels outside the rounded outline are not part of the window. */
	void					SetCornerRadius(float radius);
	float					CornerRadius() const;

	// Keyboard
	/*! Command+`key` (with `modifiers` also held) posts a copy of
		`message` to `target` (the window when null). The window owns the
		message. */
	void					AddShortcut(uint32 key, uint32 modifiers,
								BMessage* message, BHandler* target = nullptr);
	void					RemoveShortcut(uint32 key, uint32 modifiers);
	bool					HasShortcut(uint32 key, uint32 modifiers) const;
	/*! The view (a button) that Enter presses when the focus view does
		not take Enter itself; null for none. It is invalidated so it can
		show itself as the default. */
	void					SetDefaultButton(BView* button);
	BView*					DefaultButton() const;

	// Updating
	//! Runs the Draw() hooks of invalidated views now and shows them.
	void					UpdateIfNeeded();
	bool					NeedsUpdate() const;
	void					DisableUpdates();
	void					EnableUpdates();
	/*! Changes to the views between the two (added, removed, moved,
		resized, drawn) are shown together when the last one ends; they
		nest. A transaction a message handler leaves open ends once the
		window has handled that message, so nothing stays frozen. */
	void					BeginViewTransaction();
	void					EndViewTransaction();
	bool					InViewTransaction() const;
	//! Shows what was drawn so far.
	void					Flush() const;
	void					Sync() const;

	/*! Time between Pulse() calls of the views with B_PULSE_NEEDED while
		the window is shown (500 000 µs at first); 0 stops them. */
	void					SetPulseRate(bigtime_t rate);
	bigtime_t				PulseRate() const;

private:
	friend class BView;
	friend class BPrivate::WindowBuffer;

	struct Shortcut {
		uint32		key;
		uint32		modifiers;
		BMessage*	message;
		BHandler*	target;
	};

	void					_Init(BRect frame, const char* title,
								window_look look, window_feel feel,
								uint32 flags);
	void					_PostUpdate();
	void					_UpdateAndPresent();
	//! DispatchMessage() without closing transactions or updating.
	void					_DispatchMessage(BMessage* message,
								BHandler* handler);
	void					_Update();
	void					_Present();
	void					_Resized(float width, float height);

	// Input (WindowInput.cpp)
	bool					_HandleInput(BMessage* message);
	/*! The view's own filters see an input message before its hook: the
		view (or the view of this window a filter handed it to) that gets
		it, or null when a filter kept it or gave it to another handler. */
	BView*					_FilteredView(BMessage* message, BView* view);
	void					_MouseDown(BMessage* message);
	void					_MouseMoved(BMessage* message);
	void					_MouseUp(BMessage* message);
	void					_FinishPointerSequence(BMessage* message);
	void					_Wheel(BMessage* message);
	void					_KeyDown(BMessage* message);
	void					_KeyUp(BMessage* message);
	bool					_HandleShortcut(BMessage* message);
	int32					_FindShortcut(uint32 key, uint32 modifiers) const;
	void					_Drop(BMessage* message);
	bool					_IsBlockedByModal() const;
	BPoint					_WindowPoint(const BMessage* message) const;
	void					_SetFocus(BView* view, bool focus);
	void					_NavigateFocus(bool forward);
	void					_PressDefaultButton();
	void					_ViewDetached(BView* view);
	void					_GetMouse(BPoint* screenWhere, uint32* buttons,
								bool checkQueue);
	void					_SetEventTarget(BView* view, uint32 mask,
								uint32 options);
	void					_StartDrag(BView* view, const BMessage& message,
								BBitmap* bitmap, BPoint offset,
								BHandler* replyTo);
	void					_ViewCursorChanged(BView* view);
	void					_UpdateCursor(BView* view);
	void					_ToolTipTimer(BView* view);
	void					_ShowToolTip();
	void					_HideToolTip();
	void					_Activated(bool active);

	// Pulses (WindowPulse.cpp)
	//! A view gained (1) or lost (-1) B_PULSE_NEEDED while attached here.
	void					_PulseViewsChanged(int32 delta);
	//! Runs the pulse runner exactly while something is to pulse.
	void					_UpdatePulse();
	void					_Pulse();

	BString					fTitle;
	BRect					fFrame;
	window_look				fLook;
	window_feel				fFeel;
	uint32					fFlags;
	float					fMinWidth;
	float					fMaxWidth;
	float					fMinHeight;
	float					fMaxHeight;
	float					fCornerRadius;
	int32					fShowLevel;
	bool					fMinimized;
	bool					fActive;
	BView*					fTopView;
	std::unique_ptr<BPrivate::WindowBuffer> fBuffer;
	std::unique_ptr<BPrivate::WindowPresenter> fPresenter;
	BView*					fFocus;
	BView*					fLastMouseView;
	BView*					fEventTarget;
	uint32					fEventOptions;
	BView*					fDefaultButton;
	std::vector<Shortcut>	fShortcuts;
	int32					fUpdatesDisabled;
	int32					fViewTransactions;
	bool					fUpdatePosted;
	bigtime_t				fPulseRate;
	BMessageRunner*			fPulseRunner;
	int32					fPulseViews;
	BMessageRunner*			fToolTipRunner;
	BView*					fToolTipView;
	BWindow*				fToolTipWindow;
};

//! Moves `frame` (screen coordinates) to the middle of the screen.
void center_on_screen(BRect& frame);
//! The same, on the screen of `window`.
void center_on_screen(BRect& frame, BWindow* window);

#endif // _WINDOW_H
