/*
 * Carries a package file through its installation, one step after another, each run only when
 * every earlier step returned B_OK. The resources are copied into fields, and the ZIP payload
 * after the installer program is copied into a private work folder and checked against its digest.
 * Its directory entries are then checked, the pre-install script runs, unzip unpacks into a fresh
 * folder inside the target, and the result is checked and placed, after which the uninstall record
 * is written and the post-install script runs. The steps share state through fields: fWorkFolder
 * and fPayloadPath from the copy, fEntries from the check, and fError, which each failing step
 * sets through _Fail. Only the record's failure is kept apart, in fRecordStatus and fRecordError,
 * so it never stops the sequence.
 */
#include "PackageInstaller.h"

#include "EntryPlacement.h"
#include "InstallScript.h"
#include "PackageFiles.h"
#include "PayloadCheck.h"
#include "PayloadDigest.h"
#include "RunProgram.h"
#include "UnpackedTree.h"
#include "spackdefs.h"

#include <storage/Directory.h>
#include <storage/ElfImage.h>
#include <storage/File.h>
#include <storage/FindDirectory.h>
#include <storage/Path.h>
#include <storage/Resources.h>
#include <support/AtomicFile.h>
#include <support/Errors.h>
#include <support/TypeConstants.h>

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Large blocks: the copy runs once per install and the payload may be big.
const uint32 kPayloadBlockSize = 1024 * 1024;
// Upper bound, in bytes, of the file name RecordFileName returns.
const int32 kMaxRecordNameLength = 200;


//! The text of a 'CSTR' resource, without its NUL.
bool
LoadText(BResources& resources, const char* name, BString* text)
{
	size_t size = 0;
	const char* data = static_cast<const char*>(
		resources.LoadResource(B_STRING_TYPE, name, &size));
	if (data == nullptr)
		return false;
	// strnlen keeps the text inside the resource's size when it has no NUL, and ends it at the
	// first NUL when it has one.
	size_t length = strnlen(data, size);
	text->SetTo(data, int32(length));
	return true;
}

} // namespace


// fRecordStatus stays B_NO_INIT until the record step runs; fOffset stays -1 until the package
// marker is read.
PackageInstaller::PackageInstaller(const char* packagePath, const char* target)
	:
	fPackagePath(packagePath),
	fTarget(target),
	fRecordStatus(B_NO_INIT),
	fOffset(-1),
	fPayloadSize(0),
	fBlockSize(0),
	fHasPreScript(false),
	fHasPostScript(false),
	fHasSVGIcon(false),
	fHasDigest(false)
{
}


PackageInstaller::~PackageInstaller()
{
	remove_folder_tree(fWorkFolder.String());
}


status_t
PackageInstaller::Install()
{
	status_t status = _ReadResources();
	if (status == B_OK)
		status = _ExtractPayload();
	if (status == B_OK)
		status = _CheckPayload();
	if (status == B_OK)
		status = _RunScript(gkPreUpdateName, "No pre-script\n", "pre-install");
	if (status == B_OK)
		status = _Unpack();
	// The record's status goes to fRecordStatus, not to status, so a record that cannot be written
	// still lets the post-install script run and Install() return B_OK; the record is only
	// attempted after unpacking succeeded.
	if (status == B_OK)
		fRecordStatus = _WriteUninstallRecord();
	if (status == B_OK)
		status = _RunScript(gkEndScriptName, "No endscript\n", "post-install");

	// Runs whatever the outcome, so the payload copy and the scripts are gone when Install()
	// returns; emptying fWorkFolder leaves the destructor no folder to remove.
	remove_folder_tree(fWorkFolder.String());
	fWorkFolder = "";
	return status;
}


