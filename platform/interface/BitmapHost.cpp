/*
 * Hosts the views of a bitmap that accepts them and gives them a cairo context to draw into. When
 * the bitmap holds B_RGB32 or B_RGBA32 pixels whose row length equals cairo's ARGB32 stride, the
 * surface wraps the bitmap's own memory. In every other case a separate ARGB32 shadow surface is
 * kept, and pixels are converted between it and the bitmap through read_pixel and write_pixel.
 * Drew() only marks the surface dirty; Settle() later copies the drawn pixels back into the
 * bitmap, and Reload() takes up pixels written into the bitmap directly.
 */
#include <interface/BitmapHost.h>

#include <interface/Bitmap.h>
#include <interface/BitmapPixels.h>
#include <interface/View.h>

#include <cairo.h>

#include <algorithm>

using namespace BPrivate;


BitmapHost::BitmapHost(BBitmap* bitmap)
	:
	fBitmap(bitmap),
	fRoot(nullptr),
	fSurface(nullptr),
	fCairo(nullptr),
	fShared(false),
	fDirty(false)
{
	BRect bounds = bitmap->Bounds();
	// Bounds are inclusive, so (0, 0, 15, 15) gives a 16 × 16 surface.
	int32 width = bounds.IntegerWidth() + 1;
	int32 height = bounds.IntegerHeight() + 1;
	color_space space = bitmap->ColorSpace();
	// 32-bit pixels are drawn into directly; other spaces go through a
	// shadow surface that Settle() converts back.
	if ((space == B_RGB32 || space == B_RGBA32)
		&& bitmap->BytesPerRow()
			== cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
		// Cairo writes straight into fBits here, but the memory stays the bitmap's.
		fSurface = cairo_image_surface_create_for_data(
			(unsigned char*)bitmap->fBits, CAIRO_FORMAT_ARGB32, width, height,
			bitmap->BytesPerRow());
		fShared = true;
	} else {
		fSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width,
			height);
		// Starts the shadow with the bitmap's current pixels, in surface coordinates; bounds (10,
		// 10, 25, 25) become (0, 0, 15, 15).
		_Load(bounds.OffsetToCopy(0, 0));
	}
	fCairo = cairo_create(fSurface);

	// The root view covers the whole surface in host coordinates.
	fRoot = new BView(BRect(0, 0, width - 1, height - 1), "bitmap root",
		B_FOLLOW_ALL, 0);
	fRoot->SetViewColor(B_TRANSPARENT_COLOR);
	AttachRoot(fRoot, this, nullptr);
}


BitmapHost::~BitmapHost()
{
	// The root is detached from this host before it is deleted.
	DetachRoot(fRoot);
	delete fRoot;
	cairo_destroy(fCairo);
	cairo_surface_destroy(fSurface);
}


cairo_t*
BitmapHost::Cairo()
{
	return fCairo;
}


void
BitmapHost::Drew(BRect /*hostRect*/)
{
	// The conversion is put off until Settle(), so any number of drawing calls cost one pass.
	fDirty = true;
}


void
BitmapHost::Invalidated(BRect /*hostRect*/)
{
	// Offscreen views draw when their owner tells them to.
}


const BRegion*
BitmapHost::UpdateClip() const
{
	return nullptr;
}


BPoint
BitmapHost::ScreenOffset() const
{
	return BPoint(0, 0);
}


BView*
BitmapHost::RootView() const
{
	return fRoot;
}


void
BitmapHost::Settle()
{
	// Nothing has been drawn since the last settle.
	if (!fDirty)
		return;
	fDirty = false;
	// Makes cairo finish pending writes into the image data; in the shared case that data is the
	// bitmap itself.
	cairo_surface_flush(fSurface);
	if (fShared)
		return;
	const uint8* data = cairo_image_surface_get_data(fSurface);
	int32 stride = cairo_image_surface_get_stride(fSurface);
	int32 width = cairo_image_surface_get_width(fSurface);
	int32 height = cairo_image_surface_get_height(fSurface);
	for (int32 y = 0; y < height; y++) {
		uint8* row = fBitmap->fBits + (size_t)y * fBitmap->fBytesPerRow;
		for (int32 x = 0; x < width; x++) {
			// Each settle converts the whole surface. Reading as B_RGB32 gives every pixel alpha
			// 255.
			write_pixel(row, x, fBitmap->fColorSpace,
				read_pixel(data + (size_t)y * stride, x, B_RGB32));
		}
	}
}


void
BitmapHost::Reload(BRect area)
{
	if (fShared) {
		// The bitmap memory already is the surface, so cairo only has to learn that it changed.
		// The whole surface is marked, whatever the area.
		cairo_surface_mark_dirty(fSurface);
		return;
	}
	_Load(area);
}


void
BitmapHost::_Load(BRect area)
{
	// Cairo requires a flush before its image data is written directly.
	cairo_surface_flush(fSurface);
	uint8* data = cairo_image_surface_get_data(fSurface);
	// Guards against a surface that cairo could not create.
	if (data == nullptr)
		return;
	int32 stride = cairo_image_surface_get_stride(fSurface);
	// Clips the area to the surface and truncates fractions; with (-5, 2, 40, 8) on a 16-wide
	// surface, left becomes 0 and right becomes 15.
	int32 left = std::max(0, (int32)area.left);
	int32 top = std::max(0, (int32)area.top);
	int32 right = std::min(cairo_image_surface_get_width(fSurface) - 1,
		(int32)area.right);
	int32 bottom = std::min(cairo_image_surface_get_height(fSurface) - 1,
		(int32)area.bottom);
	for (int32 y = top; y <= bottom; y++) {
		const uint8* row = fBitmap->fBits + (size_t)y * fBitmap->fBytesPerRow;
		for (int32 x = left; x <= right; x++) {
			write_pixel(data + (size_t)y * stride, x, B_RGB32,
				read_pixel(row, x, fBitmap->fColorSpace));
		}
	}
	// The max(0, …) keeps the size non-negative when the area lies wholly outside; in that case
	// the loops do not run.
	cairo_surface_mark_dirty_rectangle(fSurface, left, top,
		std::max(0, right - left + 1), std::max(0, bottom - top + 1));
}
