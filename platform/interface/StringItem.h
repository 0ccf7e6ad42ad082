/*
 * BStringItem: a list item that shows one line of text.
 */
#ifndef _STRING_ITEM_H
#define _STRING_ITEM_H

#include <interface/ListItem.h>
#include <support/String.h>

class BStringItem : public BListItem {
public:
							BStringItem(const char* text,
								uint32 outlineLevel = 0,
								bool expanded = true);
	virtual					~BStringItem();

	/*! The text in the document colours, or the selection colours when
		selected. */
	virtual void			DrawItem(BView* owner, BRect frame,
								bool complete = false);
	//! Measures the text's width and the line's height.
	virtual void			Update(BView* owner, const BFont* font);

	virtual void			SetText(const char* text);
	const char*				Text() const;

private:
	BString					fText;
	float					fBaselineOffset;
};

#endif // _STRING_ITEM_H