/*static*/ BString
PackageInstaller::RecordFileName(const char* productName)
{
	BString name;
	for (const char* cursor = productName; *cursor != '\0'; cursor++) {
		unsigned char c = (unsigned char)*cursor;
		// Control bytes (below 0x20, and 0x7f) and '/' become '_', so the name stays a single file
		// name inside the Uninstaller folder; bytes from 0x80 up pass unchanged, keeping UTF-8
		// names. Example: "a/b" gives "a_b".
		name << ((c < 0x20 || c == 0x7f || c == '/') ? '_' : char(c));
	}
	if (name.Length() > kMaxRecordNameLength) {
		// Cuts back to the start of a character: with a two-byte character in bytes 199 and 200,
		// byte 200 is a continuation byte (10xxxxxx), so the loop stops at 199 and the name keeps
		// 199 bytes.
		int32 length = kMaxRecordNameLength;
		// Never cut a UTF-8 character in two.
		while (length > 0 && (name[length] & 0xc0) == 0x80)
			length--;
		name.Truncate(length);
	}
	// A leading '.' would hide the file; ".profile" becomes "_profile", and the length does not
	// change, so the 200-byte bound still holds.
	if (name.StartsWith("."))
		name.Remove(0, 1).Prepend("_");
	// Reached for an empty product name, as when the product name resource is missing.
	if (name.IsEmpty())
		name = "Unnamed package";
	return name;
}


status_t
PackageInstaller::_ReadResources()
{
	BFile file(fPackagePath.String(), B_READ_ONLY);
	status_t status = file.InitCheck();
	if (status != B_OK) {
		return _Fail(BString("Error: cannot open the package '")
			<< fPackagePath << "': " << status_text(status), status);
	}
	BResources resources(&file);
	if ((status = resources.InitCheck()) != B_OK) {
		return _Fail(BString("Error: the package's resources cannot be "
			"read: ") << status_text(status), status);
	}

	size_t size = 0;
	const void* marker = resources.LoadResource(B_OFF_T_TYPE,
		gkPackageOffsetName, &size);
	// The marker must be exactly one int64; memcpy reads it without depending on the alignment of
	// the resource data.
	if (marker == nullptr || size != sizeof(int64))
		return _Fail("Error: No package marker.", B_BAD_DATA);
	int64 offset;
	memcpy(&offset, marker, sizeof(offset));
	fOffset = offset;

	// The fields keep copies, since the BResources object ends with this method; a missing text
	// resource leaves its field empty and, for the scripts, its flag false.
	fHasPreScript = LoadText(resources, gkPreUpdateName, &fPreScript);
	fHasPostScript = LoadText(resources, gkEndScriptName, &fPostScript);
	LoadText(resources, gkProductName, &fProductName);
	LoadText(resources, gkVersion, &fVersion);
	LoadText(resources, gkDescriptionText, &fDescription);

	const void* data = resources.LoadResource(B_MESSAGE_TYPE, gkFiles, &size);
	// An absent file list is accepted and leaves fFiles empty; only a list that fails to unflatten
	// stops the installation.
	fFiles.MakeEmpty();
	if (data != nullptr && fFiles.Unflatten(static_cast<const char*>(data),
			ssize_t(size)) != B_OK) {
		return _Fail("Error: the package's file list is damaged.",
			B_BAD_DATA);
	}
	data = resources.LoadResource(B_RAW_TYPE, gkSVGIcon, &size);
	if ((fHasSVGIcon = data != nullptr))
		fSVGIcon.assign(static_cast<const char*>(data), size);
	data = resources.LoadResource(B_RAW_TYPE, gkPayloadDigest, &size);
	if ((fHasDigest = data != nullptr)) {
		// A digest of the wrong length is refused here, since the later comparison reads exactly
		// kPayloadDigestLength bytes of fDigest.
		if (size != kPayloadDigestLength) {
			return _Fail("Error: the package is damaged (its payload "
				"checksum is malformed).", B_BAD_DATA);
		}
		fDigest.assign(static_cast<const char*>(data), size);
	}
	return B_OK;
}


