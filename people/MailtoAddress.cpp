/*
 * Builds a "mailto:" address. Letters, digits and the listed marks are copied as they are; every
 * other byte is written as "%" and two uppercase hex digits.
 */
#include "MailtoAddress.h"

#include <string.h>

namespace {

//! Characters an address keeps as they are.
bool
IsPlain(unsigned char character)
{
	if ((character >= 'a' && character <= 'z')
		|| (character >= 'A' && character <= 'Z')
		|| (character >= '0' && character <= '9'))
		return true;
	// Without the null test, strchr would match the string's terminator for '\0'.
	return character != '\0' && strchr("-._~!$'()*+=:@", character) != nullptr;
}

} // namespace


BString
mailto_address(const char* address)
{
	static const char kHex[] = "0123456789ABCDEF";
	BString result("mailto:");
	// A null address gives plain "mailto:".
	for (const char* at = address; at != nullptr && *at != '\0'; at++) {
		unsigned char character = (unsigned char)*at;
		if (IsPlain(character)) {
			result.Append(*at, 1);
			continue;
		}
		// For example, '?' (0x3F) becomes "%3F" and the byte 0xE9 becomes "%E9".
		char escaped[4] = { '%', kHex[character >> 4], kHex[character & 0xf],
			'\0' };
		result << escaped;
	}
	return result;
}
