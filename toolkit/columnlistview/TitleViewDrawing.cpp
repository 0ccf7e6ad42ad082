/*
 * Drawing the header: a face per visible column with its title and sort
 * indicator, empty faces over the latch strip and right of the last
 * column, and the outline of a title being dragged.
 */
#include <toolkit/columnlistview/TitleView.h>

#include <toolkit/ColumnListView.h>

#include <interface/Bitmap.h>
#include <interface/Region.h>

#include <algorithm>
#include <math.h>
#include <stdio.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

// Colours that are mixed with the header background for borders, bevels and the pressed face.
// kDragOutline strokes a title being dragged.
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kDragOutline = {0, 0, 255, 255};

} // namespace


void
TitleView::Draw(BRect updateRect)
{
	BRect bounds = Bounds();
	float latchWidth = fMasterView->LatchWidth();
	// Titles start right of the latch strip. Each title covers x to x + Width() inclusive, and the
	// next one starts one separator pixel further on.
	float x = latchWidth;
	for (BColumn* column : *fColumns) {
		if (!column->IsVisible())
			continue;
		// Columns past the right of the update area are not walked, since none of the later ones
		// can be in it.
		if (x > updateRect.right)
			break;
		BRect rect(x, 0, x + column->Width(), bounds.bottom);
		bool pressed = column == fSelectedColumn
			&& (fCurrentState == TITLE_PRESSED
				|| fCurrentState == TITLE_DRAG_INSIDE);
		if (rect.right >= updateRect.left)
			DrawTitle(this, rect, column, pressed);
		x += column->Width() + 1;
	}
	// The empty face right of the last title reaches two pixels past the bounds.
	if (x <= updateRect.right)
		DrawTitle(this, BRect(x, 0, bounds.right + 2, bounds.bottom),
			nullptr, false);
	if (updateRect.left < latchWidth)
		DrawTitle(this, BRect(0, 0, latchWidth - 1, bounds.bottom), nullptr,
			false);

	// The outline is drawn last so that it lies over the titles. It sits at the pointer minus the
	// grab offset: with a title grabbed 30 pixels in and the pointer at 200, its left edge is at
	// 170.
	if (fCurrentState == TITLE_DRAG_INSIDE && fSelectedColumn != nullptr) {
		BRect outline = fSelectedColumnRect;
		outline.OffsetTo(fCurrentDragPosition.x - fClickOffset.x, 0);
		SetHighColor(kDragOutline);
		StrokeRect(outline);
	}
}


void
TitleView::DrawTitle(BView* view, BRect rect, BColumn* column, bool pressed)
{
	rgb_color base = fMasterView->Color(CLV_HEADER_BACKGROUND_COLOR);
	rgb_color border = mix_color(base, kBlack, 128);
	rgb_color background;
	rgb_color light;
	rgb_color dark;
	// inner is the content area. A pressed face shifts it one pixel down and right, so the title
	// appears pushed in, while a raised face loses one pixel at its right and bottom.
	BRect inner = rect.InsetByCopy(1, 1);
	if (pressed) {
		background = mix_color(base, kBlack, 64);
		light = mix_color(background, kWhite, 128);
		dark = mix_color(background, kBlack, 64);
		inner.left += 1;
		inner.top += 1;
	} else {
		background = base;
		light = mix_color(base, kWhite, 192);
		dark = mix_color(base, kBlack, 64);
		inner.right -= 1;
		inner.bottom -= 1;
	}

	// A border line along the bottom, then a bevel inside the rest: light on the top and left,
	// dark on the right and bottom.
	view->SetHighColor(border);
	view->StrokeLine(rect.LeftBottom(), rect.RightBottom());
	rect.bottom -= 1;

	view->BeginLineArray(4);
	view->AddLine(rect.LeftTop(), rect.RightTop(), light);
	view->AddLine(rect.LeftTop(), rect.LeftBottom(), light);
	view->AddLine(rect.RightTop(), rect.RightBottom(), dark);
	view->AddLine(rect.LeftBottom(), rect.RightBottom(), dark);
	view->EndLineArray();

	view->SetHighColor(background);
	view->FillRect(rect.InsetByCopy(1, 1));
	// An empty face (the latch strip or the filler) stops after its background.
	if (column == nullptr)
		return;

	view->SetHighColor(fMasterView->Color(CLV_HEADER_TEXT_COLOR));
	view->SetLowColor(background);

	BRect textRect = inner;
	auto key = std::find(fSortColumns->begin(), fSortColumns->end(), column);
	if (key != fSortColumns->end()) {
		// The sort arrow sits 9 pixels left of the content's right edge. With more than one sort
		// key, the column's 1-based rank in the keys is drawn at the far right and the arrow moves
		// left by the number's width.
		float indicatorLeft = inner.right - 9;
		if (fSortColumns->size() > 1) {
			char number[16];
			snprintf(number, sizeof(number), "%d",
				(int)(key - fSortColumns->begin()) + 1);
			float width = view->StringWidth(number);
			font_height height;
			view->GetFontHeight(&height);
			// The baseline centres the text vertically. For example, with a content height + 1 of
			// 16, an ascent of 10 and a descent of 3, it lies at floor(top + 10 + 1.5), which is
			// top + 11.
			float baseline = floorf(inner.top + height.ascent
				+ (inner.Height() + 1 - (height.ascent + height.descent))
					/ 2);
			view->DrawString(number, BPoint(inner.right - width, baseline));
			indicatorLeft -= width;
		}
		// Ascending columns show the down arrow. B_OP_OVER lets the bitmap's transparent pixels
		// show the face behind them. Push and pop keep the drawing mode from reaching the title
		// text.
		BBitmap* arrow = column->fSortAscending ? fDownSortArrow
			: fUpSortArrow;
		view->PushState();
		view->SetDrawingMode(B_OP_OVER);
		view->DrawBitmap(arrow, BPoint(indicatorLeft,
			floorf(inner.top + (inner.Height() - 7) / 2)));
		view->PopState();
		// The title text stops 2 pixels short of the sort indicator.
		textRect.right = indicatorLeft - 2;
	}

	// No title is drawn when the indicator leaves no room.
	if (textRect.right <= textRect.left)
		return;
	font_height height;
	view->GetFontHeight(&height);
	float baseline = floorf(textRect.top + height.ascent
		+ (textRect.Height() + 1 - (height.ascent + height.descent)) / 2);
	view->PushState();
	// The column's own DrawTitle is clipped to the text area and gets the pen set 8 pixels in, on
	// the centred baseline. PopState drops the clipping again.
	BRegion clip(textRect);
	view->ConstrainClippingRegion(&clip);
	view->MovePenTo(textRect.left + 8, baseline);
	column->DrawTitle(textRect, view);
	view->PopState();
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
