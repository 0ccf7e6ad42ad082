/*
 * Decides what the new-file page offers and allows. kFileTypes and kFileExtensions share indexes,
 * where ":sep:" marks separators and the last, empty extension stands for the locale entry. A
 * locale's extension is cut out of its label in kLocaleTypes instead. A name's extension is
 * matched against both tables to pick a menu index or to judge the name valid. create_file_status
 * combines that with the folder check, create_file_status_text words the result, and
 * create_empty_file makes the file.
 */
#include "core/templates/NewFileRules.h"

#include "core/project/FileNames.h"

#include <orvane/Locale.h>
#include <storage/Entry.h>
#include <storage/Node.h>
#include <support/Errors.h>
#include <support/TypeConstants.h>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kFileTypes[] = {
	"C++ source  (.cpp)", "C++ source  (.cc)", "C source  (.c)",
	"Assembly  (.asm)", ":sep:", "Header  (.h)", "Header  (.h++)",
	"PreCmp Header  (.pch++)", ":sep:", "Resource  (.rsrc)",
	"Resource  (.rdef)", ":sep:", "Locale file"
};

const char* const kFileExtensions[] = {
	".cpp", ".cc", ".c", ".asm", ":sep:", ".h", ".h++", ".pch++", ":sep:",
	".rsrc", ".rdef", ":sep:", ""
};

const char* const kLocaleTypes[] = {
	"Belarus  (.beBY)", "Bulgaria  (.bgBG)", "German  (.deDE)",
	"English USA  (.enUS)", "English UK  (.enUK)",
	"Espanol Argentina  (.esAR)", "Espanol  (.esES)", "Estonia  (.etEE)",
	"Finnish  (.fiFI)", "France Belgium  (.frBE)", "France  (.frFR)",
	"Italia  (.itIT)", "Kroatia  (.hrHR)", "Magyar  (.huHU)",
	"Nederlands Belgium  (.nlBE)", "Nederlands  (.nlNL)",
	"Norwegian  (.noNO)", "Poland  (.plPL)", "Portugese Brazil  (.ptBR)",
	"Portugese  (.ptPT)", "Romana  (.roRO)", "Swedish  (.svSE)",
	"Turkey  (.trTR)", "Russia  (.ruRU)", "China  (.zhCN)", "Japan  (.jaJP)"
};

namespace {

// The extension of a locale label: the label less its last ")", then the
// text after its last ".", with the dot (".deDE").
BString
LabelExtension(const char* label)
{
	BString text(label);
	int32 close = text.FindLast(")");
	if (close >= 0)
		text.Truncate(close);
	int32 dot = text.FindLast(".");
	if (dot < 0)
		return BString();
	BString extension;
	text.CopyInto(extension, dot, text.Length() - dot);
	return extension;
}

BString
DottedExtension(const char* name)
{
	// Only the extension FileExtension finds, with 7 as its limit, is used. No extension gives an
	// empty string, so callers can return -1 at once.
	BString extension = FileExtension(name, 7);
	if (extension.IsEmpty())
		return extension;
	return extension.Prepend(".");
}

} // namespace

int32
file_type_index_for(const char* name)
{
	BString extension = DottedExtension(name);
	if (extension.IsEmpty())
		return -1;
	for (int32 i = 0; i < kFileTypeCount; i++) {
		// Separator rows and the empty locale row never start with '.', so they are skipped.
		// "x.CPP" matches ".cpp" at index 0 because the comparison ignores case.
		if (kFileExtensions[i][0] == '.'
			&& strcasecmp(extension.String(), kFileExtensions[i]) == 0) {
			return i;
		}
	}
	return -1;
}

int32
locale_index_for(const char* name)
{
	BString extension = DottedExtension(name);
	if (extension.IsEmpty())
		return -1;
	for (int32 i = 0; i < kLocaleTypeCount; i++) {
		// Each locale code is cut from its label anew for every comparison.
		if (strcasecmp(extension.String(),
				LabelExtension(kLocaleTypes[i]).String()) == 0) {
			return i;
		}
	}
	return -1;
}

