/*
 * Implements the tool bar's arrow tool. fCollapse chooses between the collapse arrow, which
 * toggles its parent BToolBar's collapsed state, and the extend arrow, which syncs the bar's
 * overflow items and opens the drop menu. Drawing and sizing read the parent bar when it is a
 * BToolBar and fall back to fixed values otherwise. Triangle() picks the three points from the
 * arrow kind, the bar's orientation and its collapsed state. A mouse release and Space or Enter
 * both lead to _Act().
 */
#include <orvane/ArrowTool.h>

#include <orvane/ToolBar.h>
#include <orvane/ToolBarLayout.h>

namespace Orv {
namespace Interface {

BArrowTool::BArrowTool(bool collapse)
	:
	BTool("", nullptr, NU_FLAT_BUTTON),
	fCollapse(collapse)
{
}


BArrowTool::~BArrowTool()
{
}


void
BArrowTool::Draw(BRect /*updateRect*/)
{
	DrawBarBackground();
	DrawButtonFace();
	BToolBar* bar = dynamic_cast<BToolBar*>(Parent());
	BPoint points[3];
	// Without a BToolBar parent the arrow is drawn as for an expanded bar.
	Triangle(fCollapse, BarOrientation(), bar != nullptr && bar->IsCollapsed(),
		points);
	SetHighColor(ContentColor());
	FillTriangle(points[0], points[1], points[2]);
}


void
BArrowTool::GetPreferredSize(float* width, float* height)
{
	orientation direction = BarOrientation();
	// Without a BToolBar parent the arrow is kArrowLength both along and across.
	float across = ToolBarLayout::kArrowLength;
	if (BToolBar* bar = dynamic_cast<BToolBar*>(Parent())) {
		// The size across matches the bar's other tools and is derived from its border style and
		// its extent across the orientation.
		across = ToolBarLayout::ToolCrossSize(direction,
			bar->BorderStyle() == NU_BORDER,
			ToolBarLayout::CrossExtent(direction, bar->Bounds()));
	}
	bool horizontal = direction == B_HORIZONTAL;
	if (width != nullptr)
		*width = horizontal ? ToolBarLayout::kArrowLength : across;
	if (height != nullptr)
		*height = horizontal ? across : ToolBarLayout::kArrowLength;
}


void
BArrowTool::MouseUp(BPoint /*where*/)
{
	// Only a release that ends a press on an enabled arrow acts, and the arrow is set off before
	// acting.
	if (!IsEnabled() || !IsPressed())
		return;
	SetValue(B_CONTROL_OFF);
	_Act();
}


void
BArrowTool::KeyDown(const char* bytes, int32 numBytes)
{
	// A single-byte Space or Enter is used up here even when the arrow is disabled; any other key
	// goes to BTool.
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (IsEnabled())
			_Act();
		return;
	}
	BTool::KeyDown(bytes, numBytes);
}


bool
BArrowTool::IsCollapseArrow() const
{
	return fCollapse;
}


void
BArrowTool::Triangle(bool collapse, orientation direction, bool collapsed,
	BPoint* points)
{
	// The extend arrow always points right. Example: a collapse arrow on an expanded vertical bar
	// gets kLeft, and on a collapsed horizontal bar gets kDown.
	enum { kRight, kLeft, kDown, kUp } way = kRight;
	if (collapse) {
		if (direction == B_VERTICAL)
			way = collapsed ? kRight : kLeft;
		else
			way = collapsed ? kDown : kUp;
	}
	switch (way) {
		case kRight:
			// All four shapes fit within coordinates 2 to 8 of the view.
			points[0] = BPoint(2, 2);
			points[1] = BPoint(5, 5);
			points[2] = BPoint(2, 8);
			break;
		case kLeft:
			points[0] = BPoint(5, 2);
			points[1] = BPoint(2, 5);
			points[2] = BPoint(5, 8);
			break;
		case kDown:
			points[0] = BPoint(2, 2);
			points[1] = BPoint(8, 2);
			points[2] = BPoint(5, 5);
			break;
		case kUp:
			points[0] = BPoint(2, 5);
			points[1] = BPoint(8, 5);
			points[2] = BPoint(5, 2);
			break;
	}
}


void
BArrowTool::_Act()
{
	if (fCollapse) {
		if (BToolBar* bar = dynamic_cast<BToolBar*>(Parent()))
			bar->SetCollapsed(!bar->IsCollapsed());
		return;
	}
	// The overflow items are synced only when the parent is a BToolBar; the menu opens either way.
	if (BToolBar* bar = dynamic_cast<BToolBar*>(Parent()))
		bar->_SyncOverflowItems();
	OpenMenu(DropMenu(), false);
}


void BArrowTool::_ReservedArrowTool1() {}
void BArrowTool::_ReservedArrowTool2() {}
void BArrowTool::_ReservedArrowTool3() {}
void BArrowTool::_ReservedArrowTool4() {}
void BArrowTool::_ReservedArrowTool5() {}
void BArrowTool::_ReservedArrowTool6() {}
void BArrowTool::_ReservedArrowTool7() {}
void BArrowTool::_ReservedArrowTool8() {}
void BArrowTool::_ReservedArrowTool9() {}
void BArrowTool::_ReservedArrowTool10() {}

} // namespace Interface
} // namespace Orv
