/*
 * Gives entry_ref its own heap copies of the leaf name and path, which the destructor frees, while
 * copying and assignment duplicate both. Two refs count as equal by path whenever either one has a
 * path, and otherwise by device, folder and name. set_path derives the leaf name from the path it
 * stores.
 */
#include <support/EntryRef.h>

#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

char*
Duplicate(const char* text)
{
	// A null text stays null instead of being duplicated.
	return text != nullptr ? strdup(text) : nullptr;
}

} // namespace


// Device and folder -1 mark a ref that names nothing.
entry_ref::entry_ref()
	:
	device((dev_t)-1),
	directory((ino_t)-1),
	name(nullptr),
	fPath(nullptr)
{
}


entry_ref::entry_ref(dev_t device, ino_t directory, const char* name)
	:
	device(device),
	directory(directory),
	name(Duplicate(name)),
	fPath(nullptr)
{
}


entry_ref::entry_ref(const entry_ref& other)
	:
	device(other.device),
	directory(other.directory),
	name(Duplicate(other.name)),
	fPath(Duplicate(other.fPath))
{
}


entry_ref::~entry_ref()
{
	free(name);
	free(fPath);
}


entry_ref&
entry_ref::operator=(const entry_ref& other)
{
	if (this == &other)
		return *this;
	// Both copies are made before the old strings are freed.
	char* newName = Duplicate(other.name);
	char* newPath = Duplicate(other.fPath);
	free(name);
	free(fPath);
	device = other.device;
	directory = other.directory;
	name = newName;
	fPath = newPath;
	return *this;
}


bool
entry_ref::operator==(const entry_ref& other) const
{
	// A ref with a path never equals one without a path, even if their device, folder and name
	// match.
	if (fPath != nullptr || other.fPath != nullptr) {
		return fPath != nullptr && other.fPath != nullptr
			&& strcmp(fPath, other.fPath) == 0;
	}
	if (device != other.device || directory != other.directory)
		return false;
	if (name == nullptr || other.name == nullptr)
		return name == other.name;
	return strcmp(name, other.name) == 0;
}


bool
entry_ref::operator!=(const entry_ref& other) const
{
	return !(*this == other);
}


status_t
entry_ref::set_name(const char* newName)
{
	char* copy = Duplicate(newName);
	// A null name clears the name. If the copy fails, the old name is kept.
	if (newName != nullptr && copy == nullptr)
		return B_NO_MEMORY;
	free(name);
	name = copy;
	return B_OK;
}


status_t
entry_ref::set_path(const char* newPath)
{
	char* copy = Duplicate(newPath);
	if (newPath != nullptr && copy == nullptr)
		return B_NO_MEMORY;
	free(fPath);
	fPath = copy;
	if (fPath == nullptr)
		return B_OK;

	// The leaf is the last component; "/a/b/" names "b", "/" names ".".
	size_t end = strlen(fPath);
	// Trailing slashes are dropped, but the first character always stays. "/a/b/" gives end 4 and
	// start 3, so the leaf is "b". For "/", start equals end, so the leaf is ".". A path with no
	// slash is its own leaf.
	while (end > 1 && fPath[end - 1] == '/')
		end--;
	size_t start = end;
	while (start > 0 && fPath[start - 1] != '/')
		start--;
	if (start == end)
		return set_name(".");
	std::string leaf(fPath + start, end - start);
	return set_name(leaf.c_str());
}
