/*
 * The CLIPBOARD selection of the X server. The clipboard has a connection
 * and an unmapped window of its own, and a thread that answers the other
 * programs' requests for the text while this program owns the selection,
 * and that collects the answers when this program asks another one.
 * Texts larger than one request travel in pieces (the INCR protocol).
 */

#include <interface/X11Clipboard.h>
#include <interface/X11Errors.h>
#include <interface/X11EventWait.h>

#include <interface/DisplayBackend.h>
#include <kernel/OS.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <limits.h>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string.h>
#include <sys/eventfd.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

typedef ::Window XWindowId;

// How long another program may take to hand its text over.
const auto kFetchTimeout = std::chrono::seconds(2);


//! UTF-8 as Latin-1, for programs that only take STRING.
std::string
utf8_to_latin1(const std::string& text)
{
	std::string result;
	for (size_t i = 0; i < text.size(); ) {
		uint8 c = (uint8)text[i];
		int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
		uint32 code = c;
		if (length == 2 && i + 1 < text.size())
			code = ((c & 0x1F) << 6) | ((uint8)text[i + 1] & 0x3F);
		result += code <= 0xFF && length <= 2 ? (char)code : '?';
		i += length;
	}
	return result;
}


//! Latin-1 as UTF-8.
std::string
latin1_to_utf8(const std::string& text)
{
	std::string result;
	for (char byte : text) {
		uint8 c = (uint8)byte;
		if (c < 0x80)
			result += (char)c;
		else {
			result += (char)(0xC0 | (c >> 6));
			result += (char)(0x80 | (c & 0x3F));
		}
	}
	return result;
}


class X11Clipboard : public DesktopClipboard {
public:
	X11Clipboard();
	virtual ~X11Clipboard();

	bool InitCheck() const { return fDisplay != nullptr; }

	virtual status_t Publish(const std::string& text);
	virtual bool OwnsContent();
	virtual status_t Fetch(std::string* text);

private:
	//! A text going to another program in pieces.
	struct Transfer {
		XWindowId	requestor;
		Atom		property;
		Atom		type;
		std::string	data;
		size_t		offset;
	};

	//! Lets the event thread see events another call read meanwhile.
	void _Wake();
	//! Locks the display unless the server went away (false then).
	bool _LockDisplay();

	static status_t _EventThread(void* data);
	void _EventLoop();
	void _HandleEvent(XEvent& event);
	void _Answer(XSelectionRequestEvent& request);
	bool _Provide(XWindowId requestor, Atom property, Atom target);
	void _Received(XSelectionEvent& selection);
	void _ReadPiece();
	void _Finish(status_t status);
	void _ContinueTransfer(XPropertyEvent& event);

	Display*			fDisplay;
	XWindowId			fWindow;
	int					fStopFD;
	int					fWakeFD;
	thread_id			fThread;
	long				fChunk;
	Atom				fClipboard;
	Atom				fTargets;
	Atom				fUtf8;
	Atom				fText;
	Atom				fPlainUtf8;
	Atom				fIncr;
	Atom				fProperty;

	std::mutex			fLock;
	std::condition_variable fFetched;
	std::string			fOffered;
	bool				fOwned;
	bool				fGone;			// the server went away
	std::list<Transfer>	fTransfers;

	std::mutex			fFetchLock;		// one fetch at a time
	bool				fFetching;
	bool				fIncoming;		// the answer comes in pieces
	Atom				fAsked;
	std::string			fReceived;
	status_t			fFetchStatus;
};


X11Clipboard::X11Clipboard()
	:
	fDisplay(XOpenDisplay(nullptr)),
	fWindow(0),
	fStopFD(-1),
	fWakeFD(-1),
	fThread(-1),
	fChunk(0),
	fOwned(false),
	fGone(false),
	fFetching(false),
	fIncoming(false),
	fAsked(None),
	fFetchStatus(B_OK)
{
	if (fDisplay == nullptr)
		return;
	fWindow = XCreateSimpleWindow(fDisplay, DefaultRootWindow(fDisplay), -10,
		-10, 1, 1, 0, 0, 0);
	XSelectInput(fDisplay, fWindow, PropertyChangeMask);
	fClipboard = XInternAtom(fDisplay, "CLIPBOARD", False);
	fTargets = XInternAtom(fDisplay, "TARGETS", False);
	fUtf8 = XInternAtom(fDisplay, "UTF8_STRING", False);
	fText = XInternAtom(fDisplay, "TEXT", False);
	fPlainUtf8 = XInternAtom(fDisplay, "text/plain;charset=utf-8", False);
	fIncr = XInternAtom(fDisplay, "INCR", False);
	fProperty = XInternAtom(fDisplay, "ORVANE_CLIPBOARD", False);
	long maxRequest = XExtendedMaxRequestSize(fDisplay);
	if (maxRequest == 0)
		maxRequest = XMaxRequestSize(fDisplay);
	// Requests count 4-byte units; a piece keeps well inside one.
	fChunk = std::min<long>(maxRequest, 65536);
	XFlush(fDisplay);

	fStopFD = eventfd(0, EFD_CLOEXEC);
	fWakeFD = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
	fThread = spawn_thread(_EventThread, "x11 clipboard", B_NORMAL_PRIORITY,
		this);
	resume_thread(fThread);
}


