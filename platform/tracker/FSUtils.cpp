/*
 * Public copy functions that check their arguments, fall back to a standard control when none is
 * given, and hand the source to EntryCopier as a top-level entry. Prepare runs the checks both
 * share and reports each failure through the copier, so the control sees it. FSCopyFolder also
 * refuses a destination inside the source. Result merges the copy's own status with the first
 * error seen.
 */
#include <tracker/FSUtils.h>

#include "tracker/EntryCopier.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

using BPrivate::EntryCopier;

namespace {

// Trailing slashes are stripped first: "/a/b//" gives "b", while "/" stays "/" and yields "",
// which IsPlainName rejects.
std::string
LeafOf(const std::string& path)
{
	std::string trimmed = path;
	while (trimmed.size() > 1 && trimmed.back() == '/')
		trimmed.pop_back();
	size_t slash = trimmed.rfind('/');
	return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}


// A name that stays inside the destination folder.
bool
IsPlainName(const std::string& name)
{
	return !name.empty() && name != "." && name != ".."
		&& name.find('/') == std::string::npos;
}


bool
RealPath(const char* path, std::string& resolved)
{
	// realpath with a null buffer allocates the result, which is freed after copying it.
	char* real = realpath(path, nullptr);
	if (real == nullptr)
		return false;
	resolved = real;
	free(real);
	return true;
}


// Checks the arguments both copies share and fills in the source's
// description and the name of the copy.
status_t
Prepare(EntryCopier& copier, const char* sourcePath,
	const char* destinationFolder, const char* destinationName,
	struct stat& info, std::string& name)
{
	// Null arguments return B_BAD_VALUE without the control being told.
	if (sourcePath == nullptr || destinationFolder == nullptr)
		return B_BAD_VALUE;
	if (lstat(sourcePath, &info) != 0) {
		return copier.Fail("Could not find the source", sourcePath,
			status_from_errno(errno), false);
	}

	name = destinationName != nullptr ? destinationName : LeafOf(sourcePath);
	if (!IsPlainName(name)) {
		return copier.Fail("Not a valid name for the copy", name, B_BAD_VALUE,
			false);
	}

	struct stat folderInfo;
	// stat, not lstat, so a link to a folder is accepted as the destination.
	if (stat(destinationFolder, &folderInfo) != 0) {
		return copier.Fail("Could not find the destination folder",
			destinationFolder, status_from_errno(errno), false);
	}
	if (!S_ISDIR(folderInfo.st_mode)) {
		return copier.Fail("The destination is not a folder",
			destinationFolder, B_NOT_A_DIRECTORY, false);
	}
	return B_OK;
}


status_t
Result(const EntryCopier& copier, status_t status)
{
	// A stopping status wins; otherwise a failure the control continued past is still returned
	// though Copy gave B_OK.
	return status != B_OK ? status : copier.FirstError();
}

} // namespace


status_t
FSCopyFile(const char* sourcePath, const char* destinationFolder,
	CopyLoopControl* control, const char* destinationName)
{
	// Lives on the stack for the whole copy, so the copier's pointer stays valid.
	CopyLoopControl standardControl;
	EntryCopier copier(control != nullptr ? control : &standardControl);

	struct stat info;
	std::string name;
	status_t status = Prepare(copier, sourcePath, destinationFolder,
		destinationName, info, name);
	if (status != B_OK)
		return status;
	if (S_ISDIR(info.st_mode)) {
		return copier.Fail("Is a folder, not a file", sourcePath,
			B_IS_A_DIRECTORY, false);
	}
	return Result(copier,
		copier.Copy(sourcePath, info, destinationFolder, name, true));
}


status_t
FSCopyFolder(const char* sourcePath, const char* destinationFolder,
	CopyLoopControl* control, const char* destinationName)
{
	CopyLoopControl standardControl;
	EntryCopier copier(control != nullptr ? control : &standardControl);

	struct stat info;
	std::string name;
	status_t status = Prepare(copier, sourcePath, destinationFolder,
		destinationName, info, name);
	if (status != B_OK)
		return status;
	if (!S_ISDIR(info.st_mode)) {
		return copier.Fail("Not a folder", sourcePath, B_NOT_A_DIRECTORY,
			false);
	}

	// A copy into the folder itself, or below it, would never end.
	std::string realSource;
	std::string realDestination;
	if (!RealPath(sourcePath, realSource)
		|| !RealPath(destinationFolder, realDestination)) {
		return copier.Fail("Could not resolve the folders", sourcePath,
			status_from_errno(errno), false);
	}
	// The trailing "/" keeps "/data/ab" from counting as inside "/data/a"; a root source is
	// refused since every folder is inside it.
	if (realSource == "/" || realDestination == realSource
		|| realDestination.compare(0, realSource.size() + 1,
			realSource + "/") == 0) {
		return copier.Fail("Cannot copy a folder into itself", sourcePath,
			B_BAD_VALUE, false);
	}

	return Result(copier,
		copier.Copy(sourcePath, info, destinationFolder, name, true));
}
