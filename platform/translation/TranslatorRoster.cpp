/*
 * Provides one built-in translator through the roster interface. Identify and Translate both read
 * the whole source from its start into memory, at most kMaxSource bytes. The data is classified
 * the way BTranslationUtils does it: the kit's bitmap format first, then the sniffed image type.
 * Translate decodes the data to a bitmap and writes it either flattened as a B_TRANSLATOR_BITMAP
 * stream or compressed as JPEG.
 */
#include <translation/TranslatorRoster.h>

#include <interface/Bitmap.h>
#include <support/DataIO.h>
#include <translation/BitmapStream.h>
#include <translation/ImageDecoder.h>
#include <translation/TranslationDefs.h>
#include <translation/TranslationUtils.h>

#include <memory>
#include <stdio.h>
#include <string.h>
#include <vector>

using namespace BPrivate;

namespace {

const int32 kDefaultJpegQuality = 90;
const size_t kMaxSource = 256 * 1024 * 1024;


bool
read_all(BPositionIO* source, std::vector<uint8>& data)
{
	// Always starts at offset 0 whatever the current position, so a stream that was just written
	// and sits at its end can be passed straight in.
	source->Seek(0, SEEK_SET);
	uint8 buffer[16384];
	while (true) {
		ssize_t got = source->Read(buffer, sizeof(buffer));
		// A read error fails the whole read, while reaching the end after any amount of data,
		// including none, counts as success.
		if (got < 0)
			return false;
		if (got == 0)
			return true;
		if (data.size() + (size_t)got > kMaxSource)
			return false;
		data.insert(data.end(), buffer, buffer + got);
	}
}


uint32
format_of(const std::vector<uint8>& data)
{
	BBitmap* bitmap = nullptr;
	// Recognising the kit's format means decoding it fully; the bitmap serves only as a test and
	// is deleted.
	if (BBitmapStream::Decode(data.data(), data.size(), &bitmap) == B_OK) {
		delete bitmap;
		return B_TRANSLATOR_BITMAP;
	}
	return sniff_image(data.data(), data.size());
}


status_t
write_all(BPositionIO* destination, const void* data, size_t size)
{
	ssize_t written = destination->Write(data, size);
	return written == (ssize_t)size ? B_OK : B_IO_ERROR;
}

} // namespace


BTranslatorRoster*
BTranslatorRoster::Default()
{
	// Built on the first call and shared by every caller after that.
	static BTranslatorRoster sRoster;
	return &sRoster;
}


status_t
BTranslatorRoster::Identify(BPositionIO* source, BMessage* /*ioExtension*/,
	translator_info* info, uint32 /*hintType*/, const char* /*hintMIME*/,
	uint32 /*wantType*/)
{
	if (source == nullptr || info == nullptr)
		return B_BAD_VALUE;
	std::vector<uint8> data;
	if (!read_all(source, data))
		return B_IO_ERROR;
	// Rewinds so the caller can pass the same source on to Translate or read it itself.
	source->Seek(0, SEEK_SET);
	uint32 type = format_of(data);
	if (type == 0)
		return B_NO_TRANSLATOR;
	memset(info, 0, sizeof(*info));
	info->type = type;
	// Every format reports the same translator, group, quality and capability; only the type and
	// MIME differ.
	info->translator = 1;
	info->group = B_TRANSLATOR_BITMAP;
	info->quality = 0.5f;
	info->capability = 0.5f;
	const char* mime = type == 'PNG ' ? "image/png"
		: type == 'JPEG' ? "image/jpeg" : type == 'SVG ' ? "image/svg+xml"
		: "image/x-be-bitmap";
	snprintf(info->name, sizeof(info->name), "%s", "Built-in images");
	snprintf(info->MIME, sizeof(info->MIME), "%s", mime);
	return B_OK;
}


status_t
BTranslatorRoster::Translate(BPositionIO* source,
	const translator_info* /*info*/, BMessage* ioExtension,
	BPositionIO* destination, uint32 wantType, uint32 /*hintType*/,
	const char* /*hintMIME*/)
{
	if (source == nullptr || destination == nullptr)
		return B_BAD_VALUE;
	std::vector<uint8> data;
	if (!read_all(source, data))
		return B_IO_ERROR;
	std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmap(
		data.data(), data.size()));
	if (bitmap == nullptr)
		return B_NO_TRANSLATOR;

	if (wantType == B_TRANSLATOR_BITMAP) {
		// The stream takes over the bitmap and flattens it, so its size is the header plus the
		// pixel bytes.
		BBitmapStream stream(bitmap.release());
		off_t size = 0;
		stream.GetSize(&size);
		std::vector<uint8> flat((size_t)size);
		if (stream.ReadAt(0, flat.data(), flat.size()) != (ssize_t)size)
			return B_ERROR;
		return write_all(destination, flat.data(), flat.size());
	}
	if (wantType == 'JPEG') {
		// 90 unless a message is given that holds "quality"; encode_jpeg clamps the value to
		// 1..100.
		int32 quality = kDefaultJpegQuality;
		if (ioExtension != nullptr)
			ioExtension->FindInt32("quality", &quality);
		std::vector<uint8> jpeg;
		status_t status = encode_jpeg(bitmap.get(), quality, &jpeg);
		if (status != B_OK)
			return status;
		return write_all(destination, jpeg.data(), jpeg.size());
	}
	return B_NO_TRANSLATOR;
}
