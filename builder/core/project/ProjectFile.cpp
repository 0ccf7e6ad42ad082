/*
 * Keeps a project in memory and saves or loads it as one flattened BMessage whose what is
 * kProjectFileWhat. The file lists are string lists whose entries may carry row prefixes; the
 * records are heap BMessages the object owns. Callers fill the object with the Set, Add and Remove
 * methods. SaveProject checks the name, picks the folder, flattens through _Flatten and writes the
 * bytes atomically. LoadProject reads the file whole, unflattens it and passes it to _Adopt, which
 * replaces all state. Replace deletes the old record whenever a pointer changes, and MakeEmpty,
 * also run by the destructor, frees them all.
 */
#include "core/project/ProjectFile.h"

#include "core/project/ProjectRecords.h"

#include <storage/Directory.h>
#include <storage/Node.h>
#include <storage/Path.h>
#include <support/AtomicFile.h>
#include <support/BootPath.h>
#include <support/Errors.h>
#include <support/TypeConstants.h>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// A project file holds text lists and small records; anything far larger
// is not one of ours and is not read into memory.
const off_t kMaxProjectFileSize = 64 * 1024 * 1024;

// Ties a list to its field in the project message, the what of its sub-record and the name of its
// repeated string item.
struct ListField {
	const char*	field;
	uint32		what;
	const char*	item;
};

// The list records in file order: sources, headers, resources, locales,
// folders, libraries, ToDo tasks, custom paths.
const ListField kSourcesField = { "srcs", kSourcesWhat, "srcname" };
const ListField kHeadersField = { "hdrs", kHeadersWhat, "hdrname" };
const ListField kResourcesField = { "rsrcs", kResourcesWhat, "rsrcname" };
const ListField kLocalesField = { "locs", kLocalesWhat, "locname" };
const ListField kFoldersField = { "fold", kFoldersWhat, "fldname" };
const ListField kLibrariesField = { "libs", kLibrariesWhat, "libname" };
const ListField kTodoField = { "todo", kTodoWhat, "task" };
const ListField kCustomPathsField = { "abspth", kCustomPathsWhat, "ap" };


// The sub-record is added even for an empty list, so a saved file always has every list field.
void
AddList(BMessage& project, const ListField& field, const BStringList& list)
{
	BMessage record(field.what);
	for (uint32 i = 0; i < list.CountItems(); i++)
		record.AddString(field.item, list.ItemAt(i));
	project.AddMessage(field.field, &record);
}


// A null record is left out; ReadRecord supplies an empty one when the file is loaded.
void
AddRecord(BMessage& project, const char* field, const BMessage* record)
{
	if (record != nullptr)
		project.AddMessage(field, record);
}


// The list is cleared first, so a missing field gives an empty list.
void
ReadList(const BMessage& project, const ListField& field, BStringList& list)
{
	list.MakeEmpty();
	BMessage record;
	if (project.FindMessage(field.field, &record) != B_OK)
		return;
	const char* text;
	for (int32 i = 0; record.FindString(field.item, i, &text) == B_OK; i++)
		list.AddItem(BString(text));
}


// This always returns a new record that the caller owns. When the field is missing, the record is
// emptied and given defaultWhat, so it reads as an empty record of the expected kind.
BMessage*
ReadRecord(const BMessage& project, const char* field, uint32 defaultWhat)
{
	BMessage* record = new BMessage(defaultWhat);
	if (project.FindMessage(field, record) != B_OK) {
		record->MakeEmpty();
		record->what = defaultWhat;
	}
	return record;
}


// The old record is deleted before the new pointer is stored, so callers must not pass the current
// member as `record`.
void
Replace(BMessage*& member, BMessage* record)
{
	delete member;
	member = record;
}


