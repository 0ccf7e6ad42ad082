/*
 * An editable, selectable, optionally wrapping and optionally styled text view over one UTF-8
 * std::string. Byte offsets are used everywhere: _Clamp, _NextChar and _PreviousChar keep them on
 * character starts, and the selection is fSelStart..fSelEnd, with fAnchor marking the fixed end
 * while extending. Edits go through the virtual InsertText and DeleteText hooks, which shift the
 * selection and style runs and then call _Relayout to rebuild fLineStarts, fLineTops and
 * fLineAscents, the tables that drawing, hit testing and caret placement read. Typed, pasted and
 * dropped text passes _UserInsert's character and size limits, and a BMessageRunner drives caret
 * blinking.
 */
#include <interface/TextView.h>

#include <app/Clipboard.h>
#include <app/Message.h>
#include <app/MessageRunner.h>
#include <interface/ControlDrawing.h>
#include <interface/StyledText.h>
#include <interface/Window.h>
#include <storage/Path.h>

#include <algorithm>
#include <ctype.h>
#include <math.h>
#include <new>
#include <stdlib.h>
#include <string.h>

using namespace BPrivate;

namespace {

const char* const kBullet = "\xE2\x80\xA2";
const char* const kTextType = "text/plain";
// The caret shows and hides this often while the view waits for keys.
const bigtime_t kBlinkInterval = 500000;
const uint32 kCaretBlink = '_TVB';


//! The text on the system clipboard (empty when there is none).
std::string
clipboard_text()
{
	std::string text;
	// If the clipboard cannot be locked, the result is empty, the same as when the clipboard holds
	// no text.
	if (!be_clipboard->Lock())
		return text;
	const void* data = nullptr;
	ssize_t size = 0;
	BMessage* clip = be_clipboard->Data();
	if (clip != nullptr && clip->FindData(kTextType, B_MIME_TYPE, &data,
			&size) == B_OK && data != nullptr && size > 0)
		text.assign((const char*)data, (size_t)size);
	be_clipboard->Unlock();
	return text;
}


//! What kind of character a double-click groups with its neighbours.
int
char_class(char byte)
{
	uint8 c = (uint8)byte;
	// Returns 0 for word characters (letters, digits, underscore and every byte of 0x80 or above,
	// so all bytes of a multibyte character group together), 1 for spaces and tabs, 2 for a line
	// break and 3 for anything else.
	if (c >= 0x80 || isalnum(c) || c == '_')
		return 0;
	if (c == ' ' || c == '\t')
		return 1;
	if (c == '\n')
		return 2;
	return 3;
}


//! Copies the properties of `from` that `mode` names onto `to`.
void
apply_font(BFont* to, const BFont& from, uint32 mode)
{
	// B_FONT_ALL copies the whole font, including properties that the bits below do not cover.
	if (mode == B_FONT_ALL) {
		*to = from;
		return;
	}
	if ((mode & B_FONT_FAMILY_AND_STYLE) != 0) {
		font_family family;
		font_style style;
		from.GetFamilyAndStyle(&family, &style);
		to->SetFamilyAndStyle(family, style);
		to->SetFace(from.Face());
	}
	if ((mode & B_FONT_SIZE) != 0)
		to->SetSize(from.Size());
	if ((mode & B_FONT_FACE) != 0)
		to->SetFace(from.Face());
	if ((mode & B_FONT_SHEAR) != 0)
		to->SetShear(from.Shear());
	if ((mode & B_FONT_ROTATION) != 0)
		to->SetRotation(from.Rotation());
}


bool
same_color(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue
		&& a.alpha == b.alpha;
}


bool
same_style(const text_run& a, const text_run& b)
{
	return a.font == b.font && same_color(a.color, b.color);
}


//! The B_FONT_* properties `a` and `b` share.
uint32
shared_properties(const BFont& a, const BFont& b)
{
	uint32 shared = 0;
	font_family familyA, familyB;
	font_style styleA, styleB;
	a.GetFamilyAndStyle(&familyA, &styleA);
	b.GetFamilyAndStyle(&familyB, &styleB);
	if (strcmp(familyA, familyB) == 0 && strcmp(styleA, styleB) == 0)
		shared |= B_FONT_FAMILY_AND_STYLE;
	if (a.Size() == b.Size())
		shared |= B_FONT_SIZE;
	if (a.Face() == b.Face())
		shared |= B_FONT_FACE;
	if (a.Shear() == b.Shear())
		shared |= B_FONT_SHEAR;
	if (a.Rotation() == b.Rotation())
		shared |= B_FONT_ROTATION;
	// Spacing, encoding and flags are reported as shared without being compared.
	return shared | B_FONT_SPACING | B_FONT_ENCODING | B_FONT_FLAGS;
}

bool
is_continuation(char byte)
{
	// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
	return ((uint8)byte & 0xC0) == 0x80;
}

//! The code point starting at `text` (`length` bytes available).
uint32
decode_char(const char* text, int32 length)
{
	uint8 first = (uint8)text[0];
	// The length comes from the lead byte alone. With too few bytes left, or for ASCII, the lead
	// byte itself is returned. Example: C3 A9 gives (0xC3 & 0x1F) << 6 | (0xA9 & 0x3F) = 0xE9.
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
	// Steps back over continuation bytes from the cut point so a multibyte character is not split:
	// cutting 61 C3 A9 at 2 finds A9, a continuation byte, so the result is 1.
	while (end > 0 && is_continuation(text[end]))
		end--;
	return end;
}


/*! `length` bytes of `text` with every malformed sequence replaced by
	U+FFFD, for text that comes from other programs. */
std::string
valid_utf8(const char* text, ssize_t length)
{
	std::string result;
	for (ssize_t at = 0; at < length; ) {
		uint8 first = (uint8)text[at];
		// Lead bytes C0, C1 and F5 through FF, and stray continuation bytes, get a count of 0 and
		// are always treated as invalid.
		int32 count = first < 0x80 ? 1 : (first >= 0xC2 && first < 0xE0) ? 2
			: (first >= 0xE0 && first < 0xF0) ? 3
			: (first >= 0xF0 && first < 0xF5) ? 4 : 0;
		bool valid = count > 0 && at + count <= length;
		for (int32 i = 1; valid && i < count; i++)
			valid = is_continuation(text[at + i]);
		if (valid && count > 2) {
			// No overlong forms, surrogates or values past U+10FFFF.
			uint32 value = decode_char(text + at, count);
			valid = (count != 3 || (value >= 0x800
					&& (value < 0xD800 || value > 0xDFFF)))
				&& (count != 4 || (value >= 0x10000 && value <= 0x10FFFF));
		}
		if (valid) {
			result.append(text + at, count);
			at += count;
		} else {
			result += "\xEF\xBF\xBD";
			// Only one byte is replaced and skipped, so decoding starts again at the very next
			// byte.
			at++;
		}
	}
	return result;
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
	fTracking(false),
	fStylable(false),
	fClickUnit(kCharacters),
	fClickStart(0),
	fClickEnd(0),
	fBlinker(nullptr),
	fCaretVisible(true)
{
	SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
	// The tables start as one empty line (one start, tops 0 and 0, one ascent), so lookups work
	// before the first _Relayout. fLineTops always has one more entry than there are lines.
	fLineStarts.push_back(0);
	fLineTops.assign(2, 0);
	fLineAscents.assign(1, 0);
}


BTextView::~BTextView()
{
	delete fBlinker;
}


void
BTextView::AttachedToWindow()
{
	BView::AttachedToWindow();
	_Relayout();
	_RestartBlinking();
}


void
BTextView::DetachedFromWindow()
{
	// The runner is dropped on detach, and _RestartBlinking makes a new one once blinking applies
	// again.
	delete fBlinker;
	fBlinker = nullptr;
	BView::DetachedFromWindow();
}


void
BTextView::Draw(BRect updateRect)
{
	bool styled = _IsStyled();
	font_height metrics;
	GetFontHeight(&metrics);
	rgb_color text = HighColor();
	rgb_color highlight = tint_color(LowColor(),
		B_HIGHLIGHT_BACKGROUND_TINT);

	for (int32 line = 0; line < CountLines(); line++) {
		float top = fTextRect.top + fLineTops[line];
		float height = fLineTops[line + 1] - fLineTops[line];
		// Lines run from top to bottom, so the loop stops at the first line below the update rect
		// and skips lines above it.
		if (top > updateRect.bottom)
			break;
		if (top + height < updateRect.top)
			continue;
		int32 start = fLineStarts[line];
		int32 end = _LineEnd(line);
		int32 from = std::max(start, fSelStart);
		int32 to = std::min(end, fSelEnd);
		// The highlight shows only while the view has focus. Allowing from == to lets a line whose
		// only selected part is its break still get the extra room.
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
		// The baseline sits the line's ascent below its top, taken from the tables that _Relayout
		// fills.
		BPoint baseline(fTextRect.left, top + fLineAscents[line]);
		if (styled) {
			std::vector<BPrivate::StyledSpan> spans;
			_Spans(start, end, &spans);
			draw_styled_text(this, baseline, shown.c_str(),
				(int32)shown.size(), spans);
		} else
			DrawString(shown.c_str(), (int32)shown.size(), baseline);
	}

	// The caret is a vertical line one pixel wide at the insertion point. It is drawn only for an
	// editable, focused view with an empty selection, and only in the visible half of the blink.
	if (IsFocus() && fEditable && fSelStart == fSelEnd && fCaretVisible) {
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
	int32 clicks = 1;
	// The click count comes from the window's current message, and that message's modifiers, when
	// present, replace those from modifiers().
	if (Window() != nullptr && Window()->CurrentMessage() != nullptr) {
		BMessage* message = Window()->CurrentMessage();
		int32 held;
		if (message->FindInt32("modifiers", &held) == B_OK)
			mods = (uint32)held;
		message->FindInt32("clicks", &clicks);
	}
	// Clicks beyond three start over with words and lines in turn.
	fClickUnit = clicks <= 1 ? kCharacters
		: (clicks % 2 == 0 ? kWords : kLines);
	// Example: 4 clicks is even and selects words; 5 selects lines.
	if (fClickUnit == kCharacters) {
		_MoveCaret(offset, (mods & B_SHIFT_KEY) != 0);
		// A single click records the anchor as a zero-width unit, so dragging extends from it.
		fClickStart = fClickEnd = fAnchor;
	} else {
		_UnitAround(offset, fClickUnit, &fClickStart, &fClickEnd);
		Select(fClickStart, fClickEnd);
	}
	fTracking = true;
	_RestartBlinking();
	// Pointer events keep coming to the view while the button is held, so MouseMoved also sees
	// drags outside the bounds.
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}


void
BTextView::MouseMoved(BPoint where, uint32 /*transit*/,
	const BMessage* /*dragMessage*/)
{
	if (!fTracking)
		return;
	_TrackTo(OffsetAt(where));
	// Scrolls to the moving end of the selection, the one that is not the anchor.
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
	// Control and Command are treated alike for the shortcuts.
	bool control = (mods & (B_CONTROL_KEY | B_COMMAND_KEY)) != 0;
	uint8 key = (uint8)bytes[0];

	// Some displays send Control with a letter as its control code.
	if (control && numBytes == 1 && (key == 0x03 || key == 0x16
			|| key == 0x18))
		key += 0x60;
	if (control && numBytes == 1) {
		// Or-ing with 0x20 folds upper-case letters to lower-case, so a shortcut still matches
		// with Shift held: 'A' (0x41) becomes 'a' (0x61).
		switch (key | 0x20) {
			case 'a': SelectAll(); return;
			case 'c': Copy(); return;
			case 'x': Cut(); return;
			case 'v': Paste(); return;
		}
	}

	// The caret is the moving end: the end of the selection that is not the anchor.
	int32 caret = fSelStart == fAnchor ? fSelEnd : fSelStart;
	switch (key) {
		case B_LEFT_ARROW:
			// Without Shift, an arrow over a selection collapses it to that side instead of moving
			// by a character.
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
			float height;
			BPoint point = PointAt(caret, &height);
			// fCaretX keeps the column of the first vertical move, so a run of Up and Down presses
			// can cross short lines and come back to the same x. Horizontal moves reset it to -1.
			if (fCaretX < 0)
				fCaretX = point.x;
			float page = 0;
			if (key == B_PAGE_UP || key == B_PAGE_DOWN)
				page = std::max(height, Bounds().Height() - height);
			bool up = key == B_UP_ARROW || key == B_PAGE_UP;
			int32 line = LineAt(caret);
			int32 target;
			if (up && line == 0)
				target = 0;
			else if (!up && line == CountLines() - 1)
				target = TextLength();
			else {
				// Just past the caret's line, then a page further.
				float y = up ? point.y - 1 - page : point.y + height + page;
				target = OffsetAt(BPoint(fCaretX, y));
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
			// With an empty selection, Backspace first selects the whole previous character, so a
			// multibyte character is removed in one step.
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
			// These keys are passed on to BView::KeyDown instead of editing the text.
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
			// Other control codes are passed on and never inserted as text.
			if (key < 0x20) {
				BView::KeyDown(bytes, numBytes);
				break;
			}
			if (fEditable)
				_UserInsert(bytes, numBytes);
			break;
	}
	// After any key the caret shows at once, and the view scrolls to the moving end.
	_RestartBlinking();
	ScrollToOffset(fSelStart == fAnchor ? fSelEnd : fSelStart);
}


void
BTextView::MakeFocus(bool focus)
{
	// The window may already count the view as unfocused when it tells
	// it, so the view redraws either way.
	BView::MakeFocus(focus);
	_RestartBlinking();
	Invalidate();
}


void
BTextView::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	// Blinking requires an active window, so the runner is started or dropped here.
	_RestartBlinking();
}


void
BTextView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_Relayout();
}


void
BTextView::MessageReceived(BMessage* message)
{
	if (message->what == kCaretBlink) {
		// A tick that arrives when the caret should not blink changes nothing; otherwise it flips
		// visibility and repaints just the caret.
		if (_CaretShouldBlink()) {
			fCaretVisible = !fCaretVisible;
			_InvalidateCaret();
		}
		return;
	}
	// Drops are handled before the command switch, whatever their what code is.
	if (message->WasDropped()) {
		_Dropped(message);
		return;
	}
	switch (message->what) {
		case B_CUT:
			Cut();
			return;
		case B_COPY:
			Copy();
			return;
		case B_PASTE:
			Paste();
			return;
		case B_SELECT_ALL:
			SelectAll();
			return;
	}
	BView::MessageReceived(message);
}


void
BTextView::SetText(const char* text, const text_run_array* runs)
{
	SetText(text, text != nullptr ? (int32)strlen(text) : 0, runs);
}


void
BTextView::SetText(const char* text, int32 length, const text_run_array* runs)
{
	// Going through the virtual DeleteText and InsertText hooks lets subclasses see a replacement
	// as a deletion followed by an insertion.
	if (!fText.empty())
		DeleteText(0, TextLength());
	fSelStart = fSelEnd = fAnchor = 0;
	if (text != nullptr && length > 0) {
		// The length stops at an embedded NUL and is trimmed to whole characters.
		int32 whole = whole_chars(text, std::min(length,
			(int32)strnlen(text, length)));
		InsertText(text, whole, 0);
		if (runs != nullptr)
			_ApplyRuns(0, whole, runs);
	}
	// The insert moved the selection past the new text, so it is reset to 0 again.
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
	// Offset and length are clamped to the text. The buffer needs length + 1 bytes because a NUL
	// is written after the copy.
	offset = std::max<int32>(0, std::min(offset, TextLength()));
	length = std::max<int32>(0, std::min(length, TextLength() - offset));
	memcpy(buffer, fText.data() + offset, length);
	buffer[length] = '\0';
}


void
BTextView::Insert(const char* text, const text_run_array* runs)
{
	Insert(text, text != nullptr ? (int32)strlen(text) : 0, runs);
}


void
BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
	if (text == nullptr || length <= 0)
		return;
	// Inserts at the selection start without deleting the selection, then puts the caret after the
	// inserted bytes.
	int32 offset = fSelStart;
	Insert(offset, text, length, runs);
	int32 after = offset + whole_chars(text, std::min(length,
		(int32)strnlen(text, length)));
	Select(after, after);
}


void
BTextView::Insert(int32 offset, const char* text, int32 length,
	const text_run_array* runs)
{
	if (text == nullptr || length <= 0)
		return;
	length = whole_chars(text, std::min(length, (int32)strnlen(text, length)));
	if (length == 0)
		return;
	// _Clamp also moves an offset inside a multibyte character back to its first byte.
	offset = _Clamp(offset);
	int32 before = TextLength();
	InsertText(text, length, offset);
	// An override may have refused the text.
	if (runs != nullptr && TextLength() == before + length)
		_ApplyRuns(offset, offset + length, runs);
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
	// Nothing happens, not even a blink restart, when the range and the anchor already match.
	if (start == fSelStart && finish == fSelEnd && fAnchor == start)
		return;
	_InvalidateSelection();
	// The anchor is always the lower end, so a later Shift-extension moves the upper end.
	fSelStart = fAnchor = start;
	fSelEnd = finish;
	_InvalidateSelection();
	_RestartBlinking();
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
	// The search is bytewise from `from`, and a match beginning on a continuation byte is skipped.
	// With ignoreCase, strncasecmp compares byte by byte.
	for (size_t at = from; at + length <= fText.size(); at++) {
		bool same = ignoreCase
			? strncasecmp(fText.c_str() + at, text, length) == 0
			: fText.compare(at, length, text) == 0;
		if (same && !is_continuation(fText[at]))
			return (int32)at;
	}
	return -1;
}


// #pragma mark - styles


void
BTextView::SetStylable(bool stylable)
{
	if (stylable == fStylable)
		return;
	fStylable = stylable;
	if (!stylable && !fRuns.empty()) {
		// One style for everything: the first run's becomes the view's.
		SetFont(&fRuns[0].font);
		SetHighColor(fRuns[0].color);
		fRuns.clear();
		_Relayout();
		Invalidate();
	}
}


bool
BTextView::IsStylable() const
{
	return fStylable;
}


void
BTextView::SetFontAndColor(const BFont* font, uint32 mode,
	const rgb_color* color)
{
	SetFontAndColor(fSelStart, fSelEnd, font, mode, color);
}


void
BTextView::SetFontAndColor(int32 start, int32 end, const BFont* font,
	uint32 mode, const rgb_color* color)
{
	// A view that is not stylable has a single style. The font is merged into the view's own font
	// and the colour becomes the high colour, whatever start and end are.
	if (!fStylable) {
		if (font != nullptr) {
			BFont whole;
			GetFont(&whole);
			apply_font(&whole, *font, mode);
			SetFont(&whole);
		}
		if (color != nullptr)
			SetHighColor(*color);
		_Relayout();
		Invalidate();
		return;
	}
	start = _Clamp(start);
	end = _Clamp(end);
	if (start >= end)
		return;
	// Splitting at both ends gives the range runs of its own, which are then changed; _TidyRuns
	// merges neighbours that end up alike. Example: with one run at 0 and range 3..7 in 10 bytes,
	// runs exist at 0, 3 and 7, and only the run at 3 is restyled.
	_MakeRuns();
	_SplitRunAt(start);
	_SplitRunAt(end);
	for (text_run& run : fRuns) {
		if (run.offset < start || run.offset >= end)
			continue;
		if (font != nullptr)
			apply_font(&run.font, *font, mode);
		if (color != nullptr)
			run.color = *color;
	}
	_TidyRuns();
	_Relayout();
	Invalidate();
}


void
BTextView::GetFontAndColor(int32 offset, BFont* font, rgb_color* color) const
{
	text_run style = _StyleAt(offset);
	if (font != nullptr)
		*font = style.font;
	if (color != nullptr)
		*color = style.color;
}


void
BTextView::GetFontAndColor(BFont* font, uint32* sameProperties,
	rgb_color* color, bool* sameColor) const
{
	text_run first = _StyleAt(fSelStart);
	// Starts with every property shared and one colour, then narrows these over each run that
	// begins inside the selection after the first one.
	uint32 shared = B_FONT_ALL;
	bool oneColor = true;
	if (!fRuns.empty()) {
		for (int32 i = _RunIndexAt(fSelStart) + 1; i < (int32)fRuns.size()
				&& fRuns[i].offset < fSelEnd; i++) {
			shared &= shared_properties(first.font, fRuns[i].font);
			oneColor = oneColor && same_color(first.color, fRuns[i].color);
		}
	}
	if (font != nullptr)
		*font = first.font;
	if (sameProperties != nullptr)
		*sameProperties = shared;
	if (color != nullptr)
		*color = first.color;
	if (sameColor != nullptr)
		*sameColor = oneColor;
}


text_run_array*
BTextView::RunArray(int32 start, int32 end, int32* length) const
{
	start = _Clamp(start);
	end = std::max(start, _Clamp(end));
	std::vector<text_run> runs;
	text_run first = _StyleAt(start);
	// The first entry always starts at 0 and carries the style at start, even when start is inside
	// a run; later runs are shifted relative to start. Example: runs at 0 and 5 and range 3..8
	// give entries at 0 and 2.
	first.offset = 0;
	runs.push_back(first);
	if (!fRuns.empty()) {
		for (int32 i = _RunIndexAt(start) + 1; i < (int32)fRuns.size()
				&& fRuns[i].offset < end; i++) {
			runs.push_back(fRuns[i]);
			runs.back().offset -= start;
		}
	}
	int32 size;
	text_run_array* array = AllocRunArray((int32)runs.size(), &size);
	if (array == nullptr)
		return nullptr;
	for (size_t i = 0; i < runs.size(); i++)
		array->runs[i] = runs[i];
	if (length != nullptr)
		*length = size;
	return array;
}


void
BTextView::SetRunArray(int32 start, int32 end, const text_run_array* runs)
{
	start = _Clamp(start);
	end = _Clamp(end);
	if (runs == nullptr || runs->count <= 0 || start >= end)
		return;
	if (!fStylable) {
		SetFontAndColor(start, end, &runs->runs[0].font, B_FONT_ALL,
			&runs->runs[0].color);
		return;
	}
	_ApplyRuns(start, end, runs);
}


text_run_array*
BTextView::AllocRunArray(int32 entryCount, int32* outSize)
{
	// Counts are limited to 1..1048576 entries.
	if (entryCount <= 0 || entryCount > 1 << 20)
		return nullptr;
	// text_run_array already holds one run, so only count - 1 more are added to its size.
	size_t size = sizeof(text_run_array)
		+ sizeof(text_run) * (size_t)(entryCount - 1);
	void* memory = malloc(size);
	if (memory == nullptr)
		return nullptr;
	text_run_array* array = (text_run_array*)memory;
	array->count = entryCount;
	for (int32 i = 0; i < entryCount; i++) {
		// The memory comes from malloc, so each text_run, which contains a BFont, is built with
		// placement new. FreeRunArray runs the destructors before free, so arrays made here must
		// be released there.
		text_run* run = new(&array->runs[i]) text_run;
		run->offset = 0;
		run->color = make_color(0, 0, 0);
	}
	if (outSize != nullptr)
		*outSize = (int32)size;
	return array;
}


text_run_array*
BTextView::CopyRunArray(const text_run_array* orig, int32 countDelta)
{
	if (orig == nullptr)
		return nullptr;
	int32 count = orig->count + countDelta;
	text_run_array* copy = AllocRunArray(count);
	if (copy == nullptr)
		return nullptr;
	// Extra entries from a positive countDelta keep their defaults: offset 0 and black.
	for (int32 i = 0; i < std::min(count, orig->count); i++)
		copy->runs[i] = orig->runs[i];
	return copy;
}


void
BTextView::FreeRunArray(text_run_array* array)
{
	if (array == nullptr)
		return;
	for (int32 i = 0; i < array->count; i++)
		array->runs[i].~text_run();
	free(array);
}


// #pragma mark - clipboard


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
	if (!be_clipboard->Lock())
		return;
	be_clipboard->Clear();
	BMessage* clip = be_clipboard->Data();
	// Only the selected bytes are stored, under the plain text type.
	clip->AddData(kTextType, B_MIME_TYPE, fText.data() + fSelStart,
		fSelEnd - fSelStart);
	be_clipboard->Commit();
	be_clipboard->Unlock();
}


