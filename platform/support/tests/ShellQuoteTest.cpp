// Shell quoting: every hostile name reaches the program as one argument
// through the real /bin/sh, and runs nothing.

#include <support/ShellQuote.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace {

// The line runs through popen, and the child's whole standard output is collected and returned. If
// popen fails, the marker text returned matches no expected output.
std::string
RunShell(const BString& commandLine)
{
	FILE* pipe = popen(commandLine.String(), "r");
	if (pipe == nullptr)
		return "<popen failed>";
	std::string output;
	char buffer[256];
	size_t got;
	while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
		output.append(buffer, got);
	pclose(pipe);
	return output;
}

} // namespace


TEST(ShellQuote, PlainWordsStayAsTheyAre)
{
	// Words made only of safe characters come back unquoted. The empty string becomes '' so that
	// it still counts as one argument, and a space forces quoting.
	EXPECT_STREQ("cdrecord", shell_quote("cdrecord").String());
	EXPECT_STREQ("dev=0,1,0", shell_quote("dev=0,1,0").String());
	EXPECT_STREQ("/boot/home/My_Image.iso",
		shell_quote("/boot/home/My_Image.iso").String());
	EXPECT_STREQ("''", shell_quote("").String());
	EXPECT_STREQ("'My Burn'", shell_quote("My Burn").String());
}


TEST(ShellQuote, HostileNamesAreOneArgumentAndRunNothing)
{
	const char* names[] = {
		"two words", "it's", "\"quoted\"", "$HOME", "$(touch pwned)",
		"`touch pwned`", "a\\b", "line\nbreak", "semi;touch pwned",
		"amp&&touch pwned", "pipe|cat", "glob*", "~user", "-n", "'",
		"''", "tab\there", "#comment", "!bang", "{a,b}", "é ü"
	};
	// Each command runs inside a fresh temporary folder, so an injected touch would create pwned
	// there. printf prints each argument followed by '|', and the trailing x shows that the name
	// stayed a single argument.
	char folder[] = "/tmp/shellquoteXXXXXX";
	ASSERT_NE(nullptr, mkdtemp(folder));
	for (const char* name : names) {
		BString line("cd ");
		append_shell_word(line, folder);
		line << " && printf '%s|' ";
		append_shell_word(line, name);
		line << " x";
		EXPECT_EQ(std::string(name) + "|x|", RunShell(line)) << name;
	}
	BString pwned(folder);
	pwned << "/pwned";
	EXPECT_NE(0, access(pwned.String(), F_OK));
	rmdir(folder);
}


TEST(ShellQuote, CommandLineJoinsWords)
{
	const char* argv[] = { "mkisofs", "-V", "My Disc", "-o", "a'b.iso",
		nullptr };
	// An embedded quote is written as close quote, escaped quote, reopen quote, so a'b becomes
	// 'a'\''b'.
	EXPECT_STREQ("mkisofs -V 'My Disc' -o 'a'\\''b.iso'",
		shell_command_line(5, argv).String());
}
