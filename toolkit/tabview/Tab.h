/*
 * BTab: one tab of a tab view, the handle of one page. A tab knows its
 * page (the target view), its state (focused, enabled, selected) and the
 * size of its content, which it measures once and keeps until it is
 * marked dirty. Subclasses say how big the tab is and how it is drawn.
 *
 * A tab owns its page while the page has no parent: deleting the tab then
 * deletes the page too. Once the tab is in a tab view the page belongs to
 * the view hierarchy.
 */
// The chief header comes first, outside the guard: it holds the
// enumerations and includes the tab headers in their order.
#include <toolkit/TabView.h>

#ifndef _TOOLKIT_TAB_H
#define _TOOLKIT_TAB_H

#include <interface/View.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BTab {
public:
	//! A tab for the page `target` (may be null until one is set).
							BTab(BView* target);
	//! Deletes the page when it is in no view.
	virtual					~BTab();

							BTab(const BTab&) = delete;
	BTab&					operator=(const BTab&) = delete;

	/*! Draws the tab over `frame` of `view` (the header), with the side
		that faces the pages left open. */
	virtual void			DrawTab(BView& view, const BRect& frame,
								tab_position position,
								tab_orientation orientation,
								draw_state state) = 0;
	//! Draws the mark of the tab that has the keyboard focus.
	virtual void			DrawFocusMarker(BView& view, const BRect& frame,
								tab_position position,
								tab_orientation orientation,
								draw_state state) = 0;
	/*! Measures the content as the rectangle (0, 0, width, height), with
		`view` as the view it will be drawn in. */
	virtual void			GetContentSize(const BView& view,
								BRect& size) = 0;

	bool					HasTargetView() const;
	/*! The page; asking a tab without one stops in the debugger (and
		gives null). */
	BView*					GetTargetView() const;
	/*! Makes `view` the page and gives back the previous one, which the
		caller then owns; null stops in the debugger and changes nothing.
		A page that is in a view (the tab view's stack) is swapped in
		place: `view` takes its place, its frame, and its turn to show. */
	BView*					ReplaceTargetView(BView* view);
	//! As ReplaceTargetView(), deleting the previous page.
	void					SetTargetView(BView* view);

	void					SetFocused(bool focused);
	bool					IsFocused() const;
	void					SetEnabled(bool enabled);
	bool					IsEnabled() const;
	void					SetSelected(bool selected);
	bool					IsSelected() const;
	//! A dirty tab measures its content again the next time it is asked.
	void					SetDirty(bool dirty);
	bool					IsDirty() const;

	/*! The content size, measured in `view` when the tab is dirty and
		kept until it is dirty again. */
	const BRect&			GetContentSize(const BView& view);

	/*! Lays the tab view's tabs out again and redraws them; nothing when
		the tab's page is in no tab view. */
	void					InvalidateTab();

private:
	BView*					fTargetView;
	bool					fFocused;
	bool					fEnabled;
	bool					fSelected;
	bool					fDirty;
	BRect					fContentSize;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_TAB_H
