/*
 * Decodes PNG, JPEG and SVG images held in memory into B_RGBA32 bitmaps, and encodes a bitmap as
 * JPEG. decode_image picks a decoder from the leading bytes that sniff_image recognises. PNG and
 * SVG are drawn into cairo image surfaces, which bitmap_from_surface converts; JPEG rows come
 * straight from libjpeg. Both libjpeg paths replace its error exit with a longjmp back to a setjmp
 * in the caller, so whatever was allocated before a failure sits in a volatile local and is freed
 * there.
 */
#include <translation/ImageDecoder.h>

#include <interface/Bitmap.h>
#include <translation/TranslationDefs.h>

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <stdio.h>
#include <jpeglib.h>
#include <setjmp.h>
#include <stdlib.h>
#include <string.h>

using namespace BPrivate;

namespace {

// Images larger than this on a side are refused rather than allocated.
const int32 kMaxImageSide = 16384;


// A cursor over a memory block for cairo's PNG stream reader; position never passes size.
struct MemoryReader {
	const uint8*	data;
	size_t			size;
	size_t			position;
};


cairo_status_t
read_memory(void* closure, unsigned char* buffer, unsigned int length)
{
	MemoryReader* reader = (MemoryReader*)closure;
	// Compares against the bytes remaining so that position + length cannot overflow. A short read
	// fails the whole PNG rather than yielding part of it.
	if (reader->size - reader->position < length)
		return CAIRO_STATUS_READ_ERROR;
	memcpy(buffer, reader->data + reader->position, length);
	reader->position += length;
	return CAIRO_STATUS_SUCCESS;
}


//! A B_RGBA32 bitmap from a premultiplied cairo image surface.
BBitmap*
bitmap_from_surface(cairo_surface_t* surface, status_t* status)
{
	// Flushes before the pixel data is read directly, as cairo requires.
	cairo_surface_flush(surface);
	int32 width = cairo_image_surface_get_width(surface);
	int32 height = cairo_image_surface_get_height(surface);
	int32 stride = cairo_image_surface_get_stride(surface);
	const uint8* data = cairo_image_surface_get_data(surface);
	if (width <= 0 || height <= 0 || data == nullptr) {
		*status = B_ILLEGAL_DATA;
		return nullptr;
	}
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1),
		B_RGBA32);
	if (!bitmap->IsValid()) {
		*status = bitmap->InitCheck();
		delete bitmap;
		return nullptr;
	}
	uint8* bits = (uint8*)bitmap->Bits();
	for (int32 y = 0; y < height; y++) {
		// Rows are stride bytes apart in the surface and BytesPerRow bytes apart in the bitmap,
		// and the two may differ, so each row is addressed separately.
		const uint32* source = (const uint32*)(data + (size_t)y * stride);
		uint8* target = bits + (size_t)y * bitmap->BytesPerRow();
		for (int32 x = 0; x < width; x++) {
			uint32 pixel = source[x];
			uint32 alpha = pixel >> 24;
			// Undoes cairo's premultiplication with rounding. With alpha 128 and a stored blue of
			// 128, (128*255 + 64) / 128 = 255. Fully transparent pixels become 0.
			auto channel = [alpha](uint32 value) -> uint8 {
				return alpha == 0 ? 0 : (uint8)((value * 255 + alpha / 2)
					/ alpha);
			};
			// Cairo keeps blue in the low byte of the pixel word, so bytes 0 to 3 of the bitmap
			// get blue, green, red and alpha.
			target[x * 4 + 0] = channel(pixel & 0xff);
			target[x * 4 + 1] = channel((pixel >> 8) & 0xff);
			target[x * 4 + 2] = channel((pixel >> 16) & 0xff);
			target[x * 4 + 3] = (uint8)alpha;
		}
	}
	*status = B_OK;
	return bitmap;
}


BBitmap*
decode_png(const uint8* data, size_t size, status_t* status)
{
	MemoryReader reader = { data, size, 0 };
	// A failed read gives an error surface rather than null, and that surface is still destroyed
	// below.
	cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
		read_memory, &reader);
	BBitmap* bitmap = nullptr;
	if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
		bitmap = bitmap_from_surface(surface, status);
	else
		*status = B_ILLEGAL_DATA;
	cairo_surface_destroy(surface);
	return bitmap;
}


