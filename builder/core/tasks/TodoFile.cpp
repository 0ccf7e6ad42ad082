#include "core/tasks/TodoFile.h"

#include <support/AtomicFile.h>

#include <cstring>

BString
todo_file_text(const Orv::Support::BStringList& stored)
{
	BString text;
	for (uint32 i = 0; i < stored.CountItems(); i++) {
		BString line = stored.StringAt(i);
		if (strncmp(line.String(), kTaskSortMarker,
				strlen(kTaskSortMarker)) == 0) {
			continue;
		}
		if (line.Length() < 4)
			continue;
		const char* fields = line.String();
		// Each stored line is read by position. Byte 0 is the level, and a non-digit counts as 0.
		// Byte 1 is the status, byte 3 the priority, and the task text starts at byte 4. Lines
		// shorter than 4 bytes were dropped above.
		int level = fields[0] >= '0' && fields[0] <= '9' ? fields[0] - '0' : 0;
		int status = fields[1] - '0';
		// A priority outside 0 to 4 falls back to kNormalPriority. It is printed plus one, so a
		// stored 2 shows as [3].
		int priority = fields[3] >= '0' && fields[3] <= '4'
			? fields[3] - '0' : kNormalPriority;

		if (level == 0)
			text << "\n* ";
		else {
			for (int tab = 0; tab < level; tab++)
				text << "\t";
			// Level 1 gives one tab and "> ", level 2 gives two tabs and "- ".
			text << (level == 1 ? "> " : "- ");
		}
		text << (fields + 4) << "  [" << task_status_word(status) << "]"
			<< "  [" << (priority + 1) << "]" << "\n";
	}
	return text;
}

status_t
write_todo_file(const char* folder, const char* fileName,
	const Orv::Support::BStringList& stored)
{
	if (folder == NULL || folder[0] == '\0' || fileName == NULL
		|| fileName[0] == '\0' || strchr(fileName, '/') != NULL
		|| strcmp(fileName, ".") == 0 || strcmp(fileName, "..") == 0) {
		return B_BAD_VALUE;
	}
	BString path(folder);
	if (path.ByteAt(path.Length() - 1) != '/')
		path << "/";
	path << fileName;
	BString text = todo_file_text(stored);
	return save_file_atomically(path.String(), text.String(), text.Length());
}
