#include <support/ShellQuote.h>

#include <string.h>


static bool
IsPlainWord(const char* text)
{
	if (text[0] == '\0')
		return false;
	for (const char* c = text; *c != '\0'; c++) {
		if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')
			|| (*c >= '0' && *c <= '9'))
			continue;
		if (strchr("_@%+=:,./-", *c) == nullptr)
			return false;
	}
	return true;
}


BString
shell_quote(const char* text)
{
	if (text == nullptr)
		text = "";
	if (IsPlainWord(text))
		return BString(text);

	// Inside single quotes nothing is special but the single quote itself,
	// which closes the quotes, is escaped, and opens them again.
	BString quoted("'");
	for (const char* c = text; *c != '\0'; c++) {
		if (*c == '\'')
			quoted << "'\\''";
		else
			quoted << *c;
	}
	quoted << "'";
	return quoted;
}


BString&
append_shell_word(BString& line, const char* text)
{
	if (!line.IsEmpty())
		line << ' ';
	line << shell_quote(text);
	return line;
}


BString
shell_command_line(int32 argc, const char* const* argv)
{
	BString line;
	for (int32 i = 0; i < argc && argv[i] != nullptr; i++)
		append_shell_word(line, argv[i]);
	return line;
}
