/*
 * The user's type database on disk (not for programs; BMimeType is the
 * public face).
 *
 * It lives in the "mime_db" folder of the settings folder: a supertype is
 * the file "<supertype>.type" beside the folder "<supertype>", which holds
 * one "<subtype>.type" file per subtype; names are in lower case. Each file
 * is one flattened message (what 'MIMt') with the fields "type" (the name
 * as installed), "short description", "long description", "extensions"
 * (strings), "preferred app" and the icons "icon:16" and "icon:32". Files
 * are saved atomically, so a reader never sees half a record.
 */
#ifndef _STORAGE_MIME_DATABASE_H
#define _STORAGE_MIME_DATABASE_H

#include <app/Message.h>
#include <support/String.h>

#include <functional>
#include <string>
#include <vector>

namespace BPrivate {
namespace Storage {

//! The what of a type's record.
const uint32 kMimeRecordWhat = 'MIMt';

class MimeDatabase {
public:
	//! The record of an installed type; B_ENTRY_NOT_FOUND when it is not.
	static	status_t		Read(const char* type, BMessage* record);
	/*! Changes the record of `type` with `change` and saves it, installing
		the type (and its supertype) first when needed. `created` tells
		whether it was installed by this call. */
	static	status_t		Change(const char* type,
								const std::function<status_t(BMessage*)>&
									change,
								bool* created = nullptr);
	//! Removes a type; a supertype goes with all of its subtypes.
	static	status_t		Remove(const char* type);
	//! The installed types, or the subtypes of `supertype`.
	static	status_t		List(const char* supertype,
								std::vector<std::string>* types);

	//! The file of a (valid) type's record.
	static	status_t		RecordPath(const char* type, BString* path);
};

} // namespace Storage
} // namespace BPrivate

#endif // _STORAGE_MIME_DATABASE_H
