/*
 * Implements the headless display. One process-wide Headless object keeps every presenter in
 * stacking order, along with the pointer, held buttons, modifiers, grab and focus;
 * HeadlessDisplay's static calls feed input through it. Presenters register on construction and
 * unregister on destruction, keep the last presented buffer as a cairo picture, and report show,
 * hide and activation to Headless. Calls that produce messages collect them in an Outbox while
 * holding Headless::lock, then pass the Outbox to send_all only after the lock is released. Mouse
 * messages go to the grabbing presenter, or else to the topmost shown one under the pointer; keys
 * go to the active presenter.
 */
#include <interface/HeadlessDisplay.h>

#include <app/Message.h>
#include <app/Messenger.h>
#include <interface/Bitmap.h>
#include <interface/HeadlessBackend.h>
#include <interface/InputMessages.h>
#include <interface/InputState.h>
#include <interface/PresentedPicture.h>
#include <interface/WindowList.h>
#include <kernel/OS.h>

#include <cairo.h>

#include <algorithm>
#include <mutex>
#include <string.h>
#include <utility>
#include <vector>

using namespace BPrivate;

namespace {

// Inclusive coordinates: a 1024 × 768 screen.
const BRect kScreenFrame(0, 0, 1023, 767);

class HeadlessPresenter;


/*
 * The display's state: windows back to front, the active one, the
 * pointer and its buttons. Messages are collected under the lock and
 * sent after it is released, since a window thread may be waiting for
 * the lock in one of its presenter calls.
 */
class Headless : public DisplayBackend {
public:
	// Each message is owned by the outbox until send_all deletes it.
	typedef std::vector<std::pair<BWindow*, BMessage*>> Outbox;

	virtual const char* Name() const { return "headless"; }
	virtual WindowPresenter* CreatePresenter(BWindow* window);
	virtual BRect ScreenFrame() { return kScreenFrame; }
	virtual BWindow* WindowAt(BPoint screenPoint);
	virtual void SetWindowKind(BWindow* window, WindowKind kind);

	void Add(HeadlessPresenter* presenter);
	void Remove(HeadlessPresenter* presenter);
	void Activate(HeadlessPresenter* presenter, Outbox& out);
	void Shown(HeadlessPresenter* presenter, bool shown, Outbox& out);

	HeadlessPresenter* PresenterAt(BPoint screenPoint);
	HeadlessPresenter* PresenterFor(const BWindow* window);

	std::mutex lock;
	std::vector<HeadlessPresenter*> windows;	// back to front
	// Receives key messages; cleared by Remove and by hiding it.
	HeadlessPresenter* active = nullptr;
	// The presenter that last got a B_MOUSE_MOVED, so a later move elsewhere can tell it the
	// pointer left.
	HeadlessPresenter* pointerWindow = nullptr;
	// Set by a press and cleared once every button is up; it receives all mouse messages until
	// then, even outside its frame.
	HeadlessPresenter* grab = nullptr;
	BPoint pointer;
	uint32 buttons = 0;
	uint32 modifiers = 0;
	ClickCounter clicks;
	bigtime_t inputTime = 0;	// 0: the system clock
};


Headless*
display()
{
	// Allocated once and never freed, so presenters destroyed late in the program can still call
	// Remove.
	static Headless* sDisplay = new Headless;
	return sDisplay;
}


void
send_all(Headless::Outbox& out)
{
	// A window gone since its message was collected is skipped, and every message is deleted
	// either way.
	for (auto& entry : out) {
		if (is_window_registered(entry.first))
			BMessenger(entry.first).SendMessage(entry.second);
		delete entry.second;
	}
	out.clear();
}


class HeadlessPresenter : public WindowPresenter {
public:
	HeadlessPresenter(BWindow* window)
		:
		fWindow(window),
		fShown(false),
		fCursor(nullptr),
		fPicture(nullptr),
		fCornerRadius(0),
		fLook(B_TITLED_WINDOW_LOOK),
		fFeel(B_NORMAL_WINDOW_FEEL),
		fFlags(0),
		fKind(kPlainWindow)
	{
		// push_back puts a new presenter frontmost, hidden and inactive until Show and Activate.
		display()->Add(this);
	}

	virtual ~HeadlessPresenter()
	{
		// Remove clears active, pointerWindow and grab if they point here, so no input call
		// reaches a destroyed presenter.
		display()->Remove(this);
		if (fPicture != nullptr)
			cairo_surface_destroy(fPicture);
	}

	virtual void SetTitle(const char* /*title*/) {}

