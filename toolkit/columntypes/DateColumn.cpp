/*
 * Draws BDateFields as local-time text and orders them by Seconds. The text comes from date_text
 * with the view's current font. It is cached in the field together with the room it was fitted to,
 * so a redraw at an unchanged width reuses it.
 */
#include "DateColumn.h"

#include "CellLayout.h"
#include "CellMeasurer.h"
#include "DateField.h"
#include "DateText.h"
#include "FieldOrder.h"

#include <interface/Font.h>
#include <interface/View.h>

namespace Orv {
namespace Experimental {
namespace Interface {

BDateColumn::BDateColumn(const char* title, float width, float minWidth,
	float maxWidth, alignment align)
	:
	BTitledColumn(title, width, minWidth, maxWidth, align)
{
}


void
BDateColumn::DrawField(BField* _field, BRect rect, BView* view)
{
	BDateField* field = dynamic_cast<BDateField*>(_field);
	if (field == nullptr || view == nullptr)
		return;
	float available = Private::cell_available_width(rect);
	if (!Private::is_fitted(field->Width(), available)) {
		BFont font;
		view->GetFont(&font);
		time_t moment = field->UnixTime();
		struct tm local;
		BString text;
		// If the moment cannot be turned into local time, the cell shows empty text. That empty
		// text is still cached for this width.
		if (localtime_r(&moment, &local) != nullptr) {
			text = Private::date_text(local, available,
				Private::FontCellMeasurer(font));
		}
		field->SetClippedString(text.String());
		field->SetWidth(available);
	}
	DrawString(field->ClippedString(), view, rect);
}


int
BDateColumn::CompareFields(BField* field1, BField* field2)
{
	BDateField* date1 = dynamic_cast<BDateField*>(field1);
	BDateField* date2 = dynamic_cast<BDateField*>(field2);
	if (date1 == nullptr || date2 == nullptr)
		return Private::compare_field_kinds(date1 != nullptr,
			date2 != nullptr);
	// Sorting uses Seconds, the value rebuilt through local time, rather than UnixTime.
	return Private::compare_values(date1->Seconds(), date2->Seconds());
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
