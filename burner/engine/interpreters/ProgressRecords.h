/*
 * ProgressRecords: progress records put back together from the pieces a
 * tool's output is read in.
 *
 * cdrecord and cdrdao end each progress record with a carriage return and
 * no line break, so one 253-character piece holds several records, the
 * last of them cut off and continued in the next piece. Fed every piece in
 * order, this keeps the cut-off end and gives the newest whole record.
 */
#ifndef _PROGRESS_RECORDS_H
#define _PROGRESS_RECORDS_H

#include <support/String.h>

class ProgressRecords {
public:
							ProgressRecords();

	/*! Takes the next piece; gives the newest record completed by it that
		contains `marker`, or "" when there is none. */
	BString					Feed(const char* piece, const char* marker);

private:
	BString					fPending;
};

#endif // _PROGRESS_RECORDS_H