	virtual void SetFrame(BRect frame)
	{
		// Setters take the lock because hit tests and focus changes read these fields from the
		// input caller's thread.
		std::lock_guard<std::mutex> guard(display()->lock);
		fFrame = frame;
	}

	virtual void SetLook(window_look look, window_feel feel, uint32 flags)
	{
		std::lock_guard<std::mutex> guard(display()->lock);
		fLook = look;
		fFeel = feel;
		fFlags = flags;
	}

	virtual void SetSizeLimits(float, float, float, float) {}

	virtual void SetKind(WindowKind kind)
	{
		std::lock_guard<std::mutex> guard(display()->lock);
		fKind = kind;
	}

	virtual void SetCornerRadius(float radius)
	{
		std::lock_guard<std::mutex> guard(display()->lock);
		fCornerRadius = radius;
	}

	virtual void Show()
	{
		// The state changes under the lock inside Shown; messages are sent only afterwards.
		Headless::Outbox out;
		display()->Shown(this, true, out);
		send_all(out);
	}

	virtual void Hide()
	{
		Headless::Outbox out;
		display()->Shown(this, false, out);
		send_all(out);
	}

	virtual void Activate()
	{
		Headless::Outbox out;
		display()->Activate(this, out);
		send_all(out);
	}

	virtual void Present(cairo_surface_t* buffer, const BRegion& dirty)
	{
		std::lock_guard<std::mutex> guard(display()->lock);
		// The kept picture is replaced by update_picture's result for the dirty part of `buffer`;
		// corners are cut afterwards so captures show them transparent.
		fPicture = update_picture(fPicture, buffer, dirty,
			CAIRO_FORMAT_ARGB32);
		if (fCornerRadius > 0) {
			cairo_t* cairo = cairo_create(fPicture);
			_CutCorners(cairo, cairo_image_surface_get_width(fPicture),
				cairo_image_surface_get_height(fPicture));
			cairo_destroy(cairo);
		}
	}

	virtual void SetCursor(const BCursor* cursor)
	{
		std::lock_guard<std::mutex> guard(display()->lock);
		fCursor = cursor;
	}

	virtual void QueryPointer(BPoint* screenWhere, uint32* buttons)
	{
		// Reports the simulated pointer, not where the window believes it is.
		std::lock_guard<std::mutex> guard(display()->lock);
		*screenWhere = display()->pointer;
		*buttons = display()->buttons;
	}

	// The path is the whole rectangle plus a rounded rectangle; with the even-odd rule only the
	// four corner pieces outside the arcs are filled, and CLEAR makes them fully transparent. For
	// width 100 and radius 8, the top-right arc is centred at (92, 8).
	void _CutCorners(cairo_t* cairo, int32 width, int32 height)
	{
		// Outside the rounded outline the window has no pixels.
		cairo_reset_clip(cairo);
		double r = fCornerRadius;
		cairo_new_path(cairo);
		cairo_rectangle(cairo, 0, 0, width, height);
		cairo_new_sub_path(cairo);
		cairo_arc(cairo, width - r, r, r, -1.5707963, 0);
		cairo_arc(cairo, width - r, height - r, r, 0, 1.5707963);
		cairo_arc(cairo, r, height - r, r, 1.5707963, 3.1415926);
		cairo_arc(cairo, r, r, r, 3.1415926, 4.7123889);
		cairo_close_path(cairo);
		cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
		cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
		cairo_fill(cairo);
	}

