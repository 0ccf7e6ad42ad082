#include <interface/TextControlInput.h>

#include <interface/TextControl.h>

#include <string.h>

namespace BPrivate {

TextControlInput::TextControlInput(BTextControl* control, BRect frame)
	:
	BTextView(frame, "_input_", frame.OffsetToCopy(0, 0).InsetByCopy(2, 1),
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE),
	fControl(control),
	fFocused(false)
{
	SetWordWrap(false);
}


void
TextControlInput::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && bytes[0] == B_ENTER) {
		fControl->_FieldEntered();
		// The window's default button answers Enter too.
		BView::KeyDown(bytes, numBytes);
		return;
	}
	if (numBytes == 1 && bytes[0] == B_TAB) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	BTextView::KeyDown(bytes, numBytes);
}


void
TextControlInput::MakeFocus(bool focus)
{
	// The window has already moved its focus when it tells the view it
	// lost it, so the field keeps its own record.
	bool had = fFocused;
	BTextView::MakeFocus(focus);
	fFocused = focus && IsFocus();
	if (fFocused && !had) {
		fControl->fTextAtFocus = Text();
		SelectAll();
	} else if (!fFocused && had)
		fControl->_FieldLeft();
	fControl->Invalidate();
}


void
TextControlInput::InsertText(const char* text, int32 length, int32 offset)
{
	// A line break in a one-line field would hide the text after it.
	BString oneLine(text, length);
	oneLine.ReplaceAll('\n', ' ');
	BTextView::InsertText(oneLine.String(), oneLine.Length(), offset);
	fControl->_TextChanged();
}


void
TextControlInput::DeleteText(int32 fromOffset, int32 toOffset)
{
	BTextView::DeleteText(fromOffset, toOffset);
	fControl->_TextChanged();
}

} // namespace BPrivate
