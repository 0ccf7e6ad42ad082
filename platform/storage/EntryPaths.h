/*
 * Path arithmetic shared by the storage kit's classes (not for programs).
 *
 * Entries are named by absolute paths. An entry's path has a canonical
 * parent (every link and ".." in it resolved through the disk) and a leaf
 * that is kept as given; that is how BEntry, BNode and get_ref_for_path
 * address an entry that may be a link or may not exist yet.
 */
#ifndef _STORAGE_ENTRY_PATHS_H
#define _STORAGE_ENTRY_PATHS_H

#include <support/String.h>

namespace BPrivate {
namespace Storage {

/*! `path` made absolute from the current folder, with repeated slashes,
	"." components and a trailing slash removed; ".." is resolved by text
	when `resolveDotDot` is true and kept otherwise. Never touches the disk
	except to ask for the current folder. */
status_t clean_path(const char* path, bool resolveDotDot, BString* result);

/*! The folder part and the leaf of an absolute clean path. For "/" both
	are empty; for "/a" the parent is "/". */
void split_path(const BString& path, BString* parent, BString* leaf);

//! `folder` + "/" + `leaf`, without doubling the slash after "/".
BString join_path(const char* folder, const char* leaf);

/*! The entry path of `path`: its parent folder made canonical (it must
	exist and be a folder, else B_ENTRY_NOT_FOUND or B_NOT_A_DIRECTORY), its
	leaf kept. With `traverse`, a link at the leaf is replaced by what it
	points to, through chains of links (B_LINK_LIMIT after 40); the target
	need not exist, but its folder must. */
status_t resolve_entry_path(const char* path, bool traverse,
	BString* result);

//! True when `name` is usable as one leaf: not empty, no "/", not too long.
bool is_valid_leaf(const char* name);

} // namespace Storage
} // namespace BPrivate

#endif // _STORAGE_ENTRY_PATHS_H
