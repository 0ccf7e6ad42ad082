/*
 * Classifies project files by their name's extension and rewrites extensions. FileExtension is the
 * shared step: it gives the lower-cased text after the last dot, but only when that text is short
 * enough. ReplaceExtension and FileTypeOf build on it. FileTypeOf checks sources, headers,
 * resources, images and then locale codes in that order, and the first match wins. The locale
 * codes come from one fixed table that count_locale_codes and locale_code_at also read.
 */
#include "core/project/FileNames.h"

#include <strings.h>
#include <string.h>

namespace {

const char* const kLocaleCodes[] = {
	"beBY", "bgBG", "deDE", "enUS", "enUK", "esAR", "esES", "etEE", "fiFI",
	"frBE", "frFR", "itIT", "hrHR", "huHU", "nlBE", "nlNL", "noNO", "plPL",
	"ptBR", "ptPT", "roRO", "svSE", "trTR", "ruRU", "zhCN", "jaJP"
};

bool
IsOneOf(const BString& extension, const char* const* list, size_t count)
{
	for (size_t i = 0; i < count; i++) {
		// The comparison ignores case, so "CPP" matches "cpp" and "DEDE" matches "deDE".
		if (strcasecmp(extension.String(), list[i]) == 0)
			return true;
	}
	return false;
}

} // namespace

BString
FileExtension(const char* name, int32 max)
{
	if (name == NULL)
		return BString();
	const char* dot = strrchr(name, '.');
	if (dot == NULL)
		return BString();
	int32 length = strlen(name);
	// For "main.cpp" with max 6, the length is 8 and the dot is at 4, so 8 - 4 = 4, which is not
	// above 7, and the result is "cpp". The extension may be at most `max` characters.
	if (length - (dot - name) > max + 1)
		return BString();
	BString extension(dot + 1);
	return extension.ToLower();
}

BString
ReplaceExtension(const char* name, const char* ext)
{
	BString result(name);
	BString extension = FileExtension(name, 8);
	if (extension.IsEmpty())
		return result;
	// The search ignores case because FileExtension lower-cased the extension: for "Main.CPP" it
	// finds ".cpp" at 4, and with ext ".o" the result is "Main.o".
	int32 at = result.IFindLast(BString(".") << extension);
	if (at < 0)
		return result;
	result.Truncate(at);
	// ".o" and "o" give the same result; a null ext leaves a trailing dot.
	if (ext != NULL && ext[0] == '.')
		ext++;
	result << "." << (ext != NULL ? ext : "");
	return result;
}

project_file_type
FileTypeOf(const char* path, const char* mimeType)
{
	static const char* const kSources[] = {"cpp", "c", "asm", "s", "cc"};
	static const char* const kHeaders[] = {"h", "pch++", "h++"};
	static const char* const kResources[] = {"rsrc", "rdef"};

	// Only the leaf is examined, so dots in folder names are never taken for an extension.
	const char* leaf = path != NULL ? strrchr(path, '/') : NULL;
	leaf = leaf != NULL ? leaf + 1 : path;
	BString extension = FileExtension(leaf, 6);
	if (IsOneOf(extension, kSources, 5))
		return kSourceFile;
	if (IsOneOf(extension, kHeaders, 3))
		return kHeaderFile;
	if (IsOneOf(extension, kResources, 2))
		return kResourceFile;
	// Extension checks come before the MIME check, so a ".h" file reported as "image/..." is still
	// a header.
	if (extension == "svg"
		|| (mimeType != NULL && strncmp(mimeType, "image/", 6) == 0)) {
		return kImageFile;
	}
	if (IsOneOf(extension, kLocaleCodes, count_locale_codes()))
		return kLocaleFile;
	return kOtherFile;
}

int32
count_locale_codes()
{
	// The count is computed from the table itself, so adding a code updates it.
	return sizeof(kLocaleCodes) / sizeof(kLocaleCodes[0]);
}

const char*
locale_code_at(int32 index)
{
	if (index < 0 || index >= count_locale_codes())
		return NULL;
	return kLocaleCodes[index];
}
