#include <orvane/LanguageFile.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orv {
namespace Locale {

namespace {

bool
IsBlank(char c)
{
	return c == ' ' || c == '\t';
}


void
SkipBlanks(const std::string& line, size_t& position)
{
	while (position < line.size() && IsBlank(line[position]))
		position++;
}


// Reads a quoted text with its escapes from `position` on; false when there
// is none or it is malformed.
bool
ReadQuoted(const std::string& line, size_t& position, std::string& text)
{
	if (position >= line.size() || line[position] != '"')
		return false;
	text.clear();
	for (position++; position < line.size(); position++) {
		char c = line[position];
		if (c == '"') {
			position++;
			return true;
		}
		if (c != '\\') {
			text += c;
			continue;
		}
		if (++position >= line.size())
			return false;
		switch (line[position]) {
			case 'n': text += '\n'; break;
			case 't': text += '\t'; break;
			case 'r': text += '\r'; break;
			case '"': text += '"'; break;
			case '\\': text += '\\'; break;
			default: return false;
		}
	}
	return false;
}


// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool
IsUtf8(const std::string& text)
{
	const unsigned char* bytes = (const unsigned char*)text.data();
	size_t length = text.size();
	for (size_t i = 0; i < length;) {
		unsigned char c = bytes[i];
		size_t extra;
		uint32 value;
		if (c < 0x80) {
			i++;
			continue;
		} else if (c >= 0xc2 && c <= 0xdf) {
			extra = 1;
			value = c & 0x1f;
		} else if (c >= 0xe0 && c <= 0xef) {
			extra = 2;
			value = c & 0x0f;
		} else if (c >= 0xf0 && c <= 0xf4) {
			extra = 3;
			value = c & 0x07;
		} else
			return false;
		if (length - i <= extra)
			return false;
		for (size_t k = 1; k <= extra; k++) {
			if ((bytes[i + k] & 0xc0) != 0x80)
				return false;
			value = (value << 6) | (bytes[i + k] & 0x3f);
		}
		if ((extra == 2 && (value < 0x800 || (value >= 0xd800
				&& value <= 0xdfff)))
			|| (extra == 3 && (value < 0x10000 || value > 0x10ffff)))
			return false;
		i += extra + 1;
	}
	return true;
}


// One line: blank, a comment, or an entry. False for anything else.
bool
ParseLine(const std::string& line, LanguageTable& table)
{
	size_t position = 0;
	SkipBlanks(line, position);
	if (position == line.size() || line[position] == '#')
		return true;

	std::string key;
	std::string value;
	if (!ReadQuoted(line, position, key))
		return false;
	SkipBlanks(line, position);
	if (position >= line.size() || line[position] != '=')
		return false;
	position++;
	SkipBlanks(line, position);
	if (!ReadQuoted(line, position, value))
		return false;
	SkipBlanks(line, position);
	if (position < line.size() && line[position] != '#')
		return false;
	if (key.empty() || !IsUtf8(key) || !IsUtf8(value))
		return false;
	table[key] = value;
	return true;
}

} // namespace


void
parse_language_file(const std::string& text, LanguageTable& table,
	int32* badLines)
{
	table.clear();
	int32 bad = 0;
	size_t start = 0;
	// A byte order mark at the start is not part of the first line.
	if (text.compare(0, 3, "\xef\xbb\xbf") == 0)
		start = 3;
	while (start < text.size()) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		std::string line = text.substr(start, end - start);
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (!ParseLine(line, table))
			bad++;
		start = end + 1;
	}
	if (badLines != nullptr)
		*badLines = bad;
}


status_t
read_language_file(const char* path, LanguageTable& table)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	// Not blocking: a pipe put where the file should be must not hang us.
	int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (fd < 0)
		return status_from_last_errno();
	struct stat info;
	if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
		|| (size_t)info.st_size > kLargestLanguageFile) {
		close(fd);
		return B_BAD_DATA;
	}

	// Read no more than the limit, even from a file that grows meanwhile.
	std::string text;
	char buffer[65536];
	while (true) {
		ssize_t bytes = read(fd, buffer, sizeof(buffer));
		if (bytes < 0 && errno == EINTR)
			continue;
		if (bytes < 0) {
			status_t status = status_from_last_errno();
			close(fd);
			return status;
		}
		if (bytes == 0)
			break;
		if (text.size() + bytes > kLargestLanguageFile) {
			close(fd);
			return B_BAD_DATA;
		}
		text.append(buffer, bytes);
	}
	close(fd);
	parse_language_file(text, table);
	return B_OK;
}

} // namespace Locale
} // namespace Orv
