/*
 * Loads images as bitmaps from files, the program's own resources, streams and memory. Each path
 * collects the bytes in memory and ends in GetBitmap(data, size). That overload tries the kit's
 * own bitmap format first and then the PNG, JPEG and SVG decoders. Files and streams are capped at
 * kMaxImageFileSize, and ConvertBitmap copies a bitmap into another color space.
 */
#include <translation/TranslationUtils.h>

#include <interface/Bitmap.h>
#include <storage/File.h>
#include <storage/Resources.h>
#include <support/DataIO.h>
#include <translation/BitmapStream.h>
#include <translation/ImageDecoder.h>
#include <translation/TranslationDefs.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace BPrivate;

namespace {

// Image files larger than this are not read into memory.
const off_t kMaxImageFileSize = 256 * 1024 * 1024;


bool
read_file(const char* path, std::vector<uint8>& data)
{
	// Non-regular files and files over 256 MiB are refused before anything is allocated.
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	struct stat info;
	if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
		|| info.st_size > kMaxImageFileSize) {
		close(fd);
		return false;
	}
	data.resize((size_t)info.st_size);
	size_t done = 0;
	// Reading stops at end of file or on an error, and data is cut to what actually arrived; the
	// decoders then judge those bytes.
	while (done < data.size()) {
		ssize_t got = read(fd, data.data() + done, data.size() - done);
		if (got <= 0)
			break;
		done += (size_t)got;
	}
	close(fd);
	data.resize(done);
	return true;
}

} // namespace


BBitmap*
BTranslationUtils::GetBitmap(const char* name)
{
	if (name == nullptr)
		return nullptr;
	// A file at the path takes precedence over a resource of the same name.
	BBitmap* bitmap = GetBitmapFile(name);
	if (bitmap != nullptr)
		return bitmap;
	return GetBitmap(B_TRANSLATOR_BITMAP, name);
}


BBitmap*
BTranslationUtils::GetBitmapFile(const char* path)
{
	std::vector<uint8> data;
	if (path == nullptr || !read_file(path, data))
		return nullptr;
	return GetBitmap(data.data(), data.size());
}


BBitmap*
BTranslationUtils::GetBitmap(uint32 type, const char* name)
{
	if (name == nullptr)
		return nullptr;
	char self[4096];
	// readlink writes no terminating null, so one byte is kept free for it.
	ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
	if (length <= 0)
		return nullptr;
	self[length] = '\0';
	BResources resources;
	if (resources.SetTo(self) != B_OK)
		return nullptr;
	size_t size = 0;
	const void* data = resources.LoadResource(type, name, &size);
	// Other types are looked up only under themselves. Only B_TRANSLATOR_BITMAP falls back to the
	// image-format types, tried in this order.
	if (data == nullptr && type != B_TRANSLATOR_BITMAP)
		return nullptr;
	if (data == nullptr) {
		// Images are kept under their own format's type too.
		for (uint32 other : { (uint32)'PNG ', (uint32)'JPEG', (uint32)'SVG ',
				(uint32)'ICON' }) {
			data = resources.LoadResource(other, name, &size);
			if (data != nullptr)
				break;
		}
	}
	if (data == nullptr)
		return nullptr;
	return GetBitmap(data, size);
}


BBitmap*
BTranslationUtils::GetBitmap(BPositionIO* stream)
{
	if (stream == nullptr)
		return nullptr;
	std::vector<uint8> data;
	uint8 buffer[16384];
	while (true) {
		ssize_t got = stream->Read(buffer, sizeof(buffer));
		if (got <= 0)
			break;
		// The cap is checked before each append, so memory never exceeds it, and an oversized
		// stream gives null rather than part of an image.
		if (data.size() + (size_t)got > (size_t)kMaxImageFileSize)
			return nullptr;
		data.insert(data.end(), buffer, buffer + got);
	}
	return GetBitmap(data.data(), data.size());
}


BBitmap*
BTranslationUtils::GetBitmap(const void* data, size_t size)
{
	if (data == nullptr || size == 0)
		return nullptr;
	BBitmap* bitmap = nullptr;
	// Decode sets bitmap only on success; otherwise the image decoders get the same bytes.
	if (BBitmapStream::Decode(data, size, &bitmap) == B_OK)
		return bitmap;
	status_t status;
	return decode_image((const uint8*)data, size, &status);
}


BBitmap*
BTranslationUtils::ConvertBitmap(const BBitmap* bitmap, color_space space)
{
	if (bitmap == nullptr || !bitmap->IsValid())
		return nullptr;
	BBitmap* converted = new BBitmap(bitmap->Bounds(), space);
	// ImportBits does the colour conversion; on failure the partial copy is deleted.
	if (!converted->IsValid() || converted->ImportBits(bitmap) != B_OK) {
		delete converted;
		return nullptr;
	}
	return converted;
}