// Paths are compared with prefixes stripped and group labels skipped, so ":0000000:a.c" blocks
// "a.c". The result is -1 for a null or duplicate path; otherwise the plain path is appended and
// the result is 0.
int
AddUnique(BStringList& list, const char* path)
{
	if (path == nullptr)
		return -1;
	BStringList pure = pure_file_list(list);
	for (uint32 i = 0; i < pure.CountItems(); i++) {
		if (pure.ItemAt(i) == path)
			return -1;
	}
	list.AddItem(BString(path));
	return 0;
}


// find_file returns the stored entry with its prefix, and that exact text is used to look up its
// index. A path that is not in the list is ignored.
void
RemoveEntry(BStringList& list, const char* path)
{
	BString found;
	if (!find_file(list, path, found))
		return;
	uint32 index;
	if (list.IndexFor(found, index) == B_OK)
		list.DeleteItems(index, 1);
}


//! The whole content of a file of at most kMaxProjectFileSize bytes.
status_t
ReadWholeFile(const char* path, std::string& data)
{
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return status_from_errno(errno);
	struct stat info;
	// Only regular files are read; directories and devices give B_NOT_ALLOWED.
	if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
		close(fd);
		return B_NOT_ALLOWED;
	}
	// The size is checked before reading, and again while reading in case the file grows.
	if (info.st_size > kMaxProjectFileSize) {
		close(fd);
		return B_BAD_DATA;
	}
	data.clear();
	char buffer[16384];
	for (;;) {
		ssize_t got = read(fd, buffer, sizeof(buffer));
		// A read interrupted by a signal is retried rather than failing.
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0) {
			status_t status = status_from_errno(errno);
			close(fd);
			return status;
		}
		if (got == 0)
			break;
		data.append(buffer, got);
		if ((off_t)data.size() > kMaxProjectFileSize) {
			close(fd);
			return B_BAD_DATA;
		}
	}
	close(fd);
	return B_OK;
}

} // namespace


// Every record pointer stays null until it is set or loaded.
ProjectFile::ProjectFile()
	:
	fVersion(1.0f),
	fProjectDetails(nullptr),
	fProjectFlags(nullptr),
	fCustomLibraries(nullptr),
	fPackageDetails(nullptr),
	fAdvanced(nullptr),
	fTodoExtras(nullptr),
	fWindowState(nullptr),
	fBuildOutput(nullptr)
{
}


ProjectFile::~ProjectFile()
{
	MakeEmpty();
}


// Every record is freed and every list and the entry are cleared; fVersion and fErrorText are left
// as they are.
void
ProjectFile::MakeEmpty()
{
	Replace(fProjectDetails, nullptr);
	Replace(fProjectFlags, nullptr);
	Replace(fCustomLibraries, nullptr);
	Replace(fPackageDetails, nullptr);
	Replace(fAdvanced, nullptr);
	Replace(fTodoExtras, nullptr);
	Replace(fWindowState, nullptr);
	Replace(fBuildOutput, nullptr);
	fSourceBaseDir.MakeEmpty();
	fSourceFiles.MakeEmpty();
	fHeaderFiles.MakeEmpty();
	fResourceFiles.MakeEmpty();
	fFolders.MakeEmpty();
	fLocaleFiles.MakeEmpty();
	fLibraries.MakeEmpty();
	fTodoList.MakeEmpty();
	fCustomPaths.MakeEmpty();
	fProjectEntry.Unset();
}


void
ProjectFile::SetSourceBaseDir(const char* folder)
{
	fSourceBaseDir = folder;
}


BStringList ProjectFile::PureSourceFileList() const
	{ return pure_file_list(fSourceFiles); }
BStringList ProjectFile::PureHeaderFileList() const
	{ return pure_file_list(fHeaderFiles); }
BStringList ProjectFile::PureResourceFileList() const
	{ return pure_file_list(fResourceFiles); }
BStringList ProjectFile::PureLocaleFileList() const
	{ return pure_file_list(fLocaleFiles); }
BStringList ProjectFile::PureFolderList() const
	{ return pure_file_list(fFolders); }
BStringList ProjectFile::PureCustomPathList() const
	{ return pure_file_list(fCustomPaths); }


