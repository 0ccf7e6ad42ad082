/*
 * Lays out a row or column of tools between two arrow tools: fCollapseArrow at the start and
 * fExtendArrow at the far end, whose drop menu lists the tools that no longer fit. fTools pairs
 * each tool with the menu item that stands in for it while it is hidden for lack of room. Adding
 * or removing a tool places it after its predecessor with _Place() and moves the followers with
 * _Shift(). _UpdateOverflow() then decides again which tools are hidden, and a resize does the
 * same. Collapsing hides every child and shrinks the bar to a strip filled by the collapse arrow,
 * while fExpandedCross keeps the thickness to return to.
 */
#include <orvane/ToolBar.h>

#include <app/Message.h>
#include <interface/Bitmap.h>
#include <interface/ControlDrawing.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/SeparatorItem.h>
#include <interface/Window.h>
#include <orvane/ArrowTool.h>
#include <orvane/BitmapMenuItem.h>
#include <orvane/BitmapTool.h>
#include <orvane/DividerTool.h>
#include <orvane/Locale.h>
#include <orvane/StringTool.h>
#include <orvane/ToolBarLayout.h>
#include <orvane/Widget.h>

#include <algorithm>

namespace Orv {
namespace Interface {

using namespace ToolBarLayout;

namespace {

//! What an overflow item is called: the tool's text, else its tooltip.
const char*
tool_label(BStringTool* tool)
{
	// A string tool with empty text falls back to its tooltip, and to "" when it has none, so the
	// result is not null.
	if (tool->String()[0] != '\0')
		return tool->String();
	const char* tip = tool->ToolTipText();
	return tip != nullptr ? tip : "";
}

} // namespace


BToolBar::BToolBar(BRect frame, const BString& name, orientation direction,
	nu_border_style border, uint32 resizingMode, uint32 flags)
	:
	BView(frame, name.String(), resizingMode, flags | B_FRAME_EVENTS),
	fCollapseArrow(nullptr),
	fExtendArrow(nullptr),
	fOrientation(direction),
	fBorder(border),
	fCollapsed(false),
	fExtendArrowShown(true),
	fExpandedCross(CrossExtent(direction, Bounds()))
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));

	fCollapseArrow = new BArrowTool(true);
	fCollapseArrow->SetResizingMode(B_FOLLOW_LEFT | B_FOLLOW_TOP);
	AddChild(fCollapseArrow);
	fCollapseArrow->ResizeToPreferred();
	fCollapseArrow->MoveTo(CollapseArrowPosition(direction, _HasBorder()));

	fExtendArrow = new BArrowTool(false);
	// This drop menu is the overflow menu that _OverflowMenu() returns; the arrow takes it over.
	fExtendArrow->SetDropMenu(new BPopUpMenu("extend_drop_menu", true, true,
		B_ITEMS_IN_COLUMN));
	AddChild(fExtendArrow);
	fExtendArrow->ResizeToPreferred();
	// The extend arrow sits flush with the right edge, and with B_FOLLOW_RIGHT it keeps to that
	// edge as the bar's width changes.
	fExtendArrow->MoveTo(Bounds().Width() - fExtendArrow->Bounds().Width(),
		Inset(_HasBorder()));
	fExtendArrow->SetResizingMode(B_FOLLOW_RIGHT | B_FOLLOW_TOP);
	// fExtendArrowShown starts true so that the no-change check does not skip this call, and the
	// arrow really stays hidden until a tool overflows.
	_SetExtendArrowShown(false);
}


BToolBar::~BToolBar()
{
}


void
BToolBar::AddTool(BTool* tool)
{
	AddTool(tool, CountTools());
}


