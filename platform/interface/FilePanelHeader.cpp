/*
 * Draws the three column headings above a file panel's list and turns a click on them into a sort
 * request. Draw and ColumnAt both build FilePanelColumns from the view's own width, so the cell a
 * heading is drawn in is the same cell a click maps to. A click only posts kFilePanelSortClicked
 * to the window and does not move the arrow. The arrow changes through SetSort, which repaints
 * only when the column or the direction differs.
 */
#include <interface/FilePanelHeader.h>

#include <app/Message.h>
#include <interface/ControlDrawing.h>
#include <interface/FilePanelItem.h>
#include <interface/Window.h>

namespace BPrivate {

namespace {

const float kInset = 4;
const float kArrowSize = 6;
const char* const kTitles[3] = { "Name", "Size", "Modified" };

} // namespace


FilePanelHeader::FilePanelHeader(BRect frame)
	:
	BView(frame, "_header_", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE),
	fColumn(kFilePanelNameColumn),
	fAscending(true)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


void
FilePanelHeader::Draw(BRect /*updateRect*/)
{
	BRect bounds = Bounds();
	// Width() is one less than the pixel count, so adding 1 gives the full width FilePanelColumns
	// works in; ColumnAt uses the same figure.
	FilePanelColumns columns(bounds.Width() + 1);
	rgb_color panel = ViewColor();
	float baseline = centered_baseline(this, bounds);
	for (int32 i = 0; i < 3; i++) {
		file_panel_column column = (file_panel_column)i;
		// Each cell ends one pixel before the next column's left edge, which leaves a gap between
		// the bevels.
		BRect cell(columns.Left(column), bounds.top, columns.Right(column) - 1,
			bounds.bottom);
		draw_bevel(this, cell, false);
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		SetLowColor(panel);
		DrawString(kTitles[i], BPoint(cell.left + kInset, baseline));
		// Only the column that sorts gets an arrow.
		if (column != fColumn)
			continue;
		// The sort arrow points up for ascending order.
		float x = cell.right - kInset - kArrowSize;
		// With kArrowSize 6, ascending puts the base 3 pixels below the middle and the tip 3 above
		// it; descending swaps the two.
		float middle = (bounds.top + bounds.bottom) / 2;
		SetHighColor(tint_color(panel, B_DARKEN_4_TINT));
		if (fAscending) {
			FillTriangle(BPoint(x, middle + kArrowSize / 2),
				BPoint(x + kArrowSize, middle + kArrowSize / 2),
				BPoint(x + kArrowSize / 2, middle - kArrowSize / 2));
		} else {
			FillTriangle(BPoint(x, middle - kArrowSize / 2),
				BPoint(x + kArrowSize, middle - kArrowSize / 2),
				BPoint(x + kArrowSize / 2, middle + kArrowSize / 2));
		}
	}
}


void
FilePanelHeader::MouseDown(BPoint where)
{
	// A view that is not attached to a window has nowhere to post the request.
	if (Window() == nullptr)
		return;
	BMessage message(kFilePanelSortClicked);
	message.AddInt32("column", ColumnAt(where.x));
	Window()->PostMessage(&message);
}


void
FilePanelHeader::SetSort(file_panel_column column, bool ascending)
{
	// Nothing changed, so the repaint is skipped.
	if (column == fColumn && ascending == fAscending)
		return;
	fColumn = column;
	fAscending = ascending;
	Invalidate();
}


file_panel_column
FilePanelHeader::ColumnAt(float x) const
{
	FilePanelColumns columns(Bounds().Width() + 1);
	// In a 400-pixel view the name column ends at 186 and the size column at 270, so x = 200 picks
	// size. Anything past the size column maps to modified, even beyond that column's edge.
	if (x < columns.Right(kFilePanelNameColumn))
		return kFilePanelNameColumn;
	if (x < columns.Right(kFilePanelSizeColumn))
		return kFilePanelSizeColumn;
	return kFilePanelModifiedColumn;
}


float
FilePanelHeader::PreferredHeight(const BView* view)
{
	// One line of text plus 5 pixels of padding.
	return line_height(view) + 5;
}

} // namespace BPrivate
