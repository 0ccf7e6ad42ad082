/*
 * BPath keeps a cleaned absolute path text together with a status. Every setter ends in
 * SetTo(path, leaf, normalize), which checks its input, adds the leaf, cleans the text, and on
 * request resolves the folder part with realpath. Each failure leaves the object unset, and the
 * accessors hand out null or the status whenever fCStatus is not B_OK, so a failed object never
 * shows an old path. GetParent and the comparisons work on the stored text alone.
 */
#include <storage/Path.h>

#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/EntryPaths.h>

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

using BPrivate::Storage::clean_path;
using BPrivate::Storage::join_path;
using BPrivate::Storage::split_path;


BPath::BPath()
	:
	fCStatus(B_NO_INIT)
{
}


BPath::BPath(const BPath& path)
	:
	fPath(path.fPath),
	fCStatus(path.fCStatus)
{
}


BPath::BPath(const entry_ref* ref)
	:
	fCStatus(B_NO_INIT)
{
	SetTo(ref);
}


BPath::BPath(const BEntry* entry)
	:
	fCStatus(B_NO_INIT)
{
	SetTo(entry);
}


BPath::BPath(const char* path, const char* leaf, bool normalize)
	:
	fCStatus(B_NO_INIT)
{
	SetTo(path, leaf, normalize);
}


BPath::BPath(const BDirectory* directory, const char* leaf, bool normalize)
	:
	fCStatus(B_NO_INIT)
{
	SetTo(directory, leaf, normalize);
}


BPath::~BPath()
{
}


status_t
BPath::InitCheck() const
{
	return fCStatus;
}


status_t
BPath::SetTo(const char* path, const char* leaf, bool normalize)
{
	// A failed check also unsets the object, so a rejected SetTo never keeps the previous path.
	if (path == nullptr || path[0] == '\0'
		|| (leaf != nullptr && strchr(leaf, '/') != nullptr)) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}

	// Copied first: `path` may be this object's own text.
	BString full(path);
	// An empty leaf counts as no leaf.
	if (leaf != nullptr && leaf[0] != '\0')
		full = join_path(path, leaf);
	// From here on, any failure leaves the object unset, with the error as its status.
	Unset();

	BString clean;
	status_t status = clean_path(full.String(), true, &clean);
	if (status != B_OK)
		return fCStatus = status;

	// The root has no folder part to resolve. If realpath fails, for example because the folder
	// does not exist, the cleaned text is kept. Example: "/tmp/l/x", where l links to "/var/d",
	// becomes "/var/d/x".
	if (normalize && clean != "/") {
		BString parent, name;
		split_path(clean, &parent, &name);
		char resolved[PATH_MAX];
		if (realpath(parent.String(), resolved) != nullptr) {
			clean = join_path(resolved, name.String());
			// Resolving links can lengthen the path, so its length is checked here.
			if (clean.Length() >= B_PATH_NAME_LENGTH)
				return fCStatus = B_NAME_TOO_LONG;
		}
	}

	fPath = clean;
	return fCStatus = B_OK;
}


status_t
BPath::SetTo(const BDirectory* directory, const char* leaf, bool normalize)
{
	if (directory == nullptr) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	// An uninitialized directory passes its own error through.
	if (directory->InitCheck() != B_OK) {
		Unset();
		return fCStatus = directory->InitCheck();
	}
	const BNode* node = directory;
	BString folder(node->_Path());
	return SetTo(folder.String(), leaf, normalize);
}


status_t
BPath::SetTo(const entry_ref* ref)
{
	if (ref == nullptr || ref->path() == nullptr) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	BString path(ref->path());
	return SetTo(path.String());
}


status_t
BPath::SetTo(const BEntry* entry)
{
	if (entry == nullptr) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	if (entry->InitCheck() != B_OK) {
		Unset();
		return fCStatus = entry->InitCheck();
	}
	BString path(entry->fPath);
	return SetTo(path.String());
}


void
BPath::Unset()
{
	fPath = "";
	fCStatus = B_NO_INIT;
}


status_t
BPath::Append(const char* path, bool normalize)
{
	// An unset path returns its status unchanged. An absolute argument is refused, and an empty
	// one succeeds without changes. Example: "/a/b" plus "c/../d" is joined and then cleaned again
	// by SetTo.
	if (fCStatus != B_OK)
		return fCStatus;
	if (path == nullptr || path[0] == '/')
		return B_BAD_VALUE;
	if (path[0] == '\0')
		return B_OK;
	BString joined = join_path(fPath.String(), path);
	return SetTo(joined.String(), nullptr, normalize);
}


const char*
BPath::Path() const
{
	return fCStatus == B_OK ? fPath.String() : nullptr;
}


const char*
BPath::Leaf() const
{
	if (fCStatus != B_OK)
		return nullptr;
	// For "/a/b", FindLast gives 2, so the leaf is "b". For "/" it gives 0, so the leaf is "".
	return fPath.String() + fPath.FindLast('/') + 1;
}


status_t
BPath::GetParent(BPath* path) const
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	if (fPath == "/")
		return B_ENTRY_NOT_FOUND;
	BString parent, leaf;
	split_path(fPath, &parent, &leaf);
	// The parent is stored directly, without passing through SetTo.
	path->fPath = parent;
	path->fCStatus = B_OK;
	return B_OK;
}


bool
BPath::operator==(const BPath& item) const
{
	// Two unset paths are equal whatever their error codes, and an unset path never equals a set
	// one.
	if (fCStatus != B_OK || item.fCStatus != B_OK)
		return fCStatus != B_OK && item.fCStatus != B_OK;
	return fPath == item.fPath;
}


bool
BPath::operator==(const char* path) const
{
	// An unset path equals only null.
	if (fCStatus != B_OK)
		return path == nullptr;
	return path != nullptr && fPath == path;
}


bool
BPath::operator!=(const BPath& item) const
{
	return !(*this == item);
}


bool
BPath::operator!=(const char* path) const
{
	return !(*this == path);
}


BPath&
BPath::operator=(const BPath& item)
{
	fPath = item.fPath;
	fCStatus = item.fCStatus;
	return *this;
}


BPath&
BPath::operator=(const char* path)
{
	// SetTo's status is not returned; callers see it through InitCheck.
	if (path == nullptr)
		Unset();
	else
		SetTo(path);
	return *this;
}
