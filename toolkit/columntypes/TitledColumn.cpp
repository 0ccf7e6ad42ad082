/*
 * Base column that keeps a title and places cell text. Titles are truncated at the end to the room
 * given by Private::cell_available_width. Every text, title or cell, is drawn through DrawString,
 * which asks Private::cell_text_origin where the pen should go for the column's alignment.
 */
#include "TitledColumn.h"

#include "CellLayout.h"

#include <interface/Font.h>
#include <interface/View.h>

namespace Orv {
namespace Experimental {
namespace Interface {

using Private::cell_available_width;

BTitledColumn::BTitledColumn(const char* title, float width, float minWidth,
	float maxWidth, alignment align)
	:
	BColumn(width, minWidth, maxWidth, align),
	fTitle(title),
	fFontHeight(0)
{
	font_height height;
	be_plain_font->GetHeight(&height);
	// This is measured once, from the system's plain font at construction. Later font changes do
	// not update it.
	fFontHeight = height.descent + height.leading;
}


void
BTitledColumn::SetTitle(const char* title)
{
	fTitle.SetTo(title);
}


void
BTitledColumn::Title(BString* into) const
{
	// A null target is ignored rather than written to.
	if (into != nullptr)
		*into = fTitle;
}


float
BTitledColumn::FontHeight() const
{
	return fFontHeight;
}


void
BTitledColumn::DrawTitle(BRect rect, BView* view)
{
	if (view == nullptr)
		return;
	// The title is truncated on a copy, so fTitle keeps the full text for GetColumnName.
	BString title(fTitle);
	view->TruncateString(&title, B_TRUNCATE_END,
		cell_available_width(rect) + 2);
	DrawString(title.String(), view, rect);
}


void
BTitledColumn::GetColumnName(BString* into) const
{
	Title(into);
}


void
BTitledColumn::DrawString(const char* text, BView* view, BRect rect)
{
	if (view == nullptr)
		return;
	// A null text draws as an empty one.
	if (text == nullptr)
		text = "";
	font_height height;
	// The view's own font is measured, not the plain font behind fFontHeight.
	view->GetFontHeight(&height);
	BPoint origin;
	// When cell_text_origin returns false, the pen is not moved and the text starts wherever the
	// pen already is.
	if (Private::cell_text_origin(rect, Alignment(), view->StringWidth(text),
			height, &origin))
		view->MovePenTo(origin);
	view->DrawString(text);
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
