#include <orvane/DateTime.h>

#include <kernel/OS.h>

#include <string.h>

#include <string>

namespace Orv {
namespace Support {

namespace {

// A format that writes more than this is cut off ("%Y" a million times).
const size_t kLongestText = 64 * 1024;

} // namespace


BDateTime::BDateTime()
	:
	fTime((time_t)real_time_clock())
{
}


BDateTime::BDateTime(time_t time)
	:
	fTime(time)
{
}


BDateTime
BDateTime::Now()
{
	return BDateTime();
}


BString
BDateTime::Format(const char* format) const
{
	if (format == nullptr || format[0] == '\0')
		return BString();

	// Follow a TZ that changed since the last call.
	tzset();
	struct tm parts;
	if (localtime_r(&fTime, &parts) == nullptr)
		return BString();

	// strftime() returns 0 both for an empty result and for a buffer too
	// small; a blank after the format tells the two apart.
	std::string marked = std::string(format) + " ";
	std::string text(256, '\0');
	while (true) {
		size_t length = strftime(&text[0], text.size(), marked.c_str(),
			&parts);
		if (length > 0) {
			text.resize(length - 1);
			return BString(text.c_str(), (int32)text.size());
		}
		if (text.size() >= kLongestText)
			return BString();
		text.resize(text.size() * 2);
	}
}

} // namespace Support
} // namespace Orv