void
BTextView::Paste()
{
	if (!fEditable)
		return;
	std::string text = clipboard_text();
	// Bytes from the clipboard are made into valid UTF-8 before they are inserted.
	text = valid_utf8(text.data(), (ssize_t)text.size());
	if (!text.empty())
		_UserInsert(text.c_str(), (int32)text.size());
	ScrollToSelection();
}


bool
BTextView::AcceptsPaste() const
{
	// Reads the clipboard again on each call.
	return fEditable && !clipboard_text().empty();
}


// #pragma mark - layout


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
	float y = point.y - fTextRect.top;
	if (y < 0)
		return 0;
	// fLineTops has one more entry than there are lines, so a y below the last line maps to
	// CountLines() and returns the end of the text.
	auto below = std::upper_bound(fLineTops.begin(), fLineTops.end(), y);
	int32 line = (int32)(below - fLineTops.begin()) - 1;
	if (line >= CountLines())
		return TextLength();
	int32 start = fLineStarts[line];
	int32 end = _LineEnd(line);
	float x = point.x - fTextRect.left;
	float left = 0;
	for (int32 offset = start; offset < end; ) {
		int32 next = _NextChar(offset);
		float right = _WidthOf(start, next);
		// Returns the character boundary nearest x: a point left of a character's midpoint lands
		// before that character.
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
		*height = fLineTops[line + 1] - fLineTops[line];
	return BPoint(fTextRect.left + _WidthOf(fLineStarts[line], offset),
		fTextRect.top + fLineTops[line]);
}


