#include "engine/drives/WriteSpeeds.h"

#include <stdlib.h>
#include <string.h>

namespace {

// The number in the three characters that start `offset` characters after
// the first `marker`: leading blanks skipped, stopping at the first
// non-digit. Never reads past the end of the line.
int32
FactorAfter(const char* line, const char* marker, size_t offset)
{
	const char* found = strstr(line, marker);
	if (found == nullptr)
		return 0;
	size_t available = strlen(found);
	if (available <= offset)
		return 0;
	char field[4] = {};
	strncpy(field, found + offset, 3);
	long value = strtol(field, nullptr, 10);
	return value > 0 ? (int32)value : 0;
}

} // namespace


void
parse_write_speeds(const char* line, int32& cdSpeed, int32& dvdSpeed)
{
	cdSpeed = FactorAfter(line, "(", 4);
	dvdSpeed = FactorAfter(line, "DVD", 4);
}
