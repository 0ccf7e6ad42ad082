/*
 * Maps each tool name the burner uses to the program that runs it on this system. The constructor
 * walks the fixed name table once and keeps, for each tool, the first candidate found as an
 * executable regular file on the search path, or an empty program when none is found. Entries keep
 * table order and do not change afterwards. Lookups go through _Find by string value, and Resolve
 * uses the result to rewrite the first word of a shell command.
 */
#include "engine/tools/ToolTable.h"

#include <orvane/Locale.h>
#include <support/Errors.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every tool Kilnrite runs, with the names it goes by, best first.
struct ToolNames {
	const char*	tool;
	const char*	names[3];
};

const ToolNames kToolNames[] = {
	{ "cdrecord", { "cdrecord", "wodim", nullptr } },
	{ "cdrdao", { "cdrdao", nullptr, nullptr } },
	{ "mkisofs", { "mkisofs", "genisoimage", nullptr } },
	{ "isoinfo", { "isoinfo", nullptr, nullptr } },
	{ "vcdimager", { "vcdimager", nullptr, nullptr } },
	{ "dvdauthor", { "dvdauthor", nullptr, nullptr } },
	{ "mp3gain", { "mp3gain", nullptr, nullptr } },
	{ "normalize", { "normalize", "normalize-audio", nullptr } },
	{ "dd", { "dd", nullptr, nullptr } },
	{ "md5sum", { "md5sum", nullptr, nullptr } },
	{ "cp", { "cp", nullptr, nullptr } },
	{ "mkbfs", { "mkbfs", nullptr, nullptr } },
	{ "bfsinfo", { "bfsinfo", nullptr, nullptr } },
};


// Tries each ':'-separated folder in turn and stops at the first hit; for "/usr/bin::/bin" it
// tries /usr/bin, then ., then /bin. stat follows links, so a link to an executable counts.
bool
IsProgramOnPath(const char* name, const char* searchPath)
{
	const char* folder = searchPath;
	while (true) {
		const char* end = strchr(folder, ':');
		size_t length = end != nullptr ? (size_t)(end - folder)
			: strlen(folder);
		// An empty entry is the current folder, as for the shell.
		BString path = length > 0 ? BString(folder, (int32)length)
			: BString(".");
		path << "/" << name;
		struct stat info;
		if (stat(path.String(), &info) == 0 && S_ISREG(info.st_mode)
			&& access(path.String(), X_OK) == 0)
			return true;
		if (end == nullptr)
			return false;
		folder = end + 1;
	}
}


// Characters that end a command's first word, so "cdrecord;ls" yields cdrecord.
bool
IsWordEnd(char c)
{
	return c == '\0' || strchr(" \t\n;&|<>()", c) != nullptr;
}

} // namespace


ToolTable::ToolTable(const char* searchPath)
{
	// Falls back to the environment's PATH, and then to "/usr/bin:/bin" when PATH is unset too.
	if (searchPath == nullptr)
		searchPath = getenv("PATH");
	if (searchPath == nullptr)
		searchPath = "/usr/bin:/bin";

	for (const ToolNames& names : kToolNames) {
		Entry entry;
		entry.tool = names.tool;
		for (const char* name : names.names) {
			if (name != nullptr && IsProgramOnPath(name, searchPath)) {
				entry.program = name;
				break;
			}
		}
		// Every tool gets an entry even when none of its names was found, which is why IsKnown
		// stays true while ProgramFor returns null.
		fEntries.push_back(entry);
	}
}


const ToolTable::Entry*
ToolTable::_Find(const char* tool) const
{
	if (tool == nullptr)
		return nullptr;
	for (const Entry& entry : fEntries) {
		if (entry.tool == tool)
			return &entry;
	}
	return nullptr;
}


bool
ToolTable::IsKnown(const char* tool) const
{
	return _Find(tool) != nullptr;
}


const char*
ToolTable::ProgramFor(const char* tool) const
{
	const Entry* entry = _Find(tool);
	if (entry == nullptr || entry->program.IsEmpty())
		return nullptr;
	return entry->program.String();
}


status_t
ToolTable::Resolve(const BString& command, BString& resolved,
	BString* missingTool) const
{
	const char* text = command.String();
	int32 start = 0;
	while (text[start] == ' ' || text[start] == '\t')
		start++;
	int32 end = start;
	while (!IsWordEnd(text[end]))
		end++;

	BString word(text + start, end - start);
	const Entry* entry = _Find(word.String());
	if (entry == nullptr) {
		resolved = command;
		return B_OK;
	}
	if (entry->program.IsEmpty()) {
		if (missingTool != nullptr)
			*missingTool = entry->tool;
		resolved = command;
		return B_ENTRY_NOT_FOUND;
	}
	// Example: with only normalize-audio found, "  normalize -b a.wav" gives start 2 and end 11
	// and becomes "  normalize-audio -b a.wav", keeping the leading blanks and the rest.
	resolved.SetTo(text, start);
	resolved << entry->program << (text + end);
	return B_OK;
}


BString
ToolTable::MissingToolText(const char* tool)
{
	return BString(be_locale->GetParamStr(
		"The program \"%1\" is not installed on this system.") << tool);
}
