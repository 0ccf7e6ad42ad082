/*
 * BView: a rectangle of a window that draws itself and takes the user's
 * input.
 *
 * Views form a tree inside a window (or an offscreen bitmap). Each has a
 * frame in its parent's coordinates and bounds in its own; both have
 * inclusive edges, so BRect(0, 0, 9, 9) covers 10×10 pixels and a pixel's
 * centre sits on whole coordinates. Drawing goes to the window's back
 * buffer at once; the window shows what changed after each message. Draw
 * hooks run when part of a view was invalidated, clipped to that part.
 *
 * Drawing and state calls need the window locked (always true inside the
 * hooks, which run on the window's thread).
 */
#ifndef _VIEW_H
#define _VIEW_H

#include <app/Handler.h>
#include <interface/Font.h>
#include <interface/InterfaceDefs.h>
#include <interface/Region.h>

#include <memory>
#include <vector>

class BBitmap;
class BCursor;
class BMessage;
class BWindow;

namespace BPrivate {
	class ViewHost;
	struct ViewState;
	class ViewDrawer;
}

//! An 8×8 one-bit pattern: set bits draw the high colour, clear the low.
struct pattern {
	uint8 data[8];
};

extern const pattern B_SOLID_HIGH;
extern const pattern B_SOLID_LOW;
extern const pattern B_MIXED_COLORS;

//! Flags of SetViewBitmap()
enum {
	B_TILE_BITMAP_X		= 0x00000001,
	B_TILE_BITMAP_Y		= 0x00000002,
	B_TILE_BITMAP		= 0x00000003
};

class BView : public BHandler {
public:
	/*! A view with `frame` in its future parent's coordinates, following
		its parent as `resizingMode` says (B_FOLLOW_*), with `flags`
		(B_WILL_DRAW, B_FRAME_EVENTS, B_NAVIGABLE, ...). */
							BView(BRect frame, const char* name,
								uint32 resizingMode, uint32 flags);
	/*! A view made from an archive of Archive(): frame, name, resizing
		mode, flags, view colour, and the archived children. */
							BView(BMessage* archive);
	//! Deletes the children; a view must be removed from its parent first.
	virtual					~BView();

	// Archiving
	/*! Writes frame ("_frame"), resizing mode ("_resize_mode"), flags
		("_flags") and view colour ("_color"); with `deep`, every child as
		an archive in "_views". */
	virtual status_t		Archive(BMessage* into, bool deep = true) const;
	//! A BView from `archive` when it is one, else null.
	static	BArchivable*	Instantiate(BMessage* archive);

	// Hooks
	//! The view is now in a window (parent first, then children).
	virtual void			AttachedToWindow();
	//! All views added together are attached (children first).
	virtual void			AllAttached();
	virtual void			DetachedFromWindow();
	virtual void			AllDetached();
	/*! Paints `updateRect` (bounds coordinates); the view's background
		is already filled with its view colour. */
	virtual void			Draw(BRect updateRect);
	//! With B_DRAW_ON_CHILDREN, paints over the children.
	virtual void			DrawAfterChildren(BRect updateRect);
	//! With B_FRAME_EVENTS: the frame's left-top moved to `parentPoint`.
	virtual void			FrameMoved(BPoint parentPoint);
	//! With B_FRAME_EVENTS: the frame's new width and height.
	virtual void			FrameResized(float width, float height);
	/*! Makes the view the window's keyboard focus (or not); subclasses
		that show focus extend it and redraw. */
	virtual void			MakeFocus(bool focus = true);
	virtual void			WindowActivated(bool active);
	//! A button went down at `where` (view coordinates).
	virtual void			MouseDown(BPoint where);
	virtual void			MouseUp(BPoint where);
	/*! The pointer moved to `where`; `transit` says whether it entered,
		stayed inside, left, or is outside; `dragMessage` is what is being
		dragged, if anything. */
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	/*! A key went down while this view had the focus. The default moves
		the focus on Tab (back with Shift) and presses the window's default
		button on Enter. */
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	virtual void			KeyUp(const char* bytes, int32 numBytes);
	virtual void			Pulse();
	/*! Named colours changed; `changes` holds the new colours under their
		B_UI_* keys. */
	virtual void			UISettingsChanged(const BMessage* changes,
								uint32 flags);
	virtual void			MessageReceived(BMessage* message);

