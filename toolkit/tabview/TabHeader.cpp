/*
 * Draws the strip of tabs for its owning tab view, and turns clicks and pointer motion over the
 * strip into tab selection and hover. The tab frames are cached in a vector, built by TabLayout
 * from each tab's measured content size. The cache is rebuilt whenever its length differs from the
 * owner's tab count, so drawing, hit testing and sizing each refresh it first. The hover index is
 * -1 when the pointer is over no tab, and it picks which tab draws in its hover state.
 */
#include <toolkit/tabview/TabHeader.h>

#include <toolkit/tabview/StringTab.h>
#include <toolkit/tabview/TabLayout.h>

#include <interface/ControlDrawing.h>
#include <orvane/Widget.h>
#include <support/Debug.h>

using Orv::Interface::Widget;
namespace OI = Orv::Interface;

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

const float kCornerRadius = 4;
const uint8 kBorderSoftening = 200;

} // namespace


BTabHeader::BTabHeader(const BRect& frame, const BString& name,
	uint32 resizingMode, uint32 flags, BTabView& owner)
	:
	BView(frame, name.String(), resizingMode,
		flags | B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE),
	fOwner(owner),
	fHoverIndex(-1)
{
}


BTabHeader::~BTabHeader()
{
}


void
BTabHeader::SetTabFrames()
{
	// A tab measures itself in this header only while it is dirty; otherwise it returns its kept
	// size.
	std::vector<BRect> sizes;
	uint32 count = fOwner.CountTabs();
	sizes.reserve(count);
	for (uint32 i = 0; i < count; i++)
		sizes.push_back(fOwner.TabAt(i)->GetContentSize(*this));
	fTabFrames = TabLayout::TabFrames(sizes, fOwner.TabOrientation());
}


const BRect&
BTabHeader::GetTabFrame(uint32 index)
{
	// An index out of range stops in the debugger and returns this empty rectangle instead of
	// reading past the vector.
	static const BRect kNoFrame;
	_UpdateFrames();
	if (index >= fTabFrames.size()) {
		debugger("\n\n\tTab _index out of bounds\n\n");
		return kNoFrame;
	}
	return fTabFrames[index];
}


void
BTabHeader::RecalcTabFrame(uint32 /*index*/)
{
	// All frames are laid out again; the index is not used.
	SetTabFrames();
}


int32
BTabHeader::TabAtPoint(const BPoint& point, BRect& frame)
{
	_UpdateFrames();
	// The first frame that contains the point wins; -1 means the point lies between the tabs or
	// past them.
	for (size_t i = 0; i < fTabFrames.size(); i++) {
		if (fTabFrames[i].Contains(point)) {
			frame = fTabFrames[i];
			return (int32)i;
		}
	}
	return -1;
}


int32
BTabHeader::HoverIndex() const
{
	return fHoverIndex;
}


void
BTabHeader::ResetHover()
{
	fHoverIndex = -1;
}


void
BTabHeader::Draw(BRect updateRect)
{
	_UpdateFrames();
	_DrawBackground();
	tab_orientation orientation = fOwner.TabOrientation();
	int32 count = (int32)fTabFrames.size();
	for (int32 i = 0; i < count; i++) {
		const BRect& frame = fTabFrames[i];
		// Tabs outside the update region are skipped, but the background above is drawn over the
		// whole header.
		if (!frame.Intersects(updateRect))
			continue;
		// A lone tab counts as tabFirst, because index 0 is tested first.
		tab_position position = i == 0 ? tabFirst
			: i == count - 1 ? tabLast : tabMiddle;
		draw_state state = i == fHoverIndex ? drawHover : drawNormal;
		fOwner.TabAt(i)->DrawTab(*this, frame, position, orientation, state);
	}
}


void
BTabHeader::MouseDown(BPoint where)
{
	// A disabled control ignores the mouse, its header too.
	if (!fOwner.IsEnabled())
		return;
	BRect frame;
	int32 index = TabAtPoint(where, frame);
	if (index >= 0)
		fOwner.SelectTab(index);
}


void
BTabHeader::MouseMoved(BPoint where, uint32 transit,
	const BMessage* /*dragMessage*/)
{
	int32 index = -1;
	// For any other transit, such as leaving the view, the hover falls to -1 and the tinted tab is
	// cleared.
	if (transit == B_ENTERED_VIEW || transit == B_INSIDE_VIEW) {
		BRect frame;
		index = TabAtPoint(where, frame);
	}
	if (index == fHoverIndex)
		return;
	int32 old = fHoverIndex;
	fHoverIndex = index;
	// The old tab and the new hover tab are both redrawn; an index of -1 redraws nothing.
	_InvalidateTab(old);
	_InvalidateTab(index);
}


void
BTabHeader::MouseUp(BPoint /*where*/)
{
}


void
BTabHeader::AttachedToWindow()
{
	BView::AttachedToWindow();
	// The corners the rounded background leaves show the tab view.
	rgb_color background = BPrivate::parent_background(this);
	SetViewColor(background);
	SetLowColor(background);
}


void
BTabHeader::GetPreferredSize(float* width, float* height)
{
	_UpdateFrames();
	tab_orientation orientation = fOwner.TabOrientation();
	BRect last;
	if (!fTabFrames.empty())
		last = fTabFrames.back();
	else {
		// With no tabs, the header still sizes itself as if it held one tab with an empty label.
		last = TabLayout::TabFrames({ BStringTab::LabelSize("") },
			orientation).front();
	}
	BPoint size = TabLayout::HeaderPreferredSize(last, orientation);
	if (width != nullptr)
		*width = size.x;
	if (height != nullptr)
		*height = size.y;
}


void
BTabHeader::_UpdateFrames()
{
	// Only a change in the tab count starts a relayout here; a resized label depends on
	// InvalidateTab calling SetTabFrames.
	if (fTabFrames.size() != fOwner.CountTabs())
		SetTabFrames();
}


void
BTabHeader::_DrawBackground()
{
	tab_orientation orientation = fOwner.TabOrientation();
	rgb_color softBorder = mix_color(ui_color(B_CONTROL_BORDER_COLOR),
		ViewColor(), kBorderSoftening);

	// A glossy strip behind the tabs, open on the side of the pages,
	// whose frame takes that side's place.
	Widget background;
	background.SetFaceType(OI::kFaceGlossy);
	background.SetGradientDirection(OI::kGradientBottomToTop);
	background.SetCornerRadius(kCornerRadius);
	background.SetFaceColor(ViewColor());
	background.SetBorderColor(softBorder);
	BRect bounds = Bounds();
	uint32 open;
	switch (orientation) {
		case toTop:
			open = OI::kWidgetBottomLeft | OI::kWidgetBottom
				| OI::kWidgetBottomRight;
			break;
		case toBottom:
			open = OI::kWidgetTopLeft | OI::kWidgetTop | OI::kWidgetTopRight;
			break;
		// Left-facing tabs, and any other orientation, leave the right side open toward the pages.
		default:
			open = OI::kWidgetTopRight | OI::kWidgetRight
				| OI::kWidgetBottomRight;
			break;
	}
	background.SetPartsMask(OI::kWidgetAllParts & ~open);
	background.Draw(this, bounds);
}


void
BTabHeader::_InvalidateTab(int32 index)
{
	if (index >= 0 && index < (int32)fTabFrames.size())
		Invalidate(fTabFrames[index]);
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
