/*
 * BitmapTab: a tab with an icon left of its label. The icon is the tab's
 * own: it is deleted with the tab or when another one is set.
 */
// The chief header comes first, outside the guard: it holds the
// enumerations and includes the tab headers in their order.
#include <toolkit/TabView.h>

#ifndef _TOOLKIT_BITMAP_TAB_H
#define _TOOLKIT_BITMAP_TAB_H

#include <toolkit/tabview/StringTab.h>

class BBitmap;

namespace Orv {
namespace Experimental {
namespace Interface {

class BitmapTab : public BStringTab {
public:
	//! A tab with `bitmap` (taken over, may be null) and `label`.
							BitmapTab(BBitmap* bitmap, const BString& label,
								BView* target);
	//! The same; an empty label takes the page's name.
							BitmapTab(BView* target, BBitmap* bitmap,
								const BString& label);
	/*! A tab with `other`'s label and its own copy of `other`'s bitmap,
		for no page. */
							BitmapTab(const BitmapTab& other);
	virtual					~BitmapTab();

	BitmapTab&				operator=(const BitmapTab&) = delete;

	//! The string tab, then the bitmap over its left part.
	virtual void			DrawTab(BView& view, const BRect& frame,
								tab_position position,
								tab_orientation orientation,
								draw_state state);
	//! Centres the label in the part of the frame right of the bitmap.
	virtual void			DrawLabel(BView& view, const BRect& frame,
								tab_position position,
								tab_orientation orientation,
								draw_state state);
	//! The label's size, widened and, when needed, heightened for the icon.
	virtual void			GetContentSize(const BView& view, BRect& size);
	using BTab::GetContentSize;

	//! Puts `bitmap` in (taken over) and gives back the previous one.
	BBitmap*				SwapBitmap(BBitmap* bitmap);
	//! Puts `bitmap` in (taken over) and deletes the previous one.
	void					SetBitmap(BBitmap* bitmap);
	const BBitmap*			GetBitmap() const;

	/*! The size of a tab with a bitmap of `bitmapBounds` (invalid for
		none) next to a label of `labelSize`. */
	static BRect			ContentSize(BRect labelSize, BRect bitmapBounds);

private:
	BBitmap*				fBitmap;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_BITMAP_TAB_H
