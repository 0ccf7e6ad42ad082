/*
 * BDateField: a moment in time as a cell value, shown by BDateColumn in
 * the longest date format its cell has room for. Like BStringField it
 * keeps the text last fitted to its column and the width it was fitted
 * to.
 */
#ifndef _TOOLKIT_DATE_FIELD_H
#define _TOOLKIT_DATE_FIELD_H

#include <toolkit/columnlistview/Field.h>

#include <support/String.h>

#include <time.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BDateField : public BField {
public:
	//! A field for the moment `*moment` (the epoch for null), not fitted.
	explicit				BDateField(time_t* moment);

	/*! The moment as seconds of local time taken apart and put together
		again; the order of date fields. */
	time_t					Seconds() const;
	//! The moment as given.
	time_t					UnixTime() const;

	//! The text room the clipped text was fitted to (0: not fitted).
	void					SetWidth(float width);
	float					Width() const;

	//! The date as written to fit Width().
	void					SetClippedString(const char* text);
	const char*				ClippedString() const;

private:
	time_t					fUnixTime;
	time_t					fSeconds;
	BString					fClippedString;
	float					fWidth;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_DATE_FIELD_H
