/*
 * RecursiveOutlineIterator: walks the rows of a container depth first,
 * each parent before its children. With `openBranchesOnly` it goes into
 * the children of expanded rows only, which gives the rows in the order
 * they are shown.
 */
#ifndef _TOOLKIT_OUTLINE_ITERATOR_H
#define _TOOLKIT_OUTLINE_ITERATOR_H

#include <support/SupportDefs.h>

#include <vector>

namespace Orv {
namespace Experimental {
namespace Interface {

class BRow;
class BRowContainer;

class RecursiveOutlineIterator {
public:
							RecursiveOutlineIterator(
								BRowContainer* container,
								bool openBranchesOnly = true);

	//! The current row, or null when the walk is over.
	BRow*					CurrentRow() const;
	//! The current row's number of ancestors (0 at the top level).
	int32					CurrentLevel() const;
	void					GoToNext();

private:
	struct Level {
		BRowContainer*	container;
		int32			index;
	};

	std::vector<Level>		fStack;
	bool					fOpenBranchesOnly;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_OUTLINE_ITERATOR_H
