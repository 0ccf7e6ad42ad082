#include <toolkit/tabview/Tab.h>

#include <toolkit/tabview/TabHeader.h>

#include <support/Debug.h>

using Orv::Interface::BStackedViewManager;

namespace Orv {
namespace Experimental {
namespace Interface {

BTab::BTab(BView* target)
	:
	fTargetView(target),
	fFocused(false),
	fEnabled(true),
	fSelected(false),
	fDirty(true),
	fContentSize(0, 0, -1, -1)
{
}


BTab::~BTab()
{
	// A page in a view hierarchy goes with that hierarchy.
	if (fTargetView != nullptr && fTargetView->Parent() == nullptr)
		delete fTargetView;
}


bool
BTab::HasTargetView() const
{
	return fTargetView != nullptr;
}


BView*
BTab::GetTargetView() const
{
	if (fTargetView == nullptr)
		debugger("\n\n\tAlways check HasTargetView(), or be *sure* you have "
			"one.\n\n");
	return fTargetView;
}


BView*
BTab::ReplaceTargetView(BView* view)
{
	if (view == nullptr) {
		debugger("\n\n\tReplacement View may not be NULL.\n\n");
		return nullptr;
	}
	if (view == fTargetView)
		return nullptr;

	BView* previous = fTargetView;
	BView* parent = previous != nullptr ? previous->Parent() : nullptr;
	if (parent != nullptr && view->Parent() == nullptr) {
		// The new page takes the old one's place in the stack, and its
		// turn to show when the old one was showing; the old one leaves
		// the hierarchy so that its new owner may delete it.
		BRect frame = previous->Frame();
		view->MoveTo(frame.LeftTop());
		view->ResizeTo(frame.Width(), frame.Height());
		parent->AddChild(view, previous);
		BStackedViewManager* stack
			= dynamic_cast<BStackedViewManager*>(parent);
		if (stack != nullptr && stack->CurrentView() == previous)
			stack->SetCurrentView(view);
		parent->RemoveChild(previous);
	}
	fTargetView = view;
	return previous;
}


void
BTab::SetTargetView(BView* view)
{
	BView* previous = ReplaceTargetView(view);
	// Still in a hierarchy only when the new page could not take its
	// place there; then the hierarchy keeps it.
	if (previous != nullptr && previous->Parent() == nullptr)
		delete previous;
}


void
BTab::SetFocused(bool focused)
{
	if (focused == fFocused)
		return;
	fFocused = focused;
	InvalidateTab();
}


bool
BTab::IsFocused() const
{
	return fFocused;
}


void
BTab::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	InvalidateTab();
}


bool
BTab::IsEnabled() const
{
	return fEnabled;
}


void
BTab::SetSelected(bool selected)
{
	fSelected = selected;
}


bool
BTab::IsSelected() const
{
	return fSelected;
}


void
BTab::SetDirty(bool dirty)
{
	fDirty = dirty;
}


bool
BTab::IsDirty() const
{
	return fDirty;
}


const BRect&
BTab::GetContentSize(const BView& view)
{
	if (fDirty) {
		GetContentSize(view, fContentSize);
		fDirty = false;
	}
	return fContentSize;
}


void
BTab::InvalidateTab()
{
	if (fTargetView == nullptr)
		return;
	BView* stack = fTargetView->Parent();
	BTabView* tabView = stack != nullptr
		? dynamic_cast<BTabView*>(stack->Parent()) : nullptr;
	if (tabView == nullptr || tabView->fHeader == nullptr
		|| stack != tabView->fStack) {
		return;
	}
	tabView->fHeader->SetTabFrames();
	// A tab that grew may need a wider header.
	tabView->_AdjustRects();
	tabView->fHeader->Invalidate();
	tabView->Invalidate();
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
