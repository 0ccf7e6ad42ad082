#include <interface/TextView.h>

#include <app/Message.h>
#include <interface/ControlDrawing.h>
#include <interface/Window.h>

#include <algorithm>
#include <mutex>
#include <string.h>

using namespace BPrivate;

namespace {

const char* const kBullet = "\xE2\x80\xA2";

//! The program's text clipboard, shared by every text view.
struct TextClipboard {
	std::mutex	lock;
	std::string	text;
};

TextClipboard&
text_clipboard()
{
	static TextClipboard clipboard;
	return clipboard;
}

bool
is_continuation(char byte)
{
	return ((uint8)byte & 0xC0) == 0x80;
}

//! The code point starting at `text` (`length` bytes available).
uint32
decode_char(const char* text, int32 length)
{
	uint8 first = (uint8)text[0];
	int32 count = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
	if (count > length || count == 1)
		return first;
	uint32 value = first & (0x3F >> (count - 1));
	for (int32 i = 1; i < count; i++)
		value = (value << 6) | ((uint8)text[i] & 0x3F);
	return value;
}

//! The longest prefix of `length` bytes that ends on a whole character.
int32
whole_chars(const char* text, int32 length)
{
	int32 end = length;
	while (end > 0 && is_continuation(text[end]))
		end--;
	return end;
}

} // namespace


BTextView::BTextView(BRect frame, const char* name, BRect textRect,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags | B_FRAME_EVENTS),
	fTextRect(textRect),
	fSelStart(0),
	fSelEnd(0),
	fAnchor(0),
	fCaretX(-1),
	fMaxBytes(INT32_MAX),
	fEditable(true),
	fSelectable(true),
	fWordWrap(true),
	fHidden(false),
	fTracking(false)
{
	SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
	fLineStarts.push_back(0);
}


BTextView::~BTextView()
{
}


void
BTextView::AttachedToWindow()
{
	BView::AttachedToWindow();
	_Relayout();
}


void
BTextView::Draw(BRect updateRect)
{
	float height = LineHeight();
	font_height metrics;
	GetFontHeight(&metrics);
	rgb_color text = HighColor();
	rgb_color highlight = tint_color(LowColor(),
		B_HIGHLIGHT_BACKGROUND_TINT);

	for (int32 line = 0; line < CountLines(); line++) {
		float top = fTextRect.top + line * height;
		if (top > updateRect.bottom)
			break;
		if (top + height < updateRect.top)
			continue;
		int32 start = fLineStarts[line];
		int32 end = _LineEnd(line);
		int32 from = std::max(start, fSelStart);
		int32 to = std::min(end, fSelEnd);
		if (fSelStart != fSelEnd && from <= to && IsFocus()) {
			float left = fTextRect.left + _WidthOf(start, from);
			float right = fTextRect.left + _WidthOf(start, to);
			// A selected line break shows as a little room after the line.
			if (fSelEnd > end && end < TextLength())
				right += StringWidth(" ");
			if (right > left) {
				SetHighColor(highlight);
				FillRect(BRect(left, top, right - 1, top + height - 1));
				SetHighColor(text);
			}
		}
		std::string shown = _Display(start, end);
		DrawString(shown.c_str(), (int32)shown.size(),
			BPoint(fTextRect.left, top + ceilf(metrics.ascent)));
	}

	if (IsFocus() && fEditable && fSelStart == fSelEnd) {
		float caretHeight;
		BPoint caret = PointAt(fSelStart, &caretHeight);
		StrokeLine(caret, caret + BPoint(0, caretHeight - 1));
	}
}


void
BTextView::MouseDown(BPoint where)
{
	if (!IsFocus())
		MakeFocus(true);
	if (!fSelectable)
		return;
	int32 offset = OffsetAt(where);
	uint32 mods = modifiers();
	if (Window() != nullptr && Window()->CurrentMessage() != nullptr) {
		int32 held;
		if (Window()->CurrentMessage()->FindInt32("modifiers", &held) == B_OK)
			mods = (uint32)held;
	}
	_MoveCaret(offset, (mods & B_SHIFT_KEY) != 0);
	fTracking = true;
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}