void
BToolBar::AddTool(BTool* tool, int32 index)
{
	// A null tool, or one already in a view or window, is refused.
	if (tool == nullptr || tool->Parent() != nullptr
		|| tool->Window() != nullptr)
		return;
	int32 count = CountTools();
	// An index outside 0..count appends the tool.
	if (index < 0 || index > count)
		index = count;
	fTools.insert(fTools.begin() + index, Entry { tool, nullptr });
	// Before the extend arrow, which stays on top at the bar's end.
	AddChild(tool, fExtendArrow);
	tool->SetResizingMode(B_FOLLOW_LEFT | B_FOLLOW_TOP);
	// The tool takes its preferred size and goes after its predecessor; every tool after it then
	// moves along the bar by its length plus kToolGap.
	_Place(tool, index);
	_Shift(index + 1, Extent(fOrientation, tool->Bounds()) + kToolGap);
	// A tool added to a collapsed bar waits with the others.
	if (fCollapsed)
		tool->Hide();
	// Recomputed on every change, since the new tool may push later ones past the end.
	_UpdateOverflow();
}


bool
BToolBar::RemoveTool(BTool* tool)
{
	return RemoveTool(IndexOf(tool));
}


bool
BToolBar::RemoveTool(int32 index)
{
	if (index < 0 || index >= CountTools())
		return false;
	// Copied, because the entry is erased from fTools below.
	Entry entry = fTools[index];
	BTool* tool = entry.tool;
	// Measured before removal; the followers move back by this much.
	float distance = Extent(fOrientation, tool->Bounds()) + kToolGap;
	// The caller gets the tool back as it was before the bar hid it, and
	// the overflow menu no longer offers it.
	if (entry.overflowItem != nullptr) {
		_OverflowMenu()->RemoveItem(entry.overflowItem);
		delete entry.overflowItem;
		tool->Show();
	}
	// _Collapse() hid every child, so the tool is shown before the caller gets it.
	if (fCollapsed)
		tool->Show();
	RemoveChild(tool);
	fTools.erase(fTools.begin() + index);
	_Shift(index, -distance);
	_UpdateOverflow();
	return true;
}


int32
BToolBar::CountTools() const
{
	return (int32)fTools.size();
}


BTool*
BToolBar::ToolAt(int32 index) const
{
	if (index < 0 || index >= CountTools())
		return nullptr;
	return fTools[index].tool;
}


int32
BToolBar::IndexOf(BTool* tool) const
{
	for (int32 i = 0; i < CountTools(); i++) {
		if (fTools[i].tool == tool)
			return i;
	}
	return -1;
}


orientation
BToolBar::Orientation() const
{
	return fOrientation;
}


nu_border_style
BToolBar::BorderStyle() const
{
	return fBorder;
}


bool
BToolBar::IsCollapsed() const
{
	return fCollapsed;
}


void
BToolBar::SetTargetForItems(BHandler* target)
{
	for (const Entry& entry : fTools)
		entry.tool->SetTarget(target);
	// Overflow items copied their tool's target when they were made, so they are brought up to
	// date here.
	_SyncOverflowItems();
}


void
BToolBar::SetTargetForItems(BMessenger target)
{
	for (const Entry& entry : fTools)
		entry.tool->SetTarget(target);
	_SyncOverflowItems();
}


void
BToolBar::SetStyleForTools(nu_button_style style)
{
	for (const Entry& entry : fTools)
		entry.tool->SetButtonStyle(style);
}


void
BToolBar::SetCollapsed(bool collapse)
{
	// Asking for the state the bar already has only redraws it; no notice is sent.
	if (collapse == fCollapsed) {
		Invalidate();
		return;
	}
	if (collapse)
		_Collapse();
	else
		_Expand();

	// The window lays itself out anew before anything else happens; the
	// bar already says what it is by then.
	if (BWindow* window = Window()) {
		// The notice's what code is 1 for collapsing and 0 for expanding, with the bar's name
		// under "who". MessageReceived() is called directly, so the window has handled it before
		// SetCollapsed() returns.
		BMessage notice(collapse ? 1 : 0);
		notice.AddString("who", Name());
		window->MessageReceived(&notice);
	}
	Invalidate();
}


