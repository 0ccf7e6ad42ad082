/*
 * BStackedViewManager: a view that holds a stack of child views and shows
 * exactly one of them, the current one (a tab view's pages, the pages of
 * a wizard).
 */
#ifndef _ORV_STACKED_VIEW_MANAGER_H
#define _ORV_STACKED_VIEW_MANAGER_H

#include <interface/View.h>

namespace Orv {
namespace Interface {

class BStackedViewManager : public BView {
public:
							BStackedViewManager(BRect frame,
								const char* name,
								uint32 resizingMode = B_FOLLOW_ALL,
								uint32 flags = B_FRAME_EVENTS);
	virtual					~BStackedViewManager();

	/*! Adds `child` to the stack; the first one becomes the current view,
		later ones stay hidden until chosen. */
	virtual void			AddChild(BView* child, BView* before = nullptr);
	/*! Takes `child` out (shown again, for its new owner); when it was the
		current view, the one that took its place becomes current. */
	virtual bool			RemoveChild(BView* child);

	//! The same as AddChild().
	void					AddView(BView* view);
	bool					RemoveView(BView* view);
	int32					CountViews() const;
	BView*					ViewAt(int32 index) const;
	int32					IndexOf(const BView* view) const;

	/*! Shows the view at `index` and hides the one shown before;
		B_BAD_INDEX when there is none there. */
	status_t				SetCurrentView(int32 index);
	status_t				SetCurrentView(BView* view);
	//! The view shown (null for an empty stack).
	BView*					CurrentView() const;
	//! Its index, or -1 for an empty stack.
	int32					CurrentIndex() const;

private:
	BView*					fCurrent;
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_STACKED_VIEW_MANAGER_H
