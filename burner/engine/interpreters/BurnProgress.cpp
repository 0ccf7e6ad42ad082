/*
 * Turns a burn's progress text into the bar's new state by cutting numbers out next to fixed
 * words. The three helpers read digits between two pointers and accept null pointers and offsets
 * past the end, so a malformed line gives zeros rather than a crash.
 */
#include "engine/interpreters/BurnProgress.h"

#include <orvane/Locale.h>

#include <stdlib.h>
#include <string.h>

namespace {

// The decimal number at `text`: leading blanks skipped, stopping at the
// first non-digit; 0 when there is none (or no text at all).
long
DecimalAt(const char* text)
{
	if (text == nullptr)
		return 0;
	while (*text == ' ' || *text == '\t')
		text++;
	long value = 0;
	// Digits stop being added once the value reaches 100000000, so a long run of digits cannot
	// overflow a long; "  42MB" gives 42.
	while (*text >= '0' && *text <= '9' && value < 100000000)
		value = value * 10 + (*text++ - '0');
	return value;
}


// The text from `start` up to `end` (or its end), as a number.
long
DecimalBetween(const char* start, const char* end)
{
	if (start == nullptr)
		return 0;
	// If the end is missing or lies before the start, the number is read from the rest of the
	// text.
	BString text = end != nullptr && end >= start
		? BString(start, (int32)(end - start)) : BString(start);
	return DecimalAt(text.String());
}


// `offset` characters into `text`, never past its end.
const char*
Skip(const char* text, size_t offset)
{
	if (text == nullptr)
		return nullptr;
	size_t length = strlen(text);
	return text + (offset < length ? offset : length);
}

} // namespace


bool
parse_burn_progress(const char* text, BurnProgress& progress)
{
	// Resetting first keeps no field from an earlier call; only the flushing case below clears
	// setsMaximum.
	progress = BurnProgress();
	progress.setsMaximum = true;
	if (strstr(text, "Flushing cache...") != nullptr) {
		progress.setsMaximum = false;
		progress.value = 0;
		progress.label = be_locale->GetString("Flushing Cache...");
		return true;
	}

	const char* wrote = strstr(text, "Wrote");
	if (wrote != nullptr) {
		const char* megabytes = strstr(text, "MB");
		if (megabytes == nullptr)
			return false;
		// For "Wrote 120 of 650 MB" this skips "Wrote " to give written 120 and reads total 650 up
		// to the 'M'. The label runs from "Wrote" to one character after "MB".
		const char* writtenStart = Skip(wrote, 6);
		long written = DecimalBetween(writtenStart,
			strstr(writtenStart, "of"));
		const char* of = strstr(text, "of");
		const char* totalStart = Skip(of, 2);
		long total = DecimalBetween(totalStart,
			totalStart != nullptr ? strchr(totalStart, 'M') : nullptr);
		progress.maximum = total;
		progress.value = written;
		if (megabytes > wrote)
			progress.label.SetTo(wrote, (int32)(megabytes - wrote + 3));
		else
			progress.label = wrote;
		return true;
	}

	// For cdrecord's "Track 01:  120 of  650 MB written", the first colon marks where the written
	// count starts and leading blanks are skipped. This gives 120 of 650 and the label "120 MB
	// written".
	const char* colon = strchr(text, ':');
	const char* writtenStart = colon != nullptr ? colon + 1 : nullptr;
	long written = DecimalBetween(writtenStart,
		writtenStart != nullptr ? strstr(writtenStart, "of") : nullptr);
	const char* totalStart = Skip(strstr(text, "of"), 2);
	long total = DecimalBetween(totalStart,
		totalStart != nullptr ? strchr(totalStart, 'M') : nullptr);
	progress.maximum = total;
	progress.value = written;
	progress.label << written << " MB written";
	return true;
}
