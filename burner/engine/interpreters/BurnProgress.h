/*
 * What a burn's progress text (the "progress" of 'mbpm') does to the
 * progress bar: the bar shows megabytes written out of the total.
 */
#ifndef _BURN_PROGRESS_H
#define _BURN_PROGRESS_H

#include <support/String.h>

//! The bar's new state.
struct BurnProgress {
	//! Whether `maximum` is to be set (the flushing step keeps it).
	bool		setsMaximum;
	float		maximum;
	float		value;
	BString		label;
};

/*! Reads `text`: cdrdao's "Flushing cache..." and "Wrote N of M MB" lines
	and cdrecord's "Track 01: N of M MB written" records. False when the
	bar stays as it is (a cdrdao line without "MB"). */
bool parse_burn_progress(const char* text, BurnProgress& progress);

#endif // _BURN_PROGRESS_H
