/*
 * Assembles a self-extracting package. A zip of the staging folder and of extra /boot paths is
 * built in a private work folder, and the stub program is copied to a temporary file beside the
 * output. Text, image, file-list and digest resources are added to that copy, the zip is written
 * after its last byte, and the copy is renamed into place. CreatePackage runs these steps in a
 * fixed order through _Run. Each step records its failure text in fError, which is sent once at
 * the end. fFiles gathers the packaged paths and their total size during Zip and becomes a
 * resource in AddDetails. The setters only store values, which are read while CreatePackage runs.
 */
#include "SpackEngine.h"

#include "PackageFiles.h"
#include "PayloadDigest.h"
#include "RunProgram.h"
#include "spackdefs.h"

#include <app/Application.h>
#include <storage/Resources.h>
#include <support/BootPath.h>
#include <support/Errors.h>
#include <support/ShellQuote.h>
#include <support/TypeConstants.h>
#include <tracker/NodeAttributes.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

const size_t kCopyBlockSize = 64 * 1024;

//! A name zip must not take for an option.
BString
ZipWord(const BString& name)
{
	// "-name" becomes "./-name", which zip reads as a path in the current folder.
	if (name.StartsWith("-"))
		return BString("./") << name;
	return name;
}


//! True when `path` (relative) has an empty, "." or ".." part.
bool
HasBadPart(const BString& path)
{
	// Splits on "/" and rejects empty, "." and ".." parts: "" and "a//b" fail on an empty part,
	// "a/../b" on "..".
	const char* cursor = path.String();
	while (true) {
		const char* end = strchr(cursor, '/');
		size_t length = end != nullptr ? size_t(end - cursor) : strlen(cursor);
		if (length == 0 || (length == 1 && cursor[0] == '.')
			|| (length == 2 && cursor[0] == '.' && cursor[1] == '.'))
			return true;
		if (end == nullptr)
			return false;
		cursor = end + 1;
	}
}

} // namespace


SpackEngine::SpackEngine()
	:
	fOffset(-1),
	fArchiveSize(0)
{
}


SpackEngine::~SpackEngine()
{
	// Covers a run that never reached CreatePackage's own cleanup.
	if (!fTemporaryOutput.IsEmpty())
		unlink(fTemporaryOutput.String());
	remove_folder_tree(fWorkFolder.String());
}


void
SpackEngine::SetPathsToZip(const Orv::Support::BStringList& paths)
{
	// Each call replaces the list and forgets any earlier bad path; only the first offending path
	// is kept, and Zip reports it later.
	fPathsToZip.MakeEmpty();
	fBadPath = "";
	for (uint32 i = 0; i < paths.CountItems(); i++) {
		BString path = paths.StringAt(i);
		// "/boot/home/data/" becomes "home/data" once the trailing slash is trimmed; a path
		// outside /boot stays unchanged in the list but marks the whole set as bad.
		if (path.StartsWith("/boot/"))
			path.Remove(0, 6);
		else if (fBadPath.IsEmpty())
			fBadPath = path;
		// Length > 1 stops the trimming at a lone "/".
		while (path.EndsWith("/") && path.Length() > 1)
			path.Truncate(path.Length() - 1);
		// Records the caller's original spelling for the error message.
		if (HasBadPart(path) && fBadPath.IsEmpty())
			fBadPath = paths.StringAt(i);
		fPathsToZip.AddItem(path);
	}
}


void SpackEngine::SetFolderToZip(const char* folder) { fFolderToZip = folder; }
void SpackEngine::SetStubFile(const char* path) { fStubFile = path; }
void SpackEngine::SetOutputFile(const char* path) { fOutputFile = path; }
void SpackEngine::SetLicenceFile(const char* path) { fLicenceFile = path; }
void SpackEngine::SetProductName(const char* name) { fProductName = name; }
void SpackEngine::SetAuthorName(const char* name) { fAuthorName = name; }
void SpackEngine::SetDescriptionText(const char* text) { fDescriptionText = text; }
void SpackEngine::SetPostScriptFile(const char* path) { fPostScriptFile = path; }
void SpackEngine::SetPreScriptFile(const char* path) { fPreScriptFile = path; }
void SpackEngine::SetSplash(const char* path) { fSplash = path; }
void SpackEngine::SetSVGIcon(const char* path) { fSVGIcon = path; }
void SpackEngine::SetVersion(const char* version) { fVersion = version; }
void SpackEngine::SetValidationDir(const char* path) { fValidationDir = path; }
void SpackEngine::SetMessenger(const BMessenger& messenger) { fMessenger = messenger; }


