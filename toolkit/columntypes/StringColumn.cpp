/*
 * Draws and sorts text cells. Each BStringField caches its shortened text and the width it was
 * shortened for. DrawField measures and truncates again only when Private::is_fitted rejects that
 * cached width for the cell's current room. Otherwise it draws the cached text directly, and
 * BTitledColumn::DrawString places it. Sorting compares the full texts, not the shortened ones.
 */
#include "StringColumn.h"

#include "CellLayout.h"
#include "FieldOrder.h"
#include "StringField.h"

#include <interface/View.h>

#include <strings.h>

namespace Orv {
namespace Experimental {
namespace Interface {

BStringColumn::BStringColumn(const char* title, float width, float minWidth,
	float maxWidth, uint32 truncate, alignment align)
	:
	BTitledColumn(title, width, minWidth, maxWidth, align),
	fTruncate(truncate)
{
}


void
BStringColumn::DrawField(BField* _field, BRect rect, BView* view)
{
	// A field of any other type, or a missing view, draws nothing.
	BStringField* field = dynamic_cast<BStringField*>(_field);
	if (field == nullptr || view == nullptr)
		return;
	float available = Private::cell_available_width(rect);
	if (!Private::is_fitted(field->Width(), available)) {
		BString clipped(field->String());
		// The text is truncated to two pixels more than the room, the same slack the title and
		// size columns use.
		view->TruncateString(&clipped, fTruncate, available + 2);
		// The shortened text and its width are stored in the field, so later draws at the same
		// width skip measuring. BStringField::SetString clears both, which makes the next draw fit
		// the new text.
		field->SetClippedString(clipped.String());
		field->SetWidth(available);
	}
	DrawString(field->ClippedString(), view, rect);
}


int
BStringColumn::CompareFields(BField* field1, BField* field2)
{
	BStringField* string1 = dynamic_cast<BStringField*>(field1);
	BStringField* string2 = dynamic_cast<BStringField*>(field2);
	// If either field is not a BStringField, the order comes from which ones are, not from their
	// texts.
	if (string1 == nullptr || string2 == nullptr)
		return Private::compare_field_kinds(string1 != nullptr,
			string2 != nullptr);
	// Sorting compares often: no copies of the texts.
	return Private::compare_values(
		strcasecmp(string1->String(), string2->String()), 0);
}


bool
BStringColumn::AcceptsField(const BField* field) const
{
	// The dynamic_cast also accepts subclasses of BStringField.
	return dynamic_cast<const BStringField*>(field) != nullptr;
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
