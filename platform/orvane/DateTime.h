/*
 * BDateTime: a moment in time, written as text in the local time zone.
 */
#ifndef _ORV_DATE_TIME_H
#define _ORV_DATE_TIME_H

#include <support/String.h>

#include <time.h>

namespace Orv {
namespace Support {

class BDateTime {
public:
	//! The current time (real_time_clock()).
							BDateTime();
	//! The given time, in seconds since 1970.
	explicit				BDateTime(time_t time);

	//! The current time.
	static BDateTime		Now();

	time_t					Time() const { return fTime; }
	void					SetTime(time_t time) { fTime = time; }

	/*! The time written with a strftime() format ("%d %B %Y" gives
		"05 March 2024") in the local time zone as TZ names it at the
		moment of the call. Month and day names are those of the program's
		C locale (English unless the program called setlocale()). A null or
		empty format gives "". */
	BString					Format(const char* format) const;

	bool					operator==(const BDateTime& other) const
								{ return fTime == other.fTime; }
	bool					operator!=(const BDateTime& other) const
								{ return fTime != other.fTime; }
	bool					operator<(const BDateTime& other) const
								{ return fTime < other.fTime; }

private:
	time_t					fTime;
};

} // namespace Support
} // namespace Orv

#endif // _ORV_DATE_TIME_H