float
BTextView::LineHeight(int32 line) const
{
	// Falls back to the view font's rounded line height for lines out of range, or when the tables
	// do not match the line count.
	if (line < 0 || line >= CountLines() || (int32)fLineTops.size()
			!= CountLines() + 1)
		return ceilf(line_height(this));
	return fLineTops[line + 1] - fLineTops[line];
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
	// Scrolls to the end first and to the start last, so the start stays visible when both do not
	// fit.
	ScrollToOffset(fSelEnd);
	ScrollToOffset(fSelStart);
}


// #pragma mark - behaviour


void
BTextView::MakeEditable(bool editable)
{
	if (editable == fEditable)
		return;
	fEditable = editable;
	_RestartBlinking();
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
	// Turning selection off collapses the selection to its start.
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


// #pragma mark - editing hooks


void
BTextView::InsertText(const char* text, int32 length, int32 offset)
{
	offset = _Clamp(offset);
	fText.insert(offset, text, length);
	// A selection at or after the insertion point moves with the text, and one that straddles it
	// grows. Example: selection 4..8 with 3 bytes inserted at 6 becomes 4..11.
	if (fSelStart >= offset) {
		fSelStart += length;
		fSelEnd += length;
	} else if (fSelEnd > offset)
		fSelEnd += length;
	// Edits leave the anchor at the selection start.
	fAnchor = fSelStart;
	// The new text takes the style of the character before it (or, at the
	// start, of the one after it).
	for (text_run& run : fRuns) {
		// Example: with runs at 0 and 5, inserting 2 bytes at 5 moves the second run to 7, so the
		// new bytes join the run before them.
		if (run.offset > offset || (run.offset == offset && offset > 0))
			run.offset += length;
	}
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
	// Offsets after the deleted range shift left by its size, and those inside it collapse to
	// fromOffset. Deleting 3..6 maps 8 to 5 and 4 to 3.
	auto shift = [&](int32 offset) {
		if (offset >= toOffset)
			return offset - (toOffset - fromOffset);
		return std::min(offset, fromOffset);
	};
	fSelStart = shift(fSelStart);
	fSelEnd = shift(fSelEnd);
	fAnchor = fSelStart;
	for (text_run& run : fRuns)
		run.offset = shift(run.offset);
	// Runs squeezed onto one offset by the shift are merged or dropped here.
	_TidyRuns();
	_Relayout();
	Invalidate();
}


// #pragma mark - private


void
BTextView::_UserInsert(const char* text, int32 length)
{
	// Keep only the characters the view allows.
	std::string accepted;
	// Walks the input one character at a time: each lead byte with its following continuation
	// bytes is one character. NUL and disallowed characters are dropped with a beep.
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
	// The selected bytes count as free room because they will be replaced: a maximum of 10, a
	// length of 8 and 2 selected bytes give a room of 4.
	int32 room = fMaxBytes - (TextLength() - (fSelEnd - fSelStart));
	if ((int32)accepted.size() > room) {
		beep();
		// Input that is too long is cut at a character boundary, with a beep.
		accepted.resize(whole_chars(accepted.c_str(), std::max<int32>(0,
			room)));
	}
	if (accepted.empty())
		return;
	int32 offset = fSelStart;
	// The selection is removed first, then the accepted text goes in at its old start.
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
	// In a view that is not selectable the caret only moves; it never spans a range.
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
	// An offset in the middle of a multibyte character moves back to its lead byte.
	while (offset > 0 && offset < TextLength()
		&& is_continuation(fText[offset])) {
		offset--;
	}
	return offset;
}


void
BTextView::_Relayout()
{
	// Wrapping is greedy and word-based, and every newline starts a new line. With wrapping off,
	// or with typing hidden, only newlines break lines.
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
			// lastBreak is the offset just after the latest space, the place where a wrapped word
			// can start.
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
		// A word that overflows moves to a new line starting after the last space, if that space
		// lies on the current line. Example: with a width of 100 and "aaa bbb" measuring 120, the
		// second line starts at 4.
		if (_WidthOf(lineStart, wordEnd) > width && lastBreak > lineStart) {
			// The word starts the next line, after the last space.
			lineStart = lastBreak;
			lastBreak = -1;
			fLineStarts.push_back(lineStart);
		}
		// A word that is still too wide breaks before each character that would overflow. The
		// first character of a line is never moved, so every line keeps at least one.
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

	// Each line is as high as its highest style.
	fLineTops.assign(1, 0);
	fLineAscents.clear();
	// fLineTops[i] is the sum of the heights above line i, and the extra last entry is the total
	// height.
	for (int32 line = 0; line < CountLines(); line++) {
		float height, ascent;
		_LineMetrics(line, &height, &ascent);
		fLineTops.push_back(fLineTops.back() + height);
		fLineAscents.push_back(ascent);
	}
}


void
BTextView::_LineMetrics(int32 line, float* height, float* ascent) const
{
	font_height metrics;
	// Without styling, every line has the view font's rounded height and ascent.
	if (!_IsStyled()) {
		GetFontHeight(&metrics);
		*height = ceilf(line_height(this));
		*ascent = ceilf(metrics.ascent);
		return;
	}
	int32 start = fLineStarts[line];
	int32 end = line + 1 < CountLines() ? fLineStarts[line + 1]
		: TextLength();
	float above = 0;
	float below = 0;
	// Every run that touches the line counts, starting with the run that covers its first byte.
	// The ascent is the largest rounded-up ascent, and the height is the rounded sum of that
	// ascent and the largest descent plus leading.
	for (int32 i = _RunIndexAt(start); i < (int32)fRuns.size(); i++) {
		if (i > _RunIndexAt(start) && fRuns[i].offset >= end)
			break;
		fRuns[i].font.GetHeight(&metrics);
		above = std::max(above, ceilf(metrics.ascent));
		below = std::max(below, metrics.descent + metrics.leading);
	}
	*ascent = above;
	*height = ceilf(above + below);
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
	// Hidden text shows one kBullet per character, so widths and positions stay in step with
	// character offsets.
	for (int32 at = from; at < to; at = _NextChar(at))
		shown += kBullet;
	return shown;
}


float
BTextView::_WidthOf(int32 from, int32 to) const
{
	if (to <= from)
		return 0;
	// _Display turns tabs into spaces, so widths match what Draw shows.
	std::string shown = _Display(from, to);
	// A trailing newline is not measured, so a line's width ends before its break.
	if (!shown.empty() && shown.back() == '\n')
		shown.pop_back();
	if (_IsStyled()) {
		std::vector<BPrivate::StyledSpan> spans;
		_Spans(from, to, &spans);
		return styled_text_width(shown.c_str(), (int32)shown.size(), spans);
	}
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


void
BTextView::_TrackTo(int32 offset)
{
	if (fClickUnit == kCharacters) {
		_MoveCaret(offset, true);
		return;
	}
	// Dragging after a double or triple click selects whole units.
	int32 start, end;
	_UnitAround(offset, fClickUnit, &start, &end);
	// Dragging back before the clicked unit selects from the unit under the pointer to the clicked
	// unit's end; dragging forward keeps the clicked unit's start.
	if (offset < fClickStart)
		Select(start, fClickEnd);
	else
		Select(fClickStart, std::max(end, fClickEnd));
}


void
BTextView::_UnitAround(int32 offset, click_unit unit, int32* start,
	int32* end) const
{
	offset = _Clamp(offset);
	if (unit == kLines) {
		// The line with its break, so that deleting it takes it whole.
		int32 line = LineAt(offset);
		*start = OffsetAtLine(line);
		*end = OffsetAtLine(line + 1);
		return;
	}
	int32 length = TextLength();
	// Past the end of a line, the word is the one before the caret.
	int32 at = offset;
	if (at == length || (fText[at] == '\n' && at > 0))
		at = _PreviousChar(at);
	// Empty text, or an empty line, gives an empty unit at the offset.
	if (length == 0 || fText[at] == '\n') {
		*start = *end = offset;
		return;
	}
	int kind = char_class(fText[at]);
	int32 from = at;
	// The unit grows in both directions over characters of the same class, so a double-click on a
	// space selects the whole run of spaces.
	while (from > 0) {
		int32 previous = _PreviousChar(from);
		if (char_class(fText[previous]) != kind)
			break;
		from = previous;
	}
	int32 to = _NextChar(at);
	while (to < length && char_class(fText[to]) == kind)
		to = _NextChar(to);
	*start = from;
	*end = to;
}


void
BTextView::_Dropped(BMessage* message)
{
	if (!fEditable)
		return;
	std::string inserted;
	entry_ref ref;
	// Dropped files become their paths joined by spaces. Text data is used only when no path was
	// found.
	for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
		BPath path(&ref);
		if (path.InitCheck() != B_OK)
			continue;
		if (!inserted.empty())
			inserted += " ";
		inserted += path.Path();
	}
	if (inserted.empty()) {
		const void* data = nullptr;
		ssize_t size = 0;
		if (message->FindData(kTextType, B_MIME_TYPE, &data, &size) == B_OK
			&& data != nullptr && size > 0)
			inserted = valid_utf8((const char*)data, size);
	}
	if (inserted.empty())
		return;
	MakeFocus(true);
	// The drop point comes in screen coordinates.
	int32 offset = OffsetAt(ConvertFromScreen(message->DropPoint()));
	Select(offset, offset);
	_UserInsert(inserted.c_str(), (int32)inserted.size());
	// The dropped text stays selected.
	Select(offset, fSelEnd);
	ScrollToSelection();
}


// #pragma mark - private styles


bool
BTextView::_IsStyled() const
{
	// Hidden text is always drawn unstyled, even when runs exist.
	return fStylable && !fRuns.empty() && !fHidden;
}


int32
BTextView::_RunIndexAt(int32 offset) const
{
	if (fRuns.empty())
		return -1;
	auto after = std::upper_bound(fRuns.begin(), fRuns.end(), offset,
		[](int32 value, const text_run& run) { return value < run.offset; });
	// The run covering offset is the last one that starts at or before it. An offset before the
	// first run maps to run 0.
	return std::max<int32>(0, (int32)(after - fRuns.begin()) - 1);
}


text_run
BTextView::_StyleAt(int32 offset) const
{
	// Without runs, the view's own font and high colour are the style.
	if (fRuns.empty()) {
		text_run style;
		style.offset = 0;
		GetFont(&style.font);
		style.color = HighColor();
		return style;
	}
	return fRuns[_RunIndexAt(offset)];
}


void
BTextView::_MakeRuns()
{
	// Creates one run holding the view's current style, so the splits that follow have a run to
	// split.
	if (fRuns.empty())
		fRuns.push_back(_StyleAt(0));
}


void
BTextView::_SplitRunAt(int32 offset)
{
	// No split is needed at 0 or at the end of the text.
	if (offset <= 0 || offset >= TextLength())
		return;
	int32 index = _RunIndexAt(offset);
	if (fRuns[index].offset == offset)
		return;
	text_run copy = fRuns[index];
	copy.offset = offset;
	fRuns.insert(fRuns.begin() + index + 1, copy);
}


void
BTextView::_TidyRuns()
{
	if (fRuns.empty())
		return;
	std::vector<text_run> tidy;
	for (size_t i = 0; i < fRuns.size(); i++) {
		const text_run& run = fRuns[i];
		// Of runs squeezed onto one offset the last one's text remains;
		// a run at the end has no text at all.
		if (i + 1 < fRuns.size() && fRuns[i + 1].offset <= run.offset)
			continue;
		// A run that starts at or past the end of the text is dropped unless nothing has been kept
		// yet.
		if (run.offset >= TextLength() && !tidy.empty())
			continue;
		// A run with the same font and colour as the kept run before it is merged into that run.
		if (!tidy.empty() && same_style(tidy.back(), run))
			continue;
		tidy.push_back(run);
	}
	// The first run is pinned to 0, so every offset falls in some run.
	tidy[0].offset = 0;
	fRuns.swap(tidy);
}


void
BTextView::_ApplyRuns(int32 start, int32 end, const text_run_array* runs)
{
	if (!fStylable || runs == nullptr || runs->count <= 0 || start >= end)
		return;
	_MakeRuns();
	// The text after the range keeps its style; the range's own runs
	// replace what was there.
	_SplitRunAt(end);
	std::vector<text_run> styled;
	for (const text_run& run : fRuns) {
		if (run.offset < start || run.offset >= end)
			styled.push_back(run);
	}
	// The first incoming run is forced to start, later runs are shifted by start, and any run
	// landing at or past end is dropped. Example: start 10 with runs at 0 and 4 gives 10 and 14.
	for (int32 i = 0; i < runs->count; i++) {
		text_run run = runs->runs[i];
		run.offset = i == 0 ? start
			: start + std::max<int32>(0, run.offset);
		if (run.offset < end)
			styled.push_back(run);
	}
	// stable_sort keeps incoming runs with equal offsets in their given order, so _TidyRuns keeps
	// the last of them.
	std::stable_sort(styled.begin(), styled.end(),
		[](const text_run& a, const text_run& b) {
			return a.offset < b.offset;
		});
	fRuns.swap(styled);
	_TidyRuns();
	_Relayout();
	Invalidate();
}


void
BTextView::_Spans(int32 from, int32 to,
	std::vector<BPrivate::StyledSpan>* spans) const
{
	// Span offsets are relative to `from`.
	for (int32 i = _RunIndexAt(from); i >= 0 && i < (int32)fRuns.size();
			i++) {
		int32 start = std::max(from, fRuns[i].offset);
		int32 end = i + 1 < (int32)fRuns.size()
			? std::min(to, fRuns[i + 1].offset) : to;
		// Runs are taken from the one covering from until one starts at or past to, and each span
		// is its run clipped to from..to.
		if (start >= to)
			break;
		if (start < end) {
			spans->push_back(BPrivate::StyledSpan { start - from, end - from,
				fRuns[i].font, fRuns[i].color });
		}
	}
}


// #pragma mark - private caret


bool
BTextView::_CaretShouldBlink() const
{
	return Window() != nullptr && Window()->IsActive() && IsFocus()
		&& fEditable && fSelStart == fSelEnd;
}


void
BTextView::_RestartBlinking()
{
	// Each change shows the caret at once and starts the beat over.
	delete fBlinker;
	fBlinker = nullptr;
	if (!fCaretVisible) {
		fCaretVisible = true;
		_InvalidateCaret();
	}
	if (!_CaretShouldBlink())
		return;
	BMessage blink(kCaretBlink);
	// The runner posts kCaretBlink to this view every 500000 microseconds until it is deleted.
	fBlinker = new BMessageRunner(BMessenger(this), &blink, kBlinkInterval);
}


void
BTextView::_InvalidateCaret()
{
	if (Window() == nullptr)
		return;
	float height;
	BPoint caret = PointAt(fSelStart, &height);
	// Repaints a strip three pixels wide around the caret's x, the full height of its line.
	Invalidate(BRect(caret.x - 1, caret.y, caret.x + 1,
		caret.y + height - 1));
}