void
BTextView::MouseMoved(BPoint where, uint32 /*transit*/,
	const BMessage* /*dragMessage*/)
{
	if (!fTracking)
		return;
	_MoveCaret(OffsetAt(where), true);
	ScrollToOffset(fSelStart == fAnchor ? fSelEnd : fSelStart);
}


void
BTextView::MouseUp(BPoint /*where*/)
{
	fTracking = false;
}


void
BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes <= 0)
		return;
	uint32 mods = modifiers();
	if (Window() != nullptr && Window()->CurrentMessage() != nullptr) {
		int32 held;
		if (Window()->CurrentMessage()->FindInt32("modifiers", &held) == B_OK)
			mods = (uint32)held;
	}
	bool extend = (mods & B_SHIFT_KEY) != 0;
	bool control = (mods & (B_CONTROL_KEY | B_COMMAND_KEY)) != 0;
	uint8 key = (uint8)bytes[0];

	if (control && numBytes == 1) {
		switch (key | 0x20) {
			case 'a': SelectAll(); return;
			case 'c': Copy(); return;
			case 'x': Cut(); return;
			case 'v': Paste(); return;
		}
	}

	int32 caret = fSelStart == fAnchor ? fSelEnd : fSelStart;
	switch (key) {
		case B_LEFT_ARROW:
			if (!extend && fSelStart != fSelEnd)
				_MoveCaret(fSelStart, false);
			else
				_MoveCaret(_PreviousChar(caret), extend);
			fCaretX = -1;
			break;
		case B_RIGHT_ARROW:
			if (!extend && fSelStart != fSelEnd)
				_MoveCaret(fSelEnd, false);
			else
				_MoveCaret(_NextChar(caret), extend);
			fCaretX = -1;
			break;
		case B_UP_ARROW:
		case B_DOWN_ARROW:
		case B_PAGE_UP:
		case B_PAGE_DOWN:
		{
			float height = LineHeight();
			BPoint point = PointAt(caret);
			if (fCaretX < 0)
				fCaretX = point.x;
			float step = height;
			if (key == B_PAGE_UP || key == B_PAGE_DOWN)
				step = std::max(height, Bounds().Height() - height);
			bool up = key == B_UP_ARROW || key == B_PAGE_UP;
			int32 line = LineAt(caret);
			int32 target;
			if (up && line == 0)
				target = 0;
			else if (!up && line == CountLines() - 1)
				target = TextLength();
			else {
				target = OffsetAt(BPoint(fCaretX,
					point.y + height / 2 + (up ? -step : step)));
			}
			float keep = fCaretX;
			_MoveCaret(target, extend);
			fCaretX = keep;
			break;
		}
		case B_HOME:
			_MoveCaret(OffsetAtLine(LineAt(caret)), extend);
			fCaretX = -1;
			break;
		case B_END:
			_MoveCaret(_LineEnd(LineAt(caret)), extend);
			fCaretX = -1;
			break;
		case B_BACKSPACE:
			if (!fEditable)
				break;
			if (fSelStart == fSelEnd && fSelStart > 0)
				Select(_PreviousChar(fSelStart), fSelStart);
			_UserDeleteSelection();
			break;
		case B_DELETE:
			if (!fEditable)
				break;
			if (fSelStart == fSelEnd && fSelEnd < TextLength())
				Select(fSelStart, _NextChar(fSelEnd));
			_UserDeleteSelection();
			break;
		case B_ESCAPE:
		case B_INSERT:
		case B_FUNCTION_KEY:
			BView::KeyDown(bytes, numBytes);
			break;
		case B_ENTER:
		case B_TAB:
			if (fEditable)
				_UserInsert(bytes, 1);
			else
				BView::KeyDown(bytes, numBytes);
			break;
		default:
			if (key < 0x20) {
				BView::KeyDown(bytes, numBytes);
				break;
			}
			if (fEditable)
				_UserInsert(bytes, numBytes);
			break;
	}
	ScrollToOffset(fSelStart == fAnchor ? fSelEnd : fSelStart);
}