status_t
SpackEngine::CreatePackage()
{
	// Clears the results of an earlier run so one engine can be used again.
	fError = "";
	fOffset = -1;
	fArchiveSize = 0;
	fFiles.MakeEmpty();
	fFiles.what = 0;
	status_t status = _Run();

	// Runs whatever the outcome; after a success AddPackage has already cleared fTemporaryOutput,
	// so the finished package is not removed.
	if (!fTemporaryOutput.IsEmpty()) {
		unlink(fTemporaryOutput.String());
		fTemporaryOutput = "";
	}
	remove_folder_tree(fWorkFolder.String());
	fWorkFolder = "";

	if (status == B_OK) {
		SendResult(kSpackDone);
		return B_OK;
	}
	// The failure text is sent before the failure code, so a listener gets the reason first.
	SendUpdate(fError);
	SendResult(kSpackFailed);
	return status;
}


status_t
SpackEngine::_Run()
{
	status_t status = _MakeWorkFolder();
	if (status == B_OK)
		status = Zip();
	if (status == B_OK)
		status = CopyStub();
	if (status != B_OK)
		return status;

	BResources resources;
	// Opens the stub copy as a resource container; everything added below goes into that file, not
	// into fStubFile.
	status = resources.SetTo(fTemporaryOutput.String());
	if (status != B_OK) {
		return _Fail(BString("Error: the stub '") << fStubFile
			<< "' has no usable resources: " << status_text(status), status);
	}
	if (!fPostScriptFile.IsEmpty())
		status = AddEndScript(resources);
	if (status == B_OK && !fPreScriptFile.IsEmpty())
		status = AddBeginScript(resources);
	if (status == B_OK)
		status = AddSplashGraphic(resources);
	if (status == B_OK)
		status = AddSVGIcon(resources);
	if (status == B_OK)
		status = AddDetails(resources);
	// Runs after every other resource is in, because the offset it stores is the file's size at
	// that point.
	if (status == B_OK)
		status = SetPackageOffset(resources);
	if (status != B_OK)
		return status;
	return AddPackage();
}


status_t
SpackEngine::_MakeWorkFolder()
{
	status_t status = make_private_folder("spack", &fWorkFolder);
	if (status != B_OK) {
		return _Fail(BString("Error: cannot create a working folder: ")
			<< status_text(status), status);
	}
	return B_OK;
}