BString
locale_extension_at(int32 index)
{
	if (index < 0 || index >= kLocaleTypeCount)
		return BString();
	return LabelExtension(kLocaleTypes[index]);
}

bool
IsValidExtension(const char* name)
{
	return file_type_index_for(name) >= 0 || locale_index_for(name) >= 0;
}

BString
RemoveFileExtension(const char* name)
{
	BString result(name);
	BString extension = DottedExtension(name);
	if (extension.IsEmpty())
		return result;
	// IFindLast finds the last occurrence in any case, so "a.b.CPP" loses only its final ".CPP".
	int32 at = result.IFindLast(extension);
	if (at >= 0)
		result.Remove(at, extension.Length());
	return result;
}

bool
type_offers_header(int32 index)
{
	// Indexes 0 and 1 are the ".cpp" and ".cc" rows of the type tables.
	return index == 0 || index == 1;
}

cfStatus
create_file_status(const char* folder, const char* name)
{
	// The checks run in this order: name, folder existence, folder kind, extension. The first one
	// that fails decides the status.
	if (name == NULL || name[0] == '\0')
		return kFileNameMissing;
	struct stat st;
	if (folder == NULL || stat(folder, &st) != 0)
		return kFolderMissing;
	if (!S_ISDIR(st.st_mode))
		return kNotAFolder;
	// An unknown extension gives a warning status rather than an error status.
	return IsValidExtension(name) ? kReadyToCreate : kUnknownExtension;
}

BString
create_file_status_text(cfStatus status, const char* folder)
{
	switch (status) {
		case kFileNameMissing:
			return BString(be_locale->GetString("Error! File name missing."));
		case kNotAFolder:
		{
			BString text(be_locale->GetString("Error! %s is not a folder."));
			BString leaf(folder != NULL ? folder : "");
			// Only the last path component is shown, in quotes, so "/boot/home/notes" becomes
			// "notes" with quotes around it.
			int32 slash = leaf.FindLast("/");
			if (slash >= 0)
				leaf.Remove(0, slash + 1);
			leaf.Prepend("\"").Append("\"");
			text.ReplaceFirst("%s", leaf.String());
			return text;
		}
		case kFolderMissing:
			return BString(be_locale->GetString(
				"Error! Folder does not exist."));
		case kUnknownExtension:
			return BString(be_locale->GetString(
				"Warning! File extension unknown. Adding to project will "
				"fail."));
		case kReadyToCreate:
		default:
			return BString(be_locale->GetString("Ready"));
	}
}

status_t
create_empty_file(const char* folder, const char* name, bool replace,
	bool localeFile, entry_ref* ref)
{
	// A name with a slash, or "." or "..", would reach outside `folder` or name the folder itself.
	// So it is refused before any path is built.
	if (folder == NULL || name == NULL || name[0] == '\0'
		|| strchr(name, '/') != NULL || strcmp(name, ".") == 0
		|| strcmp(name, "..") == 0) {
		return B_BAD_VALUE;
	}
	BString path(folder);
	path << "/" << name;
	struct stat st;
	// lstat looks at the entry itself, so a link in the way is removed rather than its target.
	if (lstat(path.String(), &st) == 0) {
		if (S_ISDIR(st.st_mode))
			return B_IS_A_DIRECTORY;
		if (!replace)
			return B_FILE_EXISTS;
		if (unlink(path.String()) != 0)
			return status_from_errno(errno);
	}
	// If an entry appears again after the unlink, O_EXCL makes the create fail instead of opening
	// that entry.
	int fd = open(path.String(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
		0644);
	if (fd < 0)
		return status_from_errno(errno);
	close(fd);

	if (localeFile) {
		BNode node(path.String());
		static const char kType[] = "text/plain";
		// sizeof counts the terminating NUL, so the stored type string includes it.
		node.WriteAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, kType,
			sizeof(kType));
	}
	return get_ref_for_path(path.String(), ref);
}
