/*
 * Turns one 'prcr' request into a new project on the looper's own thread. MessageReceived checks
 * the request, and CreateProject unpacks the archive through unpack_template. ProcessDir then
 * walks only the entries the unpacking listed, renaming "_APP_" files and replacing placeholders
 * in each regular file. The first template project file that loads is deleted from disk and its
 * ProjectFile is handed to the main window by pointer; fProject owns it until that send succeeds.
 * Progress text and the final 'done' go to fOutput, the messenger taken from the request in
 * MessageReceived.
 */
#include "core/templates/TemplateLooper.h"

#include "core/project/ProjectFile.h"
#include "core/templates/TemplateArchive.h"

#include <orvane/Locale.h>
#include <storage/Path.h>
#include <support/AtomicFile.h>
#include <support/Errors.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kTemplateProjectFile = "Template.fwproj";

BString
Localized(const char* key)
{
	// Falls back to the key itself when no locale is loaded, so messages still show in the key's
	// own words.
	return BString(be_locale != NULL ? be_locale->GetString(key) : key);
}

status_t
ReadWholeFile(const std::string& path, std::string* text)
{
	// O_NOFOLLOW makes open fail on a symbolic link, so a link left in the folder is never read
	// through.
	int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
	if (fd < 0)
		return status_from_errno(errno);
	char buffer[65536];
	ssize_t got;
	status_t status = B_OK;
	// Reads 64 KiB at a time until end of file. A read cut short by a signal is retried; any other
	// error stops the loop and is returned, with the bytes read so far left in `text`.
	while ((got = read(fd, buffer, sizeof(buffer))) != 0) {
		if (got < 0) {
			if (errno == EINTR)
				continue;
			status = status_from_errno(errno);
			break;
		}
		text->append(buffer, got);
	}
	close(fd);
	return status;
}

} // namespace

TemplateLooper::TemplateLooper(BHandler* target, BLooper* looper)
	:
	BLooper("template_looper", 10, 100),
	fProject(NULL),
	fTarget(target, looper)
{
}

TemplateLooper::TemplateLooper(const BMessenger& target)
	:
	BLooper("template_looper", 10, 100),
	fProject(NULL),
	fTarget(target)
{
}

TemplateLooper::~TemplateLooper()
{
	// Handed to the window with 'copp'; still here only when that failed.
	delete fProject;
}

void
TemplateLooper::MessageReceived(BMessage* message)
{
	if (message->what != kTemplateRequest) {
		BLooper::MessageReceived(message);
		return;
	}
	const char* name = message->GetString("prjname", "");
	const char* archive = message->GetString("path", "");
	const char* folder = message->GetString("pathtt", "");
	const char* signature = message->GetString("prjsig", "");
	// fOutput is taken before the fields are checked, and every progress line below goes to it.
	message->FindMessenger("msngrfld", &fOutput);
	if (name[0] == '\0' || archive[0] == '\0' || folder[0] == '\0') {
		printf("erraneous template path\n");
		return;
	}
	CreateProject(archive, folder, name, signature);
	// The looper quits after handling one complete request, whether CreateProject succeeded or
	// failed.
	PostMessage(B_QUIT_REQUESTED);
}

status_t
TemplateLooper::CreateProject(const char* archive, const char* folder,
	const char* name, const char* signature)
{
	// One set of values is made per run, so every file gets the same date and year.
	fValues = template_values_now(name, signature);
	fDate = fValues.date;
	fYear = fValues.year;

	UpdateProgress((Localized("Generating files...") << " ").String());
	Orv::Support::BStringList unpacked;
	BString error;
	status_t status = unpack_template(archive, folder, &unpacked, &error);
	if (status != B_OK) {
		UpdateProgress((BString("\n") << error << "\n").String());
		BMessage done(kOutputDone);
		done.AddString("error", error);
		fOutput.SendMessage(&done);
		return status;
	}
	UpdateProgress((Localized("Done.") << "\n").String());
	UpdateProgress((Localized("Starting customization process...") << "\n")
		.String());

	// fUnpacked holds paths relative to `folder`, such as "src/main.cpp", the same form
	// _ProcessFolder builds for each child.
	fUnpacked.clear();
	for (uint32 i = 0; i < unpacked.CountItems(); i++)
		fUnpacked.insert(unpacked.StringAt(i).String());

	BDirectory dir(folder);
	BEntry projectEntry = ProcessDir(dir, name, signature);

	// The project's source base is set and the template's project file is deleted from the folder
	// before the settings are sent. When the send fails, fProject keeps the object and the
	// destructor deletes it.
	if (fProject != NULL && projectEntry.InitCheck() == B_OK) {
		fProject->SetSourceBaseDir(folder);
		projectEntry.Remove();
		BMessage project(kTemplateProject);
		project.AddString("prjname", name);
		project.AddPointer("prfptr", fProject);
		if (fTarget.SendMessage(&project) == B_OK)
			fProject = NULL;
	}

	// Save, add files and save again all go through fTarget, so the window receives them in this
	// order.
	fTarget.SendMessage(kSaveProject);

	BMessage add(kAddFilesToProject);
	entry_ref ref;
	if (get_ref_for_path(folder, &ref) == B_OK)
		add.AddRef("refs", &ref);
	add.AddInt8("whichimg", kAddByFileType);
	fTarget.SendMessage(&add);

	snooze(50000);
	fTarget.SendMessage(kSaveProject);

	UpdateProgress((BString("\n\n") << Localized(
		"** Project generation complete.") << "\n").String());
	fOutput.SendMessage(kOutputDone);
	return B_OK;
}