BString
ProjectFile::PureFileName(const char* entry) const
{
	return pure_file_name(entry);
}


// A null list clears the member, and passing the member itself skips the copy.
#define SET_LIST(method, member) \
	void ProjectFile::method(const BStringList* list) \
	{ \
		if (list == nullptr) \
			member.MakeEmpty(); \
		else if (list != &member) \
			member = *list; \
	}

SET_LIST(SetSourceList, fSourceFiles)
SET_LIST(SetHeaderList, fHeaderFiles)
SET_LIST(SetResourceList, fResourceFiles)
SET_LIST(SetLocaleList, fLocaleFiles)
SET_LIST(SetFolderList, fFolders)
SET_LIST(SetCustomPathList, fCustomPaths)
SET_LIST(SetLibrariesList, fLibraries)
SET_LIST(SetTodoList, fTodoList)

#undef SET_LIST


int ProjectFile::AddSourceFile(const char* path)
	{ return AddUnique(fSourceFiles, path); }
int ProjectFile::AddHeaderFile(const char* path)
	{ return AddUnique(fHeaderFiles, path); }
int ProjectFile::AddResourceFile(const char* path)
	{ return AddUnique(fResourceFiles, path); }
int ProjectFile::AddLocaleFile(const char* path)
	{ return AddUnique(fLocaleFiles, path); }
int ProjectFile::AddFolder(const char* path)
	{ return AddUnique(fFolders, path); }
int ProjectFile::AddCustomPath(const char* path)
	{ return AddUnique(fCustomPaths, path); }

void ProjectFile::RemoveSourceFile(const char* path)
	{ RemoveEntry(fSourceFiles, path); }
void ProjectFile::RemoveHeaderFile(const char* path)
	{ RemoveEntry(fHeaderFiles, path); }
void ProjectFile::RemoveResourceFile(const char* path)
	{ RemoveEntry(fResourceFiles, path); }
void ProjectFile::RemoveLocaleFile(const char* path)
	{ RemoveEntry(fLocaleFiles, path); }
void ProjectFile::RemoveFolder(const char* path)
	{ RemoveEntry(fFolders, path); }
void ProjectFile::RemoveCustomPath(const char* path)
	{ RemoveEntry(fCustomPaths, path); }


// The caller's record is copied and stays the caller's. Passing the current member returns early,
// because Replace would otherwise delete it before copying.
#define SET_RECORD(method, member) \
	void ProjectFile::method(const BMessage* record) \
	{ \
		if (record == member) \
			return; \
		Replace(member, record != nullptr ? new BMessage(*record) : nullptr); \
	}

SET_RECORD(SetProjectDetails, fProjectDetails)
SET_RECORD(SetProjectFlags, fProjectFlags)
SET_RECORD(SetCustomLibraries, fCustomLibraries)
SET_RECORD(SetPackageDetails, fPackageDetails)
SET_RECORD(SetAdvanced, fAdvanced)
SET_RECORD(SetTodoExtras, fTodoExtras)
SET_RECORD(SetBuildOutput, fBuildOutput)

#undef SET_RECORD


void
ProjectFile::SetWindowState(BMessage* record)
{
	// Unlike the other setters, this stores the pointer itself, so the object takes ownership and
	// later deletes it.
	if (record != fWindowState)
		Replace(fWindowState, record);
}


BString
ProjectFile::ProjectName() const
{
	if (fProjectDetails == nullptr)
		return BString();
	return BString(fProjectDetails->GetString("name", ""));
}


BString
ProjectFile::ProjectDir() const
{
	// The result is empty until the entry names an existing file, which happens after a successful
	// save or load.
	if (fProjectEntry.InitCheck() != B_OK || !fProjectEntry.IsFile())
		return BString();
	BEntry parent;
	BPath path;
	if (fProjectEntry.GetParent(&parent) != B_OK
		|| parent.GetPath(&path) != B_OK) {
		return BString();
	}
	return BString(path.Path());
}