struct JpegError {
	jpeg_error_mgr	manager;
	jmp_buf			jump;
};


void
jpeg_fail(j_common_ptr info)
{
	// err points at the first member of JpegError, so the cast recovers the jump buffer stored
	// beside it.
	JpegError* error = (JpegError*)info->err;
	// error_exit must not return into libjpeg; jumping back to the caller's setjmp is the way out.
	longjmp(error->jump, 1);
}


// Keeps libjpeg's messages off stderr.
void
jpeg_quiet(j_common_ptr /*info*/)
{
}


BBitmap*
decode_jpeg(const uint8* data, size_t size, status_t* status)
{
	jpeg_decompress_struct info;
	JpegError error;
	info.err = jpeg_std_error(&error.manager);
	error.manager.error_exit = jpeg_fail;
	error.manager.output_message = jpeg_quiet;
	// These are volatile because they change after setjmp and are read again after longjmp returns
	// there.
	BBitmap* volatile bitmap = nullptr;
	JSAMPLE* volatile row = nullptr;
	if (setjmp(error.jump) != 0) {
		// libjpeg gave up half way: nothing of it is kept.
		jpeg_destroy_decompress(&info);
		delete bitmap;
		delete[] row;
		*status = B_ILLEGAL_DATA;
		return nullptr;
	}
	jpeg_create_decompress(&info);
	jpeg_mem_src(&info, data, (unsigned long)size);
	jpeg_read_header(&info, TRUE);
	// Asks for three-channel RGB output whatever the file's colour space; output_components is
	// checked below in case that did not happen.
	info.out_color_space = JCS_RGB;
	jpeg_start_decompress(&info);
	int32 width = (int32)info.output_width;
	int32 height = (int32)info.output_height;
	// Sizes are known only after start_decompress. kMaxImageSide caps the allocation at 16384 ×
	// 16384 pixels.
	if (width <= 0 || height <= 0 || width > kMaxImageSide
		|| height > kMaxImageSide || info.output_components != 3) {
		jpeg_destroy_decompress(&info);
		*status = B_ILLEGAL_DATA;
		return nullptr;
	}
	bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), B_RGBA32);
	uint8* bits = (uint8*)bitmap->Bits();
	row = new JSAMPLE[width * 3];
	// Each scanline passes through the one-row buffer and is spread to four bytes per pixel. RGB
	// is reversed into blue, green, red order, and alpha is opaque.
	while (info.output_scanline < info.output_height) {
		int32 y = (int32)info.output_scanline;
		JSAMPROW rows[1] = { (JSAMPROW)row };
		jpeg_read_scanlines(&info, rows, 1);
		uint8* target = bits + (size_t)y * bitmap->BytesPerRow();
		for (int32 x = 0; x < width; x++) {
			target[x * 4 + 0] = row[x * 3 + 2];
			target[x * 4 + 1] = row[x * 3 + 1];
			target[x * 4 + 2] = row[x * 3 + 0];
			target[x * 4 + 3] = 255;
		}
	}
	delete[] row;
	// Cleared so that a longjmp from finish_decompress does not free the row a second time.
	row = nullptr;
	jpeg_finish_decompress(&info);
	jpeg_destroy_decompress(&info);
	*status = B_OK;
	return bitmap;
}


BBitmap*
decode_svg(const uint8* data, size_t size, status_t* status)
{
	GError* error = nullptr;
	RsvgHandle* handle = rsvg_handle_new_from_data(data, size, &error);
	if (handle == nullptr) {
		if (error != nullptr)
			g_error_free(error);
		*status = B_ILLEGAL_DATA;
		return nullptr;
	}
	gdouble width = 0;
	gdouble height = 0;
	// When there is no usable intrinsic size, the logical extent of the whole document is used
	// instead.
	if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)
		|| width < 1 || height < 1) {
		RsvgRectangle ink;
		RsvgRectangle logical;
		if (rsvg_handle_get_geometry_for_element(handle, nullptr, &ink,
				&logical, nullptr)) {
			width = logical.width;
			height = logical.height;
		}
	}
	if (width < 1 || height < 1 || width > kMaxImageSide
		|| height > kMaxImageSide) {
		g_object_unref(handle);
		*status = B_ILLEGAL_DATA;
		return nullptr;
	}
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		(int)(width + 0.5), (int)(height + 0.5));
	cairo_t* cairo = cairo_create(surface);
	RsvgRectangle viewport = { 0, 0, width, height };
	BBitmap* bitmap = nullptr;
	if (rsvg_handle_render_document(handle, cairo, &viewport, &error))
		bitmap = bitmap_from_surface(surface, status);
	else {
		if (error != nullptr)
			g_error_free(error);
		*status = B_ILLEGAL_DATA;
	}
	cairo_destroy(cairo);
	cairo_surface_destroy(surface);
	g_object_unref(handle);
	return bitmap;
}

} // namespace


