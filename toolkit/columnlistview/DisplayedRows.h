/*
 * DisplayedRows: the rows a column list shows, in order, with each row's
 * top and depth. The rows area finds the rows under a rectangle and a
 * row's place by binary search here instead of walking the list from the
 * top. The index is rebuilt on demand after the rows changed; appending a
 * shown row at the very end extends it without a rebuild.
 */
#ifndef _TOOLKIT_DISPLAYED_ROWS_H
#define _TOOLKIT_DISPLAYED_ROWS_H

#include <support/SupportDefs.h>

#include <vector>

namespace Orv {
namespace Experimental {
namespace Interface {

class BRow;
class BRowContainer;

namespace Private {

class DisplayedRows {
public:
							DisplayedRows();

	//! The rows changed: the next lookup rebuilds the index.
	void					Invalidate();
	bool					IsValid() const;
	//! Rebuilds from the shown rows of `top` when invalid.
	void					Update(BRowContainer* top);

	int32					Count() const;
	BRow*					RowAt(int32 index) const;
	float					TopAt(int32 index) const;
	int32					DepthAt(int32 index) const;
	//! The sum of height + 1 over the shown rows.
	float					TotalHeight() const;

	/*! The index of the row whose lines hold `y` (from its top to the
		line before the next row), or -1. */
	int32					IndexAt(float y) const;
	//! The first row whose bottom reaches `y` or below, or Count().
	int32					FirstAtOrBelow(float y) const;
	//! The index of `row`, or -1 when it is not shown.
	int32					IndexOf(const BRow* row) const;

	/*! Adds `row` at the end, as the last shown row, when the index is
		valid; else leaves it invalid. */
	void					Append(BRow* row, int32 depth);

private:
	struct Entry {
		BRow*	row;
		float	top;
		int32	depth;
	};

	std::vector<Entry>		fEntries;
	float					fTotalHeight;
	bool					fValid;
};

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_DISPLAYED_ROWS_H