status_t
SpackEngine::Zip()
{
	SendUpdate("Compressing files.");
	// A bad path recorded by SetPathsToZip stops the run here, before zip starts.
	if (!fBadPath.IsEmpty()) {
		return _Fail(BString("Error: the path '") << fBadPath
			<< "' is not a plain path inside /boot.", B_BAD_VALUE);
	}

	// The archive lives in this run's own folder, never in the folder
	// being zipped nor in /boot, so nothing of the user's is touched.
	fArchivePath = fWorkFolder;
	fArchivePath << "/Archive.zip";

	int64 total = 0;
	BString command;
	if (!fFolderToZip.IsEmpty()) {
		// Recorded paths start with "/" and are relative to the staging folder: with fFolderToZip
		// "/t/s", the file "/t/s/apps/p" is listed as "/apps/p".
		total = AddPaths(fFolderToZip);
		DIR* folder = opendir(fFolderToZip.String());
		if (folder == nullptr) {
			return _Fail(BString("Error: cannot read the folder '")
				<< fFolderToZip << "': " << status_text(status_from_errno(errno)));
		}
		BString names;
		// Only the top-level entries are named; zip's -r descends into them, -9 compresses hardest
		// and -y stores links as links.
		while (struct dirent* entry = readdir(folder)) {
			if (strcmp(entry->d_name, ".") == 0
				|| strcmp(entry->d_name, "..") == 0)
				continue;
			append_shell_word(names, ZipWord(entry->d_name).String());
		}
		closedir(folder);
		// An empty staging folder skips this zip; if no /boot paths follow either, no archive
		// exists and the check in AddDetails reports it.
		if (!names.IsEmpty()) {
			command << "cd " << shell_quote(fFolderToZip.String())
				<< " && zip -r9y " << shell_quote(fArchivePath.String())
				<< " " << names;
		}
	}
	// Added even when nothing was walked, so "size" exists for the ReplaceInt64 below.
	fFiles.AddInt64("size", total);
	if (!command.IsEmpty()) {
		int32 exitStatus = 0;
		if (run_shell_line(command, &exitStatus) != B_OK) {
			return _Fail(BString("Error: zip failed (exit status ")
				<< exitStatus << ").");
		}
	}

	if (fPathsToZip.CountItems() > 0) {
		BString boot = boot_path("/boot");
		BString names;
		for (uint32 i = 0; i < fPathsToZip.CountItems(); i++) {
			BString path = fPathsToZip.StringAt(i);
			BString full = boot;
			full << "/" << path;
			struct stat info;
			// lstat counts a link, even a dangling one, as existing, and adds the link's own size
			// to the total, not its target's.
			if (lstat(full.String(), &info) != 0) {
				return _Fail(BString("Error: the path '/boot/") << path
					<< "' does not exist.", B_ENTRY_NOT_FOUND);
			}
			append_shell_word(names, ZipWord(path).String());
			// Listed with a leading "/" like the staging entries, so "home/x" becomes "/home/x".
			fFiles.AddString("paths", BString("/") << path);
			total += info.st_size;
		}
		fFiles.ReplaceInt64("size", total);
		// A second zip run into the same archive adds the /boot paths beside the staging entries,
		// stored relative to the boot folder.
		command = "cd ";
		command << shell_quote(boot.String()) << " && zip -r9y "
			<< shell_quote(fArchivePath.String()) << " " << names;
		int32 exitStatus = 0;
		if (run_shell_line(command, &exitStatus) != B_OK) {
			return _Fail(BString("Error: zip failed (exit status ")
				<< exitStatus << ").");
		}
	}
	return B_OK;
}


int64
SpackEngine::AddPaths(const BString& folder)
{
	int64 total = 0;
	DIR* directory = opendir(folder.String());
	// An unreadable sub folder contributes nothing; Zip reports an unreadable fFolderToZip itself.
	if (directory == nullptr)
		return 0;
	while (struct dirent* entry = readdir(directory)) {
		if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
			continue;
		BString path = folder;
		path << "/" << entry->d_name;
		struct stat info;
		if (lstat(path.String(), &info) != 0)
			continue;
		if (S_ISDIR(info.st_mode)) {
			total += AddPaths(path);
			continue;
		}
		BString relative = path;
		// Strips the fFolderToZip prefix and keeps the slash that follows it.
		relative.Remove(0, fFolderToZip.Length());
		fFiles.AddString("paths", relative);
		total += info.st_size;
	}
	closedir(directory);
	return total;
}


