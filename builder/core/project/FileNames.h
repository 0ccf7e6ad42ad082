/*
 * Small rules about file names that the project's file views, the
 * create-file page and the template engine share.
 */
#ifndef FILE_NAMES_H
#define FILE_NAMES_H

#include <support/String.h>

//! What a file is to a project, by its name.
enum project_file_type {
	kSourceFile		= 1,
	kHeaderFile		= 2,
	kResourceFile	= 3,
	kImageFile		= 4,
	kLocaleFile		= 5,
	kOtherFile		= 99
};

/*! The text after the last "." of `name`, lower-cased, when that dot lies
	within the last `max` + 1 characters; "" otherwise. */
BString FileExtension(const char* name, int32 max);

/*! `name` with its extension (up to 8 characters) replaced by `ext` (a
	leading "." in `ext` is dropped); a name without one is returned
	unchanged. */
BString ReplaceExtension(const char* name, const char* ext);

/*! The kind of a project file by the extension of its leaf (at most 6
	characters, compared without case): sources, headers, resources,
	images ("svg", or a `mimeType` that begins with "image/"), locale
	files (a locale code such as "deDE"), anything else kOtherFile. */
project_file_type FileTypeOf(const char* path, const char* mimeType = NULL);

//! The number of the locale codes FileTypeOf knows.
int32 count_locale_codes();
//! The locale code at `index` ("beBY" ... "jaJP"), null past the end.
const char* locale_code_at(int32 index);

#endif // FILE_NAMES_H
