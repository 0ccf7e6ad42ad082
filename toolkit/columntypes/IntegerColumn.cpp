/*
 * Draws BIntegerFields as decimal text and sorts them by value, placing fields of other types
 * after them.
 */
#include "IntegerColumn.h"

#include "CellLayout.h"
#include "FieldOrder.h"
#include "IntegerField.h"

#include <interface/View.h>

#include <inttypes.h>

namespace Orv {
namespace Experimental {
namespace Interface {

BIntegerColumn::BIntegerColumn(const char* title, float width,
	float minWidth, float maxWidth, alignment align)
	:
	BTitledColumn(title, width, minWidth, maxWidth, align)
{
}


void
BIntegerColumn::DrawField(BField* _field, BRect rect, BView* view)
{
	BIntegerField* field = dynamic_cast<BIntegerField*>(_field);
	if (field == nullptr || view == nullptr)
		return;
	BString text;
	text.SetToFormat("%" PRId32, field->Value());
	// The text is formatted anew on each draw and clipped in the middle to two pixels beyond the
	// text room. This is the same allowance date_text gives its fallback.
	view->TruncateString(&text, B_TRUNCATE_MIDDLE,
		Private::cell_available_width(rect) + 2);
	DrawString(text.String(), view, rect);
}


int
BIntegerColumn::CompareFields(BField* field1, BField* field2)
{
	BIntegerField* integer1 = dynamic_cast<BIntegerField*>(field1);
	BIntegerField* integer2 = dynamic_cast<BIntegerField*>(field2);
	if (integer1 == nullptr || integer2 == nullptr)
		return Private::compare_field_kinds(integer1 != nullptr,
			integer2 != nullptr);
	// Comparing by sign keeps the extremes in order: INT32_MIN against 1 gives -1, where a
	// difference would overflow.
	return Private::compare_values(integer1->Value(), integer2->Value());
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