status_t
SpackEngine::CopyStub()
{
	SendUpdate("Copying stub.");
	status_t status = ValidateSourceFile(fStubFile);
	if (status != B_OK)
		return status;

	int source = open(fStubFile.String(), O_RDONLY | O_CLOEXEC);
	if (source < 0) {
		return _Fail(BString("Error: cannot read '") << fStubFile << "': "
			<< status_text(status_from_errno(errno)));
	}
	std::string name(fOutputFile.String());
	name += ".XXXXXX";
	// mkostemp replaces the XXXXXX with characters that make a new unique file in the output's own
	// folder, so the final rename stays within that folder.
	int target = mkostemp(&name[0], O_CLOEXEC);
	if (target < 0) {
		status = status_from_errno(errno);
		close(source);
		return _Fail(BString("Error: cannot create the package '")
			<< fOutputFile << "': " << status_text(status), status);
	}
	// Recorded at once so CreatePackage or the destructor removes the partial file after any later
	// failure.
	fTemporaryOutput = name.c_str();

	char* block = new char[kCopyBlockSize];
	ssize_t bytesRead;
	while ((bytesRead = read(source, block, kCopyBlockSize)) > 0) {
		status = write_all(target, block, bytesRead);
		if (status != B_OK)
			break;
	}
	if (bytesRead < 0)
		status = status_from_errno(errno);
	delete[] block;

	struct stat info;
	// Only the stub's permission bits carry over; if fstat fails, the mode stays as mkostemp set
	// it.
	if (status == B_OK && fstat(source, &info) == 0
		&& fchmod(target, info.st_mode & 0777) != 0)
		status = status_from_errno(errno);
	// Takes the open descriptor, so it runs before target is closed.
	if (status == B_OK)
		status = copy_node_attributes(fStubFile.String(), target);
	close(source);
	// A failing close can be the first report of a lost write, so it is checked too.
	if (close(target) != 0 && status == B_OK)
		status = status_from_errno(errno);
	if (status != B_OK) {
		return _Fail(BString("Error: cannot copy the stub '") << fStubFile
			<< "': " << status_text(status), status);
	}
	return B_OK;
}


status_t
SpackEngine::AddEndScript(BResources& resources)
{
	SendUpdate("Adding post update script to installer.");
	status_t status = ValidateSourceFile(fPostScriptFile);
	if (status != B_OK)
		return status;
	std::string script;
	status = read_whole_file(fPostScriptFile.String(), &script);
	if (status != B_OK) {
		return _Fail(BString("Error: cannot read '") << fPostScriptFile
			<< "': " << status_text(status), status);
	}
	return _AddText(resources, kEndScriptId, gkEndScriptName,
		script.c_str());
}


status_t
SpackEngine::AddBeginScript(BResources& resources)
{
	SendUpdate("Adding pre update script to installer.");
	status_t status = ValidateSourceFile(fPreScriptFile);
	if (status != B_OK)
		return status;
	std::string script;
	status = read_whole_file(fPreScriptFile.String(), &script);
	if (status != B_OK) {
		return _Fail(BString("Error: cannot read '") << fPreScriptFile
			<< "': " << status_text(status), status);
	}
	return _AddText(resources, kPreUpdateId, gkPreUpdateName,
		script.c_str());
}


status_t
SpackEngine::AddSplashGraphic(BResources& resources)
{
	// Splash and icon are optional: an empty or absent path is skipped silently, unlike the
	// scripts and licence, which must be plain files.
	if (fSplash.IsEmpty() || !path_exists(fSplash.String()))
		return B_OK;
	SendUpdate("Adding splash to installer.");
	std::string bytes;
	status_t status = read_whole_file(fSplash.String(), &bytes);
	if (status == B_OK) {
		// The image bytes are stored unchanged; read_whole_file refuses files above its default 64
		// MiB limit.
		status = resources.AddResource(kSplashBitmapType, kBitmapId,
			bytes.data(), bytes.size(), gkBitmapName);
	}
	if (status != B_OK) {
		return _Fail(BString("Error: cannot add the splash image '")
			<< fSplash << "': " << status_text(status), status);
	}
	return B_OK;
}


status_t
SpackEngine::AddSVGIcon(BResources& resources)
{
	if (fSVGIcon.IsEmpty() || !path_exists(fSVGIcon.String()))
		return B_OK;
	SendUpdate("Adding SVG to installer.");
	std::string bytes;
	status_t status = read_whole_file(fSVGIcon.String(), &bytes);
	if (status == B_OK) {
		status = resources.AddResource(B_RAW_TYPE, kSVGIconId, bytes.data(),
			bytes.size(), gkSVGIcon);
	}
	if (status != B_OK) {
		return _Fail(BString("Error: cannot add the icon '") << fSVGIcon
			<< "': " << status_text(status), status);
	}
	return B_OK;
}


