/*
 * Quoting for /bin/sh command lines. A quoted word is always exactly one
 * argument to the shell and runs nothing, whatever it holds: blanks,
 * quotes, $, backticks, backslashes, newlines. Plain words (letters,
 * digits and _ @ % + = : , . / -) stay as they are, so printed command
 * lines read the way a person would type them.
 */
#ifndef _SHELL_QUOTE_H
#define _SHELL_QUOTE_H

#include <support/String.h>

//! `text` as one shell word.
BString shell_quote(const char* text);
//! Appends `text` as one shell word to `line`, after a blank unless the
//! line is empty; gives `line`.
BString& append_shell_word(BString& line, const char* text);
//! The argument vector as one command line, each argument one word.
BString shell_command_line(int32 argc, const char* const* argv);

#endif // _SHELL_QUOTE_H