X11Clipboard::~X11Clipboard()
{
	if (fDisplay == nullptr)
		return;
	uint64_t one = 1;
	if (write(fStopFD, &one, sizeof(one)) < 0) {
		// The thread then ends with the connection below.
	}
	status_t result;
	wait_for_thread(fThread, &result);
	close(fStopFD);
	close(fWakeFD);
	if (!fGone) {
		XDestroyWindow(fDisplay, fWindow);
		XCloseDisplay(fDisplay);
	}
}


status_t
X11Clipboard::Publish(const std::string& text)
{
	{
		std::lock_guard<std::mutex> guard(fLock);
		fOffered = text;
		fOwned = true;
	}
	if (!_LockDisplay())
		return B_ERROR;
	XSetSelectionOwner(fDisplay, fClipboard, fWindow, CurrentTime);
	bool owner = XGetSelectionOwner(fDisplay, fClipboard) == fWindow;
	XUnlockDisplay(fDisplay);
	_Wake();
	if (!owner) {
		std::lock_guard<std::mutex> guard(fLock);
		fOwned = false;
		return B_ERROR;
	}
	return B_OK;
}


bool
X11Clipboard::OwnsContent()
{
	// The server knows best: the news that another program took the
	// clipboard may still be on its way to the event thread.
	if (!_LockDisplay())
		return false;
	bool owner = XGetSelectionOwner(fDisplay, fClipboard) == fWindow;
	XUnlockDisplay(fDisplay);
	_Wake();
	std::lock_guard<std::mutex> guard(fLock);
	return owner && fOwned;
}


status_t
X11Clipboard::Fetch(std::string* text)
{
	std::lock_guard<std::mutex> fetchGuard(fFetchLock);
	if (!_LockDisplay())
		return B_NAME_NOT_FOUND;
	if (XGetSelectionOwner(fDisplay, fClipboard) == None) {
		XUnlockDisplay(fDisplay);
		_Wake();
		return B_NAME_NOT_FOUND;
	}
	{
		std::lock_guard<std::mutex> guard(fLock);
		fFetching = true;
		fIncoming = false;
		fAsked = fUtf8;
		fReceived.clear();
		fFetchStatus = B_TIMED_OUT;
	}
	XDeleteProperty(fDisplay, fWindow, fProperty);
	XConvertSelection(fDisplay, fClipboard, fUtf8, fProperty, fWindow,
		CurrentTime);
	XFlush(fDisplay);
	XUnlockDisplay(fDisplay);
	_Wake();

	std::unique_lock<std::mutex> guard(fLock);
	fFetched.wait_for(guard, kFetchTimeout, [this] { return !fFetching; });
	fFetching = false;
	if (fFetchStatus == B_OK)
		*text = fReceived;
	fReceived.clear();
	return fFetchStatus;
}


void
X11Clipboard::_Wake()
{
	uint64_t one = 1;
	if (write(fWakeFD, &one, sizeof(one)) < 0) {
		// Already awake: the counter is full.
	}
}


bool
X11Clipboard::_LockDisplay()
{
	{
		std::lock_guard<std::mutex> guard(fLock);
		if (fGone)
			return false;
	}
	XLockDisplay(fDisplay);
	return true;
}


status_t
X11Clipboard::_EventThread(void* data)
{
	((X11Clipboard*)data)->_EventLoop();
	return B_OK;
}


