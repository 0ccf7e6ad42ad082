/*
 * Finds icon files by name, following the freedesktop icon theme layout. FindIcon searches the
 * chosen theme and its Inherits parents breadth-first, then hicolor, then the pixmaps folders
 * beside each base. Within each theme, _FindIn takes a folder whose size rule matches exactly,
 * else the nearest one. _Theme parses each index from the first base that holds it. Parsed indexes
 * are cached process-wide behind a mutex, keyed by theme name and base list, so IconTheme objects
 * with the same folders share them.
 */
#include <orvane/IconTheme.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

namespace Orv {
namespace Private {

namespace {

const char* const kDefaultTheme = "Adwaita";
const char* const kFallbackTheme = "hicolor";
// Themes inheriting from each other in a ring must not loop for ever.
const size_t kMostThemes = 16;

// Maps section name to key to value. A repeated key keeps its last value.
typedef std::map<std::string, std::map<std::string, std::string>> IniFile;


bool
is_file(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}


std::string
trimmed(const std::string& text)
{
	size_t start = text.find_first_not_of(" \t\r");
	if (start == std::string::npos)
		return "";
	size_t end = text.find_last_not_of(" \t\r");
	return text.substr(start, end - start + 1);
}


//! The sections and keys of an index.theme file (empty when unreadable).
IniFile
read_ini(const std::string& path)
{
	IniFile ini;
	std::ifstream file(path);
	std::string line;
	std::string section;
	while (std::getline(file, line)) {
		line = trimmed(line);
		if (line.empty() || line[0] == '#')
			continue;
		// A header without a closing bracket clears the section, so its keys are dropped, like
		// keys before the first header.
		if (line[0] == '[') {
			size_t close = line.find(']');
			section = close != std::string::npos ? line.substr(1, close - 1)
				: "";
			continue;
		}
		size_t equals = line.find('=');
		if (equals == std::string::npos || section.empty())
			continue;
		ini[section][trimmed(line.substr(0, equals))]
			= trimmed(line.substr(equals + 1));
	}
	return ini;
}


std::vector<std::string>
split_list(const std::string& text)
{
	std::vector<std::string> items;
	std::stringstream stream(text);
	std::string item;
	while (std::getline(stream, item, ',')) {
		item = trimmed(item);
		if (!item.empty())
			items.push_back(item);
	}
	return items;
}


int32
to_number(const std::map<std::string, std::string>& keys, const char* key,
	int32 fallback)
{
	auto found = keys.find(key);
	if (found == keys.end() || found->second.empty())
		return fallback;
	// Text that is not a number reads as 0, so a non-numeric Size drops the folder.
	return (int32)strtol(found->second.c_str(), nullptr, 10);
}


std::string
environment(const char* name)
{
	const char* value = getenv(name);
	return value != nullptr ? value : "";
}

} // namespace


IconTheme::IconTheme(const std::vector<std::string>& bases,
	const std::string& theme)
	:
	fBases(bases),
	fTheme(theme)
{
}


IconTheme
IconTheme::Default()
{
	std::vector<std::string> bases;
	std::string dataHome = environment("XDG_DATA_HOME");
	std::string home = environment("HOME");
	// A missing or relative XDG_DATA_HOME falls back to ~/.local/share.
	if (dataHome.empty() || dataHome[0] != '/')
		dataHome = home + "/.local/share";
	bases.push_back(dataHome + "/icons");
	if (!home.empty())
		bases.push_back(home + "/.icons");
	std::string dataDirs = environment("XDG_DATA_DIRS");
	if (dataDirs.empty())
		dataDirs = "/usr/local/share:/usr/share";
	std::stringstream stream(dataDirs);
	std::string folder;
	// Only absolute entries of the colon-separated list are kept, in listed order after the user
	// folders.
	while (std::getline(stream, folder, ':')) {
		if (!folder.empty() && folder[0] == '/')
			bases.push_back(folder + "/icons");
	}
	std::string theme = environment("ORVANE_ICON_THEME");
	return IconTheme(bases, theme.empty() ? kDefaultTheme : theme);
}


const IconTheme::Theme*
IconTheme::_Theme(const std::string& name) const
{
	// Indexes are kept per set of folders and theme: reading Adwaita's
	// takes longer than finding many icons in it.
	static std::mutex sLock;
	static std::map<std::string, std::unique_ptr<Theme>> sThemes;

	// The key joins the name and bases with newlines, for example "hicolor\n/usr/share/icons" for
	// one base.
	std::string key = name;
	for (const std::string& base : fBases)
		key += "\n" + base;

	std::lock_guard<std::mutex> guard(sLock);
	auto found = sThemes.find(key);
	if (found != sThemes.end())
		return found->second.get();

	std::unique_ptr<Theme> theme;
	for (const std::string& base : fBases) {
		// Only the first base holding the theme's index.theme is read. Later bases still supply
		// files through _FileIn.
		std::string index = base + "/" + name + "/index.theme";
		if (!is_file(index))
			continue;
		IniFile ini = read_ini(index);
		const auto& header = ini["Icon Theme"];
		theme.reset(new Theme);
		theme->name = name;
		auto inherits = header.find("Inherits");
		if (inherits != header.end())
			theme->parents = split_list(inherits->second);
		auto directories = header.find("Directories");
		// A theme without a Directories key is kept with its parents but no folders, so lookups
		// pass on to those parents.
		if (directories == header.end())
			break;
		for (const std::string& path : split_list(directories->second)) {
			const auto& keys = ini[path];
			// Only scale-1 folders are searched; folders for other scales are left out.
			if (to_number(keys, "Scale", 1) != 1)
				continue;
			Directory directory;
			directory.path = path;
			directory.size = to_number(keys, "Size", 0);
			if (directory.size <= 0)
				continue;
			directory.minSize = to_number(keys, "MinSize", directory.size);
			directory.maxSize = to_number(keys, "MaxSize", directory.size);
			// A missing MinSize or MaxSize defaults to Size, a missing Threshold to 2, and an
			// unknown Type counts as Threshold.
			directory.threshold = to_number(keys, "Threshold", 2);
			auto type = keys.find("Type");
			std::string typeName = type != keys.end() ? type->second
				: "Threshold";
			if (typeName == "Fixed")
				directory.type = Directory::kFixed;
			else if (typeName == "Scalable")
				directory.type = Directory::kScalable;
			else
				directory.type = Directory::kThreshold;
			theme->directories.push_back(directory);
		}
		break;
	}
	const Theme* result = theme.get();
	// A theme with no index stores null here too, so it is not searched for again. Entries are
	// only ever added, so returned pointers stay valid.
	sThemes[key] = std::move(theme);
	return result;
}


bool
IconTheme::_Matches(const Directory& directory, int32 size)
{
	switch (directory.type) {
		case Directory::kFixed:
			return directory.size == size;
		case Directory::kScalable:
			return directory.minSize <= size && size <= directory.maxSize;
		default:
			// A Threshold folder of size 24 with threshold 2 matches requests from 22 to 26.
			return directory.size - directory.threshold <= size
				&& size <= directory.size + directory.threshold;
	}
}


int32
IconTheme::_Distance(const Directory& directory, int32 size)
{
	int32 low;
	int32 high;
	switch (directory.type) {
		case Directory::kFixed:
			low = high = directory.size;
			break;
		case Directory::kScalable:
			low = directory.minSize;
			high = directory.maxSize;
			break;
		default:
			low = directory.size - directory.threshold;
			high = directory.size + directory.threshold;
			break;
	}
	// The distance is how far the request lies outside the folder's range. A Fixed 48 folder is 16
	// away from a request for 32.
	if (size < low)
		return low - size;
	if (size > high)
		return size - high;
	return 0;
}


std::string
IconTheme::_FileIn(const Directory& directory, const std::string& themeName,
	const std::string& name) const
{
	// Bases are tried in order, so a copy in the first base, the user's data folder, wins over one
	// in a system folder.
	for (const std::string& base : fBases) {
		std::string stem = base + "/" + themeName + "/" + directory.path + "/"
			+ name;
		// A scalable picture draws best at any size; a fixed folder's
		// pictures are PNG.
		for (const char* extension : { ".svg", ".png" }) {
			std::string path = stem + extension;
			if (is_file(path))
				return path;
		}
	}
	return "";
}


std::string
IconTheme::_FindIn(const Theme& theme, const std::vector<std::string>& names,
	int32 size) const
{
	// Name order outranks size: an exact file for an earlier name beats one for a later name. The
	// nearest-size pass runs only when no name has an exact match.
	for (const std::string& name : names) {
		for (const Directory& directory : theme.directories) {
			if (!_Matches(directory, size))
				continue;
			std::string path = _FileIn(directory, theme.name, name);
			if (!path.empty())
				return path;
		}
	}
	for (const std::string& name : names) {
		std::string best;
		int32 bestDistance = 0;
		for (const Directory& directory : theme.directories) {
			int32 distance = _Distance(directory, size);
			// Among equally near sizes a larger one scales down better.
			if (!best.empty() && (distance > bestDistance
					|| (distance == bestDistance && directory.size < size)))
				continue;
			// Take a request for 40, where Fixed 32 and Fixed 48 are both 8 away. If 48 comes
			// after 32, it replaces it. If 32 comes after 48, it is skipped.
			std::string path = _FileIn(directory, theme.name, name);
			if (path.empty())
				continue;
			best = path;
			bestDistance = distance;
		}
		// Each name's best file is returned before the next name is tried.
		if (!best.empty())
			return best;
	}
	return "";
}


std::string
IconTheme::FindIcon(const std::vector<std::string>& names, int32 size) const
{
	std::vector<std::string> chain { fTheme };
	std::set<std::string> seen;
	// Parents are appended as each theme is searched, giving breadth-first order. The set skips
	// repeats, and the count stops cycles or long chains after 16 distinct themes.
	for (size_t i = 0; i < chain.size() && seen.size() < kMostThemes; i++) {
		if (!seen.insert(chain[i]).second)
			continue;
		const Theme* theme = _Theme(chain[i]);
		if (theme == nullptr)
			continue;
		std::string path = _FindIn(*theme, names, size);
		if (!path.empty())
			return path;
		chain.insert(chain.end(), theme->parents.begin(),
			theme->parents.end());
	}
	// hicolor is searched last unless it already came up in the chain.
	if (seen.count(kFallbackTheme) == 0) {
		const Theme* fallback = _Theme(kFallbackTheme);
		if (fallback != nullptr) {
			std::string path = _FindIn(*fallback, names, size);
			if (!path.empty())
				return path;
		}
	}

	// Pictures outside any theme, in the pixmaps folders.
	for (const std::string& base : fBases) {
		size_t slash = base.rfind('/');
		if (slash == std::string::npos)
			continue;
		// Uses the sibling folder of each icons base: /usr/share/icons gives /usr/share/pixmaps/.
		std::string pixmaps = base.substr(0, slash) + "/pixmaps/";
		for (const std::string& name : names) {
			for (const char* extension : { ".svg", ".png" }) {
				if (is_file(pixmaps + name + extension))
					return pixmaps + name + extension;
			}
		}
	}
	return "";
}

} // namespace Private
} // namespace Orv