	// The tree
	/*! Adds `child` (which has no parent) before `before`, or last. The
		child is attached to the window at once when there is one. */
	virtual void			AddChild(BView* child, BView* before = nullptr);
	//! Takes `child` out of this view; the caller owns it again.
	virtual bool			RemoveChild(BView* child);
	bool					RemoveSelf();
	int32					CountChildren() const;
	BView*					ChildAt(int32 index) const;
	BView*					NextSibling() const;
	BView*					PreviousSibling() const;
	BView*					Parent() const;
	//! The view named `name` among this view's descendants (or itself).
	BView*					FindView(const char* name) const;
	//! The window the view is in (null when none, or in a bitmap).
	BWindow*				Window() const;

	// Geometry
	//! The frame in the parent's coordinates.
	BRect					Frame() const;
	//! The view's own coordinate rectangle; its left-top is the scroll.
	BRect					Bounds() const;
	void					MoveBy(float dx, float dy);
	void					MoveTo(BPoint where);
	void					MoveTo(float x, float y);
	void					ResizeBy(float dx, float dy);
	void					ResizeTo(float width, float height);
	//! The size the view would like; its frame's size by default.
	virtual void			GetPreferredSize(float* width, float* height);
	virtual void			ResizeToPreferred();
	uint32					ResizingMode() const;
	void					SetResizingMode(uint32 mode);
	uint32					Flags() const;
	void					SetFlags(uint32 flags);
	virtual void			Show();
	virtual void			Hide();
	//! Whether the view or one of its ancestors (or its window) is hidden.
	bool					IsHidden() const;
	bool					IsFocus() const;

	// Coordinates
	void					ConvertToParent(BPoint* point) const;
	BPoint					ConvertToParent(BPoint point) const;
	void					ConvertFromParent(BPoint* point) const;
	BPoint					ConvertFromParent(BPoint point) const;
	void					ConvertToParent(BRect* rect) const;
	BRect					ConvertToParent(BRect rect) const;
	void					ConvertFromParent(BRect* rect) const;
	BRect					ConvertFromParent(BRect rect) const;
	void					ConvertToScreen(BPoint* point) const;
	BPoint					ConvertToScreen(BPoint point) const;
	void					ConvertFromScreen(BPoint* point) const;
	BPoint					ConvertFromScreen(BPoint point) const;
	void					ConvertToScreen(BRect* rect) const;
	BRect					ConvertToScreen(BRect rect) const;
	void					ConvertFromScreen(BRect* rect) const;
	BRect					ConvertFromScreen(BRect rect) const;

	// Updating
	//! Asks for Draw() of the whole view.
	void					Invalidate();
	//! Asks for Draw() of `rect` (bounds coordinates).
	void					Invalidate(BRect rect);
	void					Invalidate(const BRegion* region);
	//! Shows what was drawn so far (the window shows it after each message).
	void					Flush() const;
	void					Sync() const;

	// Scrolling
	void					ScrollBy(float dx, float dy);
	//! Makes `where` the bounds' left-top; children and contents move.
	virtual void			ScrollTo(BPoint where);
	void					ScrollTo(float x, float y);
	/*! Copies the pixels of `src` to `dst` (same size, bounds
		coordinates) within the view. */
	void					CopyBits(BRect src, BRect dst);

	// Colours and drawing state
	virtual void			SetHighColor(rgb_color color);
	void					SetHighColor(uint8 r, uint8 g, uint8 b,
								uint8 a = 255);
	rgb_color				HighColor() const;
	virtual void			SetLowColor(rgb_color color);
	void					SetLowColor(uint8 r, uint8 g, uint8 b,
								uint8 a = 255);
	rgb_color				LowColor() const;
	/*! The colour the view's background is filled with before Draw();
		B_TRANSPARENT_COLOR leaves the background alone. */
	virtual void			SetViewColor(rgb_color color);
	void					SetViewColor(uint8 r, uint8 g, uint8 b,
								uint8 a = 255);
	rgb_color				ViewColor() const;
	/*! A bitmap drawn as the view's background (scaled from `srcRect` to
		`dstRect`, or tiled with B_TILE_BITMAP*); null removes it. The view
		keeps its own copy. */
	void					SetViewBitmap(const BBitmap* bitmap,
								BRect srcRect, BRect dstRect,
								uint32 followFlags = B_FOLLOW_LEFT
									| B_FOLLOW_TOP, uint32 options = 0);
	void					SetViewBitmap(const BBitmap* bitmap,
								uint32 followFlags = B_FOLLOW_LEFT
									| B_FOLLOW_TOP, uint32 options = 0);
	void					ClearViewBitmap();

