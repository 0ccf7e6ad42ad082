/*
 * The storage kit's attributes on Linux extended attributes (not for
 * programs; BNode is the public face).
 *
 * An attribute "META:name" is the extended attribute "user.META:name" with
 * the value's bytes unchanged, so other Linux tools see the same data. Its
 * type code lives beside it in "user.orvane.type:META:name" (4 bytes, little
 * endian); raw data (B_RAW_TYPE) has no such companion, and a value without
 * one reads as raw. Listing hides the companions and every other name
 * space. Nothing here ever follows a symbolic link.
 */
#ifndef _STORAGE_ATTRIBUTE_ACCESS_H
#define _STORAGE_ATTRIBUTE_ACCESS_H

#include <storage/fs_attr.h>
#include <support/SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {
namespace Storage {

class AttributeAccess {
public:
	/*! Works on the open descriptor `fd` when it is 0 or more, otherwise
		on the node at `path` itself (a link is not followed). */
							AttributeAccess(int fd, const char* path);

	//! Bytes copied from `offset` on; 0 past the end.
	ssize_t					Read(const char* name, off_t offset,
								void* buffer, size_t size) const;
	/*! Writes `size` bytes at `offset`, zero-filling a gap past the old end
		and keeping the old bytes after the written range; at offset 0 the
		old value is replaced. The type code is set in the same call; on
		failure the old value and type stay. */
	ssize_t					Write(const char* name, type_code type,
								off_t offset, const void* buffer, size_t size);
	status_t				Remove(const char* name);
	//! Refuses to overwrite an attribute of the new name (B_FILE_EXISTS).
	status_t				Rename(const char* oldName, const char* newName);
	status_t				GetInfo(const char* name, attr_info* info) const;
	//! The names of all attributes, without the "user." prefix.
	status_t				ListNames(std::vector<std::string>* names) const;

private:
	ssize_t					_Get(const std::string& name, void* buffer,
								size_t size) const;
	int						_Set(const std::string& name, const void* buffer,
								size_t size) const;
	int						_Delete(const std::string& name) const;
	ssize_t					_List(char* buffer, size_t size) const;

	status_t				_ReadWhole(const std::string& name,
								std::string* value) const;
	//! The stored type, B_RAW_TYPE without companion; `hasCompanion` tells.
	status_t				_ReadType(const char* name, type_code* type,
								bool* hasCompanion) const;

	int						fFd;
	const char*				fPath;
};

//! The status for an errno value of an extended attribute call.
status_t attribute_status(int error);

//! The "user." name of an attribute, or an error for a bad name.
status_t attribute_value_name(const char* name, std::string* valueName);
//! The name of the companion that holds an attribute's type code.
std::string attribute_type_name(const char* name);

} // namespace Storage
} // namespace BPrivate

#endif // _STORAGE_ATTRIBUTE_ACCESS_H
