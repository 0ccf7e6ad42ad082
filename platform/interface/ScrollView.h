/*
 * BScrollView: a frame around a target view with scroll bars along its
 * right and bottom edges. The scroll view takes the target's place: it is
 * built around the target's frame, and the target moves inside it.
 */
#ifndef _SCROLL_VIEW_H
#define _SCROLL_VIEW_H

#include <interface/ScrollBar.h>

class BScrollView : public BView {
public:
	/*! Wraps `target` (which has no parent yet) in a border with the
		scroll bars asked for. The target follows the scroll view's size. */
							BScrollView(const char* name, BView* target,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = 0, bool horizontal = false,
								bool vertical = false,
								border_style border = B_FANCY_BORDER);
	virtual					~BScrollView();

	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	//! Wheel turns over the target scroll it through the bars.
	virtual void			MessageReceived(BMessage* message);

	//! The bar of `direction`, or null when the view has none.
	BScrollBar*				ScrollBar(orientation direction) const;
	BView*					Target() const;
	void					SetBorder(border_style border);
	border_style			Border() const;

private:
	static BRect			_FrameAround(BView* target, bool horizontal,
								bool vertical, border_style border);
	static float			_BorderSize(border_style border);

	BView*					fTarget;
	BScrollBar*				fHorizontal;
	BScrollBar*				fVertical;
	border_style			fBorder;
};

#endif // _SCROLL_VIEW_H
