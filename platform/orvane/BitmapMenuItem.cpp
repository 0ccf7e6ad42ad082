/*
 * Draws a menu item with an owned bitmap to the left of its label. GetContentSize adds the
 * bitmap's width plus a 5-pixel gap to the base label size and takes the taller of the two
 * heights. DrawContent uses that height to center both the bitmap and the label vertically at the
 * menu's pen location. A disabled item's bitmap is drawn at a constant partial alpha.
 */
#include <orvane/BitmapMenuItem.h>

#include <interface/Bitmap.h>
#include <interface/ControlDrawing.h>
#include <interface/Menu.h>

#include <math.h>

namespace Orv {
namespace Interface {

namespace {

// Between the picture and the label.
const float kBitmapGap = 5;
// A disabled item's picture is drawn this opaque.
const uint8 kDisabledAlpha = 90;

} // namespace


BBitmapMenuItem::BBitmapMenuItem(const char* label, BBitmap* bitmap,
	BMessage* message, char shortcut, uint32 modifiers)
	:
	BMenuItem(label, message, shortcut, modifiers),
	fBitmap(bitmap)
{
}


BBitmapMenuItem::~BBitmapMenuItem()
{
	// The item owns its bitmap and deletes it with itself.
	delete fBitmap;
}


const BBitmap*
BBitmapMenuItem::Bitmap() const
{
	return fBitmap;
}


void
BBitmapMenuItem::SetBitmap(BBitmap* bitmap)
{
	// Passing the bitmap already held returns early, so it is not deleted while still in use.
	if (bitmap == fBitmap)
		return;
	delete fBitmap;
	fBitmap = bitmap;
	// Only an item that belongs to a menu asks for a redraw.
	if (Menu() != nullptr)
		Menu()->Invalidate();
}


void
BBitmapMenuItem::GetContentSize(float* width, float* height)
{
	float labelWidth = 0;
	float labelHeight = 0;
	BMenuItem::GetContentSize(&labelWidth, &labelHeight);
	float bitmapWidth = 0;
	float bitmapHeight = 0;
	if (fBitmap != nullptr && fBitmap->IsValid()) {
		// Example: a 16×16 bitmap with a label 40 wide and 12 high gives a width of 16 + 5 + 40 =
		// 61 and a height of 16.
		bitmapWidth = fBitmap->Bounds().IntegerWidth() + 1 + kBitmapGap;
		bitmapHeight = fBitmap->Bounds().IntegerHeight() + 1;
	}
	if (width != nullptr)
		*width = bitmapWidth + labelWidth;
	if (height != nullptr)
		*height = fmaxf(bitmapHeight, labelHeight);
}


void
BBitmapMenuItem::DrawContent()
{
	BMenu* menu = Menu();
	if (menu == nullptr)
		return;
	float contentHeight = 0;
	GetContentSize(nullptr, &contentHeight);
	BPoint pen = menu->PenLocation();
	float labelLeft = pen.x;

	if (fBitmap != nullptr && fBitmap->IsValid()) {
		BRect bounds = fBitmap->Bounds();
		// Centers the bitmap vertically within the content height reserved by GetContentSize.
		float top = floorf(pen.y + (contentHeight - bounds.IntegerHeight()
			- 1) / 2);
		menu->PushState();
		menu->SetDrawingMode(B_OP_ALPHA);
		if (IsEnabled())
			menu->SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
		else {
			// With B_CONSTANT_ALPHA the high color's alpha of 90 sets the whole bitmap's opacity.
			menu->SetHighColor(0, 0, 0, kDisabledAlpha);
			menu->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_OVERLAY);
		}
		menu->DrawBitmap(fBitmap, BPoint(pen.x, top));
		menu->PopState();
		// Moves the label past the bitmap and the gap, the same amount GetContentSize reserved.
		labelLeft += bounds.IntegerWidth() + 1 + kBitmapGap;
	}

	float labelHeight = ceilf(BPrivate::line_height(menu));
	font_height metrics;
	menu->GetFontHeight(&metrics);
	// Centers the label by its line height and places the baseline one rounded-up ascent below the
	// label's top.
	float labelTop = floorf(pen.y + (contentHeight - labelHeight) / 2);
	menu->DrawString(Label(), BPoint(labelLeft,
		labelTop + ceilf(metrics.ascent)));
}

} // namespace Interface
} // namespace Orv