bool
ProjectFile::IsUsableName(const char* name)
{
	if (name == nullptr || name[0] == '\0')
		return false;
	if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
		return false;
	// "My App" passes; "a/b" and a name containing a tab (0x09) are refused.
	size_t length = strlen(name);
	// The file name adds ".fwproj" and must still fit a folder entry.
	if (length + strlen(kProjectExtension) > 255)
		return false;
	for (size_t i = 0; i < length; i++) {
		unsigned char c = (unsigned char)name[i];
		if (c == '/' || c < 0x20 || c == 0x7f)
			return false;
	}
	return true;
}


status_t
ProjectFile::_Fail(status_t status, const char* text, const char* detail)
{
	// The text "Could not create the project folder." with detail "/x" gives "Could not create the
	// project folder. (/x)".
	fErrorText = text;
	if (detail != nullptr && detail[0] != '\0')
		fErrorText << " (" << detail << ")";
	return status;
}


void
ProjectFile::_Flatten(BMessage& project) const
{
	// Emptying first leaves only these fields; null records are omitted, while every list is
	// always written.
	project.MakeEmpty();
	project.what = kProjectFileWhat;
	project.AddString("base_directory", fSourceBaseDir);
	project.AddFloat("pjv", 1.0f);
	AddRecord(project, "prjd", fProjectDetails);
	AddList(project, kSourcesField, fSourceFiles);
	AddList(project, kHeadersField, fHeaderFiles);
	AddList(project, kResourcesField, fResourceFiles);
	AddList(project, kLocalesField, fLocaleFiles);
	AddList(project, kFoldersField, fFolders);
	AddList(project, kLibrariesField, fLibraries);
	AddRecord(project, "clibs", fCustomLibraries);
	AddRecord(project, "flags", fProjectFlags);
	AddList(project, kTodoField, fTodoList);
	AddRecord(project, "todoxtra", fTodoExtras);
	AddRecord(project, "adv", fAdvanced);
	AddRecord(project, "pakg", fPackageDetails);
	AddRecord(project, "wnd_state", fWindowState);
	AddList(project, kCustomPathsField, fCustomPaths);
	AddRecord(project, "bldop", fBuildOutput);
}


status_t
ProjectFile::SaveProject(const char* defaultFolder)
{
	// The error text is cleared first, so after a success it is empty.
	fErrorText.MakeEmpty();
	if (fProjectDetails == nullptr)
		return _Fail(B_BAD_VALUE, "The project has no details to save.");
	BString name = ProjectName();
	if (name.IsEmpty()) {
		return _Fail(B_BAD_VALUE, "No project name specified, please "
			"choose a name for your project.");
	}
	if (!IsUsableName(name.String())) {
		return _Fail(B_BAD_VALUE, "The project name cannot be used as a "
			"file name.", name.String());
	}

	// An unsaved project goes into a subfolder named after the project under
	// boot_path(defaultFolder). Otherwise the file is written into the folder of the existing file
	// under the current name.
	BString folder = ProjectDir();
	if (folder.IsEmpty()) {
		if (defaultFolder == nullptr || defaultFolder[0] == '\0')
			return _Fail(B_BAD_VALUE, "No folder to save the project in.");
		folder = boot_path(defaultFolder);
		folder << "/" << name;
	}
	status_t status = create_directory(folder.String(), 0777);
	if (status != B_OK) {
		return _Fail(status, "Could not create the project folder.",
			folder.String());
	}

	BMessage project;
	_Flatten(project);
	// The buffer is sized exactly to the flattened message, and the nothrow allocation turns a
	// failure into B_NO_MEMORY instead of an exception.
	ssize_t size = project.FlattenedSize();
	if (size <= 0)
		return _Fail(B_NO_MEMORY, "Could not prepare the project file.");
	std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
	if (!buffer)
		return _Fail(B_NO_MEMORY, "Could not prepare the project file.");
	status = project.Flatten(buffer.get(), size);
	if (status != B_OK)
		return _Fail(status, "Could not prepare the project file.");

	BString path(folder);
	path << "/" << name << kProjectExtension;
	status = save_file_atomically(path.String(), buffer.get(), size);
	if (status != B_OK) {
		return _Fail(status, "Could not save the project file.",
			status_text(status));
	}
	// The entry is set only after a successful write, so ProjectDir then gives this folder.
	fProjectEntry.SetTo(path.String());

	// The type lets the system open the file with Forgewright; a file
	// system without attributes keeps a usable project all the same.
	BNode node(path.String());
	// The result of writing the attribute is not checked, and the length includes the terminating
	// NUL.
	if (node.InitCheck() == B_OK) {
		node.WriteAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, kProjectMimeType,
			strlen(kProjectMimeType) + 1);
	}
	return B_OK;
}


