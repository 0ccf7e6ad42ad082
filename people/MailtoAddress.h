/*
 * The "mailto:" address of a person: the e-mail address with every
 * character that would change the address's meaning ("?", "&", "#", ",",
 * "%", blanks, control and non-ASCII bytes...) written as "%XX", so the
 * mail program gets one recipient and no smuggled headers.
 */
#ifndef _MAILTO_ADDRESS_H
#define _MAILTO_ADDRESS_H

#include <support/String.h>

//! "mailto:" followed by `address`, escaped.
BString mailto_address(const char* address);

#endif // _MAILTO_ADDRESS_H