void
BTextView::MakeFocus(bool focus)
{
	// The window may already count the view as unfocused when it tells
	// it, so the view redraws either way.
	BView::MakeFocus(focus);
	Invalidate();
}


void
BTextView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_Relayout();
}


void
BTextView::SetText(const char* text)
{
	SetText(text, text != nullptr ? (int32)strlen(text) : 0);
}


void
BTextView::SetText(const char* text, int32 length)
{
	if (!fText.empty())
		DeleteText(0, TextLength());
	fSelStart = fSelEnd = fAnchor = 0;
	if (text != nullptr && length > 0)
		InsertText(text, whole_chars(text, std::min(length,
			(int32)strnlen(text, length))), 0);
	fSelStart = fSelEnd = fAnchor = 0;
	fCaretX = -1;
	Invalidate();
}


const char*
BTextView::Text() const
{
	return fText.c_str();
}


int32
BTextView::TextLength() const
{
	return (int32)fText.size();
}


void
BTextView::GetText(int32 offset, int32 length, char* buffer) const
{
	if (buffer == nullptr)
		return;
	offset = std::max<int32>(0, std::min(offset, TextLength()));
	length = std::max<int32>(0, std::min(length, TextLength() - offset));
	memcpy(buffer, fText.data() + offset, length);
	buffer[length] = '\0';
}


void
BTextView::Insert(const char* text)
{
	Insert(text, text != nullptr ? (int32)strlen(text) : 0);
}


void
BTextView::Insert(const char* text, int32 length)
{
	if (text == nullptr || length <= 0)
		return;
	int32 offset = fSelStart;
	Insert(offset, text, length);
	int32 after = offset + whole_chars(text, std::min(length,
		(int32)strnlen(text, length)));
	Select(after, after);
}


void
BTextView::Insert(int32 offset, const char* text, int32 length)
{
	if (text == nullptr || length <= 0)
		return;
	length = whole_chars(text, std::min(length, (int32)strnlen(text, length)));
	if (length == 0)
		return;
	InsertText(text, length, _Clamp(offset));
}


void
BTextView::Delete()
{
	Delete(fSelStart, fSelEnd);
}


void
BTextView::Delete(int32 start, int32 finish)
{
	start = _Clamp(start);
	finish = _Clamp(finish);
	if (start >= finish)
		return;
	DeleteText(start, finish);
}


void
BTextView::Select(int32 start, int32 finish)
{
	start = _Clamp(start);
	finish = _Clamp(finish);
	if (start > finish)
		std::swap(start, finish);
	if (start == fSelStart && finish == fSelEnd && fAnchor == start)
		return;
	_InvalidateSelection();
	fSelStart = fAnchor = start;
	fSelEnd = finish;
	_InvalidateSelection();
}


void
BTextView::SelectAll()
{
	if (fSelectable)
		Select(0, TextLength());
}


void
BTextView::GetSelection(int32* start, int32* finish) const
{
	if (start != nullptr)
		*start = fSelStart;
	if (finish != nullptr)
		*finish = fSelEnd;
}


int32
BTextView::Find(const char* text, int32 from, bool ignoreCase) const
{
	if (text == nullptr || text[0] == '\0')
		return -1;
	from = std::max<int32>(0, from);
	size_t length = strlen(text);
	for (size_t at = from; at + length <= fText.size(); at++) {
		bool same = ignoreCase
			? strncasecmp(fText.c_str() + at, text, length) == 0
			: fText.compare(at, length, text) == 0;
		if (same && !is_continuation(fText[at]))
			return (int32)at;
	}
	return -1;
}


