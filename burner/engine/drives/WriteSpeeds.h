/*
 * The write speeds on cdrecord's capability line
 * "  Maximum write speed:  7056 kB/s (CD  40x, DVD  5x)".
 */
#ifndef _WRITE_SPEEDS_H
#define _WRITE_SPEEDS_H

#include <support/SupportDefs.h>

/*! The CD factor (the number in the three characters from four after the
	first "(") and the DVD factor (the same after the first "DVD"); a part
	that is missing or holds no number gives 0. */
void parse_write_speeds(const char* line, int32& cdSpeed, int32& dvdSpeed);

#endif // _WRITE_SPEEDS_H
