/*
 * BRowContainer: the ordered list of a row's children, or of the view's
 * top-level rows. It does not own the rows. The rows are kept in blocks
 * of a few hundred, so that inserting in the middle of a long list moves
 * only one block, and every row knows its block, so that finding a row's
 * index does not search the list.
 */
#ifndef _TOOLKIT_ROW_CONTAINER_H
#define _TOOLKIT_ROW_CONTAINER_H

#include <support/SupportDefs.h>

#include <vector>

namespace Orv {
namespace Experimental {
namespace Interface {

class BRow;

namespace Private {

//! A run of consecutive rows of one container.
class RowBlock {
public:
	std::vector<BRow*>		fRows;
	//! The index of the block's first row in the container.
	int32					fStart = 0;
	const void*				fOwner = nullptr;
};

} // namespace Private

class BRowContainer {
public:
							BRowContainer();
	//! Forgets the rows; they are not deleted.
							~BRowContainer();

							BRowContainer(const BRowContainer&) = delete;
	BRowContainer&			operator=(const BRowContainer&) = delete;

	int32					CountItems() const;
	bool					IsEmpty() const;
	//! The row at `index`, or null outside the list.
	BRow*					ItemAt(int32 index) const;
	//! Appends `row`.
	void					AddItem(BRow* row);
	/*! Inserts `row` before `index`; an index outside [0, count]
		appends. */
	void					AddItem(BRow* row, int32 index);
	//! Takes out the row at `index` and returns it; null outside the list.
	BRow*					RemoveItemAt(int32 index);
	//! Takes `row` out; false when it is not in this list.
	bool					RemoveItem(BRow* row);
	//! The index of `row`, or -1 when it is not in this list.
	int32					IndexOf(const BRow* row) const;
	void					MakeEmpty();

	//! Every row in order.
	void					GetRows(std::vector<BRow*>& rows) const;
	//! Replaces the list by `rows` (the same rows reordered, or others).
	void					SetRows(const std::vector<BRow*>& rows);

	//! The longest run of rows a block holds before it is split.
	static const int32		kBlockSize = 512;

private:
			int32			_BlockFor(int32 index) const;
			void			_Renumber(size_t fromBlock);
			void			_Adopt(Private::RowBlock* block);

	std::vector<Private::RowBlock*> fBlocks;
	int32					fCount;
	//! The block the last lookup found, so that walking in order is cheap.
	mutable size_t			fLastBlock;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_ROW_CONTAINER_H