void
BTextView::Cut()
{
	// Hidden text stays where it is: it would leave the view in the clear.
	if (fHidden || !fEditable || fSelStart == fSelEnd)
		return;
	Copy();
	_UserDeleteSelection();
}


void
BTextView::Copy()
{
	if (fHidden || fSelStart == fSelEnd)
		return;
	TextClipboard& clipboard = text_clipboard();
	std::lock_guard<std::mutex> guard(clipboard.lock);
	clipboard.text = fText.substr(fSelStart, fSelEnd - fSelStart);
}


void
BTextView::Paste()
{
	if (!fEditable)
		return;
	std::string text;
	{
		TextClipboard& clipboard = text_clipboard();
		std::lock_guard<std::mutex> guard(clipboard.lock);
		text = clipboard.text;
	}
	if (!text.empty())
		_UserInsert(text.c_str(), (int32)text.size());
	ScrollToSelection();
}


bool
BTextView::AcceptsPaste() const
{
	TextClipboard& clipboard = text_clipboard();
	std::lock_guard<std::mutex> guard(clipboard.lock);
	return fEditable && !clipboard.text.empty();
}


void
BTextView::SetTextRect(BRect rect)
{
	fTextRect = rect;
	_Relayout();
	Invalidate();
}


BRect
BTextView::TextRect() const
{
	return fTextRect;
}


void
BTextView::SetWordWrap(bool wrap)
{
	if (wrap == fWordWrap)
		return;
	fWordWrap = wrap;
	_Relayout();
	Invalidate();
}


bool
BTextView::DoesWordWrap() const
{
	return fWordWrap;
}


int32
BTextView::CountLines() const
{
	return (int32)fLineStarts.size();
}


int32
BTextView::LineAt(int32 offset) const
{
	offset = _Clamp(offset);
	auto next = std::upper_bound(fLineStarts.begin(), fLineStarts.end(),
		offset);
	return (int32)(next - fLineStarts.begin()) - 1;
}


int32
BTextView::OffsetAtLine(int32 line) const
{
	if (line < 0)
		return 0;
	if (line >= CountLines())
		return TextLength();
	return fLineStarts[line];
}


int32
BTextView::OffsetAt(BPoint point) const
{
	float height = LineHeight();
	int32 line = (int32)floorf((point.y - fTextRect.top) / height);
	if (line < 0)
		return 0;
	if (line >= CountLines())
		return TextLength();
	int32 start = fLineStarts[line];
	int32 end = _LineEnd(line);
	float x = point.x - fTextRect.left;
	float left = 0;
	for (int32 offset = start; offset < end; ) {
		int32 next = _NextChar(offset);
		float right = _WidthOf(start, next);
		if (x < (left + right) / 2)
			return offset;
		left = right;
		offset = next;
	}
	return end;
}


BPoint
BTextView::PointAt(int32 offset, float* height) const
{
	offset = _Clamp(offset);
	int32 line = LineAt(offset);
	if (height != nullptr)
		*height = LineHeight();
	return BPoint(fTextRect.left + _WidthOf(fLineStarts[line], offset),
		fTextRect.top + line * LineHeight());
}


float
BTextView::LineHeight() const
{
	return ceilf(line_height(this));
}


void
BTextView::ScrollToOffset(int32 offset)
{
	float height;
	BPoint point = PointAt(offset, &height);
	BRect bounds = Bounds();
	BPoint scroll = bounds.LeftTop();
	if (point.x < bounds.left)
		scroll.x = std::max(0.0f, point.x - bounds.Width() / 3);
	else if (point.x + 1 > bounds.right)
		scroll.x = point.x + 1 - bounds.Width() + bounds.Width() / 3;
	if (point.y < bounds.top)
		scroll.y = point.y;
	else if (point.y + height - 1 > bounds.bottom)
		scroll.y = point.y + height - 1 - bounds.Height();
	scroll.x = std::max(0.0f, floorf(scroll.x));
	scroll.y = std::max(0.0f, floorf(scroll.y));
	if (scroll != bounds.LeftTop())
		ScrollTo(scroll);
}


