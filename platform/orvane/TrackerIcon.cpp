/*
 * Finds the bitmap to show for a file by trying sources in turn: the icon stored on the file, an
 * SVG file's own picture, the type database's icon for its type, and finally an icon theme lookup
 * by a list of candidate names. The public GetTrackerIcon overloads only turn their argument into
 * a path and hand it to icon_for_file, which runs that chain. IconNamesForType builds the theme
 * name list from the MIME type, the shared-mime-info alias and generic-icons data, and fixed
 * fallbacks.
 */
#include <orvane/TrackerIcon.h>

#include <interface/Bitmap.h>
#include <orvane/IconRendering.h>
#include <orvane/IconTheme.h>
#include <storage/Entry.h>
#include <storage/FileTypeSniffer.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <storage/Path.h>
#include <storage/SharedMimeInfo.h>
#include <support/BootPath.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <fstream>

using BPrivate::Storage::FileTypeSniffer;
using BPrivate::Storage::SharedMimeInfo;
using Orv::Private::IconTheme;

namespace Orv {
namespace Tracker {

namespace {

const int32 kLargestIcon = 1024;
const char* const kFolderType = "application/x-vnd.Be-directory";


void
add_name(std::vector<std::string>& names, const std::string& name)
{
	// Keeps the first position of each name and drops empty ones, so the list order stays best
	// first.
	for (const std::string& known : names) {
		if (known == name)
			return;
	}
	if (!name.empty())
		names.push_back(name);
}


std::string
icon_name(std::string type)
{
	// Turns a MIME type into a theme icon name, for example "text/plain" into "text-plain".
	for (char& c : type) {
		if (c == '/')
			c = '-';
	}
	return type;
}


//! The generic icon shared-mime-info's "generic-icons" lists for `type`.
std::string
generic_icon_for(const std::string& type)
{
	const char* dataDirs = getenv("XDG_DATA_DIRS");
	// An unset or empty variable falls back to the two standard data directories.
	std::string dirs = dataDirs != nullptr && dataDirs[0] != '\0' ? dataDirs
		: "/usr/local/share:/usr/share";
	size_t start = 0;
	// Using <= lets the last segment after the final ':' be read. Empty segments, as from "::",
	// are skipped.
	while (start <= dirs.size()) {
		size_t end = dirs.find(':', start);
		if (end == std::string::npos)
			end = dirs.size();
		std::string folder = dirs.substr(start, end - start);
		start = end + 1;
		if (folder.empty())
			continue;
		std::ifstream file(folder + "/mime/generic-icons");
		std::string line;
		// The colon in the prefix keeps "text/plain" from matching a longer type such as
		// "text/plain-x". The first matching line in the first directory that has one wins.
		std::string prefix = type + ":";
		while (std::getline(file, line)) {
			if (line.compare(0, prefix.size(), prefix) == 0)
				return line.substr(prefix.size());
		}
	}
	// An empty result is skipped by add_name.
	return "";
}


//! The file's own icon (its icon attributes), scaled to `size`.
BBitmap*
own_icon(const char* path, int32 size)
{
	BNode node(path);
	BNodeInfo info(&node);
	if (info.InitCheck() != B_OK)
		return nullptr;
	// The larger stored icon scales better to anything above the smaller.
	icon_size order[2] = { B_LARGE_ICON, B_MINI_ICON };
	// Small requests prefer the mini icon and all others the large one, and the other size is
	// tried only when the first is not stored.
	if (size <= B_MINI_ICON) {
		order[0] = B_MINI_ICON;
		order[1] = B_LARGE_ICON;
	}
	for (icon_size which : order) {
		// The icon_size value is the pixel count, so a 0 to which - 1 rectangle is exactly that
		// square.
		BBitmap stored(BRect(0, 0, which - 1, which - 1), B_RGBA32);
		if (stored.InitCheck() == B_OK && info.GetIcon(&stored, which) == B_OK)
			return Orv::Private::scale_icon(&stored, size);
	}
	return nullptr;
}


//! The icon the type database keeps for `type`, scaled to `size`.
BBitmap*
type_icon(const char* type, int32 size)
{
	BMimeType mime(type);
	if (mime.InitCheck() != B_OK)
		return nullptr;
	BBitmap stored(BRect(0, 0, B_LARGE_ICON - 1, B_LARGE_ICON - 1), B_RGBA32);
	if (stored.InitCheck() != B_OK
		|| mime.GetIcon(&stored, B_LARGE_ICON) != B_OK) {
		return nullptr;
	}
	return Orv::Private::scale_icon(&stored, size);
}


//! The file's type: the one it carries, else what its name and content say.
std::string
type_of(const char* path, const struct stat& info)
{
	// Directories are typed before reading attributes, so a folder always gets the folder type.
	if (S_ISDIR(info.st_mode))
		return kFolderType;
	BNode node(path);
	BNodeInfo nodeInfo(&node);
	char type[B_MIME_TYPE_LENGTH];
	if (nodeInfo.InitCheck() == B_OK && nodeInfo.GetType(type) == B_OK)
		return type;
	FileTypeSniffer sniffer;
	std::string guessed;
	bool generic = false;
	// Used only when the node carries no type attribute, and the sniffer guesses from the name and
	// content.
	if (sniffer.TypeFor(path, info, &guessed, &generic) == B_OK)
		return guessed;
	return "";
}


bool
is_svg(const char* path, const std::string& type)
{
	if (type == "image/svg+xml" || type == "image/xml+svg")
		return true;
	size_t length = strlen(path);
	// The length > 4 check means a name that is only ".svg" does not count.
	return length > 4 && strcasecmp(path + length - 4, ".svg") == 0;
}


BBitmap*
theme_icon(const std::vector<std::string>& names, int32 size)
{
	std::string file = IconTheme::Default().FindIcon(names, size);
	if (file.empty())
		return nullptr;
	return Orv::Private::render_icon_file(file.c_str(), size);
}

} // namespace


std::vector<std::string>
IconNamesForType(const char* type)
{
	std::vector<std::string> names;
	std::string name = type != nullptr ? type : "";
	// Folders stop here with folder names only, without the generic file fallbacks.
	if (name == kFolderType || name == "inode/directory") {
		add_name(names, "folder");
		add_name(names, "inode-directory");
		return names;
	}
	if (!name.empty()) {
		add_name(names, icon_name(name));
		// The canonical type is also used for the generic-icons lookup, so an alias finds its real
		// type's entry.
		std::string canonical = SharedMimeInfo::Default().Unalias(name);
		add_name(names, icon_name(canonical));
		add_name(names, generic_icon_for(canonical));
		if (name == "application/x-vnd.Be-elfexecutable")
			add_name(names, "application-x-executable");
		size_t slash = name.find('/');
		// slash > 0 keeps a type starting with '/' from yielding "-x-generic". "text/plain" yields
		// "text-x-generic".
		if (slash != std::string::npos && slash > 0)
			add_name(names, name.substr(0, slash) + "-x-generic");
	}
	// These fallbacks end every non-folder list, including the one for an empty or null type.
	add_name(names, "application-x-generic");
	add_name(names, "text-x-generic");
	add_name(names, "unknown");
	return names;
}


namespace {

//! The icon of the file at `mapped`, a path of this system.
BBitmap*
icon_for_file(const BString& mapped, int32 size)
{
	// Rejects sizes outside 1 to kLargestIcon before touching the file system.
	if (size <= 0 || size > kLargestIcon)
		return nullptr;
	struct stat linkInfo;
	// lstat failing means nothing exists at the path, not even a link.
	if (lstat(mapped.String(), &linkInfo) != 0)
		return nullptr;
	struct stat info;
	// stat follows links, so from here on a link is judged by its target. Failing here after lstat
	// succeeded means a link whose target is missing.
	if (stat(mapped.String(), &info) != 0) {
		// A link to nothing.
		return theme_icon({ "inode-symlink", "emblem-symbolic-link",
			"text-x-generic" }, size);
	}

	if (BBitmap* icon = own_icon(mapped.String(), size))
		return icon;
	std::string type = type_of(mapped.String(), info);
	// Only regular files are rendered as SVG, and a failed render falls through to the type icon.
	if (S_ISREG(info.st_mode) && is_svg(mapped.String(), type)) {
		if (BBitmap* icon = Orv::Private::render_icon_file(mapped.String(),
				size)) {
			return icon;
		}
	}
	if (!type.empty()) {
		if (BBitmap* icon = type_icon(type.c_str(), size))
			return icon;
	}
	return theme_icon(IconNamesForType(type.c_str()), size);
}

} // namespace


BBitmap*
GetTrackerIcon(const char* path, int32 size)
{
	if (path == nullptr)
		return nullptr;
	// The null check comes first because boot_path is given a C string.
	return icon_for_file(boot_path(path), size);
}


BBitmap*
GetTrackerIcon(const BEntry& entry, int32 size)
{
	BPath path;
	if (entry.GetPath(&path) != B_OK)
		return nullptr;
	// An entry whose path cannot be found, for example an uninitialized one, yields null.
	return icon_for_file(BString(path.Path()), size);
}


BBitmap*
GetTrackerIcon(const entry_ref& ref, int32 size)
{
	BEntry entry(&ref);
	return GetTrackerIcon(entry, size);
}

} // namespace Tracker
} // namespace Orv
