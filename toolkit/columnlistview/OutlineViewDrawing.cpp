/*
 * Drawing the rows area: only the rows that reach into the update
 * rectangle are drawn, found through the index of shown rows.
 */
#include <toolkit/columnlistview/OutlineView.h>

#include <toolkit/ColumnListView.h>
#include <toolkit/columnlistview/ColumnListLayout.h>

#include <interface/Region.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {


void
OutlineView::Draw(BRect updateRect)
{
	SetHighColor(fMasterView->Color(CLV_BACKGROUND_COLOR));
	FillRect(updateRect);

	DisplayedRows& displayed = Displayed();
	float latchWidth = fMasterView->LatchWidth();
	BRect bounds = Bounds();
	for (int32 line = displayed.FirstAtOrBelow(updateRect.top);
			line < displayed.Count(); line++) {
		float top = displayed.TopAt(line);
		if (top > updateRect.bottom)
			break;
		BRow* row = displayed.RowAt(line);
		int32 depth = displayed.DepthAt(line);
		BRect rowRect(0, top, bounds.right, top + row->fHeight);

		row->DrawBackground(rowRect, this, row->fNextSelected != nullptr,
			row == fFocusRow, line);
		// DrawBackground leaves the colour for the fields set.
		rgb_color fieldColor = HighColor();

		if (row->HasLatch()) {
			BRect latchRect = latch_rect(latchWidth, depth, top,
				rowRect.bottom);
			if (latchRect.Intersects(updateRect)) {
				latch_state state = row->fIsExpanded
					? CLV_OPEN_LATCH : CLV_CLOSED_LATCH;
				if (fCurrentState == ROWS_LATCH_PRESSED
					&& row == fTargetRow && fLatchHighlighted)
					state = CLV_PRESSED_LATCH;
				fMasterView->DrawLatch(this, latchRect, state, row);
				SetHighColor(fieldColor);
			}
		}

		for (BColumn* column : *fColumns) {
			if (!column->IsVisible())
				continue;
			BField* field = row->GetField(column->LogicalFieldNum());
			if (field == nullptr)
				continue;
			float left, right;
			if (!column_span(*fColumns, latchWidth, column, depth, &left,
					&right))
				continue;
			if (left > updateRect.right)
				break;
			BRect fieldRect(left, top, right, rowRect.bottom);
			// A field the column cannot show (a type of another column)
			// is left empty rather than drawn as something it is not.
			if (!fieldRect.Intersects(updateRect)
				|| !column->AcceptsField(field))
				continue;
			BRegion clip(fieldRect & updateRect);
			PushState();
			ConstrainClippingRegion(&clip);
			column->DrawField(field, fieldRect, this);
			PopState();
			SetHighColor(fieldColor);
		}

		if (fTrackMouse && row == fHoverRow && !fEditMode) {
			BRect hover = rowRect;
			hover.bottom -= 1;
			PushState();
			SetDrawingMode(B_OP_BLEND);
			SetHighColor(255, 255, 255);
			FillRect(hover);
			PopState();
		}
	}
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