status_t
SpackEngine::AddDetails(BResources& resources)
{
	SendUpdate("Adding details to installer.");
	status_t status = ValidateSourceFile(fLicenceFile);
	if (status != B_OK)
		return status;
	status = ValidateSourceFile(fArchivePath);
	if (status != B_OK)
		return status;
	std::string licence;
	status = read_whole_file(fLicenceFile.String(), &licence);
	if (status != B_OK) {
		return _Fail(BString("Error: cannot read '") << fLicenceFile << "': "
			<< status_text(status), status);
	}

	// The five texts are added in order and the first failure stops the rest; _AddText has already
	// recorded the message.
	if ((status = _AddText(resources, kLicenseTextId, gkLicenseText,
			licence.c_str()))
			!= B_OK
		|| (status = _AddText(resources, kProductNameId, gkProductName,
			fProductName)) != B_OK
		|| (status = _AddText(resources, kAuthorNameId, gkAuthorName,
			fAuthorName)) != B_OK
		|| (status = _AddText(resources, kDescriptionTextId,
			gkDescriptionText, fDescriptionText)) != B_OK
		|| (status = _AddText(resources, kVersionId, gkVersion, fVersion))
			!= B_OK)
		return status;

	ssize_t size = fFiles.FlattenedSize();
	// flat stays null when FlattenedSize gives 0 or less, and that case is reported as
	// B_NO_MEMORY.
	char* flat = size > 0 ? new char[size] : nullptr;
	status = flat != nullptr ? fFiles.Flatten(flat, size) : B_NO_MEMORY;
	if (status == B_OK) {
		status = resources.AddResource(B_MESSAGE_TYPE, kFilesId, flat, size,
			gkFiles);
	}
	delete[] flat;

	uint8 digest[kPayloadDigestLength];
	// Hashes the archive file on disk, the same bytes AddPackage appends later.
	if (status == B_OK)
		status = PayloadDigest::OfFile(fArchivePath.String(), digest);
	if (status == B_OK) {
		status = resources.AddResource(B_RAW_TYPE, kPayloadDigestId, digest,
			sizeof(digest), gkPayloadDigest);
	}
	if (status != B_OK) {
		return _Fail(BString("Error: cannot add the package details: ")
			<< status_text(status), status);
	}
	return B_OK;
}


status_t
SpackEngine::SetPackageOffset(BResources& resources)
{
	SendUpdate("Setting the package offset.");
	// A placeholder 0 of the final width goes in first, so the container reaches its final length
	// before that length is measured.
	int64 offset = 0;
	status_t status = resources.AddResource(B_OFF_T_TYPE, kPackageOffsetId,
		&offset, sizeof(offset), gkPackageOffsetName);
	if (status == B_OK)
		status = resources.Sync();
	struct stat info;
	// If the synced file is 412000 bytes, the stored offset becomes 412000 and the zip starts
	// right after the resources.
	if (status == B_OK && stat(fTemporaryOutput.String(), &info) != 0)
		status = status_from_errno(errno);
	if (status == B_OK) {
		// Same type, id and length: the placeholder is overwritten in
		// place and the container keeps the length just measured.
		offset = info.st_size;
		status = resources.AddResource(B_OFF_T_TYPE, kPackageOffsetId,
			&offset, sizeof(offset), gkPackageOffsetName);
	}
	if (status == B_OK)
		status = resources.Sync();
	resources.Unset();
	// Checking the size after Unset confirms the second write left the length unchanged; otherwise
	// the offset would not mark the payload's start.
	if (status == B_OK && (stat(fTemporaryOutput.String(), &info) != 0
			|| info.st_size != offset))
		status = B_BAD_DATA;
	if (status != B_OK) {
		return _Fail(BString("Error: cannot write the package marker: ")
			<< status_text(status), status);
	}
	fOffset = offset;
	printf("Offset = %llu\n", (unsigned long long)offset);
	return B_OK;
}


