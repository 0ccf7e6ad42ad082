/*
 * BTextView: a view that shows and edits UTF-8 text.
 *
 * Offsets are byte offsets into the text and always fall on character
 * boundaries. The text is laid out in the text rectangle (view
 * coordinates); with word wrap, lines break at the last space that fits
 * the rectangle's width, measured with the view's font. The user selects
 * with the mouse or with Shift and the caret keys, and types, deletes,
 * cuts, copies and pastes; a program changes the text at any time, also
 * when the view is read-only. Every change goes through InsertText() and
 * DeleteText(), which subclasses override to watch or veto edits.
 */
#ifndef _TEXT_VIEW_H
#define _TEXT_VIEW_H

#include <interface/View.h>

#include <set>
#include <string>
#include <vector>

class BTextView : public BView {
public:
	/*! A view with `frame` in its parent's coordinates that lays its text
		out in `textRect` (view coordinates). */
							BTextView(BRect frame, const char* name,
								BRect textRect, uint32 resizingMode,
								uint32 flags);
	virtual					~BTextView();

	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);
	/*! Types printable characters, edits with Backspace and Delete, moves
		the caret with the arrows, Home, End and the page keys (Shift
		extends the selection) and handles the Control shortcuts for
		select all, cut, copy and paste. */
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	virtual void			MakeFocus(bool focus = true);
	virtual void			FrameResized(float width, float height);

	// The text
	//! Replaces the whole text; the caret goes to its start.
	void					SetText(const char* text);
	void					SetText(const char* text, int32 length);
	const char*				Text() const;
	int32					TextLength() const;
	//! Copies up to `length` bytes from `offset` into `buffer` (terminated).
	void					GetText(int32 offset, int32 length,
								char* buffer) const;
	//! Inserts at the caret (replacing nothing) and moves the caret after.
	void					Insert(const char* text);
	void					Insert(const char* text, int32 length);
	//! Inserts at `offset`; the selection shifts with the text after it.
	void					Insert(int32 offset, const char* text,
								int32 length);
	//! Deletes the selection.
	void					Delete();
	//! Deletes the bytes from `start` up to `finish`.
	void					Delete(int32 start, int32 finish);

	// Selection and caret
	//! Selects from `start` up to `finish` (clamped, on characters).
	virtual void			Select(int32 start, int32 finish);
	void					SelectAll();
	void					GetSelection(int32* start, int32* finish) const;
	/*! The offset of `text` at or after `from` (or -1), compared byte for
		byte or, with `ignoreCase`, ignoring ASCII case. */
	int32					Find(const char* text, int32 from,
								bool ignoreCase) const;

	// Clipboard (shared by every text view of the program)
	virtual void			Cut();
	virtual void			Copy();
	virtual void			Paste();
	//! Whether there is text to paste and the view takes it.
	bool					AcceptsPaste() const;

	// Layout
	void					SetTextRect(BRect rect);
	BRect					TextRect() const;
	void					SetWordWrap(bool wrap);
	bool					DoesWordWrap() const;
	int32					CountLines() const;
	//! The line that holds `offset`.
	int32					LineAt(int32 offset) const;
	//! The offset where `line` starts (TextLength() past the last).
	int32					OffsetAtLine(int32 line) const;
	//! The offset nearest to `point` (view coordinates).
	int32					OffsetAt(BPoint point) const;
	/*! The left-top of the character at `offset` (view coordinates) and
		the height of its line. */
	BPoint					PointAt(int32 offset, float* height = nullptr)
								const;
	float					LineHeight() const;
	//! Scrolls the least that shows `offset`.
	void					ScrollToOffset(int32 offset);
	void					ScrollToSelection();

	// Behaviour
	//! Whether the user may change the text (programs always may).
	void					MakeEditable(bool editable = true);
	bool					IsEditable() const;
	void					MakeSelectable(bool selectable = true);
	bool					IsSelectable() const;
	//! Refuses `character` (a Unicode code point) when the user types it.
	void					DisallowChar(uint32 character);
	void					AllowChar(uint32 character);
	//! The most bytes the user may bring the text to.
	void					SetMaxBytes(int32 max);
	int32					MaxBytes() const;
	//! Shows every character as a bullet (for passwords).
	void					HideTyping(bool enabled);
	bool					IsTypingHidden() const;

protected:
	/*! Puts `length` bytes of `text` at `offset`. Every insertion goes
		through here; overrides call the base to insert. */
	virtual void			InsertText(const char* text, int32 length,
								int32 offset);
	/*! Removes the bytes from `fromOffset` up to `toOffset`. Every
		deletion goes through here; overrides call the base to delete. */
	virtual void			DeleteText(int32 fromOffset, int32 toOffset);

private:
			void			_UserInsert(const char* text, int32 length);
			void			_UserDeleteSelection();
			void			_MoveCaret(int32 offset, bool extend);
			int32			_PreviousChar(int32 offset) const;
			int32			_NextChar(int32 offset) const;
			int32			_Clamp(int32 offset) const;
			void			_Relayout();
			std::string		_Display(int32 from, int32 to) const;
			float			_WidthOf(int32 from, int32 to) const;
			int32			_LineEnd(int32 line) const;
			void			_InvalidateSelection();

private:
	std::string				fText;
	std::vector<int32>		fLineStarts;
	BRect					fTextRect;
	int32					fSelStart;
	int32					fSelEnd;
	int32					fAnchor;
	float					fCaretX;
	int32					fMaxBytes;
	std::set<uint32>		fDisallowed;
	bool					fEditable;
	bool					fSelectable;
	bool					fWordWrap;
	bool					fHidden;
	bool					fTracking;
};

#endif // _TEXT_VIEW_H