void
BTextView::ScrollToSelection()
{
	ScrollToOffset(fSelEnd);
	ScrollToOffset(fSelStart);
}


void
BTextView::MakeEditable(bool editable)
{
	if (editable == fEditable)
		return;
	fEditable = editable;
	Invalidate();
}


bool
BTextView::IsEditable() const
{
	return fEditable;
}


void
BTextView::MakeSelectable(bool selectable)
{
	if (selectable == fSelectable)
		return;
	fSelectable = selectable;
	if (!selectable)
		Select(fSelStart, fSelStart);
}


bool
BTextView::IsSelectable() const
{
	return fSelectable;
}


void
BTextView::DisallowChar(uint32 character)
{
	fDisallowed.insert(character);
}


void
BTextView::AllowChar(uint32 character)
{
	fDisallowed.erase(character);
}


void
BTextView::SetMaxBytes(int32 max)
{
	fMaxBytes = std::max<int32>(0, max);
	if (TextLength() > fMaxBytes)
		Delete(whole_chars(fText.c_str(), fMaxBytes), TextLength());
}


int32
BTextView::MaxBytes() const
{
	return fMaxBytes;
}


void
BTextView::HideTyping(bool enabled)
{
	if (enabled == fHidden)
		return;
	fHidden = enabled;
	_Relayout();
	Invalidate();
}


bool
BTextView::IsTypingHidden() const
{
	return fHidden;
}


void
BTextView::InsertText(const char* text, int32 length, int32 offset)
{
	offset = _Clamp(offset);
	fText.insert(offset, text, length);
	if (fSelStart >= offset) {
		fSelStart += length;
		fSelEnd += length;
	} else if (fSelEnd > offset)
		fSelEnd += length;
	fAnchor = fSelStart;
	_Relayout();
	Invalidate();
}


void
BTextView::DeleteText(int32 fromOffset, int32 toOffset)
{
	fromOffset = _Clamp(fromOffset);
	toOffset = _Clamp(toOffset);
	if (fromOffset >= toOffset)
		return;
	fText.erase(fromOffset, toOffset - fromOffset);
	auto shift = [&](int32 offset) {
		if (offset >= toOffset)
			return offset - (toOffset - fromOffset);
		return std::min(offset, fromOffset);
	};
	fSelStart = shift(fSelStart);
	fSelEnd = shift(fSelEnd);
	fAnchor = fSelStart;
	_Relayout();
	Invalidate();
}


void
BTextView::_UserInsert(const char* text, int32 length)
{
	// Keep only the characters the view allows.
	std::string accepted;
	for (int32 at = 0; at < length; ) {
		int32 next = at + 1;
		while (next < length && is_continuation(text[next]))
			next++;
		uint32 character = decode_char(text + at, length - at);
		if (fDisallowed.count(character) != 0 || character == 0)
			beep();
		else
			accepted.append(text + at, next - at);
		at = next;
	}
	int32 room = fMaxBytes - (TextLength() - (fSelEnd - fSelStart));
	if ((int32)accepted.size() > room) {
		beep();
		accepted.resize(whole_chars(accepted.c_str(), std::max<int32>(0,
			room)));
	}
	if (accepted.empty())
		return;
	int32 offset = fSelStart;
	if (fSelStart != fSelEnd)
		DeleteText(fSelStart, fSelEnd);
	InsertText(accepted.c_str(), (int32)accepted.size(), offset);
	int32 after = offset + (int32)accepted.size();
	Select(after, after);
	fCaretX = -1;
}


void
BTextView::_UserDeleteSelection()
{
	if (fSelStart == fSelEnd)
		return;
	int32 start = fSelStart;
	DeleteText(fSelStart, fSelEnd);
	Select(start, start);
	fCaretX = -1;
}


