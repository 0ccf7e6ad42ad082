/*
 * Saving and restoring a column list view's layout: the columns' order,
 * widths and visibility, and the sort keys.
 */
#include <toolkit/ColumnListView.h>

#include <toolkit/columnlistview/OutlineView.h>
#include <toolkit/columnlistview/TitleView.h>

#include <app/Message.h>

#include <algorithm>

namespace Orv {
namespace Experimental {
namespace Interface {


void
BColumnListView::SaveState(BMessage* archive)
{
	if (archive == nullptr)
		return;
	archive->MakeEmpty();
	for (const BColumn* column : fColumns) {
		archive->AddInt32("ID", column->fFieldID);
		archive->AddFloat("width", column->fWidth);
		archive->AddBool("visible", column->fVisible);
	}
	archive->AddBool("sortingenabled", fSortingEnabled);
	if (fSortingEnabled) {
		for (const BColumn* column : fSortColumns) {
			archive->AddInt32("sortID", column->fFieldID);
			archive->AddBool("sortascending", column->fSortAscending);
		}
	}
}


void
BColumnListView::LoadState(BMessage* archive)
{
	if (archive == nullptr)
		return;

	int32 id;
	for (int32 index = 0; archive->FindInt32("ID", index, &id) == B_OK;
			index++) {
		// A layout saved with more columns than there are now names places
		// beyond the end: those go last.
		int32 place = std::min(index, CountColumns() - 1);
		std::vector<BColumn*> named;
		for (BColumn* column : fColumns) {
			if (column->fFieldID == id)
				named.push_back(column);
		}
		for (BColumn* column : named) {
			MoveColumn(column, place);
			float width;
			if (archive->FindFloat("width", index, &width) == B_OK)
				column->fWidth = std::max(column->fMinWidth,
					std::min(width, column->fMaxWidth));
			bool visible;
			if (archive->FindBool("visible", index, &visible) == B_OK)
				column->fVisible = visible;
		}
	}
	fTitleView->RecountColumnsWidth();
	fTitleView->FixScrollBar(false);
	fTitleView->Invalidate();
	fOutlineView->Invalidate();

	bool sortingEnabled;
	if (archive->FindBool("sortingenabled", &sortingEnabled) != B_OK)
		return;
	SetSortingEnabled(sortingEnabled);
	for (int32 index = 0; archive->FindInt32("sortID", index, &id) == B_OK;
			index++) {
		// Keys naming a column this view no longer has are skipped.
		BColumn* column = _ColumnForField(id);
		bool ascending;
		if (column != nullptr
			&& archive->FindBool("sortascending", index, &ascending) == B_OK)
			SetSortColumn(column, true, ascending);
	}
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