	BWindow* fWindow;
	BRect fFrame;
	// Hidden presenters are skipped by hit tests and by focus changes.
	bool fShown;
	const BCursor* fCursor;
	// Owned; null until the first Present, which is why Capture and WriteScreenshot can fail.
	cairo_surface_t* fPicture;
	float fCornerRadius;
	window_look fLook;
	window_feel fFeel;
	uint32 fFlags;
	WindowKind fKind;
};


WindowPresenter*
Headless::CreatePresenter(BWindow* window)
{
	return new HeadlessPresenter(window);
}


void
Headless::Add(HeadlessPresenter* presenter)
{
	std::lock_guard<std::mutex> guard(lock);
	windows.push_back(presenter);
}


void
Headless::Remove(HeadlessPresenter* presenter)
{
	std::lock_guard<std::mutex> guard(lock);
	// Erase-remove drops the presenter wherever it sits in the stack.
	windows.erase(std::remove(windows.begin(), windows.end(), presenter),
		windows.end());
	if (active == presenter)
		active = nullptr;
	if (pointerWindow == presenter)
		pointerWindow = nullptr;
	if (grab == presenter)
		grab = nullptr;
}


void
Headless::Activate(HeadlessPresenter* presenter, Outbox& out)
{
	std::lock_guard<std::mutex> guard(lock);
	// A hidden or B_AVOID_FOCUS window is neither raised nor activated.
	if (!presenter->fShown || (presenter->fFlags & B_AVOID_FOCUS) != 0)
		return;
	// Raise it, keeping floating windows above normal ones.
	windows.erase(std::remove(windows.begin(), windows.end(), presenter),
		windows.end());
	windows.push_back(presenter);
	// Moving it to the end, then stably putting non-floating windows first, keeps floating windows
	// frontmost: [A, F, B] with F floating becomes [F, B, A] after the move, then [B, A, F] when A
	// is activated.
	std::stable_partition(windows.begin(), windows.end(),
		[](HeadlessPresenter* p) {
			return p->fFeel != B_FLOATING_ALL_WINDOW_FEEL
				&& p->fFeel != B_FLOATING_APP_WINDOW_FEEL;
		});
	// Already active: raised only, with no messages.
	if (active == presenter)
		return;
	// The old window's deactivation is queued before the new window's activation, so they arrive
	// in that order.
	if (active != nullptr) {
		BMessage* message = new BMessage(B_WINDOW_ACTIVATED);
		message->AddBool("active", false);
		out.emplace_back(active->fWindow, message);
	}
	active = presenter;
	BMessage* message = new BMessage(B_WINDOW_ACTIVATED);
	message->AddBool("active", true);
	out.emplace_back(presenter->fWindow, message);
}


void
Headless::Shown(HeadlessPresenter* presenter, bool shown, Outbox& out)
{
	std::lock_guard<std::mutex> guard(lock);
	presenter->fShown = shown;
	// Only hiding the active window moves the focus; showing a window never activates it.
	if (shown || active != presenter)
		return;
	// The next shown window takes over the keys.
	active = nullptr;
	BMessage* message = new BMessage(B_WINDOW_ACTIVATED);
	message->AddBool("active", false);
	out.emplace_back(presenter->fWindow, message);
	// The frontmost shown window that accepts focus takes over; the window just hidden is skipped
	// since fShown is now false. If none qualifies, nothing stays active.
	for (auto it = windows.rbegin(); it != windows.rend(); it++) {
		if ((*it)->fShown && ((*it)->fFlags & B_AVOID_FOCUS) == 0) {
			active = *it;
			BMessage* activated = new BMessage(B_WINDOW_ACTIVATED);
			activated->AddBool("active", true);
			out.emplace_back(active->fWindow, activated);
			break;
		}
	}
}


HeadlessPresenter*
Headless::PresenterAt(BPoint screenPoint)
{
	// Callers must hold the lock. The scan runs front to back and returns the first shown window
	// whose screen-coordinate frame contains the point.
	for (auto it = windows.rbegin(); it != windows.rend(); it++) {
		if ((*it)->fShown && (*it)->fFrame.Contains(screenPoint))
			return *it;
	}
	return nullptr;
}


HeadlessPresenter*
Headless::PresenterFor(const BWindow* window)
{
	// Also finds hidden presenters; callers must hold the lock.
	for (HeadlessPresenter* presenter : windows) {
		if (presenter->fWindow == window)
			return presenter;
	}
	return nullptr;
}


BWindow*
Headless::WindowAt(BPoint screenPoint)
{
	std::lock_guard<std::mutex> guard(lock);
	HeadlessPresenter* presenter = PresenterAt(screenPoint);
	return presenter != nullptr ? presenter->fWindow : nullptr;
}


void
Headless::SetWindowKind(BWindow* window, WindowKind kind)
{
	std::lock_guard<std::mutex> guard(lock);
	HeadlessPresenter* presenter = PresenterFor(window);
	// Windows without a presenter are ignored.
	if (presenter != nullptr)
		presenter->fKind = kind;
}


BMessage*
mouse_message(uint32 what, HeadlessPresenter* target, const Headless& d,
	int32 clicks = 0)
{
	BPoint screen = d.pointer;
	// Window-relative: pointer (150, 120) over a frame at (100, 100) gives where (50, 20).
	BPoint where = screen - target->fFrame.LeftTop();
	return make_mouse_message(what, where, screen, d.buttons, d.modifiers,
		clicks);
}

} // namespace


DisplayBackend*
BPrivate::headless_backend()
{
	return display();
}


