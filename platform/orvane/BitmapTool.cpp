#include <orvane/BitmapTool.h>

#include <interface/Bitmap.h>
#include <orvane/ToolBarLayout.h>

#include <math.h>
#include <new>

namespace Orv {
namespace Interface {

namespace {

// A disabled icon keeps this share of each pixel's opacity, in percent.
const uint32 kDisabledOpacity = 30;
// Between the icon and the label.
const float kLabelGap = 2;


//! Whether `color`, read from a bitmap in `space`, is transparent there.
bool
is_transparent(rgb_color color, color_space space)
{
	// Spaces without alpha mark transparent pixels with the magic colour.
	bool magic = color.red == B_TRANSPARENT_COLOR.red
		&& color.green == B_TRANSPARENT_COLOR.green
		&& color.blue == B_TRANSPARENT_COLOR.blue;
	return color.alpha == 0
		|| (magic && (space == B_RGB32 || space == B_RGB32_BIG));
}

} // namespace


BBitmapTool::BBitmapTool(const BString& name, BBitmap* bitmap,
	const BString& label, BMessage* message, bool labelAsToolTip,
	nu_button_style style)
	:
	BStringTool(name, labelAsToolTip ? BString() : label, message, style),
	fBitmap(bitmap),
	fDisabledBitmap(nullptr)
{
	if (labelAsToolTip)
		SetToolTip(label.String());
}


BBitmapTool::~BBitmapTool()
{
	delete fBitmap;
	delete fDisabledBitmap;
}


void
BBitmapTool::Draw(BRect updateRect)
{
	BTool::Draw(updateRect);
	BRect content = ContentFrame();
	float left = content.left + 2;
	const BBitmap* bitmap = IsEnabled() ? fBitmap : _DisabledBitmap();
	if (bitmap != nullptr) {
		BRect bounds = bitmap->Bounds();
		float top = floorf(content.top
			+ (content.Height() - bounds.Height()) / 2) + 1;
		SetDrawingMode(B_OP_ALPHA);
		SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
		DrawBitmap(bitmap, BPoint(left, top));
		SetDrawingMode(B_OP_COPY);
		left += bounds.IntegerWidth() + 1 + kLabelGap;
	}
	DrawLabel(String(), left);
}


void
BBitmapTool::GetPreferredSize(float* width, float* height)
{
	font_height font;
	GetFontHeight(&font);
	float preferredWidth, preferredHeight;
	ToolBarLayout::BitmapToolSize(StringWidth(String()), font,
		fBitmap != nullptr ? fBitmap->Bounds() : BRect(), String()[0] != '\0',
		&preferredWidth, &preferredHeight);
	if (width != nullptr)
		*width = preferredWidth;
	if (height != nullptr)
		*height = preferredHeight;
}


BBitmap*
BBitmapTool::Bitmap() const
{
	return fBitmap;
}


void
BBitmapTool::SetBitmap(BBitmap* bitmap)
{
	// Setting the icon the tool has must not delete it.
	if (bitmap == fBitmap)
		return;
	delete fBitmap;
	delete fDisabledBitmap;
	fBitmap = bitmap;
	fDisabledBitmap = nullptr;
	Invalidate();
}


BBitmap*
BBitmapTool::BuildDisabledBitmap()
{
	delete fDisabledBitmap;
	fDisabledBitmap = nullptr;
	if (fBitmap == nullptr || !fBitmap->IsValid())
		return nullptr;

	// Pixel by pixel through the icon's own colour space: an 8- or 24-bit
	// icon has fewer bytes than the copy, and none of them is an alpha.
	BRect bounds = fBitmap->Bounds();
	BBitmap* faded = new(std::nothrow) BBitmap(bounds, B_RGBA32);
	if (faded == nullptr || !faded->IsValid()) {
		delete faded;
		return nullptr;
	}
	color_space space = fBitmap->ColorSpace();
	int32 width = bounds.IntegerWidth() + 1;
	int32 height = bounds.IntegerHeight() + 1;
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++) {
			rgb_color color = fBitmap->ColorAt(x, y);
			if (is_transparent(color, space))
				color.alpha = 0;
			color.alpha = (uint8)(color.alpha * kDisabledOpacity / 100);
			faded->SetColorAt(x, y, color);
		}
	}
	fDisabledBitmap = faded;
	return fDisabledBitmap;
}


const BBitmap*
BBitmapTool::_DisabledBitmap()
{
	if (fDisabledBitmap == nullptr)
		BuildDisabledBitmap();
	return fDisabledBitmap;
}


void BBitmapTool::_ReservedBitmapTool1() {}
void BBitmapTool::_ReservedBitmapTool2() {}
void BBitmapTool::_ReservedBitmapTool3() {}
void BBitmapTool::_ReservedBitmapTool4() {}
void BBitmapTool::_ReservedBitmapTool5() {}
void BBitmapTool::_ReservedBitmapTool6() {}
void BBitmapTool::_ReservedBitmapTool7() {}
void BBitmapTool::_ReservedBitmapTool8() {}
void BBitmapTool::_ReservedBitmapTool9() {}
void BBitmapTool::_ReservedBitmapTool10() {}

} // namespace Interface
} // namespace Orv
