/*
 * BStringView: a label of several lines that wraps its text at blanks to
 * the view's width, and whose text may hold click items: passages drawn
 * underlined in the link colour that show the link cursor under the
 * pointer and send a message when clicked.
 *
 * Paragraphs are separated by "\n". The view is a control: its message
 * and target are what click items send and where, unless an item was
 * given its own. Click items are described in
 * <toolkit/stringview/ClickItem.h>.
 *
 * Not to be confused with the platform's one-line ::BStringView.
 */
#ifndef _TOOLKIT_STRING_VIEW_H
#define _TOOLKIT_STRING_VIEW_H

#include <interface/Control.h>
#include <orvane/SafeArray.h>
#include <support/String.h>
#include <toolkit/stringview/ClickItem.h>
#include <toolkit/stringview/LineWrapping.h>

class BCursor;

namespace Orv {
namespace Experimental {
namespace Interface {

class BStringView : public BControl {
public:
	typedef Private::ClickItem ClickItem;

	/*! A view showing `text`, left aligned, whose click items send
		`message` (taken over; may be null) unless they have their own.
		The view always draws and gets frame events, on top of `flags`. */
							BStringView(BRect frame, BString name,
								BString text, BMessage* message,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW);
	/*! A view made from an archive of Archive(): the control's fields,
		text and alignment. Click items are not archived. */
							BStringView(BMessage* archive);
	virtual					~BStringView();

	/*! Adds the text ("_text", when there is one) and the alignment
		("_align") to the control's fields. */
	virtual status_t		Archive(BMessage* into, bool deep = true) const;
	/*! A BStringView from an archive naming
		"Orv::Experimental::Interface::BStringView", else null. */
	static	BArchivable*	Instantiate(BMessage* archive);

	//! Wraps `text` anew and redraws; click items move with it.
	void					SetText(BString text);
	BString					GetText() const;

	//! Aligns every line to the left, right or centre; click items follow.
	void					SetAlignment(alignment align);
	alignment				Alignment() const;

	/*! Makes the first occurrence of `text` a click item that sends
		`message` (or the control's message when `message` has no code) to
		the control's target; an item made before the control has a
		target gets it with the target. 0, or -1 (and no item) when `text`
		is empty or does not occur. */
	int32					SetClickText(BString text,
								const BMessage& message);
	//! As above, but the item sends to `target`.
	int32					SetClickText(BString text,
								const BHandler& target,
								const BMessage& message);

	/*! Sets the control's target and gives it to every click item that
		has no valid target. */
	virtual status_t		SetTarget(const BHandler* handler,
								const BLooper* looper = nullptr);
	virtual status_t		SetTarget(BMessenger messenger);

	//! Sets the font, wraps the text anew and redraws.
	virtual void			SetFont(const BFont* font,
								uint32 mask = B_FONT_ALL);

	/*! The widest line (rounded up to whole pixels) and the height of all
		lines, as wrapped at the view's present width. */
	virtual void			GetPreferredSize(float* width, float* height);
	virtual void			ResizeToPreferred();

	virtual void			Draw(BRect updateRect);
	//! Presses the click item under the pointer, if any.
	virtual void			MouseDown(BPoint where);
	//! Shows the link cursor over a click item and marks it hovered.
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	//! Invokes the pressed click item when released over it.
	virtual void			MouseUp(BPoint where);
	/*! Takes the parent's colours and the panel text colour; click items
		without a valid target get the control's. */
	virtual void			AttachedToWindow();
	//! A new width wraps the text anew.
	virtual void			FrameResized(float width, float height);

	//! The display lines, as wrapped at the view's width.
	int32					CountLines() const;
	BString					LineAt(int32 index) const;
	//! Where line `index` starts in the text, in bytes.
	int32					LineOffsetAt(int32 index) const;

	//! The click items, in the order they were added.
	int32					CountClickItems() const;
	const ClickItem&		ClickItemAt(int32 index) const;
	//! 1-based index of the click item under the pointer; 0 for none.
	int32					HoveredItem() const;
	//! Whether the button went down over the hovered click item.
	bool					IsPressed() const;

	//! The cursor shown over click items.
	static const BCursor*	LinkCursor();
	//! The colour of click items.
	static rgb_color		LinkColor();
	//! The colour of the click item being pressed.
	static rgb_color		PressedLinkColor();

private:
	int32					_AddClickItem(const BString& text,
								const BMessage& message,
								const BMessenger& target);
	void					_GiveTargetToItems();
	void					_PopulateLines();
	void					_CalculateClickItems();
	float					_LineHeight() const;
	float					_Baseline(float lineTop) const;
	//! 1-based index of the last added item containing `where`; 0 if none.
	int32					_ItemAt(BPoint where) const;
	void					_SetHovered(int32 item);
	void					_InvalidateItem(int32 item);

	BString					fText;
	alignment				fAlignment;
	Private::DisplayLines	fLines;
	Orv::Experimental::Support::BSafeArray<ClickItem> fClickItems;
	int32					fHoveredItem;
	bool					fPressed;
	float					fWrapWidth;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_STRING_VIEW_H
