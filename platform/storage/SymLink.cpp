/*
 * Reads a symbolic link's own text through the node's descriptor and turns it into paths.
 * _ReadText checks that the opened node is a link before reading its text; ReadLink copies that
 * text out, and IsAbsolute tests whether it starts with "/". The MakeLinkedPath overloads resolve
 * relative text against a folder, and the BDirectory and folderless forms first find that folder,
 * then call the string form.
 */
#include <storage/SymLink.h>

#include <storage/Directory.h>
#include <storage/EntryPaths.h>
#include <storage/Path.h>

#include <errno.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

using BPrivate::Storage::join_path;
using BPrivate::Storage::split_path;


BSymLink::BSymLink()
{
}


BSymLink::BSymLink(const entry_ref* ref)
	:
	BNode(ref)
{
}


BSymLink::BSymLink(const BEntry* entry)
	:
	BNode(entry)
{
}


BSymLink::BSymLink(const char* path)
	:
	BNode(path)
{
}


BSymLink::BSymLink(const BDirectory* directory, const char* path)
	:
	BNode(directory, path)
{
}


BSymLink::~BSymLink()
{
}


ssize_t
BSymLink::ReadLink(char* buffer, size_t size)
{
	if (buffer == nullptr || size == 0)
		return B_BAD_VALUE;
	BString text;
	status_t status = _ReadText(&text);
	if (status != B_OK)
		return status;
	// Leaves room for the terminating null; for size 4 and the text "abcdef", "abc" is copied and
	// 3 is returned, so a result of size - 1 may mean the text was cut.
	size_t length = min_c((size_t)text.Length(), size - 1);
	memcpy(buffer, text.String(), length);
	buffer[length] = '\0';
	return length;
}


ssize_t
BSymLink::MakeLinkedPath(const char* dirPath, BPath* path)
{
	if (dirPath == nullptr || path == nullptr)
		return B_BAD_VALUE;
	BString text;
	status_t status = _ReadText(&text);
	if (status != B_OK)
		return status;
	// Absolute text is used as is; relative text is joined to `dirPath`.
	BString full = text.StartsWith("/")
		? text : join_path(dirPath, text.String());
	status = path->SetTo(full.String());
	if (status != B_OK)
		return status;
	// The length of the path as BPath stores it, which may differ from the joined text.
	return strlen(path->Path());
}


ssize_t
BSymLink::MakeLinkedPath(const BDirectory* directory, BPath* path)
{
	if (directory == nullptr || path == nullptr)
		return B_BAD_VALUE;
	if (directory->InitCheck() != B_OK)
		return directory->InitCheck();
	const BNode* node = directory;
	BString folder(node->_Path());
	return MakeLinkedPath(folder.String(), path);
}


ssize_t
BSymLink::MakeLinkedPath(BPath* path)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	BString folder, leaf;
	// Only the folder part is used, because relative link text is read from the folder holding the
	// link, not from the link itself.
	split_path(BString(_Path()), &folder, &leaf);
	return MakeLinkedPath(folder.String(), path);
}


bool
BSymLink::IsAbsolute()
{
	BString text;
	return _ReadText(&text) == B_OK && text.StartsWith("/");
}


status_t
BSymLink::_ReadText(BString* text)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	struct stat info;
	if (fstat(_Descriptor(), &info) != 0)
		return status_from_errno(errno);
	// Nodes that are not links are rejected before readlinkat runs.
	if (!S_ISLNK(info.st_mode))
		return B_BAD_VALUE;

	char buffer[PATH_MAX];
	// An empty name with an O_PATH descriptor reads the link it stands for.
	ssize_t length = readlinkat(_Descriptor(), "", buffer, sizeof(buffer));
	if (length < 0)
		return status_from_errno(errno);
	// readlinkat cuts long text without reporting it, so a result that fills the whole buffer is
	// treated as too long rather than returned cut.
	if ((size_t)length >= sizeof(buffer))
		return B_NAME_TOO_LONG;
	text->SetTo(buffer, length);
	return B_OK;
}