bool
HeadlessDisplay::IsActive()
{
	return DisplayBackend::Default() == display();
}


void
HeadlessDisplay::MovePointer(BPoint screenWhere)
{
	Headless* d = display();
	Headless::Outbox out;
	{
		std::lock_guard<std::mutex> guard(d->lock);
		d->pointer = screenWhere;
		HeadlessPresenter* under = d->PresenterAt(screenWhere);
		// A grab overrides the window under the pointer.
		HeadlessPresenter* target = d->grab != nullptr ? d->grab : under;
		// The window being left gets one last B_MOUSE_MOVED, with its `where` now outside its
		// frame, queued before the new target's.
		if (d->pointerWindow != nullptr && d->pointerWindow != target) {
			// The window the pointer left sees it go.
			out.emplace_back(d->pointerWindow->fWindow,
				mouse_message(B_MOUSE_MOVED, d->pointerWindow, *d));
		}
		// Becomes null when the pointer is over no window and nothing grabs.
		d->pointerWindow = target;
		if (target != nullptr) {
			out.emplace_back(target->fWindow,
				mouse_message(B_MOUSE_MOVED, target, *d));
		}
	}
	send_all(out);
}


void
HeadlessDisplay::PressButtons(uint32 buttons)
{
	Headless* d = display();
	Headless::Outbox out;
	{
		std::lock_guard<std::mutex> guard(d->lock);
		// Presses accumulate, so the click count and the message both carry the full held set.
		d->buttons |= buttons;
		HeadlessPresenter* target = d->grab != nullptr ? d->grab
			: d->PresenterAt(d->pointer);
		// The first press grabs the window under the pointer, which may be none.
		d->grab = target;
		if (target != nullptr) {
			int32 clicks = d->clicks.Press(d->buttons, d->pointer,
				d->inputTime > 0 ? d->inputTime : system_time());
			out.emplace_back(target->fWindow,
				mouse_message(B_MOUSE_DOWN, target, *d, clicks));
		}
	}
	send_all(out);
}


void
HeadlessDisplay::ReleaseButtons(uint32 buttons)
{
	Headless* d = display();
	Headless::Outbox out;
	{
		std::lock_guard<std::mutex> guard(d->lock);
		d->buttons &= ~buttons;
		// The target is chosen before the grab is cleared, so the window that took the press gets
		// the release.
		HeadlessPresenter* target = d->grab != nullptr ? d->grab
			: d->PresenterAt(d->pointer);
		if (d->buttons == 0)
			d->grab = nullptr;
		if (target != nullptr) {
			// B_MOUSE_UP carries the buttons still held after this release.
			out.emplace_back(target->fWindow,
				mouse_message(B_MOUSE_UP, target, *d));
		}
	}
	send_all(out);
}


void
HeadlessDisplay::Click(BPoint screenWhere, uint32 buttons)
{
	// Three separate calls, each locking and sending on its own.
	MovePointer(screenWhere);
	PressButtons(buttons);
	ReleaseButtons(buttons);
}


void
HeadlessDisplay::TurnWheel(float dx, float dy)
{
	Headless* d = display();
	Headless::Outbox out;
	{
		std::lock_guard<std::mutex> guard(d->lock);
		// The wheel follows the pointer, ignoring any grab.
		HeadlessPresenter* target = d->PresenterAt(d->pointer);
		if (target != nullptr) {
			out.emplace_back(target->fWindow, make_wheel_message(
				d->pointer - target->fFrame.LeftTop(), d->pointer, dx, dy,
				d->modifiers));
		}
	}
	send_all(out);
}


void
HeadlessDisplay::SetModifiers(uint32 modifiers)
{
	Headless* d = display();
	std::lock_guard<std::mutex> guard(d->lock);
	d->modifiers = modifiers;
	// Also sets the shared modifier state, so modifiers() agrees with what the messages carry.
	set_current_modifiers(modifiers);
}


void
HeadlessDisplay::SetInputTime(bigtime_t when)
{
	Headless* d = display();
	std::lock_guard<std::mutex> guard(d->lock);
	d->inputTime = when;
}


void
HeadlessDisplay::PressKey(const char* bytes, int32 key)
{
	Headless* d = display();
	Headless::Outbox out;
	{
		std::lock_guard<std::mutex> guard(d->lock);
		// With no active window the key is dropped.
		if (d->active != nullptr) {
			out.emplace_back(d->active->fWindow,
				make_key_message(B_KEY_DOWN, bytes, key, d->modifiers));
			out.emplace_back(d->active->fWindow,
				make_key_message(B_KEY_UP, bytes, key, d->modifiers));
		}
	}
	send_all(out);
}


