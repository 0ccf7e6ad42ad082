/*
 * The rules of the "Create File" page: its file types and locales, the
 * status it shows for a name and folder, and the creating of the empty
 * file. The page itself only shows what these decide.
 */
#ifndef NEW_FILE_RULES_H
#define NEW_FILE_RULES_H

#include <support/EntryRef.h>
#include <support/String.h>

//! What the page says of the name and folder typed.
enum cfStatus {
	kFileNameMissing	= 1,	// "Error! File name missing."
	kNotAFolder			= 2,	// "Error! %s is not a folder."
	kFolderMissing		= 3,	// "Error! Folder does not exist."
	kUnknownExtension	= 4,	// "Warning! File extension unknown. ..."
	kReadyToCreate		= 5		// "Ready"
};

//! Items of the type menu and their extensions (":sep:" is a separator).
extern const char* const kFileTypes[];
extern const char* const kFileExtensions[];
static const int32 kFileTypeCount = 13;
static const int32 kLocaleFileType = 12;
//! Labels of the locale menu, such as "German  (.deDE)".
extern const char* const kLocaleTypes[];
static const int32 kLocaleTypeCount = 26;

//! True when `name` has an extension of the type table or of a locale.
bool IsValidExtension(const char* name);
//! `name` less its last "." + extension (at most 7 characters, any case).
BString RemoveFileExtension(const char* name);
//! The type menu index whose extension `name` has, or -1.
int32 file_type_index_for(const char* name);
//! The locale menu index whose code `name` has as extension, or -1.
int32 locale_index_for(const char* name);
//! "." + the code of the locale menu item `index` (".deDE"), "" when none.
BString locale_extension_at(int32 index);
//! Whether a header can be made along with a file of type `index`.
bool type_offers_header(int32 index);

/*! The page's status for `name` in `folder` (the folder first, then the
	extension). */
cfStatus create_file_status(const char* folder, const char* name);
//! The status text, translated; `folder`'s leaf goes into kNotAFolder.
BString create_file_status_text(cfStatus status, const char* folder);

/*! Creates the empty file `name` in `folder`. `name` must be a plain
	name (B_BAD_VALUE otherwise). B_IS_A_DIRECTORY when a folder has that
	name, B_FILE_EXISTS when something else has it and `replace` is false;
	with `replace` the old entry is removed first (its error is returned
	when that fails). A locale file
	gets the type "text/plain". On success `ref` names the new file. */
status_t create_empty_file(const char* folder, const char* name,
	bool replace, bool localeFile, entry_ref* ref);

#endif // NEW_FILE_RULES_H
