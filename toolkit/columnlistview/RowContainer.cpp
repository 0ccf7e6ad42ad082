/*
 * Keeps an ordered list of rows in blocks that hold at most kBlockSize rows each, and points every
 * row back at its block through fBlock. Each block's fStart is the index of its first row, so
 * ItemAt finds the block with a binary search on fStart, and IndexOf needs only a search inside
 * one block. After any insert, removal or split, _Renumber must run from the first block that
 * changed, or the fStart values of later blocks go stale. fLastBlock caches the last block found,
 * so a walk in order through the rows seldom searches.
 */
#include <toolkit/columnlistview/RowContainer.h>

#include <toolkit/columnlistview/Row.h>

#include <algorithm>

namespace Orv {
namespace Experimental {
namespace Interface {

using Private::RowBlock;


BRowContainer::BRowContainer()
	:
	fCount(0),
	fLastBlock(0)
{
}


BRowContainer::~BRowContainer()
{
	MakeEmpty();
}


int32
BRowContainer::CountItems() const
{
	return fCount;
}


bool
BRowContainer::IsEmpty() const
{
	return fCount == 0;
}


// Precondition: 0 <= index < fCount. The cached block is tried first, then the one after it, and
// only then a binary search.
int32
BRowContainer::_BlockFor(int32 index) const
{
	if (fLastBlock < fBlocks.size()) {
		const RowBlock* block = fBlocks[fLastBlock];
		if (index >= block->fStart
			&& index < block->fStart + (int32)block->fRows.size())
			return (int32)fLastBlock;
		// The next block, for a walk in order.
		if (fLastBlock + 1 < fBlocks.size()) {
			block = fBlocks[fLastBlock + 1];
			if (index >= block->fStart
				&& index < block->fStart + (int32)block->fRows.size())
				return (int32)++fLastBlock;
		}
	}
	// upper_bound finds the first block that starts after `index`, and the block before it holds
	// the row. With starts 0, 256 and 512, index 300 finds the block at 512 (position 2), so the
	// result is 1.
	auto found = std::upper_bound(fBlocks.begin(), fBlocks.end(), index,
		[](int32 value, const RowBlock* block) {
			return value < block->fStart;
		});
	fLastBlock = (size_t)(found - fBlocks.begin()) - 1;
	return (int32)fLastBlock;
}


BRow*
BRowContainer::ItemAt(int32 index) const
{
	if (index < 0 || index >= fCount)
		return nullptr;
	const RowBlock* block = fBlocks[_BlockFor(index)];
	return block->fRows[index - block->fStart];
}


void
BRowContainer::AddItem(BRow* row)
{
	AddItem(row, fCount);
}


void
BRowContainer::AddItem(BRow* row, int32 index)
{
	// A null row is ignored, so the container never holds null.
	if (row == nullptr)
		return;
	if (index < 0 || index > fCount)
		index = fCount;

	size_t blockIndex;
	// Inserting in the middle, or appending while the last block has room, goes into an existing
	// block. Only an append to a full last block starts a new one.
	if (fBlocks.empty() || (index == fCount
			&& (int32)fBlocks.back()->fRows.size() >= kBlockSize)) {
		// Appending to a full last block starts a new one, so that a
		// list built by appending packs its blocks full.
		RowBlock* block = new RowBlock;
		block->fOwner = this;
		fBlocks.push_back(block);
		blockIndex = fBlocks.size() - 1;
		// The new block's fStart comes from the block before it. A first block keeps 0.
		if (blockIndex > 0)
			_Renumber(blockIndex);
	} else if (index == fCount)
		blockIndex = fBlocks.size() - 1;
	else
		blockIndex = (size_t)_BlockFor(index);

	RowBlock* block = fBlocks[blockIndex];
	block->fRows.insert(block->fRows.begin() + (index - block->fStart), row);
	row->fBlock = block;
	fCount++;

	// A block that reaches 513 rows keeps 256 and moves 257 into a new block right after it.
	// _Adopt repoints those moved rows at their new block.
	if ((int32)block->fRows.size() > kBlockSize) {
		RowBlock* second = new RowBlock;
		second->fOwner = this;
		size_t keep = block->fRows.size() / 2;
		second->fRows.assign(block->fRows.begin() + keep, block->fRows.end());
		block->fRows.resize(keep);
		_Adopt(second);
		fBlocks.insert(fBlocks.begin() + blockIndex + 1, second);
	}
	// Renumbering from the changed block also covers a block just split off after it.
	_Renumber(blockIndex);
}


BRow*
BRowContainer::RemoveItemAt(int32 index)
{
	if (index < 0 || index >= fCount)
		return nullptr;
	size_t blockIndex = (size_t)_BlockFor(index);
	RowBlock* block = fBlocks[blockIndex];
	BRow* row = block->fRows[index - block->fStart];
	block->fRows.erase(block->fRows.begin() + (index - block->fStart));
	row->fBlock = nullptr;
	fCount--;
	// An emptied block is dropped so that no block is empty. After the erase, blockIndex names the
	// block that followed, and _Renumber starts it where the block before it ends.
	if (block->fRows.empty()) {
		delete block;
		fBlocks.erase(fBlocks.begin() + blockIndex);
	}
	_Renumber(blockIndex);
	return row;
}


bool
BRowContainer::RemoveItem(BRow* row)
{
	return RemoveItemAt(IndexOf(row)) != nullptr;
}


int32
BRowContainer::IndexOf(const BRow* row) const
{
	// The owner check makes a row held by another container count as absent here, even though its
	// fBlock is set.
	if (row == nullptr || row->fBlock == nullptr
		|| row->fBlock->fOwner != this)
		return -1;
	const RowBlock* block = row->fBlock;
	auto found = std::find(block->fRows.begin(), block->fRows.end(), row);
	if (found == block->fRows.end())
		return -1;
	return block->fStart + (int32)(found - block->fRows.begin());
}


void
BRowContainer::MakeEmpty()
{
	for (RowBlock* block : fBlocks) {
		for (BRow* row : block->fRows) {
			// A row's fBlock is cleared only when it still points at this block. A row that has
			// since been added elsewhere keeps its new block.
			if (row->fBlock == block)
				row->fBlock = nullptr;
		}
		delete block;
	}
	fBlocks.clear();
	fCount = 0;
	fLastBlock = 0;
}


void
BRowContainer::GetRows(std::vector<BRow*>& rows) const
{
	rows.clear();
	rows.reserve(fCount);
	for (const RowBlock* block : fBlocks)
		rows.insert(rows.end(), block->fRows.begin(), block->fRows.end());
}


void
BRowContainer::SetRows(const std::vector<BRow*>& rows)
{
	MakeEmpty();
	// Blocks are filled only half full (256 rows), so later inserts have room before a split. For
	// example, 600 rows make blocks of 256, 256 and 88.
	for (size_t start = 0; start < rows.size(); start += kBlockSize / 2) {
		RowBlock* block = new RowBlock;
		block->fOwner = this;
		size_t end = std::min(rows.size(), start + kBlockSize / 2);
		block->fRows.assign(rows.begin() + start, rows.begin() + end);
		_Adopt(block);
		fBlocks.push_back(block);
	}
	fCount = (int32)rows.size();
	_Renumber(0);
}


void
BRowContainer::_Renumber(size_t fromBlock)
{
	int32 start = 0;
	// A fromBlock of 0, or one past the end, restarts numbering from 0 at the first block.
	if (fromBlock > 0 && fromBlock <= fBlocks.size()) {
		const RowBlock* previous = fBlocks[fromBlock - 1];
		start = previous->fStart + (int32)previous->fRows.size();
	} else
		fromBlock = 0;
	for (size_t i = fromBlock; i < fBlocks.size(); i++) {
		fBlocks[i]->fStart = start;
		start += (int32)fBlocks[i]->fRows.size();
	}
	// A cached block index past the end, after blocks were removed, is reset so that _BlockFor
	// never reads past fBlocks.
	if (fLastBlock >= fBlocks.size())
		fLastBlock = 0;
}


void
BRowContainer::_Adopt(RowBlock* block)
{
	for (BRow* row : block->fRows)
		row->fBlock = block;
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