BMenuItem*
BToolBar::NewMenuItem(BTool* tool)
{
	if (tool == nullptr)
		return nullptr;
	// A divider tool becomes a menu separator, which carries no message.
	if (dynamic_cast<BDividerTool*>(tool) != nullptr)
		return new BSeparatorItem();

	// The item gets its own copy of the message, separate from the one the tool holds.
	BMessage* message = tool->Message() != nullptr
		? new BMessage(*tool->Message()) : nullptr;
	BMenuItem* item;
	if (BBitmapTool* bitmapTool = dynamic_cast<BBitmapTool*>(tool)) {
		BBitmap* copy = bitmapTool->Bitmap() != nullptr
			? new BBitmap(bitmapTool->Bitmap()) : nullptr;
		item = new BBitmapMenuItem(tool_label(bitmapTool), copy, message);
	} else if (BStringTool* stringTool = dynamic_cast<BStringTool*>(tool))
		item = new BMenuItem(tool_label(stringTool), message);
	else
		item = new BMenuItem(be_locale->GetString("No Label"), message);
	// When the tool has no valid messenger, the item's target is not set here.
	if (tool->Messenger().IsValid())
		item->SetTarget(tool->Messenger());
	item->SetEnabled(tool->IsEnabled());
	return item;
}


BArrowTool*
BToolBar::CollapseArrow() const
{
	return fCollapseArrow;
}


BArrowTool*
BToolBar::ExtendArrow() const
{
	return fExtendArrow;
}


void
BToolBar::AttachedToWindow()
{
	// The bar takes its parent's background as both its view colour and its low colour before
	// BView's own attach runs.
	rgb_color background = BPrivate::parent_background(this);
	SetViewColor(background);
	SetLowColor(background);
	BView::AttachedToWindow();
}


void
BToolBar::Draw(BRect /*updateRect*/)
{
	rgb_color view = ViewColor();
	Widget background;
	background.SetFaceColor(view);
	background.SetCornerRadius(0);
	background.SetShadow(false);
	background.SetPartsMask(kWidgetFace);
	background.SetGradientDirection(fOrientation == B_VERTICAL
		? kGradientRightToLeft : kGradientBottomToTop);
	background.Draw(this, Bounds().InsetByCopy(-2, -2));

	if (!_HasBorder())
		return;
	BRect bounds = Bounds();
	rgb_color low = LowColor();
	SetLowColor(tint_color(view, B_LIGHTEN_2_TINT));
	// A light line goes on the top edge (vertical) or the left edge (horizontal), then a darker
	// one on the right or bottom edge; the caller's low colour is restored afterwards.
	if (fOrientation == B_VERTICAL)
		StrokeLine(bounds.LeftTop(), bounds.RightTop(), B_SOLID_LOW);
	else
		StrokeLine(bounds.LeftTop(), bounds.LeftBottom(), B_SOLID_LOW);
	SetLowColor(tint_color(tint_color(view, B_DARKEN_2_TINT),
		B_DARKEN_1_TINT));
	if (fOrientation == B_VERTICAL)
		StrokeLine(bounds.RightTop(), bounds.RightBottom(), B_SOLID_LOW);
	else
		StrokeLine(bounds.LeftBottom(), bounds.RightBottom(), B_SOLID_LOW);
	SetLowColor(low);
}


void
BToolBar::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	// A new width may let hidden tools back in or push more of them out.
	_UpdateOverflow();
}


void
BToolBar::GetPreferredSize(float* width, float* height)
{
	bool horizontal = _IsHorizontal();
	// The largest preferred thickness across the bar's axis decides the bar's own: tools wanting
	// heights 30 and 24 on a horizontal bar give BarCrossSize(border, 30). The length along the
	// axis stays the current one.
	float largest = -1;
	for (const Entry& entry : fTools) {
		float toolWidth, toolHeight;
		entry.tool->GetPreferredSize(&toolWidth, &toolHeight);
		largest = std::max(largest, horizontal ? toolHeight : toolWidth);
	}
	// An empty bar keeps the size it has (its expanded one while
	// collapsed), or asking again and again would grow it each time.
	float cross = largest >= 0 ? BarCrossSize(_HasBorder(), largest)
		: fCollapsed ? fExpandedCross : CrossExtent(fOrientation, Bounds());
	if (width != nullptr)
		*width = horizontal ? Bounds().Width() : cross;
	if (height != nullptr)
		*height = horizontal ? cross : Bounds().Height();
}


