#include "DateField.h"

namespace Orv {
namespace Experimental {
namespace Interface {

BDateField::BDateField(time_t* moment)
	:
	fUnixTime(moment != nullptr ? *moment : 0),
	fSeconds(fUnixTime),
	fWidth(0)
{
	// A moment beyond what the calendar functions take keeps its own
	// seconds rather than those of a time that was never filled in.
	struct tm time;
	if (localtime_r(&fUnixTime, &time) == nullptr)
		return;
	time_t seconds = mktime(&time);
	if (seconds != (time_t)-1 || fUnixTime == (time_t)-1)
		fSeconds = seconds;
}


time_t
BDateField::Seconds() const
{
	return fSeconds;
}


time_t
BDateField::UnixTime() const
{
	return fUnixTime;
}


void
BDateField::SetWidth(float width)
{
	fWidth = width;
}


float
BDateField::Width() const
{
	return fWidth;
}


void
BDateField::SetClippedString(const char* text)
{
	fClippedString.SetTo(text);
}


const char*
BDateField::ClippedString() const
{
	return fClippedString.String();
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