void
BTextView::_MoveCaret(int32 offset, bool extend)
{
	offset = _Clamp(offset);
	int32 anchor = extend ? fAnchor : offset;
	if (!fSelectable)
		anchor = offset;
	_InvalidateSelection();
	fAnchor = anchor;
	fSelStart = std::min(anchor, offset);
	fSelEnd = std::max(anchor, offset);
	_InvalidateSelection();
}


int32
BTextView::_PreviousChar(int32 offset) const
{
	offset = _Clamp(offset);
	if (offset == 0)
		return 0;
	offset--;
	while (offset > 0 && is_continuation(fText[offset]))
		offset--;
	return offset;
}


int32
BTextView::_NextChar(int32 offset) const
{
	offset = _Clamp(offset);
	if (offset >= TextLength())
		return TextLength();
	offset++;
	while (offset < TextLength() && is_continuation(fText[offset]))
		offset++;
	return offset;
}


int32
BTextView::_Clamp(int32 offset) const
{
	offset = std::max<int32>(0, std::min(offset, TextLength()));
	while (offset > 0 && offset < TextLength()
		&& is_continuation(fText[offset])) {
		offset--;
	}
	return offset;
}


void
BTextView::_Relayout()
{
	fLineStarts.assign(1, 0);
	float width = fTextRect.Width() + 1;
	int32 length = TextLength();
	int32 lineStart = 0;
	int32 lastBreak = -1;
	auto isSpace = [](char byte) { return byte == ' ' || byte == '\t'; };
	for (int32 at = 0; at < length; ) {
		char byte = fText[at];
		if (byte == '\n') {
			lineStart = at + 1;
			lastBreak = -1;
			fLineStarts.push_back(lineStart);
			at++;
			continue;
		}
		if (!fWordWrap || fHidden) {
			at++;
			continue;
		}
		if (isSpace(byte)) {
			lastBreak = at + 1;
			at++;
			continue;
		}
		// Lines are measured a word at a time.
		int32 wordEnd = at;
		while (wordEnd < length && !isSpace(fText[wordEnd])
			&& fText[wordEnd] != '\n') {
			wordEnd = _NextChar(wordEnd);
		}
		if (_WidthOf(lineStart, wordEnd) > width && lastBreak > lineStart) {
			// The word starts the next line, after the last space.
			lineStart = lastBreak;
			lastBreak = -1;
			fLineStarts.push_back(lineStart);
		}
		if (_WidthOf(lineStart, wordEnd) > width) {
			// A word wider than the line breaks where it must.
			for (int32 cut = std::max(at, lineStart); cut < wordEnd; ) {
				int32 next = _NextChar(cut);
				if (cut > lineStart && _WidthOf(lineStart, next) > width) {
					lineStart = cut;
					fLineStarts.push_back(lineStart);
				}
				cut = next;
			}
		}
		at = wordEnd;
	}
}


std::string
BTextView::_Display(int32 from, int32 to) const
{
	if (!fHidden) {
		std::string shown = fText.substr(from, to - from);
		// Tabs show as spaces: the font has no picture for them.
		std::replace(shown.begin(), shown.end(), '\t', ' ');
		return shown;
	}
	std::string shown;
	for (int32 at = from; at < to; at = _NextChar(at))
		shown += kBullet;
	return shown;
}


float
BTextView::_WidthOf(int32 from, int32 to) const
{
	if (to <= from)
		return 0;
	std::string shown = _Display(from, to);
	if (!shown.empty() && shown.back() == '\n')
		shown.pop_back();
	return StringWidth(shown.c_str(), (int32)shown.size());
}


int32
BTextView::_LineEnd(int32 line) const
{
	if (line + 1 >= CountLines())
		return TextLength();
	int32 end = fLineStarts[line + 1];
	// A hard break belongs to the line it ends, but the caret stays before
	// it.
	if (end > 0 && fText[end - 1] == '\n')
		end--;
	return end;
}


void
BTextView::_InvalidateSelection()
{
	if (Window() == nullptr)
		return;
	// Lines are cheap to repaint; the whole view keeps this simple.
	Invalidate();
}