void
X11Clipboard::_EventLoop()
{
	int xfd = ConnectionNumber(fDisplay);
	while (true) {
		XLockDisplay(fDisplay);
		while (XPending(fDisplay) > 0) {
			XEvent event;
			XNextEvent(fDisplay, &event);
			_HandleEvent(event);
		}
		XUnlockDisplay(fDisplay);

		BPrivate::x11_wait_result result = BPrivate::wait_for_x11_events(xfd,
			fStopFD, fWakeFD);
		if (result == BPrivate::kX11WaitStop)
			return;
		if (result == BPrivate::kX11WaitServerGone) {
			// The clipboard goes quiet.
			std::lock_guard<std::mutex> guard(fLock);
			fGone = true;
			fOwned = false;
			fFetching = false;
			fFetchStatus = B_ERROR;
			fFetched.notify_all();
			return;
		}
	}
}


void
X11Clipboard::_HandleEvent(XEvent& event)
{
	// Called with the display locked.
	switch (event.type) {
		case SelectionRequest:
			_Answer(event.xselectionrequest);
			break;
		case SelectionClear:
			if (event.xselectionclear.selection == fClipboard) {
				std::lock_guard<std::mutex> guard(fLock);
				fOwned = false;
			}
			break;
		case SelectionNotify:
			_Received(event.xselection);
			break;
		case PropertyNotify:
			if (event.xproperty.window == fWindow) {
				// Pieces count only once the answer said they come.
				bool incoming;
				{
					std::lock_guard<std::mutex> guard(fLock);
					incoming = fIncoming && fFetching;
				}
				if (incoming && event.xproperty.state == PropertyNewValue
					&& event.xproperty.atom == fProperty)
					_ReadPiece();
			} else if (event.xproperty.state == PropertyDelete)
				_ContinueTransfer(event.xproperty);
			break;
		case DestroyNotify:
		{
			// A requestor that left takes no more pieces; its window's
			// number may soon belong to another one.
			std::lock_guard<std::mutex> guard(fLock);
			fTransfers.remove_if([&](const Transfer& transfer) {
				return transfer.requestor == event.xdestroywindow.window;
			});
			break;
		}
	}
}


void
X11Clipboard::_Answer(XSelectionRequestEvent& request)
{
	// Old clients name no property: the target's name serves.
	Atom property = request.property != None ? request.property
		: request.target;
	bool owned;
	{
		std::lock_guard<std::mutex> guard(fLock);
		owned = fOwned;
	}
	bool answered = owned && request.selection == fClipboard
		&& _Provide(request.requestor, property, request.target);

	XEvent reply;
	memset(&reply, 0, sizeof(reply));
	reply.xselection.type = SelectionNotify;
	reply.xselection.display = fDisplay;
	reply.xselection.requestor = request.requestor;
	reply.xselection.selection = request.selection;
	reply.xselection.target = request.target;
	reply.xselection.property = answered ? property : None;
	reply.xselection.time = request.time;
	XSendEvent(fDisplay, request.requestor, False, NoEventMask, &reply);
	XFlush(fDisplay);
}


bool
X11Clipboard::_Provide(XWindowId requestor, Atom property, Atom target)
{
	if (target == fTargets) {
		Atom targets[] = { fTargets, fUtf8, fPlainUtf8, fText, XA_STRING };
		XChangeProperty(fDisplay, requestor, property, XA_ATOM, 32,
			PropModeReplace, (const unsigned char*)targets,
			(int)(sizeof(targets) / sizeof(targets[0])));
		return true;
	}
	std::string data;
	Atom type;
	{
		std::lock_guard<std::mutex> guard(fLock);
		if (target == fUtf8 || target == fText || target == fPlainUtf8) {
			data = fOffered;
			type = target == fPlainUtf8 ? fPlainUtf8 : fUtf8;
		} else if (target == XA_STRING) {
			data = utf8_to_latin1(fOffered);
			type = XA_STRING;
		} else
			return false;
	}
	if ((long)data.size() <= fChunk) {
		XChangeProperty(fDisplay, requestor, property, type, 8,
			PropModeReplace, (const unsigned char*)data.data(),
			(int)data.size());
		return true;
	}
	// Too large for one request: announce the size, then hand the text
	// over a piece each time the requestor deletes the property, until it
	// has all or its window is gone.
	long size = (long)data.size();
	XSelectInput(fDisplay, requestor, PropertyChangeMask
		| StructureNotifyMask);
	XChangeProperty(fDisplay, requestor, property, fIncr, 32,
		PropModeReplace, (const unsigned char*)&size, 1);
	std::lock_guard<std::mutex> guard(fLock);
	fTransfers.push_back(Transfer { requestor, property, type, data, 0 });
	return true;
}


