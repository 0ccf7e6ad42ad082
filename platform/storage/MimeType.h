/*
 * BMimeType: a file type ("audio/x-mpeg") and what the type database of the
 * user knows about it - descriptions, file extensions, icons and the
 * preferred application.
 *
 * A type is a supertype ("audio") or a supertype and a subtype, each a
 * run of printable ASCII characters without spaces or any of
 * ()<>@,;:\"/[]?= (one '/' separates the two), shorter than
 * B_MIME_TYPE_LENGTH; case does not matter. "." and ".." are not names.
 *
 * The database is the user's own, kept in the settings folder; every
 * change is saved at once. Setting anything on a type that is not
 * installed installs it (and its supertype) first; reading from one gives
 * B_ENTRY_NOT_FOUND.
 */
#ifndef _MIME_TYPE_H
#define _MIME_TYPE_H

#include <storage/Mime.h>
#include <support/String.h>

class BBitmap;
class BMessage;

class BMimeType {
public:
							BMimeType();
							BMimeType(const char* type);
	virtual					~BMimeType();

	//! B_BAD_VALUE for a type that is not valid (see above).
	status_t				SetTo(const char* type);
	void					Unset();
	status_t				InitCheck() const;

	//! The type as given, or null before a valid SetTo().
	const char*				Type() const;
	bool					IsValid() const;
	bool					IsSupertypeOnly() const;
	//! The supertype of a full type; B_BAD_VALUE for a supertype.
	status_t				GetSupertype(BMimeType* supertype) const;
	//! True when `type` is this type or one of its subtypes.
	bool					Contains(const BMimeType* type) const;

	//! Equal when the types are the same, case aside.
	bool					operator==(const BMimeType& type) const;
	bool					operator==(const char* type) const;

	// The database
	//! Installs the type; B_FILE_EXISTS when it is installed already.
	status_t				Install();
	//! Removes the type (and, for a supertype, all of its subtypes).
	status_t				Delete();
	bool					IsInstalled() const;

	/*! Descriptions go into buffers of B_MIME_TYPE_LENGTH bytes; longer
		ones are refused (B_BAD_VALUE). A null description removes it. */
	status_t				GetShortDescription(char* description) const;
	status_t				SetShortDescription(const char* description);
	status_t				GetLongDescription(char* description) const;
	status_t				SetLongDescription(const char* description);

	/*! The extensions (without their dot) as strings "extensions" of
		`extensions`; getting sets its what to 'extt'. A null message
		removes them. */
	status_t				GetFileExtensions(BMessage* extensions) const;
	status_t				SetFileExtensions(const BMessage* extensions);

	/*! The icon of `which` size as which * which bytes of B_CMAP8
		pixels, row by row (what a B_CMAP8 BBitmap of that size holds).
		Getting needs a buffer of at least that size (B_BAD_VALUE); null
		bits remove the icon. */
	status_t				GetIconBits(void* bits, size_t size,
								icon_size which) const;
	status_t				SetIconBits(const void* bits, size_t size,
								icon_size which);
	/*! The icon drawn into `icon`, a bitmap of `which` pixels square in
		any colour space (B_BAD_VALUE for another size). */
	status_t				GetIcon(BBitmap* icon,
								icon_size which = B_LARGE_ICON) const;
	//! Sets the icon from a bitmap of `which` pixels square; null removes it.
	status_t				SetIcon(const BBitmap* icon,
								icon_size which = B_LARGE_ICON);

	/*! The signature of the application preferred for `verb` into a
		buffer of B_MIME_TYPE_LENGTH bytes; B_ENTRY_NOT_FOUND when there
		is none. Setting null removes it. */
	status_t				GetPreferredApp(char* signature,
								app_verb verb = B_OPEN) const;
	status_t				SetPreferredApp(const char* signature,
								app_verb verb = B_OPEN);

	//! True when `type` is a valid type (see above).
	static	bool			IsValid(const char* type);
	/*! Every installed type (as strings "types"), or with `supertype`
		every installed subtype of it. */
	static	status_t		GetInstalledTypes(BMessage* types);
	static	status_t		GetInstalledTypes(const char* supertype,
								BMessage* types);

private:
							BMimeType(const BMimeType&);
	BMimeType&				operator=(const BMimeType&);

	status_t				_GetString(const char* field, char* buffer) const;
	status_t				_SetString(const char* field, const char* value);

	BString					fType;
	status_t				fCStatus;
};

#endif // _MIME_TYPE_H
