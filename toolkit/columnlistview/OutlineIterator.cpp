#include <toolkit/columnlistview/OutlineIterator.h>

#include <toolkit/columnlistview/Row.h>
#include <toolkit/columnlistview/RowContainer.h>

namespace Orv {
namespace Experimental {
namespace Interface {


RecursiveOutlineIterator::RecursiveOutlineIterator(BRowContainer* container,
	bool openBranchesOnly)
	:
	fOpenBranchesOnly(openBranchesOnly)
{
	// The stack grows with the depth of the tree, so a deep one is walked
	// whole instead of being cut off at a fixed number of levels.
	if (container != nullptr && container->CountItems() > 0)
		fStack.push_back(Level{container, 0});
}


BRow*
RecursiveOutlineIterator::CurrentRow() const
{
	if (fStack.empty())
		return nullptr;
	const Level& level = fStack.back();
	return level.container->ItemAt(level.index);
}


int32
RecursiveOutlineIterator::CurrentLevel() const
{
	return fStack.empty() ? 0 : (int32)fStack.size() - 1;
}


void
RecursiveOutlineIterator::GoToNext()
{
	BRow* row = CurrentRow();
	if (row == nullptr)
		return;
	if (row->fChildList != nullptr && row->fChildList->CountItems() > 0
		&& (row->fIsExpanded || !fOpenBranchesOnly)) {
		fStack.push_back(Level{row->fChildList, 0});
		return;
	}
	while (!fStack.empty()) {
		Level& level = fStack.back();
		if (++level.index < level.container->CountItems())
			return;
		fStack.pop_back();
	}
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
