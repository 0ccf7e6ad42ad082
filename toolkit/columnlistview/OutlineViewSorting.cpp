/*
 * Sorting the rows area: comparing rows by the sort keys, sorting one
 * list of siblings, and the sort thread that sorts every list.
 */
#include <toolkit/columnlistview/OutlineView.h>

#include <toolkit/ColumnListView.h>

#include <app/Looper.h>
#include <interface/Window.h>

#include <algorithm>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {


int
OutlineView::CompareRows(BRow* row1, BRow* row2)
{
	for (BColumn* column : *fSortColumns) {
		BField* field1 = row1->GetField(column->fFieldID);
		BField* field2 = row2->GetField(column->fFieldID);
		if (field1 == nullptr || field2 == nullptr)
			continue;
		// Only the sign counts: a column may return any value, and
		// negating the smallest integer would keep it negative.
		int result = column->CompareFields(field1, field2);
		int sign = result < 0 ? -1 : result > 0 ? 1 : 0;
		if (!column->fSortAscending)
			sign = -sign;
		if (sign != 0)
			return sign;
	}
	return 0;
}


bool
OutlineView::SortList(BRowContainer* list, bool isVisible,
	bool fromSortThread)
{
	std::vector<BRow*> rows;
	list->GetRows(rows);
	if (fSortColumns->empty())
		rows.clear();

	// The keys' fields are looked up once, beside each other, so that a
	// comparison reads two short runs of pointers instead of two rows and
	// their field lists.
	std::vector<BColumn*> keys(fSortColumns->begin(), fSortColumns->end());
	size_t keyCount = keys.size();
	std::vector<BField*> fields(rows.size() * keyCount);
	for (size_t i = 0; i < rows.size(); i++) {
		for (size_t k = 0; k < keyCount; k++)
			fields[i * keyCount + k] = rows[i]->GetField(keys[k]->fFieldID);
	}
	std::vector<uint32> order(rows.size());
	for (size_t i = 0; i < order.size(); i++)
		order[i] = (uint32)i;

	// Rows with equal keys keep their order.
	std::stable_sort(order.begin(), order.end(),
		[&](uint32 index1, uint32 index2) {
			BField* const* fields1 = fields.data() + index1 * keyCount;
			BField* const* fields2 = fields.data() + index2 * keyCount;
			for (size_t k = 0; k < keyCount; k++) {
				if (fields1[k] == nullptr || fields2[k] == nullptr)
					continue;
				int result = keys[k]->CompareFields(fields1[k], fields2[k]);
				if (result == 0)
					continue;
				bool before = result < 0;
				return keys[k]->fSortAscending ? before : !before;
			}
			return false;
		});
	// Without keys there is no order to make: the rows stay as they are.
	if (!rows.empty()) {
		std::vector<BRow*> sorted(rows.size());
		for (size_t i = 0; i < order.size(); i++)
			sorted[i] = rows[order[i]];
		list->SetRows(sorted);
	}

	if (isVisible) {
		fDisplayed.Invalidate();
		Invalidate();
	}
	if (!fromSortThread || fSortWindow == nullptr)
		return true;

	// Let the window draw and take input before the next list.
	int32 locks = fSortWindow->UnlockFully();
	return fSortWindow->RelockFully(locks) == B_OK;
}


void
OutlineView::StartSorting()
{
	BWindow* window = Window();
	if (window == nullptr)
		return;
	StopSorting();
	fSortCancelled = false;
	fSortWindow = window;
	fSortRunning = true;
	fSortThread = spawn_thread(_SortThreadEntry, "sort_thread",
		B_NORMAL_PRIORITY, this);
	if (fSortThread < 0) {
		// No thread to spare: sort here, holding the lock throughout.
		fSortThread = -1;
		_DeepSort();
		fSortRunning = false;
		return;
	}
	resume_thread(fSortThread);
}


void
OutlineView::StopSorting()
{
	if (fSortThread < 0)
		return;
	fSortCancelled = true;
	// The thread needs the window's lock to notice; give up ours while
	// waiting for it.
	int32 locks = 0;
	if (fSortWindow != nullptr && fSortWindow->IsLocked())
		locks = fSortWindow->UnlockFully();
	status_t result;
	wait_for_thread(fSortThread, &result);
	fSortThread = -1;
	fSortRunning = false;
	if (locks > 0)
		fSortWindow->RelockFully(locks);
}


bool
OutlineView::IsSorting() const
{
	return fSortRunning;
}


status_t
OutlineView::_SortThreadEntry(void* data)
{
	OutlineView* view = static_cast<OutlineView*>(data);
	view->_DeepSort();
	view->fSortRunning = false;
	return B_OK;
}


void
OutlineView::_DeepSort()
{
	BLooper* window = fSortWindow;
	if (window == nullptr || !window->Lock())
		return;

	struct Level {
		BRowContainer*	list;
		int32			next;
		bool			shown;
		bool			sorted;
	};
	std::vector<Level> stack;
	stack.push_back(Level{&fRows, 0, true, false});

	while (!stack.empty() && !fSortCancelled) {
		Level& level = stack.back();
		if (!level.sorted) {
			level.sorted = true;
			if (!SortList(level.list, level.shown, true))
				return;
			if (fSortCancelled)
				break;
			if (fCurrentState != ROWS_IDLE) {
				fCurrentState = ROWS_IDLE;
				_ResetDragTimer();
			}
		}
		// SortList let the window run: the level may have moved.
		Level& current = stack.back();
		BRow* parent = nullptr;
		for (int32 count = current.list->CountItems();
				current.next < count; current.next++) {
			BRow* row = current.list->ItemAt(current.next);
			if (row->fChildList != nullptr && !row->fChildList->IsEmpty()) {
				parent = row;
				current.next++;
				break;
			}
		}
		if (parent == nullptr) {
			stack.pop_back();
			continue;
		}
		bool shown = current.shown && parent->fIsExpanded;
		stack.push_back(Level{parent->fChildList, 0, shown, false});
	}
	window->Unlock();
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
