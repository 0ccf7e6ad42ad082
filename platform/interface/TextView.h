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
 *
 * A stylable view keeps a font and colour for every run of its text (a
 * run goes from its offset up to the next run's); text typed or inserted
 * without runs takes the style of the character before it. A view that is
 * not stylable shows all its text in one font and colour, its own.
 *
 * Double-clicking selects a word, triple-clicking a line; the caret blinks
 * while the view has the focus in the active window. Cut, copy and paste
 * go through the system clipboard (be_clipboard), which the desktop
 * shares. Files dropped on an editable view insert their paths, dropped
 * text inserts itself, at the drop point.
 */
#ifndef _TEXT_VIEW_H
#define _TEXT_VIEW_H

#include <interface/View.h>

class BMessageRunner;
namespace BPrivate {
	struct StyledSpan;
}

#include <set>
#include <string>
#include <vector>

//! A font and colour from `offset` on.
struct text_run {
	int32		offset;
	BFont		font;
	rgb_color	color;
};

//! `count` runs in offset order (allocated with BTextView::AllocRunArray).
struct text_run_array {
	int32		count;
	text_run	runs[1];
};

class BTextView : public BView {
public:
	/*! A view with `frame` in its parent's coordinates that lays its text
		out in `textRect` (view coordinates). */
							BTextView(BRect frame, const char* name,
								BRect textRect, uint32 resizingMode,
								uint32 flags);
	virtual					~BTextView();

	virtual void			AttachedToWindow();
	virtual void			DetachedFromWindow();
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
	virtual void			WindowActivated(bool active);
	virtual void			FrameResized(float width, float height);
	/*! Takes drops (files and text), B_CUT, B_COPY, B_PASTE and
		B_SELECT_ALL, and the caret's blinking. */
	virtual void			MessageReceived(BMessage* message);

	// The text
	//! Replaces the whole text; the caret goes to its start.
	void					SetText(const char* text,
								const text_run_array* runs = nullptr);
	void					SetText(const char* text, int32 length,
								const text_run_array* runs = nullptr);
	const char*				Text() const;
	int32					TextLength() const;
	//! Copies up to `length` bytes from `offset` into `buffer` (terminated).
	void					GetText(int32 offset, int32 length,
								char* buffer) const;
	//! Inserts at the caret (replacing nothing) and moves the caret after.
	void					Insert(const char* text,
								const text_run_array* runs = nullptr);
	void					Insert(const char* text, int32 length,
								const text_run_array* runs = nullptr);
	/*! Inserts at `offset`; the selection shifts with the text after it.
		`runs` (offsets relative to the inserted text) style it. */
	void					Insert(int32 offset, const char* text,
								int32 length,
								const text_run_array* runs = nullptr);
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

	// Styles
	//! Lets runs of the text have fonts and colours of their own.
	void					SetStylable(bool stylable);
	bool					IsStylable() const;
	/*! Gives the selection (all the text when the view is not stylable)
		the properties of `font` that `mode` names (B_FONT_*) and, when
		given, `color`. */
	void					SetFontAndColor(const BFont* font,
								uint32 mode = B_FONT_ALL,
								const rgb_color* color = nullptr);
	void					SetFontAndColor(int32 start, int32 end,
								const BFont* font, uint32 mode = B_FONT_ALL,
								const rgb_color* color = nullptr);
	//! The font and colour of the character at `offset`.
	void					GetFontAndColor(int32 offset, BFont* font,
								rgb_color* color = nullptr) const;
	/*! The selection's first font and colour; `sameProperties` gets the
		B_FONT_* properties all of it shares, `sameColor` whether its
		colour is one. */
	void					GetFontAndColor(BFont* font,
								uint32* sameProperties,
								rgb_color* color = nullptr,
								bool* sameColor = nullptr) const;
	/*! The runs from `start` up to `end`, offsets relative to `start`
		(free with FreeRunArray); `length` gets its size in bytes. */
	text_run_array*			RunArray(int32 start, int32 end,
								int32* length = nullptr) const;
	//! Styles the text from `start` up to `end` with `runs` (relative).
	void					SetRunArray(int32 start, int32 end,
								const text_run_array* runs);
	//! A run array of `entryCount` default runs.
	static	text_run_array*	AllocRunArray(int32 entryCount,
								int32* outSize = nullptr);
	static	text_run_array*	CopyRunArray(const text_run_array* orig,
								int32 countDelta = 0);
	static	void			FreeRunArray(text_run_array* array);

	// Clipboard (the system clipboard, shared with the desktop)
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
	//! The height of `line` (the first by default).
	float					LineHeight(int32 line = 0) const;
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
	//! What a click selects: characters, words or whole lines.
	enum click_unit { kCharacters, kWords, kLines };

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
			void			_TrackTo(int32 offset);
			void			_UnitAround(int32 offset, click_unit unit,
								int32* start, int32* end) const;
			void			_Dropped(BMessage* message);

			// Styles
			bool			_IsStyled() const;
			int32			_RunIndexAt(int32 offset) const;
			text_run		_StyleAt(int32 offset) const;
			void			_MakeRuns();
			void			_SplitRunAt(int32 offset);
			void			_TidyRuns();
			void			_ApplyRuns(int32 start, int32 end,
								const text_run_array* runs);
			void			_Spans(int32 from, int32 to,
								std::vector<BPrivate::StyledSpan>* spans)
								const;
			void			_LineMetrics(int32 line, float* height,
								float* ascent) const;

			// The caret's blinking
			bool			_CaretShouldBlink() const;
			void			_RestartBlinking();
			void			_InvalidateCaret();

private:
	std::string				fText;
	std::vector<int32>		fLineStarts;
	//! Each line's top, and the bottom of the last (TextRect offsets).
	std::vector<float>		fLineTops;
	std::vector<float>		fLineAscents;
	std::vector<text_run>	fRuns;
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
	bool					fStylable;
	click_unit				fClickUnit;
	int32					fClickStart;
	int32					fClickEnd;
	BMessageRunner*			fBlinker;
	bool					fCaretVisible;
};

#endif // _TEXT_VIEW_H