BEntry
TemplateLooper::ProcessDir(BDirectory& dir, const char* name,
	const char* signature)
{
	// The values from CreateProject are kept unless ProcessDir is called for another name or
	// signature, so a direct call still gets values for its own project.
	if (fValues.name != name || fValues.signature != signature)
		fValues = template_values_now(name, signature);
	// A project found by an earlier walk is dropped, so the returned entry belongs to this walk
	// only.
	fProjectEntry.Unset();
	delete fProject;
	fProject = NULL;

	BEntry entry;
	BPath path;
	if (dir.GetEntry(&entry) != B_OK || entry.GetPath(&path) != B_OK)
		return BEntry();
	fRoot = path.Path();
	return _ProcessFolder(fRoot, "");
}

BEntry
TemplateLooper::_ProcessFolder(const std::string& folder,
	const std::string& relative)
{
	std::vector<std::string> names;
	// An unreadable folder ends this level without error; the entry found so far is still
	// returned.
	if (folder_entries(folder, &names) != B_OK)
		return fProjectEntry;
	for (const std::string& name : names) {
		std::string child = relative.empty() ? name : relative + "/" + name;
		// With "create sub-folder" off the target holds the user's own
		// files too: only what the template brought is touched.
		if (!fUnpacked.empty() && fUnpacked.count(child) == 0)
			continue;
		std::string path = folder + "/" + name;
		struct stat st;
		// lstat does not follow links, so links and entries that cannot be read are skipped and
		// nothing below is read or written through a link.
		if (lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
			continue;
		if (S_ISDIR(st.st_mode)) {
			UpdateProgress((Localized("Processing directory:") << " "
				<< name.c_str() << "\n").String());
			// Directories keep their names, so the relative paths of their contents still match
			// fUnpacked. The recursive call's result is not needed because fProjectEntry is a
			// member.
			_ProcessFolder(path, child);
			continue;
		}
		if (!S_ISREG(st.st_mode))
			continue;
		if (name == kTemplateProjectFile) {
			// Only the first project file that loads is kept. One that fails to load is reported,
			// and a later one may still be taken. Project files are never customised.
			if (fProject == NULL) {
				ProjectFile* project = new ProjectFile;
				if (project->LoadProject(path.c_str()) == B_OK) {
					fProject = project;
					fProjectEntry.SetTo(path.c_str());
				} else {
					UpdateProgress((BString(project->ErrorText()) << "\n")
						.String());
					delete project;
				}
			}
			continue;
		}

		// For example, "_APP_Window.cpp" in project "Paint" becomes "PaintWindow.cpp".
		BString newName = template_file_name(name.c_str(),
			fValues.name.String());
		std::string newPath = path;
		// On a failed rename newName reverts, so the file is customised and reported under its old
		// name.
		if (newName != name.c_str()) {
			std::string renamed = folder + "/" + newName.String();
			// An existing file of the new name is kept.
			if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, renamed.c_str(),
					RENAME_NOREPLACE) == 0) {
				newPath = renamed;
			} else
				newName = name.c_str();
		}
		UpdateProgress((Localized("Customzing file:") << " " << newName
			<< "\n").String());
		// A file that cannot be customised is reported, and the walk goes on with the next entry.
		status_t status = _CustomiseFile(newPath, newName.String());
		if (status != B_OK) {
			UpdateProgress((BString("Cannot customise ") << newName << ": "
				<< status_text(status) << "\n").String());
		}
	}
	return fProjectEntry;
}

status_t
TemplateLooper::_CustomiseFile(const std::string& path, const char* fileName)
{
	std::string text;
	status_t status = ReadWholeFile(path, &text);
	if (status != B_OK)
		return status;
	std::string customised = customise_template_text(text, fValues, fileName);
	// Unchanged text is not written back, so files without placeholders, binary ones among them,
	// are left untouched.
	if (customised == text)
		return B_OK;
	return save_file_atomically(path.c_str(), customised.data(),
		customised.size());
}

void
TemplateLooper::UpdateProgress(const char* text)
{
	// Each call sends one 'rawo' message; line ends are whatever the caller puts in `text`.
	BMessage progress(kOutputText);
	progress.AddString("opl", text);
	fOutput.SendMessage(&progress);
}