	void					SetDrawingMode(drawing_mode mode);
	drawing_mode			DrawingMode() const;
	void					SetBlendingMode(source_alpha srcAlpha,
								alpha_function alphaFunc);
	void					GetBlendingMode(source_alpha* srcAlpha,
								alpha_function* alphaFunc) const;
	void					SetPenSize(float size);
	float					PenSize() const;
	void					SetLineMode(cap_mode lineCap, join_mode lineJoin,
								float miterLimit = 10.0f);
	cap_mode				LineCapMode() const;
	join_mode				LineJoinMode() const;
	void					MovePenTo(BPoint where);
	void					MovePenTo(float x, float y);
	void					MovePenBy(float dx, float dy);
	BPoint					PenLocation() const;
	//! Moves the drawing origin (in bounds coordinates) for later drawing.
	void					SetOrigin(BPoint origin);
	void					SetOrigin(float x, float y);
	BPoint					Origin() const;
	//! Saves the drawing state; PopState() brings it back.
	void					PushState();
	void					PopState();

	// Fonts
	virtual void			SetFont(const BFont* font,
								uint32 mask = B_FONT_ALL);
	void					GetFont(BFont* font) const;
	void					SetFontSize(float size);
	void					GetFontHeight(font_height* height) const;
	float					StringWidth(const char* string) const;
	float					StringWidth(const char* string,
								int32 length) const;
	//! Truncates with the view's font (see BFont::TruncateString).
	void					TruncateString(BString* inOut, uint32 mode,
								float width) const;

	// Clipping
	/*! Restricts drawing to `region` (bounds coordinates) on top of the
		view's own clipping; null lifts the restriction. */
	void					ConstrainClippingRegion(BRegion* region);
	//! The area drawing reaches now, in bounds coordinates.
	void					GetClippingRegion(BRegion* region) const;

	// Drawing
	void					StrokeLine(BPoint toPoint,
								const pattern& p = B_SOLID_HIGH);
	void					StrokeLine(BPoint start, BPoint end,
								const pattern& p = B_SOLID_HIGH);
	//! Starts a batch of up to `count` lines, each with its own colour.
	void					BeginLineArray(int32 count);
	void					AddLine(BPoint start, BPoint end,
								rgb_color color);
	void					EndLineArray();
	void					StrokeRect(BRect rect,
								const pattern& p = B_SOLID_HIGH);
	void					FillRect(BRect rect,
								const pattern& p = B_SOLID_HIGH);
	void					FillRegion(BRegion* region,
								const pattern& p = B_SOLID_HIGH);
	void					StrokeRoundRect(BRect rect, float xRadius,
								float yRadius,
								const pattern& p = B_SOLID_HIGH);
	void					FillRoundRect(BRect rect, float xRadius,
								float yRadius,
								const pattern& p = B_SOLID_HIGH);
	void					StrokeEllipse(BRect rect,
								const pattern& p = B_SOLID_HIGH);
	void					StrokeEllipse(BPoint center, float xRadius,
								float yRadius,
								const pattern& p = B_SOLID_HIGH);
	void					FillEllipse(BRect rect,
								const pattern& p = B_SOLID_HIGH);
	void					FillEllipse(BPoint center, float xRadius,
								float yRadius,
								const pattern& p = B_SOLID_HIGH);
	//! Arcs: angles in degrees, counter-clockwise from 3 o'clock.
	void					StrokeArc(BRect rect, float startAngle,
								float arcAngle,
								const pattern& p = B_SOLID_HIGH);
	void					FillArc(BRect rect, float startAngle,
								float arcAngle,
								const pattern& p = B_SOLID_HIGH);
	void					StrokeTriangle(BPoint p1, BPoint p2, BPoint p3,
								const pattern& p = B_SOLID_HIGH);
	void					FillTriangle(BPoint p1, BPoint p2, BPoint p3,
								const pattern& p = B_SOLID_HIGH);
	void					StrokePolygon(const BPoint* points, int32 count,
								bool closed = true,
								const pattern& p = B_SOLID_HIGH);
	void					FillPolygon(const BPoint* points, int32 count,
								const pattern& p = B_SOLID_HIGH);
	//! Inverts the colours of every pixel in `rect`.
	void					InvertRect(BRect rect);

	//! Draws `string` with its baseline starting at the pen, moving it.
	void					DrawString(const char* string);
	void					DrawString(const char* string, BPoint where);
	void					DrawString(const char* string, int32 length,
								BPoint where);

