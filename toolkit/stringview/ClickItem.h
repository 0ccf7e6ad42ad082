/*
 * ClickItem: a passage of a string view's text that behaves like a link.
 * It knows its text, the rectangles it covers on the display lines (its
 * segments, one per line it shows on), the message it sends and where it
 * sends it. The string view owns its click items and lays them out; it
 * reaches this class as BStringView::ClickItem.
 */
#ifndef _TOOLKIT_CLICK_ITEM_H
#define _TOOLKIT_CLICK_ITEM_H

#include <app/Message.h>
#include <app/Messenger.h>
#include <support/Rect.h>
#include <support/String.h>

#include <vector>

class BView;

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

struct ClickSegment;

class ClickItem {
public:
	/*! One rectangle of a click item on one display line, and the next
		one when the text goes on to the following line. A segment owns
		the segments after it; copying one copies the whole chain. */
	class UIData {
	public:
								UIData(BRect frame, const BString& text);
								UIData(const UIData& other);
								~UIData();
		UIData&					operator=(const UIData& other);

		BRect					Frame() const;
		//! The part of the click text shown in this rectangle.
		const BString&			Text() const;
		//! The segment on the next line, or null for the last.
		const UIData*			Next() const;
		//! Makes `next` (taken over) follow this one, deleting the old.
		void					SetNext(UIData* next);

	private:
		void					_DeleteNext();

		BRect					fFrame;
		BString					fText;
		UIData*					fNext;
	};

	//! An item with no text, no segments, no message and no target.
							ClickItem();
	/*! An item for `text` that sends a copy of `message` to `target`; it
		has no segments until the view places it. */
							ClickItem(const BString& text,
								const BMessage& message,
								const BMessenger& target);
							ClickItem(const ClickItem& other);
							~ClickItem();
	ClickItem&				operator=(const ClickItem& other);

	//! Whether any segment contains `point` (view coordinates).
	bool					Contains(const BPoint& point) const;
	//! Asks `view` to redraw every segment.
	void					Invalidate(BView& view) const;
	/*! Sends the message to the target; B_BAD_VALUE while the target is
		not valid. */
	status_t				Invoke();

	//! The text the item was made for.
	const BString&			Text() const;
	const BMessage&			Message() const;
	BMessenger				Target() const;
	void					SetTarget(const BMessenger& target);

	//! The first segment, or null while the text shows nowhere.
	const UIData*			Segments() const;
	int32					CountSegments() const;
	//! Replaces the segments by a chain made of `segments`, in order.
	void					SetSegments(
								const std::vector<ClickSegment>& segments);

private:
	BString					fText;
	UIData*					fSegments;
	BMessage				fMessage;
	BMessenger				fTarget;
};

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_CLICK_ITEM_H
