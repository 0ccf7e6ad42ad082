/*
 * Implements a divider tool: a framed BTool with no label and no message that is taken out of
 * keyboard navigation. It draws only the bar background. Its preferred size is a thin 5×1 or 1×5
 * depending on the bar's orientation.
 */
#include <orvane/DividerTool.h>

namespace Orv {
namespace Interface {

BDividerTool::BDividerTool()
	:
	BTool("", nullptr, NU_FRAMED_BUTTON)
{
	// Clearing B_NAVIGABLE keeps keyboard focus from stopping on the divider.
	SetFlags(Flags() & ~B_NAVIGABLE);
}


BDividerTool::~BDividerTool()
{
}


void
BDividerTool::Draw(BRect /*updateRect*/)
{
	DrawBarBackground();
}


void
BDividerTool::GetPreferredSize(float* width, float* height)
{
	bool horizontal = BarOrientation() == B_HORIZONTAL;
	// A horizontal bar gets 5 wide by 1 high; a vertical bar gets the two values swapped.
	if (width != nullptr)
		*width = horizontal ? 5 : 1;
	if (height != nullptr)
		*height = horizontal ? 1 : 5;
}


void BDividerTool::_ReservedDividerTool1() {}
void BDividerTool::_ReservedDividerTool2() {}
void BDividerTool::_ReservedDividerTool3() {}
void BDividerTool::_ReservedDividerTool4() {}
void BDividerTool::_ReservedDividerTool5() {}
void BDividerTool::_ReservedDividerTool6() {}
void BDividerTool::_ReservedDividerTool7() {}
void BDividerTool::_ReservedDividerTool8() {}
void BDividerTool::_ReservedDividerTool9() {}
void BDividerTool::_ReservedDividerTool10() {}

} // namespace Interface
} // namespace Orv
