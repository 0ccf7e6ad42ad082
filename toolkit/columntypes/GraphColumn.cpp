#include "GraphColumn.h"

#include "CellLayout.h"
#include "IntegerField.h"

#include <interface/Font.h>
#include <interface/View.h>

#include <inttypes.h>

namespace Orv {
namespace Experimental {
namespace Interface {

namespace {

const rgb_color kBarColor = { 0, 0, 190, 255 };
// Inverting with a middle grey turns light pixels dark and dark ones light.
const rgb_color kLabelColor = { 128, 128, 128, 255 };

} // namespace


BGraphColumn::BGraphColumn(const char* title, float width, float minWidth,
	float maxWidth, alignment align)
	:
	BIntegerColumn(title, width, minWidth, maxWidth, align)
{
}


void
BGraphColumn::DrawField(BField* _field, BRect rect, BView* view)
{
	BIntegerField* field = dynamic_cast<BIntegerField*>(_field);
	if (field == nullptr || view == nullptr)
		return;
	int32 percent = Private::graph_percent(field->Value());
	rgb_color high = view->HighColor();

	BRect frame = Private::graph_frame(rect);
	view->StrokeRect(frame);
	BRect fill = Private::graph_fill(frame, percent);
	if (fill.IsValid()) {
		view->SetHighColor(kBarColor);
		view->FillRect(fill);
	}

	drawing_mode mode = view->DrawingMode();
	view->SetDrawingMode(B_OP_INVERT);
	view->SetHighColor(kLabelColor);
	BString label;
	label.SetToFormat("%" PRId32 "%%", percent);
	float width = be_plain_font->StringWidth(label.String());
	view->DrawString(label.String(),
		BPoint(rect.left + rect.Width() / 2 - width / 2,
			rect.bottom - FontHeight()));
	view->SetDrawingMode(mode);
	// The row's fields after this one draw in the colour the row set.
	view->SetHighColor(high);
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
