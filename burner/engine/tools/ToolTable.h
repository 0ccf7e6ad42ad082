/*
 * ToolTable: which program runs each disc tool on this system.
 *
 * Kilnrite names its tools as they are known on its home system
 * ("cdrecord", "normalize", "mkisofs"); on Debian some of them are
 * installed under other names ("wodim", "normalize-audio", "genisoimage").
 * The table is filled once, when it is made, by looking each tool's
 * candidate names up on the search path; a tool none of whose names is
 * found is missing, and a job that needs it fails with a message naming
 * it instead of running.
 */
#ifndef _TOOL_TABLE_H
#define _TOOL_TABLE_H

#include <support/String.h>

#include <vector>

class ToolTable {
public:
	/*! Looks every tool up on `searchPath`, a list of folders separated
		by ":" (null: the PATH of the environment). */
	explicit				ToolTable(const char* searchPath = nullptr);

	//! Whether `tool` is one of the table's tools (installed or not).
	bool					IsKnown(const char* tool) const;
	/*! The program that runs `tool` here ("wodim" for "cdrecord" when
		only wodim is there), or null when the tool is missing or unknown. */
	const char*				ProgramFor(const char* tool) const;

	/*! `command` ready to run: when its first word names a tool of the
		table, that word becomes the tool's program. B_OK, or
		B_ENTRY_NOT_FOUND when the tool is missing, with `missingTool` (when
		given) set to its name. A first word that is no tool of the table
		is left alone. */
	status_t				Resolve(const BString& command, BString& resolved,
								BString* missingTool = nullptr) const;

	//! The text that tells the user `tool` is not installed.
	static BString			MissingToolText(const char* tool);

private:
	struct Entry {
		BString				tool;
		BString				program;
	};

	const Entry*			_Find(const char* tool) const;

	std::vector<Entry>		fEntries;
};

#endif // _TOOL_TABLE_H