status_t
PackageInstaller::_ExtractPayload()
{
	int package = open(fPackagePath.String(), O_RDONLY | O_CLOEXEC);
	struct stat info;
	if (package < 0 || fstat(package, &info) != 0) {
		status_t status = status_from_errno(errno);
		if (package >= 0)
			close(package);
		return _Fail(BString("Error: cannot read the package: ")
			<< status_text(status), status);
	}
	off_t size = info.st_size;
	bool isElf = false;
	off_t imageEnd = 0;
	// The package is this program file itself: its ELF image comes first, and the payload must
	// start at or after the point where that image ends.
	status_t status = BPrivate::find_elf_image_end(package, size, &isElf,
		&imageEnd);

	// Checked in this order so the text names the first problem found. A file that is not ELF, or
	// whose image end cannot be found, is refused like an offset inside the image. Example: offset
	// 50000 with the image ending at 48000 passes; offset 40000 does not.
	if (fOffset < 0)
		status = _Fail("Error: package offset is negative.", B_BAD_DATA);
	else if (fOffset > size)
		status = _Fail("Error: package offset too large.", B_BAD_DATA);
	else if (status != B_OK || !isElf || fOffset < imageEnd) {
		status = _Fail("Error: package offset lies inside the installer "
			"program.", B_BAD_DATA);
	}
	if (status != B_OK) {
		close(package);
		return status;
	}
	// May be 0: a package with nothing after the program has no archive, and the later steps treat
	// it as nothing to unpack.
	fPayloadSize = size - fOffset;

	if (fPayloadSize > 0) {
		// A payload is a ZIP archive: a first entry, or the end record of
		// an empty one.
		char signature[4];
		// A payload must begin with a ZIP local header or, for an empty archive, the end record;
		// pread reads at the offset without moving the file position.
		if (pread(package, signature, 4, fOffset) != 4
			|| (memcmp(signature, "PK\3\4", 4) != 0
				&& memcmp(signature, "PK\5\6", 4) != 0)) {
			close(package);
			return _Fail("Error: there is no package archive at the package "
				"offset.", B_BAD_DATA);
		}
	}

	// The copy loop reads sequentially, so the descriptor's position is set to the offset here.
	off_t position = lseek(package, fOffset, SEEK_SET);
	if (position != fOffset) {
		status = position < 0 ? status_from_errno(errno) : B_IO_ERROR;
		close(package);
		return _Fail(BString("Error: unable to seek to the package offset: ")
			<< status_text(status), status);
	}

	status = make_private_folder("OrvanePackage", &fWorkFolder);
	int payload = -1;
	if (status == B_OK) {
		fPayloadPath = fWorkFolder;
		fPayloadPath << "/payload.zip";
		// O_EXCL with O_NOFOLLOW makes open fail rather than reuse an existing file or follow a
		// link placed at this name; mode 0600 keeps the copy to the user.
		payload = open(fPayloadPath.String(),
			O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
		if (payload < 0)
			status = status_from_errno(errno);
	}
	if (status != B_OK) {
		close(package);
		return _Fail(BString("Error: cannot create a temporary file: ")
			<< status_text(status), status);
	}

	fBlockSize = kPayloadBlockSize;
	std::vector<char> block(fBlockSize);
	PayloadDigest digest;
	ssize_t bytesRead;
	// Reads from the offset to the end of the file; each block is fed to the digest and then
	// written, so the digest covers exactly the bytes copied. Example: a 2.5 MiB payload takes
	// reads of 1, 1 and 0.5 MiB, then a read of 0 ends the loop.
	while ((bytesRead = read(package, block.data(), fBlockSize)) > 0) {
		digest.Update(block.data(), bytesRead);
		if ((status = write_all(payload, block.data(), bytesRead)) != B_OK)
			break;
	}
	// The loop ended on a read error (-1) rather than at end of file.
	if (status == B_OK && bytesRead < 0)
		status = status_from_errno(errno);
	close(package);
	// An error reported only on close still fails the copy, but an earlier error keeps priority.
	if (close(payload) != 0 && status == B_OK)
		status = status_from_errno(errno);
	if (status != B_OK) {
		return _Fail(BString("Error: cannot copy the package archive: ")
			<< status_text(status), status);
	}

	// Without a digest resource the copy is not compared. On a mismatch the copy stays in the work
	// folder until Install() removes it.
	if (fHasDigest) {
		uint8 sum[kPayloadDigestLength];
		digest.Finish(sum);
		if (memcmp(sum, fDigest.data(), kPayloadDigestLength) != 0) {
			return _Fail("Error: the package is damaged (payload checksum "
				"mismatch).", B_BAD_DATA);
		}
	}
	return B_OK;
}


status_t
PackageInstaller::_CheckPayload()
{
	// An empty payload has no archive to read; fEntries stays empty, and _Unpack() then reports
	// nothing to unpack.
	if (fPayloadSize == 0)
		return B_OK;
	ZipDirectory directory;
	status_t status = directory.SetTo(fPayloadPath.String());
	if (status != B_OK) {
		return _Fail(BString("Error: the package archive is damaged: ")
			<< directory.ErrorText() << ".", status);
	}
	BString reason;
	status = check_payload_entries(directory.Entries(), &reason);
	if (status != B_OK) {
		return _Fail(BString("Error: the package is refused: ") << reason
			<< ".", status);
	}
	// fEntries is set only after every entry passed; the later check of the unpacked tree compares
	// against this list.
	fEntries = directory.Entries();
	return B_OK;
}


status_t
PackageInstaller::_RunScript(const char* resourceName, const char* missingText,
	const char* label)
{
	// Any name other than gkPreUpdateName selects the post-install script.
	bool pre = strcmp(resourceName, gkPreUpdateName) == 0;
	const BString& script = pre ? fPreScript : fPostScript;
	// An empty script counts as missing: only the missing text is printed, and the step succeeds.
	if (!(pre ? fHasPreScript : fHasPostScript) || script.IsEmpty()) {
		fputs(missingText, stdout);
		return B_OK;
	}

	// Creates the work folder when none exists yet, so the script has a private place to be
	// written.
	if (fWorkFolder.IsEmpty()) {
		status_t status = make_private_folder("OrvanePackage", &fWorkFolder);
		if (status != B_OK) {
			return _Fail(BString("Error: cannot create a temporary folder: ")
				<< status_text(status), status);
		}
	}
	std::string path(fWorkFolder.String());
	path += pre ? "/prescript.XXXXXX" : "/postscript.XXXXXX";
	// mkostemp replaces the six X's in place, which is why the path is held in a writable
	// std::string; the file is created new.
	int fd = mkostemp(&path[0], O_CLOEXEC);
	status_t status = fd >= 0 ? B_OK : status_from_errno(errno);
	if (status == B_OK)
		status = write_all(fd, script.String(), script.Length());
	// Mode 0700 makes the script executable by the user, as run_install_script needs for running
	// it as a program file.
	if (status == B_OK && fchmod(fd, 0700) != 0)
		status = status_from_errno(errno);
	if (fd >= 0 && close(fd) != 0 && status == B_OK)
		status = status_from_errno(errno);
	if (status != B_OK) {
		unlink(path.c_str());
		return _Fail(BString("Error: cannot write the ") << label
			<< " script: " << status_text(status), status);
	}

	int32 exitStatus = 0;
	status = run_install_script(path.c_str(), script, fTarget.String(),
		&exitStatus);
	// The script file is removed as soon as the script has ended, whatever its result.
	unlink(path.c_str());
	// As the shell reports a script it cannot start: the installation
	// goes on.
	if (status != B_OK) {
		printf("Warning: the %s script cannot be started: %s\n", label,
			status_text(status));
		return B_OK;
	}
	// A nonzero exit status is only reported; the step still returns B_OK.
	if (exitStatus != 0) {
		printf("Warning: the %s script ended with status %d.\n", label,
			int(exitStatus));
	}
	return B_OK;
}


status_t
PackageInstaller::_Unpack()
{
	// The target is made when missing. realpath then gives its real location with every link
	// resolved, and the temporary folder is made under that real path.
	status_t status = create_directory(fTarget.String(), 0755);
	char resolved[PATH_MAX];
	if (status == B_OK && realpath(fTarget.String(), resolved) == nullptr)
		status = status_from_errno(errno);
	if (status != B_OK) {
		return _Fail(BString("Error: cannot use the target folder '")
			<< fTarget << "': " << status_text(status), status);
	}
	// The target folder is made even when the payload has no entries.
	if (fEntries.empty()) {
		printf("Nothing to unpack.\n");
		return B_OK;
	}

	// unzip writes into an empty folder of its own on the target's file
	// system, where no link of the target can lead it astray; what it
	// really made is checked and then moved into place.
	BString folder(resolved);
	folder << "/.OrvanePackage.XXXXXX";
	std::string buffer(folder.String());
	// The target is opened before the temporary folder is made; its descriptor is passed on for
	// placing the entries and is later used for syncfs.
	int target = open(resolved, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	// mkdtemp replaces the X's in place and creates the folder with mode 0700.
	if (target < 0 || mkdtemp(&buffer[0]) == nullptr) {
		status = status_from_errno(errno);
		if (target >= 0)
			close(target);
		return _Fail(BString("Error: cannot create a temporary folder in '")
			<< resolved << "': " << status_text(status), status);
	}
	folder = buffer.c_str();
	status = _UnpackInto(folder, target);
	// The temporary folder is removed whether unpacking succeeded or not.
	remove_folder_tree(folder.String());
	// What was unpacked reaches the disk before the installation is
	// reported; only the target's file system is flushed.
	syncfs(target);
	close(target);
	return status;
}


status_t
PackageInstaller::_UnpackInto(const BString& folder, int targetFolder)
{
	const char* argv[] = { "unzip", "-o", fPayloadPath.String(), "-d",
		folder.String(), nullptr };
	int32 exitStatus = 0;
	// argv holds 5 arguments before its nullptr. "-o" lets unzip overwrite without asking, and
	// "-d" sends its output into the fresh folder.
	status_t status = run_program(5, argv, nullptr, &exitStatus);
	// The copy goes first, so its pages are never written out.
	unlink(fPayloadPath.String());
	if (status != B_OK) {
		return _Fail(BString("Error: cannot run unzip: ")
			<< status_text(status), status);
	}
	// 1 is unzip's "finished with warnings", which it has printed.
	if (exitStatus > 1 || exitStatus < 0) {
		// Statuses 0 and 1 pass; any other, negative ones included, ends the step before the tree
		// is checked.
		return _Fail(BString("Error: unpacking the package failed (unzip "
			"exit status ") << exitStatus << ").", B_ERROR);
	}

	// O_NOFOLLOW makes the open fail when the folder's name has become a link.
	int unpacked = open(folder.String(),
		O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (unpacked < 0) {
		status = status_from_errno(errno);
		return _Fail(BString("Error: cannot read the unpacked package: ")
			<< status_text(status), status);
	}
	BString reason;
	// Every node unzip made must match the kinds listed in fEntries before anything is moved into
	// the target.
	status = check_unpacked_tree(unpacked, fEntries, &reason);
	if (status != B_OK) {
		close(unpacked);
		return _Fail(BString("Error: the package is refused: ") << reason
			<< ".", status);
	}
	// place_unpacked_entries writes its own failure text into fError, so no _Fail call follows it.
	status = place_unpacked_entries(unpacked, targetFolder, &fError);
	close(unpacked);
	return status;
}


status_t
PackageInstaller::_WriteUninstallRecord()
{
	BPath settings;
	// The final true asks find_directory to create the settings folder when it is missing.
	status_t status = find_directory(B_USER_SETTINGS_DIRECTORY, &settings,
		true);
	BString folder;
	if (status == B_OK) {
		folder = settings.Path();
		folder << "/Uninstaller";
		status = create_directory(folder.String(), 0700);
	}

	// The record is assembled even when the folder could not be made; it is only flattened and
	// saved while status is B_OK.
	BMessage record(uint32(0));
	record.AddString("productname", fProductName);
	record.AddString("version", fVersion);
	record.AddString("descriptiontext", fDescription);
	record.AddMessage("files", &fFiles);
	record.AddString("installfolder", fTarget);
	if (fHasSVGIcon) {
		record.AddData("svgicon", B_RAW_TYPE, fSVGIcon.data(),
			fSVGIcon.size(), true);
	}

	ssize_t size = record.FlattenedSize();
	// A size of 0 or less leaves the buffer empty and, below, makes the step fail with B_ERROR.
	std::vector<char> flat(size > 0 ? size : 0);
	if (status == B_OK)
		status = size > 0 ? record.Flatten(flat.data(), size) : B_ERROR;
	if (status == B_OK) {
		fRecordPath = folder;
		// The file name comes from the product name through RecordFileName, so packages with the
		// same product name use the same record path.
		fRecordPath << "/" << RecordFileName(fProductName.String());
		status = save_file_atomically(fRecordPath.String(), flat.data(),
			flat.size());
	}
	if (status != B_OK) {
		// On failure no record path is reported, and the warning goes to fRecordError rather than
		// fError, which is kept for fatal failures.
		fRecordPath = "";
		fRecordError = BString("Warning: cannot write the uninstall record: ")
			<< status_text(status);
	}
	return status;
}


status_t
PackageInstaller::_Fail(const BString& text, status_t status)
{
	// Keeps only the latest text; each step returns at once after calling this, so the text
	// belongs to the failure that Install() returns.
	fError = text;
	return status;
}