void
BToolBar::ResizeToPreferred()
{
	float width, height;
	GetPreferredSize(&width, &height);
	bool horizontal = _IsHorizontal();
	// The thickness each tool gets, derived from the bar's preferred thickness.
	float cross = ToolCrossSize(fOrientation, _HasBorder(),
		horizontal ? height : width);
	std::vector<BView*> sized;
	for (const Entry& entry : fTools)
		sized.push_back(entry.tool);
	sized.push_back(fExtendArrow);
	// A collapsed bar stays a strip; it takes its size when it expands.
	if (fCollapsed) {
		// While collapsed, only the thickness to expand to is stored and the bar keeps its strip
		// size; the collapse arrow, stretched across the strip, is left alone.
		fExpandedCross = horizontal ? height : width;
	} else
		sized.push_back(fCollapseArrow);
	for (BView* view : sized) {
		BRect bounds = view->Bounds();
		if (horizontal)
			view->ResizeTo(bounds.Width(), cross);
		else
			view->ResizeTo(cross, bounds.Height());
	}
	if (!fCollapsed)
		ResizeTo(width, height);
}


void
BToolBar::MessageReceived(BMessage* message)
{
	BView::MessageReceived(message);
}


bool
BToolBar::_IsHorizontal() const
{
	return fOrientation == B_HORIZONTAL;
}


bool
BToolBar::_HasBorder() const
{
	return fBorder == NU_BORDER;
}


void
BToolBar::_Place(BTool* tool, int32 index)
{
	// Sized first so that its Frame() is right when the next tool is placed after it.
	tool->ResizeToPreferred();
	BPoint where;
	if (index == 0) {
		// Past the arrow as it is when expanded; collapsed, it is stretched
		// across the whole strip.
		float arrowWidth, arrowHeight;
		fCollapseArrow->GetPreferredSize(&arrowWidth, &arrowHeight);
		where = FirstToolPosition(fOrientation, _HasBorder(),
			BRect(0, 0, arrowWidth, arrowHeight));
	} else {
		where = NextToolPosition(fOrientation, _HasBorder(),
			fTools[index - 1].tool->Frame());
	}
	tool->MoveTo(where);
}


void
BToolBar::_Shift(int32 index, float distance)
{
	// AlongAxis() turns the distance into a step along the bar's axis; a negative index starts
	// from the first tool.
	BPoint step = AlongAxis(fOrientation, distance);
	for (int32 i = std::max(index, (int32)0); i < CountTools(); i++)
		fTools[i].tool->MoveBy(step.x, step.y);
}


void
BToolBar::_UpdateOverflow()
{
	// Only a horizontal, expanded bar overflows; vertical and collapsed bars keep their overflow
	// items as they are.
	if (!_IsHorizontal() || fCollapsed)
		return;
	std::vector<float> rightEdges;
	for (const Entry& entry : fTools)
		rightEdges.push_back(entry.tool->Frame().right);
	int32 count = CountTools();
	// Tools from firstHidden on are hidden; a value of count or more hides none.
	int32 firstHidden = FirstOverflowing(rightEdges.data(), count,
		Bounds().Width(), fExtendArrow->Bounds().Width());

	// The menu lists the hidden tools in their bar order; they are always
	// the last ones, but an inserted or removed tool may change which.
	BPopUpMenu* menu = _OverflowMenu();
	int32 listed = 0;
	for (int32 i = 0; i < count; i++) {
		Entry& entry = fTools[i];
		if (i >= firstHidden) {
			if (entry.overflowItem == nullptr) {
				entry.tool->Hide();
				entry.overflowItem = NewMenuItem(entry.tool);
				// listed counts the hidden tools before this one, so the item goes in at its bar
				// order: with five tools and firstHidden 3, tool 3 takes position 0 and tool 4
				// position 1.
				menu->AddItem(entry.overflowItem, listed);
			}
			listed++;
		} else if (entry.overflowItem != nullptr) {
			// The tool fits again, so its item leaves the menu and the tool is shown.
			menu->RemoveItem(entry.overflowItem);
			delete entry.overflowItem;
			entry.overflowItem = nullptr;
			entry.tool->Show();
		}
	}
	// The arrow shows only while at least one tool is hidden.
	_SetExtendArrowShown(firstHidden < count);
}


