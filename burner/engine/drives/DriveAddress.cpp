/*
 * Checks a drive address against a fixed set of characters before it goes into a tool's command
 * line.
 */
#include "engine/drives/DriveAddress.h"

#include <ctype.h>
#include <string.h>


bool
is_valid_drive_address(const char* address)
{
	if (address == nullptr || address[0] == '\0' || address[0] == '-')
		return false;
	size_t length = strlen(address);
	if (length > 128)
		return false;
	for (size_t i = 0; i < length; i++) {
		unsigned char c = (unsigned char)address[i];
		// "1,0,0" passes; "1 0 0" fails on its blanks.
		if (!isalnum(c) && strchr(",:/._-", c) == nullptr)
			return false;
	}
	return true;
}