void
X11Clipboard::_ContinueTransfer(XPropertyEvent& event)
{
	std::lock_guard<std::mutex> guard(fLock);
	for (auto it = fTransfers.begin(); it != fTransfers.end(); it++) {
		if (it->requestor != event.window || it->property != event.atom)
			continue;
		size_t length = std::min<size_t>(fChunk,
			it->data.size() - it->offset);
		// The last piece is empty, which ends the transfer.
		XChangeProperty(fDisplay, it->requestor, it->property, it->type, 8,
			PropModeReplace,
			(const unsigned char*)it->data.data() + it->offset, (int)length);
		XFlush(fDisplay);
		it->offset += length;
		if (length == 0) {
			XSelectInput(fDisplay, it->requestor, NoEventMask);
			fTransfers.erase(it);
		}
		return;
	}
}


void
X11Clipboard::_Received(XSelectionEvent& selection)
{
	{
		std::lock_guard<std::mutex> guard(fLock);
		if (!fFetching || selection.selection != fClipboard)
			return;
	}
	if (selection.property == None) {
		// No UTF-8 on offer: ask once more for plain Latin-1 text.
		bool retry;
		{
			std::lock_guard<std::mutex> guard(fLock);
			retry = fAsked == fUtf8;
			fAsked = XA_STRING;
		}
		if (retry) {
			XConvertSelection(fDisplay, fClipboard, XA_STRING, fProperty,
				fWindow, CurrentTime);
			XFlush(fDisplay);
		} else
			_Finish(B_NAME_NOT_FOUND);
		return;
	}
	Atom type;
	int format;
	unsigned long count, remaining;
	unsigned char* data = nullptr;
	if (XGetWindowProperty(fDisplay, fWindow, fProperty, 0, 0, False,
			AnyPropertyType, &type, &format, &count, &remaining, &data)
			!= Success) {
		_Finish(B_ERROR);
		return;
	}
	if (data != nullptr)
		XFree(data);
	if (type == fIncr) {
		// Deleting the announcement asks for the first piece.
		{
			std::lock_guard<std::mutex> guard(fLock);
			fIncoming = true;
		}
		XDeleteProperty(fDisplay, fWindow, fProperty);
		XFlush(fDisplay);
		return;
	}
	_ReadPiece();
}


void
X11Clipboard::_ReadPiece()
{
	bool incoming;
	{
		std::lock_guard<std::mutex> guard(fLock);
		if (!fFetching)
			return;
		incoming = fIncoming;
	}
	Atom type;
	int format;
	unsigned long count, remaining;
	unsigned char* data = nullptr;
	if (XGetWindowProperty(fDisplay, fWindow, fProperty, 0, LONG_MAX / 4,
			True, AnyPropertyType, &type, &format, &count, &remaining, &data)
			!= Success) {
		_Finish(B_ERROR);
		return;
	}
	std::string piece;
	if (data != nullptr && format == 8)
		piece.assign((const char*)data, count);
	if (data != nullptr)
		XFree(data);
	if (type == fIncr)
		return;
	if (type == XA_STRING)
		piece = latin1_to_utf8(piece);
	{
		std::lock_guard<std::mutex> guard(fLock);
		fReceived += piece;
	}
	XFlush(fDisplay);
	if (!incoming || piece.empty()) {
		std::string received;
		{
			std::lock_guard<std::mutex> guard(fLock);
			received = fReceived;
		}
		_Finish(received.empty() ? B_NAME_NOT_FOUND : B_OK);
	}
}


void
X11Clipboard::_Finish(status_t status)
{
	std::lock_guard<std::mutex> guard(fLock);
	fFetchStatus = status;
	fFetching = false;
	fFetched.notify_all();
}


DesktopClipboard*
desktop_source()
{
	if (strcmp(DisplayBackend::Default()->Name(), "x11") != 0)
		return nullptr;
	return x11_clipboard();
}


const bool kSourceInstalled
	= (set_desktop_clipboard_source(&desktop_source), true);

} // namespace


DesktopClipboard*
BPrivate::x11_clipboard()
{
	static X11Clipboard* sClipboard = nullptr;
	static std::once_flag once;
	std::call_once(once, [] {
		tolerate_vanished_x11_windows();
		X11Clipboard* clipboard = new X11Clipboard;
		if (clipboard->InitCheck())
			sClipboard = clipboard;
		else
			delete clipboard;
	});
	return sClipboard;
}
