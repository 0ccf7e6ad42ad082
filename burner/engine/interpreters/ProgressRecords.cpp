/*
 * Splits each piece at carriage returns and line feeds and keeps the unfinished tail in fPending
 * between calls, capped at its last 4096 characters, so a record cut across pieces is joined
 * before it is matched.
 */
#include "engine/interpreters/ProgressRecords.h"

#include <string.h>

namespace {

// A record that never ends is kept no longer than this.
const int32 kMaxPending = 4096;

} // namespace


ProgressRecords::ProgressRecords()
{
}


BString
ProgressRecords::Feed(const char* piece, const char* marker)
{
	BString newest;
	const char* start = piece;
	while (true) {
		const char* end = strpbrk(start, "\r\n");
		if (end == nullptr)
			break;
		fPending.Append(start, (int32)(end - start));
		// A later matching record in the same piece replaces an earlier one; an empty record
		// between "\r" and "\n" is simply dropped.
		if (fPending.FindFirst(marker) >= 0)
			newest = fPending;
		fPending.Truncate(0);
		start = end + 1;
	}
	fPending.Append(start);
	if (fPending.Length() > kMaxPending)
		fPending.Remove(0, fPending.Length() - kMaxPending);
	newest.Trim();
	return newest;
}
