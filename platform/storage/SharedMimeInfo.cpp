/*
 * Loads file-type rules from shared MIME database folders (globs2, magic and aliases in each) and
 * answers which types a file name or a file's leading bytes suggest. The constructor reads the
 * folders in the given order into shared tables, then sorts magic entries by priority, highest
 * first, keeping file order among equals. Name lookup tries literal names, then dotted suffixes,
 * then wildcard patterns, and returns the types tied for the best weight and the longest pattern.
 * Content lookup walks the sorted magic entries and returns the first type whose rule tree holds.
 * Default() builds one shared instance from XDG_DATA_DIRS.
 */
#include <storage/SharedMimeInfo.h>

#include <ctype.h>
#include <endian.h>
#include <fnmatch.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace BPrivate {
namespace Storage {

namespace {

// The content rules never look further into a file than this.
const size_t kMaxMagicExtent = 64 * 1024;
// A database file larger than this is not one.
const std::streamoff kMaxDatabaseFile = 64 * 1024 * 1024;


std::string
lower(std::string text)
{
	// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
	for (char& c : text)
		c = tolower((unsigned char)c);
	return text;
}


bool
read_whole_file(const std::string& path, std::string* content)
{
	std::ifstream file(path, std::ios::binary);
	if (!file)
		return false;
	file.seekg(0, std::ios::end);
	// tellg gives -1 on failure, which is rejected together with files above the cap.
	std::streamoff size = file.tellg();
	if (size < 0 || size > kMaxDatabaseFile)
		return false;
	file.seekg(0);
	content->assign(std::istreambuf_iterator<char>(file),
		std::istreambuf_iterator<char>());
	return true;
}


bool
has_wildcard(const std::string& pattern)
{
	return pattern.find_first_of("*?[") != std::string::npos;
}


// A number in decimal at `position`; false when there is none or it is
// out of range.
bool
read_number(const std::string& data, size_t* position, uint32* number)
{
	size_t start = *position;
	uint64 value = 0;
	// Stops at the first non-digit, so "12>" yields 12 and leaves position on '>'. The value is
	// checked after each digit so it never passes 32 bits.
	while (*position < data.size() && isdigit((unsigned char)data[*position])) {
		value = value * 10 + (data[*position] - '0');
		if (value > 0xffffffffULL)
			return false;
		(*position)++;
	}
	*number = (uint32)value;
	return *position > start;
}


void
swap_words(std::string* bytes, uint32 wordSize)
{
	// Reverses each 2- or 4-byte group, turning the file's big-endian words into host order on
	// little-endian hosts. Trailing bytes shorter than a word stay as they are.
	if (BYTE_ORDER == BIG_ENDIAN || (wordSize != 2 && wordSize != 4))
		return;
	for (size_t i = 0; i + wordSize <= bytes->size(); i += wordSize)
		std::reverse(bytes->begin() + i, bytes->begin() + i + wordSize);
}

} // namespace


const SharedMimeInfo&
SharedMimeInfo::Default()
{
	// The lambda runs once, on the first call. The default folder list is used when the variable
	// is unset or empty, and relative entries are skipped.
	static const SharedMimeInfo* database = [] {
		const char* dirs = getenv("XDG_DATA_DIRS");
		std::string list = dirs != nullptr && dirs[0] != '\0'
			? dirs : "/usr/local/share:/usr/share";
		std::vector<std::string> folders;
		std::stringstream stream(list);
		std::string folder;
		while (std::getline(stream, folder, ':')) {
			if (!folder.empty() && folder[0] == '/')
				folders.push_back(folder + "/mime");
		}
		return new SharedMimeInfo(folders);
	}();
	return *database;
}


SharedMimeInfo::SharedMimeInfo(const std::vector<std::string>& folders)
	:
	fMagicExtent(0)
{
	for (const std::string& folder : folders) {
		_ReadGlobs(folder + "/globs2");
		_ReadMagic(folder + "/magic");
		_ReadAliases(folder + "/aliases");
	}
	// A stable sort keeps entries of equal priority in the order their folders and files gave
	// them.
	std::stable_sort(fMagic.begin(), fMagic.end(),
		[](const MagicEntry& a, const MagicEntry& b) {
			return a.priority > b.priority;
		});
}


bool
SharedMimeInfo::IsEmpty() const
{
	return fSuffixGlobs.empty() && fLiteralGlobs.empty() && fMagic.empty();
}


void
SharedMimeInfo::_ReadGlobs(const std::string& path)
{
	std::string content;
	if (!read_whole_file(path, &content))
		return;
	std::stringstream stream(content);
	std::string line;
	while (std::getline(stream, line)) {
		if (line.empty() || line[0] == '#')
			continue;
		// weight:type:pattern[:flags]
		size_t first = line.find(':');
		size_t second = first != std::string::npos
			? line.find(':', first + 1) : std::string::npos;
		if (second == std::string::npos)
			continue;
		Glob glob;
		glob.weight = atoi(line.substr(0, first).c_str());
		glob.type = line.substr(first + 1, second - first - 1);
		std::string rest = line.substr(second + 1);
		size_t flags = rest.find(':');
		glob.pattern = rest.substr(0, flags);
		glob.caseSensitive = flags != std::string::npos
			&& rest.find("cs", flags) != std::string::npos;
		if (glob.type.empty() || glob.pattern.empty())
			continue;

		// "*.txt" goes to the suffix table under "txt", and "README" to the literal table.
		// Anything else with *, ? or [ is matched with fnmatch at lookup time.
		if (glob.pattern.size() > 2 && glob.pattern.compare(0, 2, "*.") == 0
			&& !has_wildcard(glob.pattern.substr(2))) {
			fSuffixGlobs[lower(glob.pattern.substr(2))].push_back(glob);
		} else if (!has_wildcard(glob.pattern))
			fLiteralGlobs[lower(glob.pattern)].push_back(glob);
		else
			fOtherGlobs.push_back(glob);
	}
}


void
SharedMimeInfo::_ReadMagic(const std::string& path)
{
	std::string data;
	if (!read_whole_file(path, &data))
		return;
	// The header holds an embedded NUL, so its length is taken from sizeof and the comparison
	// builds a string of that exact length.
	const char kHeader[] = "MIME-Magic\0\n";
	const size_t headerLength = sizeof(kHeader) - 1;
	if (data.size() < headerLength || data.compare(0, headerLength,
			std::string(kHeader, headerLength)) != 0) {
		return;
	}

	size_t position = headerLength;
	MagicEntry* entry = nullptr;
	while (position < data.size()) {
		if (data[position] == '[') {
			// [priority:type]
			size_t end = data.find("]\n", position);
			size_t colon = data.find(':', position);
			if (end == std::string::npos || colon == std::string::npos
				|| colon > end) {
				// A malformed section header ends parsing of this file; entries read before it are
				// kept.
				return;
			}
			fMagic.push_back(MagicEntry());
			entry = &fMagic.back();
			entry->priority = atoi(data.substr(position + 1,
				colon - position - 1).c_str());
			entry->type = data.substr(colon + 1, end - colon - 1);
			position = end + 2;
			continue;
		}

		// [indent]>offset=<length><value>[&mask][~word][+range]\n
		MagicRule rule;
		uint32 indent = 0;
		// The indent is optional, and a line starting with '>' has indent 0.
		if (data[position] != '>' && !read_number(data, &position, &indent))
			return;
		if (position >= data.size() || data[position] != '>')
			return;
		position++;
		if (!read_number(data, &position, &rule.offset)
			|| position + 3 > data.size() || data[position] != '=') {
			return;
		}
		position++;
		// The earlier position + 3 check guarantees that '=' and both length bytes exist. The
		// length is big-endian.
		uint32 length = ((uint8)data[position] << 8) | (uint8)data[position + 1];
		position += 2;
		if (position + length > data.size())
			return;
		rule.value = data.substr(position, length);
		position += length;
		rule.indent = indent;
		rule.range = 1;
		uint32 wordSize = 1;
		if (position < data.size() && data[position] == '&') {
			position++;
			// A mask has the same length as its value, which _RuleMatches relies on when it
			// indexes the mask.
			if (position + length > data.size())
				return;
			rule.mask = data.substr(position, length);
			position += length;
		}
		if (position < data.size() && data[position] == '~') {
			position++;
			if (!read_number(data, &position, &wordSize))
				return;
		}
		if (position < data.size() && data[position] == '+') {
			position++;
			if (!read_number(data, &position, &rule.range) || rule.range == 0)
				return;
		}
		// Anything else up to the end of the line is of a later format.
		size_t end = data.find('\n', position);
		if (end == std::string::npos)
			return;
		position = end + 1;

		swap_words(&rule.value, wordSize);
		swap_words(&rule.mask, wordSize);
		// The furthest byte the rule can examine. For offset 4, range 1 and a 4-byte value it is
		// 9. Rules before any section, or rules that reach too far, are parsed and then dropped.
		uint64 extent = (uint64)rule.offset + rule.range + length;
		// Deeper nesting than any real rule has is not followed.
		if (entry == nullptr || extent > kMaxMagicExtent || indent > 64)
			continue;
		fMagicExtent = std::max(fMagicExtent, (size_t)extent);
		entry->rules.push_back(rule);
	}
}


void
SharedMimeInfo::_ReadAliases(const std::string& path)
{
	std::string content;
	if (!read_whole_file(path, &content))
		return;
	std::stringstream stream(content);
	std::string alias, type;
	// Whitespace-separated pairs, keyed by the lowercased alias. A later folder overrides an
	// earlier one for the same alias.
	while (stream >> alias >> type)
		fAliases[lower(alias)] = type;
}


std::vector<std::string>
SharedMimeInfo::TypesForName(const char* leaf) const
{
	std::vector<std::string> types;
	if (leaf == nullptr || leaf[0] == '\0')
		return types;
	std::string name(leaf);
	std::string lowerName = lower(name);

	std::vector<const Glob*> matches;
	// Patterns marked case-sensitive must also match with their own case.
	auto matches_case = [&](const Glob& glob) {
		return !glob.caseSensitive
			|| fnmatch(glob.pattern.c_str(), name.c_str(), 0) == 0;
	};

	auto literal = fLiteralGlobs.find(lowerName);
	if (literal != fLiteralGlobs.end()) {
		for (const Glob& glob : literal->second) {
			if (matches_case(glob))
				matches.push_back(&glob);
		}
	}
	// Every suffix of the name after a dot: "a.tar.gz" tries "tar.gz", "gz".
	for (size_t dot = lowerName.find('.'); dot != std::string::npos;
			dot = lowerName.find('.', dot + 1)) {
		auto suffix = fSuffixGlobs.find(lowerName.substr(dot + 1));
		if (suffix == fSuffixGlobs.end())
			continue;
		for (const Glob& glob : suffix->second) {
			if (matches_case(glob))
				matches.push_back(&glob);
		}
	}
	for (const Glob& glob : fOtherGlobs) {
		// Case-insensitive patterns are matched by lowercasing both the pattern and the name.
		const std::string& subject = glob.caseSensitive ? name : lowerName;
		std::string pattern = glob.caseSensitive ? glob.pattern
			: lower(glob.pattern);
		if (fnmatch(pattern.c_str(), subject.c_str(), 0) == 0)
			matches.push_back(&glob);
	}
	if (matches.empty())
		return types;

	// For "a.tar.gz", if "*.gz" and "*.tar.gz" both have weight 50, the longer pattern wins and
	// only its type is returned.
	int bestWeight = -1;
	size_t bestLength = 0;
	for (const Glob* glob : matches) {
		if (glob->weight > bestWeight
			|| (glob->weight == bestWeight
				&& glob->pattern.size() > bestLength)) {
			bestWeight = glob->weight;
			bestLength = glob->pattern.size();
		}
	}
	for (const Glob* glob : matches) {
		if (glob->weight == bestWeight && glob->pattern.size() == bestLength
			&& std::find(types.begin(), types.end(), glob->type)
				== types.end()) {
			types.push_back(glob->type);
		}
	}
	return types;
}


bool
SharedMimeInfo::_RuleMatches(const std::vector<MagicRule>& rules,
	size_t index, const uint8* data, size_t size) const
{
	const MagicRule& rule = rules[index];
	size_t length = rule.value.size();
	bool found = false;
	// Tries each start in [offset, offset + range) at which the whole value fits in size. With
	// offset 0, range 4 and a 2-byte value, starts 0 to 3 are tried.
	for (uint64 offset = rule.offset;
			!found && offset < (uint64)rule.offset + rule.range
				&& offset + length <= size;
			offset++) {
		found = true;
		for (size_t i = 0; i < length; i++) {
			uint8 byte = data[offset + i];
			if (!rule.mask.empty())
				byte &= (uint8)rule.mask[i];
			if (byte != (uint8)rule.value[i]) {
				found = false;
				break;
			}
		}
	}
	if (!found)
		return false;

	// The rule holds when it has no nested rules or one of them holds.
	bool hasChildren = false;
	// The rules after index with a greater indent form its subtree. Only direct children (indent +
	// 1) are tried here; deeper rules are reached through them.
	for (size_t child = index + 1;
			child < rules.size() && rules[child].indent > rule.indent;
			child++) {
		if (rules[child].indent != rule.indent + 1)
			continue;
		hasChildren = true;
		if (_RuleMatches(rules, child, data, size))
			return true;
	}
	return !hasChildren;
}


std::string
SharedMimeInfo::TypeForData(const uint8* data, size_t size,
	const std::vector<std::string>& among) const
{
	for (const MagicEntry& entry : fMagic) {
		// An empty list means every type is a candidate. Otherwise, only entries whose type is in
		// the list are tried.
		if (!among.empty()) {
			bool wanted = false;
			for (const std::string& type : among)
				wanted |= type == entry.type;
			if (!wanted)
				continue;
		}
		for (size_t index = 0; index < entry.rules.size(); index++) {
			if (entry.rules[index].indent == 0
				&& _RuleMatches(entry.rules, index, data, size)) {
				return entry.type;
			}
		}
	}
	// An empty string means no entry matched.
	return "";
}


std::string
SharedMimeInfo::Unalias(const std::string& type) const
{
	// The lookup ignores case, and a type with no alias comes back unchanged.
	auto found = fAliases.find(lower(type));
	return found != fAliases.end() ? found->second : type;
}

} // namespace Storage
} // namespace BPrivate
