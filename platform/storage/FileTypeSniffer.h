/*
 * Tells the type of a file for update_mime_info() (not for programs): by
 * what it is (folder, executable, person), by the extensions of the
 * installed types, and by the desktop's shared type database, whose names
 * are then mapped onto the ones the suite uses.
 */
#ifndef _STORAGE_FILE_TYPE_SNIFFER_H
#define _STORAGE_FILE_TYPE_SNIFFER_H

#include <support/SupportDefs.h>

#include <sys/stat.h>

#include <map>
#include <string>

namespace BPrivate {
namespace Storage {

class SharedMimeInfo;

//! The suite's name for a type of the desktop's database ("audio/mpeg" is
//! "audio/x-mpeg"); other types keep their names.
std::string suite_type_for(const std::string& desktopType);

class FileTypeSniffer {
public:
	//! Reads the extensions of the installed types once, for many files.
							FileTypeSniffer();
	//! The same with another shared database (for tests).
	explicit				FileTypeSniffer(const SharedMimeInfo& database);

	/*! The type of the node at `path`, whose status is `st`. `type` is ""
		when nothing can be told (an empty file without a known name, a
		device). `generic` is set when the type is only the fallback guess
		of plain text or unknown data. */
	status_t				TypeFor(const char* path, const struct stat& st,
								std::string* type, bool* generic) const;

private:
	void					_ReadInstalledExtensions();
	std::string				_DesktopType(const char* leaf,
								const std::string& head, bool* generic) const;

	const SharedMimeInfo&	fDatabase;
	//! Lower-case extension -> installed type.
	std::map<std::string, std::string> fExtensions;
};

} // namespace Storage
} // namespace BPrivate

#endif // _STORAGE_FILE_TYPE_SNIFFER_H