void
HeadlessDisplay::TypeText(const char* text)
{
	if (text == nullptr)
		return;
	for (const char* c = text; *c != '\0';) {
		int32 length = 1;
		// Extends over UTF-8 continuation bytes (10xxxxxx): "é" as 0xC3 0xA9 gives length 2. The
		// terminator stops the scan because it does not match 0x80.
		while ((((uint8)c[length]) & 0xc0) == 0x80)
			length++;
		// Zero-filled, with at most 7 bytes copied, so the key bytes always end in a terminator.
		char bytes[8] = {};
		memcpy(bytes, c, std::min<int32>(length, 7));
		PressKey(bytes);
		c += length;
	}
}


status_t
HeadlessDisplay::Sync(BWindow* window)
{
	if (!is_window_registered(window))
		return B_BAD_VALUE;
	// Twice: what the first round posted (activation, updates) is handled
	// by the second.
	for (int32 round = 0; round < 2; round++) {
		BMessage reply;
		// A synchronous send with a reply, which waits for the window to handle it.
		status_t status = BMessenger(window).SendMessage('_SYN', &reply);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}


BBitmap*
HeadlessDisplay::Capture(BWindow* window)
{
	Headless* d = display();
	// The lock is held throughout so Present cannot change the picture while it is copied.
	std::lock_guard<std::mutex> guard(d->lock);
	HeadlessPresenter* presenter = d->PresenterFor(window);
	if (presenter == nullptr || presenter->fPicture == nullptr)
		return nullptr;
	cairo_surface_t* picture = presenter->fPicture;
	// Pending drawing must be flushed before reading cairo's data directly.
	cairo_surface_flush(picture);
	int32 width = cairo_image_surface_get_width(picture);
	int32 height = cairo_image_surface_get_height(picture);
	int32 stride = cairo_image_surface_get_stride(picture);
	const uint8* data = cairo_image_surface_get_data(picture);
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1),
		B_RGBA32);
	for (int32 y = 0; y < height; y++) {
		const uint32* row = (const uint32*)(data + (size_t)y * stride);
		for (int32 x = 0; x < width; x++) {
			// cairo's ARGB32 pixels are native 32-bit words with alpha on top and premultiplied
			// colour; dividing by alpha undoes that. For 0x80400000, red 64 becomes 64 × 255 / 128
			// = 127.
			uint32 pixel = row[x];
			uint32 alpha = pixel >> 24;
			auto unmultiply = [alpha](uint32 value) -> uint8 {
				return alpha == 0 ? 0 : (uint8)(value * 255 / alpha);
			};
			bitmap->SetColorAt(x, y, make_color(
				unmultiply((pixel >> 16) & 0xff),
				unmultiply((pixel >> 8) & 0xff), unmultiply(pixel & 0xff),
				(uint8)alpha));
		}
	}
	return bitmap;
}


status_t
HeadlessDisplay::WriteScreenshot(BWindow* window, const char* path)
{
	// Null path and unknown or never-presented window give B_BAD_VALUE; a failed PNG write gives
	// B_IO_ERROR.
	if (path == nullptr)
		return B_BAD_VALUE;
	Headless* d = display();
	std::lock_guard<std::mutex> guard(d->lock);
	HeadlessPresenter* presenter = d->PresenterFor(window);
	if (presenter == nullptr || presenter->fPicture == nullptr)
		return B_BAD_VALUE;
	if (cairo_surface_write_to_png(presenter->fPicture, path)
			!= CAIRO_STATUS_SUCCESS)
		return B_IO_ERROR;
	return B_OK;
}


BWindow*
HeadlessDisplay::ActiveWindow()
{
	Headless* d = display();
	std::lock_guard<std::mutex> guard(d->lock);
	return d->active != nullptr ? d->active->fWindow : nullptr;
}


BPoint
HeadlessDisplay::PointerPosition()
{
	Headless* d = display();
	std::lock_guard<std::mutex> guard(d->lock);
	return d->pointer;
}


const BCursor*
HeadlessDisplay::CurrentCursor()
{
	Headless* d = display();
	std::lock_guard<std::mutex> guard(d->lock);
	// Uses the window under the pointer, not the grabbing one.
	HeadlessPresenter* under = d->PresenterAt(d->pointer);
	return under != nullptr ? under->fCursor : nullptr;
}