status_t
SpackEngine::AddPackage()
{
	SendUpdate("Adding zip.");
	status_t status = ValidateSourceFile(fArchivePath);
	if (status != B_OK)
		return status;
	printf("Outputfile = %s\n", fOutputFile.String());

	int archive = open(fArchivePath.String(), O_RDONLY | O_CLOEXEC);
	// Opened without truncation, so the stub and resources before fOffset stay intact.
	int package = open(fTemporaryOutput.String(), O_WRONLY | O_CLOEXEC);
	if (archive < 0 || package < 0) {
		status = status_from_errno(errno);
		if (archive >= 0)
			close(archive);
		if (package >= 0)
			close(package);
		return _Fail(BString("Error: cannot open the package files: ")
			<< status_text(status), status);
	}

	SendUpdate("Writing...");
	printf("Writing package at offset %llu\n", (unsigned long long)fOffset);
	off_t written = 0;
	// Writing starts at fOffset, which equals the file's size, so the archive directly follows the
	// resources.
	if (lseek(package, fOffset, SEEK_SET) != fOffset)
		status = status_from_errno(errno);
	char* block = new char[kCopyBlockSize];
	ssize_t bytesRead = 0;
	while (status == B_OK
		&& (bytesRead = read(archive, block, kCopyBlockSize)) > 0) {
		status = write_all(package, block, bytesRead);
		if (status == B_OK)
			written += bytesRead;
	}
	if (status == B_OK && bytesRead < 0)
		status = status_from_errno(errno);
	delete[] block;
	close(archive);
	// Flushed to disk before the rename, so the output name never shows a package whose data is
	// not yet stored.
	if (status == B_OK && fsync(package) != 0)
		status = status_from_errno(errno);
	if (close(package) != 0 && status == B_OK)
		status = status_from_errno(errno);
	if (status != B_OK) {
		return _Fail(BString("Error: writing the package failed: ")
			<< status_text(status), status);
	}
	printf("Total bytes written: %lld\n", (long long)written);
	fArchiveSize = written;

	// rename replaces an existing output file in one step.
	if (rename(fTemporaryOutput.String(), fOutputFile.String()) != 0) {
		status = status_from_errno(errno);
		return _Fail(BString("Error: cannot write the package '")
			<< fOutputFile << "': " << status_text(status), status);
	}
	// Cleared so later cleanup does not unlink the finished package under its old name.
	fTemporaryOutput = "";
	return B_OK;
}


status_t
SpackEngine::ValidateSourceFile(const BString& path)
{
	struct stat info;
	// stat follows links, so a link to a plain file passes.
	if (stat(path.String(), &info) != 0) {
		status_t status = status_from_errno(errno);
		return _Fail(BString("Error: InitCheck() on '") << path
			<< "' failed: " << status_text(status), status);
	}
	if (!S_ISREG(info.st_mode)) {
		return _Fail(BString("Error: File '") << path
			<< "' is not a plain file.", B_NOT_ALLOWED);
	}
	return B_OK;
}


status_t
SpackEngine::_Fail(const BString& text, status_t status)
{
	// Only the latest message is kept; the status passes through unchanged.
	fError = text;
	return status;
}


status_t
SpackEngine::_AddText(BResources& resources, int32 id, const char* name,
	const BString& text)
{
	// Stored with the terminating NUL, so an empty text is one byte.
	status_t status = resources.AddResource(B_STRING_TYPE, id, text.String(),
		text.Length() + 1, name);
	if (status != B_OK) {
		return _Fail(BString("Error: cannot add the resource '") << name
			<< "': " << status_text(status), status);
	}
	return B_OK;
}


void
SpackEngine::SendUpdate(const BString& text)
{
	BMessage update(kSpackUpdate);
	update.AddString(gkUpdateMessageName, text);
	// Without a valid messenger, or when sending fails, the text goes to standard output instead.
	if (fMessenger.IsValid() && fMessenger.SendMessage(&update) == B_OK)
		return;
	printf("%s\n", text.String());
}


void
SpackEngine::SendResult(uint32 what)
{
	BMessage result(what);
	// Results are dropped when there is no messenger.
	if (fMessenger.IsValid())
		fMessenger.SendMessage(&result);
}
