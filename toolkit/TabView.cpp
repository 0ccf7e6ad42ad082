/*
 * Implements BTabView. It keeps the tabs it owns in fTabs, their pages as children of a stacked
 * view manager, and a header view that draws the tabs. AddTab, RemoveTab and SelectTab keep
 * fSelectedIndex, fFocusedIndex and each tab's selected and focused flags in step, and each change
 * invalidates the header and the view. Layout goes through _AdjustRects, which asks the header for
 * its preferred thickness and calls _ApplyLayout to place the header, the stack and every page
 * when that thickness differs from the present one, or when forced. Draw paints the frame around
 * the pages and joins it to the selected tab, while KeyDown and MakeFocus move the focus marker.
 */
#include <toolkit/TabView.h>

#include <toolkit/tabview/Tab.h>
#include <toolkit/tabview/TabHeader.h>
#include <toolkit/tabview/TabLayout.h>

#include <orvane/Widget.h>
#include <support/Debug.h>

#include <algorithm>
#include <stdio.h>

using Orv::Interface::BStackedViewManager;
using Orv::Interface::Widget;
namespace OI = Orv::Interface;

namespace Orv {
namespace Experimental {
namespace Interface {

using Private::BTabHeader;
using Private::TabLayout;

namespace {

// -1 as uint32, the answer for "no tab" and for refused calls.
const uint32 kNoIndex = (uint32)-1;
const float kCornerRadius = 4;
// The weight mix_color gets in Draw when blending the control border colour with the view colour.
const uint8 kBorderSoftening = 200;

// The children take neither the focus nor the keys: the tab view does.
const uint32 kChildFlagsMask = ~(uint32)(B_NAVIGABLE | B_NAVIGABLE_JUMP);

} // namespace


// toRight is stored as toLeft, so the header and the stack are built for a supported edge before
// the debugger call at the end.
BTabView::BTabView(BRect frame, const BString& name, uint32 resizingMode,
	uint32 flags, BMessage* message, tab_orientation orientation)
	:
	BControl(frame, name.String(), name.String(), message, resizingMode,
		flags | B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE | B_NAVIGABLE_JUMP
			| B_FRAME_EVENTS | B_NAVIGABLE),
	fHeader(nullptr),
	fStack(nullptr),
	fOrientation(orientation == toRight ? toLeft : orientation),
	fSelectedIndex(-1),
	fFocusedIndex(-1)
{
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(panel);
	SetLowColor(panel);

	// Both start over the whole view; the first layout puts them apart.
	BRect bounds = Bounds();
	// The children get only the caller's own flags without navigation; the flags the constructor
	// forces stay on the tab view alone.
	uint32 childFlags = flags & kChildFlagsMask;
	fStack = new BStackedViewManager(bounds, "tabstack", B_FOLLOW_ALL,
		childFlags);
	fHeader = new BTabHeader(bounds, "tabHeader",
		TabLayout::HeaderResizingMode(fOrientation), childFlags, *this);
	// The stack is added first, so it is child 0 and the header is child 1.
	AddChild(fStack);
	AddChild(fHeader);

	if (orientation == toRight)
		debugger("\n\n\tUnsupported tab_rientation: toRight.\n\n");
}


BTabView::~BTabView()
{
	// The pages are in the stack, a child of this view: they go with it.
	for (BTab* tab : fTabs)
		delete tab;
}


uint32
BTabView::AddTab(BTab* tab)
{
	// Each refusal returns before anything is stored, so the caller keeps the tab.
	if (tab == nullptr) {
		debugger("\n\n\tYou may not add NULL tabs.\n\n");
		return kNoIndex;
	}
	if (!tab->HasTargetView()) {
		debugger("\n\n\tYour tab must have a Target View.\n\n");
		return kNoIndex;
	}
	uint32 index;
	if (IndexOf(*tab, index) == B_OK) {
		debugger("\n\n\tThis tab is already in this TabView.\n\n");
		return index;
	}

	// The new index is the count before the append. The first tab is selected directly, without
	// SelectTab, so SelectionChanged is not called for it.
	index = (uint32)fTabs.size();
	if (index == 0) {
		tab->SetSelected(true);
		fSelectedIndex = 0;
	}
	fTabs.push_back(tab);
	fHeader->ResetHover();
	// The layout runs before the page is sized, so GetContentArea already reflects a header
	// resized for the new tab.
	_AdjustRects();

	// A page added after the layout gets the size the others have.
	BView* page = tab->GetTargetView();
	BRect content = GetContentArea();
	page->MoveTo(0, 0);
	page->ResizeTo(content.Width(), content.Height());
	fStack->AddChild(page);
	// Only the first page is made current here; later pages are shown only through SelectTab.
	if (index == 0)
		fStack->SetCurrentView(page);

	fHeader->Invalidate();
	Invalidate();
	return index;
}


BTab*
BTabView::RemoveTab(uint32 index)
{
	if (!_CheckIndex(index))
		return nullptr;

	// The tab leaves fTabs before SelectTab runs below, so the indexes there refer to the
	// shortened list.
	BTab* tab = fTabs[index];
	fTabs.erase(fTabs.begin() + index);
	fStack->RemoveChild(tab->GetTargetView());
	// Out of the view, the tab is neither selected nor focused.
	tab->SetSelected(false);
	tab->SetFocused(false);
	fHeader->ResetHover();

	int32 removed = (int32)index;
	int32 count = (int32)fTabs.size();
	if (count == 0) {
		fSelectedIndex = -1;
		fFocusedIndex = -1;
	} else {
		// Example with tabs 0 to 3: if 2 is selected, removing 1 selects 1 (the same tab) and
		// removing 2 selects 1. If 0 is selected, removing 0 selects the new tab 0. Each case
		// calls SelectTab and so notifies.
		if (removed < fSelectedIndex)
			SelectTab(fSelectedIndex - 1);
		else if (removed == fSelectedIndex)
			SelectTab(removed > 0 ? removed - 1 : 0);

		// The focus index shifts like the selection. When the focused tab itself is removed, the
		// marker comes back, on the selected tab, only while the view has the focus.
		if (removed < fFocusedIndex)
			fFocusedIndex--;
		else if (removed == fFocusedIndex) {
			// The marker goes where the focus would put it.
			fFocusedIndex = -1;
			if (IsFocus())
				_MarkFocused(fSelectedIndex);
		}
	}

	_AdjustRects();
	fHeader->Invalidate();
	Invalidate();
	return tab;
}


BTab*
BTabView::RemoveTab(BTab& tab)
{
	// For a tab of another view, TabIndex stops in the debugger before kNoIndex comes back.
	uint32 index = TabIndex(tab);
	if (index == kNoIndex)
		return nullptr;
	return RemoveTab(index);
}


void
BTabView::SelectTab(uint32 index)
{
	if (!_CheckIndex(index))
		return;
	// Each tab's flag is rewritten so that only `index` is selected. SelectionChanged runs even
	// when that tab was already selected.
	fStack->SetCurrentView(fTabs[index]->GetTargetView());
	fSelectedIndex = (int32)index;
	for (uint32 i = 0; i < fTabs.size(); i++)
		fTabs[i]->SetSelected(i == index);
	fHeader->Invalidate();
	Invalidate();
	SelectionChanged(index);
}


uint32
BTabView::GetSelectedIndex() const
{
	// No selection is an answer, not a programming error.
	if (fSelectedIndex < 0)
		return kNoIndex;
	// An index past the end still stops in the debugger through _CheckIndex.
	if (!_CheckIndex((uint32)fSelectedIndex))
		return kNoIndex;
	return (uint32)fSelectedIndex;
}


BTab*
BTabView::GetSelectedTab()
{
	// Unlike GetSelectedIndex, this uses the silent check and never stops in the debugger.
	return _IsValidIndex(fSelectedIndex) ? fTabs[fSelectedIndex] : nullptr;
}


void
BTabView::SetFocusedTab(uint32 index)
{
	if (!_CheckIndex(index))
		return;
	_MarkFocused((int32)index);
}


uint32
BTabView::GetFocusedTab() const
{
	if (fFocusedIndex < 0)
		return kNoIndex;
	if (!_CheckIndex((uint32)fFocusedIndex))
		return kNoIndex;
	return (uint32)fFocusedIndex;
}


uint32
BTabView::CountTabs() const
{
	return (uint32)fTabs.size();
}


BTab*
BTabView::TabAt(uint32 index) const
{
	if (!_CheckIndex(index))
		return nullptr;
	return fTabs[index];
}


uint32
BTabView::TabIndex(const BTab& tab) const
{
	uint32 index;
	if (IndexOf(tab, index) != B_OK) {
		debugger("\n\n\t_tab does not belong to this TabView\n\n");
		return kNoIndex;
	}
	return index;
}


status_t
BTabView::IndexOf(const BTab& tab, uint32& index) const
{
	// Compares pointers, so only this very tab object matches.
	auto found = std::find(fTabs.begin(), fTabs.end(), &tab);
	if (found == fTabs.end())
		return -1;
	index = (uint32)(found - fTabs.begin());
	return B_OK;
}


void
BTabView::SetTabOrientation(tab_orientation orientation)
{
	if (orientation == fOrientation)
		return;
	if (orientation == toRight) {
		debugger("\n\n\tUnsupported tab_rientation: toRight.\n\n");
		return;
	}
	// The resizing mode and the orientation are set and the tab frames recomputed before the
	// forced layout places the header and the stack.
	fHeader->SetResizingMode(TabLayout::HeaderResizingMode(orientation));
	fOrientation = orientation;
	fHeader->SetTabFrames();
	// Top and bottom headers can be as thick as each other: the header
	// moves to its new edge even then.
	_AdjustRects(true);
}


tab_orientation
BTabView::TabOrientation() const
{
	return fOrientation;
}


BRect
BTabView::GetTabFrame(uint32 index) const
{
	return fHeader->GetTabFrame(index);
}


BRect
BTabView::GetContentArea() const
{
	return fStack->Bounds();
}


BStackedViewManager*
BTabView::GetViewManager()
{
	return fStack;
}


float
BTabView::HeaderSize() const
{
	BRect bounds = fHeader->Bounds();
	// Thickness takes the width or the height of the header according to the orientation.
	return TabLayout::Thickness(BPoint(bounds.Width(), bounds.Height()),
		fOrientation);
}


float
BTabView::CalcHeaderSize()
{
	float width;
	float height;
	fHeader->GetPreferredSize(&width, &height);
	return TabLayout::Thickness(BPoint(width, height), fOrientation);
}


void
BTabView::ResizeToTabSize(float width, float height)
{
	// SizeForPages adds the header thickness the tabs want to the requested page size along the
	// header's axis.
	BPoint size = TabLayout::SizeForPages(BPoint(width, height), fOrientation,
		CalcHeaderSize());
	ResizeTo(size.x, size.y);
	// Out of a window no frame events come.
	_AdjustRects();
}


void
BTabView::ResizeToTabSize(const BPoint& size)
{
	ResizeToTabSize(size.x, size.y);
}


void
BTabView::Draw(BRect /*updateRect*/)
{
	// The frame around the pages: the stack's rectangle with the inset
	// around it, square on the side of the header.
	BRect frame = fStack->Frame().InsetByCopy(-TabLayout::kContentInset,
		-TabLayout::kContentInset);
	frame.right++;
	frame.bottom++;

	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	rgb_color border = mix_color(ui_color(B_CONTROL_BORDER_COLOR),
		ViewColor(), kBorderSoftening);
	Widget pages;
	pages.SetFaceType(OI::kFaceFlat);
	pages.SetFaceColor(ViewColor());
	pages.SetBorderColor(border);
	pages.SetCornerRadius(kCornerRadius);
	uint32 square;
	// The default case is toLeft, because toRight is never stored.
	switch (fOrientation) {
		case toTop:
			square = OI::kWidgetTopLeft | OI::kWidgetTopRight;
			break;
		case toBottom:
			square = OI::kWidgetBottomLeft | OI::kWidgetBottomRight;
			break;
		default:
			square = OI::kWidgetTopLeft | OI::kWidgetBottomLeft;
			break;
	}
	pages.SetPartsMask(OI::kWidgetAllParts & ~square);
	pages.Draw(this, frame);

	BTab* selected = GetSelectedTab();
	if (selected == nullptr)
		return;
	// The selected tab and its page read as one surface.
	BRect tab = fHeader->ConvertToParent(GetTabFrame(fSelectedIndex));
	// A line in the panel colour, one pixel short of the tab's ends on each side, covers the
	// border where the tab meets the frame.
	SetHighColor(panel);
	switch (fOrientation) {
		case toTop:
			StrokeLine(BPoint(tab.left + 1, frame.top),
				BPoint(tab.right - 1, frame.top));
			break;
		case toBottom:
			StrokeLine(BPoint(tab.left + 1, frame.bottom),
				BPoint(tab.right - 1, frame.bottom));
			break;
		default:
			StrokeLine(BPoint(frame.left, tab.top + 1),
				BPoint(frame.left, tab.bottom - 1));
			break;
	}
}


void
BTabView::KeyDown(const char* bytes, int32 numBytes)
{
	if (IsHidden())
		return;
	if (numBytes <= 0) {
		BControl::KeyDown(bytes, numBytes);
		return;
	}
	// Only toLeft has a vertical header. Up and Down move the focus there; Left and Right do so
	// for top and bottom headers. The arrows of the other axis are dropped, not passed on.
	bool vertical = fOrientation == toLeft;
	switch (bytes[0]) {
		case B_ENTER:
		case B_SPACE:
			// Enter or Space on the tab that is already selected does nothing, so no second
			// notification is sent.
			if (_IsValidIndex(fFocusedIndex)
				&& fFocusedIndex != fSelectedIndex) {
				SelectTab(fFocusedIndex);
			}
			break;
		case B_LEFT_ARROW:
		case B_RIGHT_ARROW:
			if (!vertical)
				_MoveFocus(bytes[0] == B_LEFT_ARROW ? -1 : 1);
			break;
		case B_UP_ARROW:
		case B_DOWN_ARROW:
			if (vertical)
				_MoveFocus(bytes[0] == B_UP_ARROW ? -1 : 1);
			break;
		default:
			BControl::KeyDown(bytes, numBytes);
			break;
	}
}


void
BTabView::MakeFocus(bool focus)
{
	BControl::MakeFocus(focus);
	// A disabled view gains the focus without moving the marker. Losing the focus clears every
	// tab's flag but keeps fFocusedIndex, so a later _MoveFocus starts from it.
	if (focus && IsEnabled()) {
		fFocusedIndex = -1;
		_MarkFocused(fSelectedIndex);
	} else if (!focus) {
		for (BTab* tab : fTabs)
			tab->SetFocused(false);
	}
	fHeader->Invalidate();
}


void
BTabView::FrameResized(float width, float height)
{
	BControl::FrameResized(width, height);
	_AdjustRects();
}


void
BTabView::AttachedToWindow()
{
	BControl::AttachedToWindow();
	_AdjustRects();
}


void
BTabView::GetPreferredSize(float* width, float* height)
{
	float headerWidth;
	float headerHeight;
	fHeader->GetPreferredSize(&headerWidth, &headerHeight);
	BPoint page(0, 0);
	// The largest width and the largest height are taken separately, possibly from different
	// pages.
	for (BTab* tab : fTabs) {
		BRect bounds = tab->GetTargetView()->Bounds();
		page.x = std::max(page.x, bounds.Width());
		page.y = std::max(page.y, bounds.Height());
	}
	BPoint size = TabLayout::PreferredSize(BPoint(headerWidth, headerHeight),
		page, fOrientation);
	if (width != nullptr)
		*width = size.x;
	if (height != nullptr)
		*height = size.y;
}


void
BTabView::SelectionChanged(uint32 /*index*/)
{
	// Invoke sends the control's message to its target.
	Invoke();
}


void
BTabView::_AdjustRects(bool force)
{
	// Without tabs, and unless forced, no layout happens, so the header and the stack stay over
	// the whole view. An unchanged header thickness (exact float equality) also skips it.
	if (fTabs.empty() && !force)
		return;
	float size = CalcHeaderSize();
	if (size == HeaderSize() && !force)
		return;
	_ApplyLayout(size);
}


void
BTabView::_ApplyLayout(float headerSize)
{
	BRect bounds = Bounds();
	BRect header = TabLayout::HeaderRect(bounds, fOrientation, headerSize);
	BRect content = TabLayout::ContentRect(bounds, fOrientation, headerSize);

	fStack->MoveTo(content.LeftTop());
	fStack->ResizeTo(content.Width(), content.Height());
	// Every page in the stack gets the content size, not only the shown one.
	for (int32 i = 0; i < fStack->CountChildren(); i++) {
		BView* page = fStack->ChildAt(i);
		page->MoveTo(0, 0);
		page->ResizeTo(content.Width(), content.Height());
	}
	fHeader->MoveTo(header.LeftTop());
	fHeader->ResizeTo(header.Width(), header.Height());
	fHeader->Invalidate();
	Invalidate();
}


void
BTabView::_MarkFocused(int32 index)
{
	// An invalid index clears the marker from every tab.
	if (!_IsValidIndex(index))
		index = -1;
	fFocusedIndex = index;
	for (int32 i = 0; i < (int32)fTabs.size(); i++)
		fTabs[i]->SetFocused(i == index);
	fHeader->Invalidate();
}


void
BTabView::_MoveFocus(int32 step)
{
	int32 count = (int32)fTabs.size();
	if (count == 0)
		return;
	int32 from = fFocusedIndex;
	if (!_IsValidIndex(from))
		from = _IsValidIndex(fSelectedIndex) ? fSelectedIndex : 0;
	// Adding count keeps the sum non-negative. With 4 tabs, step -1 from 0 gives (0-1+4)%4 = 3,
	// and step 1 from 3 gives 0.
	_MarkFocused((from + step + count) % count);
}


bool
BTabView::_IsValidIndex(int32 index) const
{
	return index >= 0 && index < (int32)fTabs.size();
}


bool
BTabView::_CheckIndex(uint32 index) const
{
	// The unsigned comparison makes kNoIndex fail here too.
	if (index < fTabs.size())
		return true;
	char text[64];
	snprintf(text, sizeof(text), "\n\n\tList index out of bounds: %lu\n\n",
		(unsigned long)index);
	debugger(text);
	return false;
}


// The reserved virtual slots declared in the header do nothing.
void BTabView::_ReservedTabView1() {}
void BTabView::_ReservedTabView2() {}
void BTabView::_ReservedTabView3() {}
void BTabView::_ReservedTabView4() {}
void BTabView::_ReservedTabView5() {}
void BTabView::_ReservedTabView6() {}
void BTabView::_ReservedTabView7() {}
void BTabView::_ReservedTabView8() {}
void BTabView::_ReservedTabView9() {}
void BTabView::_ReservedTabView10() {}
void BTabView::_ReservedTabView11() {}
void BTabView::_ReservedTabView12() {}
void BTabView::_ReservedTabView13() {}
void BTabView::_ReservedTabView14() {}
void BTabView::_ReservedTabView15() {}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
