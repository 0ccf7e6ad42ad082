/*
 * BStringTab: a tab with a text label, drawn as a rounded tab whose open
 * side joins the pages. The selected tab has the panel's colour and a
 * bold label, the others are lighter with a plain label; the tab under
 * the pointer is tinted.
 */
// The chief header comes first, outside the guard: it holds the
// enumerations and includes the tab headers in their order.
#include <toolkit/TabView.h>

#ifndef _TOOLKIT_STRING_TAB_H
#define _TOOLKIT_STRING_TAB_H

#include <toolkit/tabview/Tab.h>

#include <support/String.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BStringTab : public BTab {
public:
	//! A tab labelled `label` for the page `target`.
							BStringTab(const BString& label, BView* target);
	//! The same; an empty label takes the page's name.
							BStringTab(BView* target, const BString& label);
	virtual					~BStringTab();

	virtual void			DrawTab(BView& view, const BRect& frame,
								tab_position position,
								tab_orientation orientation,
								draw_state state);
	//! A line in the navigation colour near the tab's bottom.
	virtual void			DrawFocusMarker(BView& view, const BRect& frame,
								tab_position position,
								tab_orientation orientation,
								draw_state state);
	//! The label in the bold system font with 7 pixels around it.
	virtual void			GetContentSize(const BView& view, BRect& size);
	using BTab::GetContentSize;

	/*! Draws the label centred in `frame`, in the view's current font,
		in the panel text colour when selected, else the control's. */
	virtual void			DrawLabel(BView& view, const BRect& frame,
								tab_position position,
								tab_orientation orientation,
								draw_state state);

	const BString&			GetLabel() const;
	/*! Changes the label; a different text measures the tab again and
		lays the tabs out anew, the same text does nothing. */
	void					SetLabel(const BString& label);

	//! The size of `label` as a tab, for layouts made without a tab.
	static BRect			LabelSize(const BString& label);

private:
	BString					fLabel;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_STRING_TAB_H
