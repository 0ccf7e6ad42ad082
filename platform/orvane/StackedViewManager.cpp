/*
 * Keeps one child view visible at a time: each child added after the first is hidden as it goes
 * in, and fCurrent names the one shown. SetCurrentView() swaps which child is visible.
 * RemoveChild() picks a neighbour when the shown child leaves, and unhides any other child it
 * gives back. AddView(), RemoveView(), CountViews() and ViewAt() forward to the child-list calls,
 * so pages and children are the same list.
 */
#include <orvane/StackedViewManager.h>

namespace Orv {
namespace Interface {

BStackedViewManager::BStackedViewManager(BRect frame, const char* name,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	fCurrent(nullptr)
{
}


BStackedViewManager::~BStackedViewManager()
{
}


void
BStackedViewManager::AddChild(BView* child, BView* before)
{
	if (child == nullptr || child->Parent() != nullptr)
		return;
	// Hidden before it goes in, so it never shows for a moment.
	if (fCurrent != nullptr)
		child->Hide();
	BView::AddChild(child, before);
	// BView::AddChild() did not take the child, as its parent shows, so the Hide() above is undone
	// for the caller.
	if (child->Parent() != this) {
		if (fCurrent != nullptr)
			child->Show();
		return;
	}
	if (fCurrent == nullptr)
		fCurrent = child;
}


bool
BStackedViewManager::RemoveChild(BView* child)
{
	int32 index = IndexOf(child);
	if (index < 0)
		return false;
	bool wasCurrent = child == fCurrent;
	if (!BView::RemoveChild(child))
		return false;
	// The stack hid every child but the current one; the caller gets this one back visible.
	if (!wasCurrent)
		child->Show();
	else {
		fCurrent = nullptr;
		int32 count = CountChildren();
		// The view that slid into the removed index becomes current, or else the new last one:
		// removing index 2 of 3 leaves 2 children, so index 1 is chosen.
		if (count > 0)
			SetCurrentView(index < count ? index : count - 1);
	}
	return true;
}


void
BStackedViewManager::AddView(BView* view)
{
	AddChild(view);
}


bool
BStackedViewManager::RemoveView(BView* view)
{
	return RemoveChild(view);
}


int32
BStackedViewManager::CountViews() const
{
	return CountChildren();
}


BView*
BStackedViewManager::ViewAt(int32 index) const
{
	return ChildAt(index);
}


int32
BStackedViewManager::IndexOf(const BView* view) const
{
	if (view == nullptr)
		return -1;
	for (int32 i = 0; i < CountChildren(); i++) {
		if (ChildAt(i) == view)
			return i;
	}
	return -1;
}


status_t
BStackedViewManager::SetCurrentView(int32 index)
{
	BView* view = ChildAt(index);
	if (index < 0 || view == nullptr)
		return B_BAD_INDEX;
	if (view == fCurrent)
		return B_OK;
	// The new page shows before the old one hides, so the stack never
	// stands empty for the window to paint.
	BView* old = fCurrent;
	fCurrent = view;
	view->Show();
	if (old != nullptr)
		old->Hide();
	return B_OK;
}


status_t
BStackedViewManager::SetCurrentView(BView* view)
{
	int32 index = IndexOf(view);
	if (index < 0)
		return B_BAD_VALUE;
	return SetCurrentView(index);
}


BView*
BStackedViewManager::CurrentView() const
{
	return fCurrent;
}


int32
BStackedViewManager::CurrentIndex() const
{
	return IndexOf(fCurrent);
}

} // namespace Interface
} // namespace Orv