	//! Draws the whole bitmap with its left-top at the pen / `where`.
	void					DrawBitmap(const BBitmap* bitmap);
	void					DrawBitmap(const BBitmap* bitmap, BPoint where);
	//! Draws the whole bitmap scaled into `dstRect`.
	void					DrawBitmap(const BBitmap* bitmap, BRect dstRect);
	//! Draws `srcRect` of the bitmap scaled into `dstRect`.
	void					DrawBitmap(const BBitmap* bitmap, BRect srcRect,
								BRect dstRect);
	void					DrawBitmapAsync(const BBitmap* bitmap,
								BPoint where);
	void					DrawBitmapAsync(const BBitmap* bitmap,
								BRect srcRect, BRect dstRect);

	// Input
	/*! The pointer's place (view coordinates) and buttons. With
		`checkMessageQueue`, a queued mouse-moved or mouse-up message of
		the window is taken out and reported first, so a loop polling this
		until the buttons are up sees the release. */
	void					GetMouse(BPoint* location, uint32* buttons,
								bool checkMessageQueue = true);
	/*! Asks for events beyond the view's own until the buttons are up
		(call it from MouseDown): B_POINTER_EVENTS sends every mouse event
		to this view; B_LOCK_WINDOW_FOCUS keeps the keys on this window. */
	status_t				SetMouseEventMask(uint32 mask,
								uint32 options = 0);
	//! Like SetMouseEventMask(), but lasting until changed again.
	status_t				SetEventMask(uint32 mask, uint32 options = 0);
	uint32					EventMask() const;
	/*! Starts dragging `message` with `bitmap` under the pointer, its
		`offset` point at the pointer. The message is copied; the bitmap
		is taken over. Dropped on a view, the message arrives there with
		WasDropped() and DropPoint(). */
	void					DragMessage(BMessage* message, BBitmap* bitmap,
								BPoint offset, BHandler* replyTo = nullptr);
	//! Drags `message` with an outline of `dragRect` (view coordinates).
	void					DragMessage(BMessage* message, BRect dragRect,
								BHandler* replyTo = nullptr);
	//! The cursor shown while the pointer is over this view.
	void					SetViewCursor(const BCursor* cursor,
								bool sync = true);
	/*! Text shown near the pointer after it rests on the view a moment;
		null or "" for none. */
	void					SetToolTip(const char* text);
	const char*				ToolTipText() const;

private:
	friend class BWindow;
	friend class BBitmap;
	friend class BPrivate::ViewDrawer;
	friend class BPrivate::ViewHost;

	void					_Attach(BPrivate::ViewHost* host,
								BWindow* window);
	void					_Detach();
	void					_CallAllAttached();
	void					_CallAllDetached();
	void					_ParentResized(float dx, float dy);
	void					_SetFrame(BRect frame);
	//! Where the view's bounds origin lies in the host's coordinates.
	BPoint					_HostOffset() const;
	//! The view's visible part in host coordinates (invalid if none).
	BRect					_VisibleHostRect() const;
	bool					_IsShownInTree() const;
	void					_Draw(const BRegion& hostRegion);
	void					_InvalidateHostRect(BRect hostRect);
	BView*					_ViewAt(BPoint hostPoint);
	void					_CollectNavigable(std::vector<BView*>& out);
	void					_WindowActivated(bool active);
	void					_UISettingsChanged(const BMessage* changes);

	BRect					fFrame;
	BPoint					fScroll;
	uint32					fResizingMode;
	uint32					fFlags;
	BView*					fParent;
	std::vector<BView*>		fChildren;
	BPrivate::ViewHost*		fHost;
	BWindow*				fOwner;
	int32					fHidden;
	std::unique_ptr<BPrivate::ViewState> fState;
	std::vector<std::unique_ptr<BPrivate::ViewState>> fStateStack;
	rgb_color				fViewColor;
	BBitmap*				fViewBitmap;
	BRect					fViewBitmapSource;
	BRect					fViewBitmapDest;
	uint32					fViewBitmapOptions;
	uint32					fEventMask;
	uint32					fEventOptions;
	uint32					fMouseEventMask;
	uint32					fMouseEventOptions;
	const BCursor*			fCursor;
	BString					fToolTip;
	struct LineArrayItem {
		BPoint		start;
		BPoint		end;
		rgb_color	color;
	};
	std::vector<LineArrayItem> fLineArray;
	bool					fInLineArray;
};

#endif // _VIEW_H