void
BToolBar::_SyncOverflowItems()
{
	for (const Entry& entry : fTools) {
		BMenuItem* item = entry.overflowItem;
		// Separators stand for divider tools and have nothing to update.
		if (item == nullptr
			|| dynamic_cast<BSeparatorItem*>(item) != nullptr)
			continue;
		BTool* tool = entry.tool;
		// A disabled tool offers nothing through the menu either.
		item->SetEnabled(tool->IsEnabled());
		item->SetMessage(tool->Message() != nullptr
			? new BMessage(*tool->Message()) : nullptr);
		if (tool->Messenger().IsValid())
			item->SetTarget(tool->Messenger());
		// Labels are refreshed through tool_label() only for tools that are BStringTool.
		if (BStringTool* stringTool = dynamic_cast<BStringTool*>(tool))
			item->SetLabel(tool_label(stringTool));
	}
}


void
BToolBar::_SetExtendArrowShown(bool shown)
{
	// Acting only on a change keeps Show() and Hide() on the arrow alternating.
	if (shown == fExtendArrowShown)
		return;
	fExtendArrowShown = shown;
	if (shown)
		fExtendArrow->Show();
	else
		fExtendArrow->Hide();
}


BPopUpMenu*
BToolBar::_OverflowMenu() const
{
	return fExtendArrow->DropMenu();
}


void
BToolBar::_Collapse()
{
	bool horizontal = _IsHorizontal();
	// The thickness is saved before shrinking, for GetPreferredSize() and ResizeToPreferred() to
	// use while collapsed.
	fExpandedCross = CrossExtent(fOrientation, Bounds());
	fCollapsed = true;
	// Every child is hidden here, the arrows and any tools hidden for overflow included; only the
	// collapse arrow is shown again below.
	for (int32 i = 0; i < CountChildren(); i++)
		ChildAt(i)->Hide();
	if (horizontal)
		ResizeTo(Bounds().Width(), kCollapsedThickness);
	else
		ResizeTo(kCollapsedThickness, Bounds().Height());

	// The arrow becomes the whole strip, following the bar's length.
	fCollapseArrow->MoveTo(horizontal ? BPoint(1, 0) : BPoint(0, 1));
	if (horizontal) {
		// The arrow spans the strip's length less 1 and follows the bar as it is resized along its
		// length.
		fCollapseArrow->ResizeTo(Bounds().Width() - 1,
			kCollapsedArrowThickness);
		fCollapseArrow->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	} else {
		fCollapseArrow->ResizeTo(kCollapsedArrowThickness,
			Bounds().Height() - 1);
		fCollapseArrow->SetResizingMode(B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM);
	}
	fCollapseArrow->Show();
}


void
BToolBar::_Expand()
{
	fCollapsed = false;
	float width, height;
	GetPreferredSize(&width, &height);
	// Every child is shown, then the bar takes the size computed above.
	for (int32 i = 0; i < CountChildren(); i++)
		ChildAt(i)->Show();
	ResizeTo(width, height);
	// The collapse arrow goes back to its preferred size and its fixed place at the bar's start.
	fCollapseArrow->SetResizingMode(B_FOLLOW_LEFT | B_FOLLOW_TOP);
	fCollapseArrow->ResizeToPreferred();
	fCollapseArrow->MoveTo(CollapseArrowPosition(fOrientation, _HasBorder()));
	// The bar may have changed length meanwhile.
	_UpdateOverflow();
}


void BToolBar::_ReservedToolBar1() {}
void BToolBar::_ReservedToolBar2() {}
void BToolBar::_ReservedToolBar3() {}
void BToolBar::_ReservedToolBar4() {}
void BToolBar::_ReservedToolBar5() {}
void BToolBar::_ReservedToolBar6() {}
void BToolBar::_ReservedToolBar7() {}
void BToolBar::_ReservedToolBar8() {}
void BToolBar::_ReservedToolBar9() {}
void BToolBar::_ReservedToolBar10() {}

} // namespace Interface
} // namespace Orv
