/*
 * Draws cells that hold BBitmapFields. DrawField places the bitmap with cell_bitmap_origin and
 * paints it with per-pixel alpha, then restores the view's drawing and blending modes so the next
 * fields draw as before. CompareFields ranks every pair equal, and AcceptsField admits only
 * BBitmapFields.
 */
#include "BitmapColumn.h"

#include "BitmapField.h"
#include "CellLayout.h"

#include <interface/Bitmap.h>
#include <interface/View.h>

namespace Orv {
namespace Experimental {
namespace Interface {

BBitmapColumn::BBitmapColumn(const char* title, float width, float minWidth,
	float maxWidth, alignment align)
	:
	BTitledColumn(title, width, minWidth, maxWidth, align)
{
}


void
BBitmapColumn::DrawField(BField* _field, BRect rect, BView* view)
{
	BBitmapField* field = dynamic_cast<BBitmapField*>(_field);
	if (field == nullptr || field->Bitmap() == nullptr || view == nullptr)
		return;
	const BBitmap* bitmap = field->Bitmap();
	BPoint where = Private::cell_bitmap_origin(rect, Alignment(),
		bitmap->Bounds());

	// Both modes are saved first because the row's later fields draw into the same view. Restoring
	// them below, blending first and drawing mode last, undoes exactly this draw's changes.
	drawing_mode mode = view->DrawingMode();
	source_alpha sourceAlpha;
	alpha_function alphaFunction;
	view->GetBlendingMode(&sourceAlpha, &alphaFunction);
	view->SetDrawingMode(B_OP_ALPHA);
	view->SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
	view->DrawBitmap(bitmap, where);
	view->SetBlendingMode(sourceAlpha, alphaFunction);
	view->SetDrawingMode(mode);
}


int
BBitmapColumn::CompareFields(BField* /*field1*/, BField* /*field2*/)
{
	return 0;
}


bool
BBitmapColumn::AcceptsField(const BField* field) const
{
	return dynamic_cast<const BBitmapField*>(field) != nullptr;
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