status_t
ProjectFile::LoadProject(const char* path)
{
	fErrorText.MakeEmpty();
	if (path == nullptr || path[0] == '\0')
		return _Fail(B_BAD_VALUE, "No project file given.");

	std::string data;
	status_t status = ReadWholeFile(path, data);
	// ReadWholeFile uses B_BAD_DATA only for size, so that status gets its own message.
	if (status == B_BAD_DATA)
		return _Fail(status, "The file is too large to be a project file.",
			path);
	if (status != B_OK) {
		return _Fail(status, "Could not open the project file.",
			status_text(status));
	}

	BMessage project;
	status = project.Unflatten(data.data(), (ssize_t)data.size());
	// A message with any other what is refused with B_BAD_TYPE; an unflatten failure reports its
	// own status.
	if (status != B_OK || project.what != kProjectFileWhat) {
		return _Fail(status != B_OK ? status : B_BAD_TYPE,
			"This is not a Forgewright project file, or it is damaged.",
			path);
	}
	return _Adopt(project, path);
}


status_t
ProjectFile::_Adopt(const BMessage& project, const char* path)
{
	BMessage details;
	// The name is checked before MakeEmpty, so a refused file leaves the current project
	// untouched. An empty name is accepted.
	if (project.FindMessage("prjd", &details) == B_OK) {
		const char* name = details.GetString("name", "");
		if (name[0] != '\0' && !IsUsableName(name)) {
			return _Fail(B_BAD_VALUE, "The project file names its project "
				"with a name that cannot be used as a file name.", path);
		}
	}

	MakeEmpty();
	fProjectEntry.SetTo(path);
	fSourceBaseDir = project.GetString("base_directory", "");
	fVersion = project.GetFloat("pjv", 1.0f);

	// ReadRecord always allocates, so after a load all eight record pointers are non-null, unlike
	// in a newly constructed object.
	fProjectDetails = ReadRecord(project, "prjd", kProjectDetailsWhat);
	fProjectFlags = ReadRecord(project, "flags", kDefaultFlagsWhat);
	fCustomLibraries = ReadRecord(project, "clibs", kCustomLibrariesWhat);
	fTodoExtras = ReadRecord(project, "todoxtra", kTodoExtrasWhat);
	fAdvanced = ReadRecord(project, "adv", kAdvancedWhat);
	fPackageDetails = ReadRecord(project, "pakg", kPackageDetailsWhat);
	fWindowState = ReadRecord(project, "wnd_state", kWindowStateWhat);
	fBuildOutput = ReadRecord(project, "bldop", kBuildOutputWhat);

	ReadList(project, kSourcesField, fSourceFiles);
	ReadList(project, kHeadersField, fHeaderFiles);
	ReadList(project, kResourcesField, fResourceFiles);
	ReadList(project, kLocalesField, fLocaleFiles);
	ReadList(project, kFoldersField, fFolders);
	ReadList(project, kCustomPathsField, fCustomPaths);
	ReadList(project, kLibrariesField, fLibraries);
	ReadList(project, kTodoField, fTodoList);
	return B_OK;
}