uint32
BPrivate::sniff_image(const uint8* data, size_t size)
{
	if (data == nullptr)
		return 0;
	if (size >= 8 && memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
		return 'PNG ';
	if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
		return 'JPEG';
	// SVG is XML with an <svg element near the start.
	size_t window = size < 1024 ? size : 1024;
	for (size_t i = 0; i + 4 <= window; i++) {
		if (memcmp(data + i, "<svg", 4) == 0)
			return 'SVG ';
	}
	return 0;
}


BBitmap*
BPrivate::decode_image(const uint8* data, size_t size, status_t* status)
{
	status_t ignored;
	// status may be null; results then go to a local that nothing reads.
	if (status == nullptr)
		status = &ignored;
	switch (sniff_image(data, size)) {
		case 'PNG ':
			return decode_png(data, size, status);
		case 'JPEG':
			return decode_jpeg(data, size, status);
		case 'SVG ':
			return decode_svg(data, size, status);
	}
	*status = B_NO_TRANSLATOR;
	return nullptr;
}


status_t
BPrivate::encode_jpeg(const BBitmap* bitmap, int32 quality,
	std::vector<uint8>* out)
{
	if (bitmap == nullptr || !bitmap->IsValid() || out == nullptr)
		return B_BAD_VALUE;
	// Kept in memory: libjpeg may jump back past it.
	volatile int32 level = quality < 1 ? 1 : quality > 100 ? 100 : quality;
	int32 width = bitmap->Bounds().IntegerWidth() + 1;
	int32 height = bitmap->Bounds().IntegerHeight() + 1;

	jpeg_compress_struct info;
	JpegError error;
	info.err = jpeg_std_error(&error.manager);
	error.manager.error_exit = jpeg_fail;
	error.manager.output_message = jpeg_quiet;
	unsigned char* volatile buffer = nullptr;
	unsigned long length = 0;
	JSAMPLE* volatile row = nullptr;
	if (setjmp(error.jump) != 0) {
		jpeg_destroy_compress(&info);
		free(buffer);
		delete[] row;
		return B_ERROR;
	}
	jpeg_create_compress(&info);
	// libjpeg allocates and grows the buffer itself and sets length. The buffer is released with
	// free both here and on the error path.
	jpeg_mem_dest(&info, (unsigned char**)&buffer, &length);
	info.image_width = width;
	info.image_height = height;
	info.input_components = 3;
	info.in_color_space = JCS_RGB;
	jpeg_set_defaults(&info);
	jpeg_set_quality(&info, level, TRUE);
	jpeg_start_compress(&info, TRUE);
	row = new JSAMPLE[width * 3];
	while (info.next_scanline < info.image_height) {
		int32 y = (int32)info.next_scanline;
		for (int32 x = 0; x < width; x++) {
			rgb_color color = bitmap->ColorAt(x, y);
			// Over white, as the picture would show on a page.
			uint32 a = color.alpha;
			// Alpha 255 keeps the channel and alpha 0 gives 255. A red of 0 at alpha 128 gives (0
			// + 255*127) / 255 = 127.
			row[x * 3 + 0] = (JSAMPLE)((color.red * a + 255 * (255 - a)) / 255);
			row[x * 3 + 1] = (JSAMPLE)((color.green * a + 255 * (255 - a))
				/ 255);
			row[x * 3 + 2] = (JSAMPLE)((color.blue * a + 255 * (255 - a))
				/ 255);
		}
		JSAMPROW rows[1] = { (JSAMPROW)row };
		jpeg_write_scanlines(&info, rows, 1);
	}
	jpeg_finish_compress(&info);
	jpeg_destroy_compress(&info);
	delete[] row;
	// Appends rather than replaces, so anything already in out is kept.
	out->insert(out->end(), buffer, buffer + length);
	free(buffer);
	return B_OK;
}
