/*
 * Draws BSizeFields through size_text with the view's font and orders them by Size, with fields of
 * other types after them.
 */
#include "SizeColumn.h"

#include "CellLayout.h"
#include "CellMeasurer.h"
#include "FieldOrder.h"
#include "SizeField.h"
#include "SizeText.h"

#include <interface/Font.h>
#include <interface/View.h>

namespace Orv {
namespace Experimental {
namespace Interface {

BSizeColumn::BSizeColumn(const char* title, float width, float minWidth,
	float maxWidth, alignment align)
	:
	BTitledColumn(title, width, minWidth, maxWidth, align)
{
}


void
BSizeColumn::DrawField(BField* _field, BRect rect, BView* view)
{
	BSizeField* field = dynamic_cast<BSizeField*>(_field);
	if (field == nullptr || view == nullptr)
		return;
	// The font is read and the text chosen anew on every draw, since nothing is cached in the
	// field here. A change of font or width therefore shows at once.
	BFont font;
	view->GetFont(&font);
	BString text = Private::size_text(field->Size(),
		Private::cell_available_width(rect), Private::FontCellMeasurer(font));
	DrawString(text.String(), view, rect);
}


int
BSizeColumn::CompareFields(BField* field1, BField* field2)
{
	BSizeField* size1 = dynamic_cast<BSizeField*>(field1);
	BSizeField* size2 = dynamic_cast<BSizeField*>(field2);
	// A field of another type goes to compare_field_kinds, which puts this column's own fields
	// first and keeps the other fields equal among themselves.
	if (size1 == nullptr || size2 == nullptr)
		return Private::compare_field_kinds(size1 != nullptr,
			size2 != nullptr);
	return Private::compare_values(size1->Size(), size2->Size());
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
