/*
 * Splits a script's combined output into lines and runs scripts with /bin/sh in a folder, with the
 * C locale set first and a message when the shell could not start.
 */
#include "ShellOutput.h"

#include <testing/RunProgram.h>

std::vector<std::string>
ShellOutput::Lines() const
{
	std::vector<std::string> lines;
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		lines.push_back(text.substr(start, end - start));
		// A final line break adds no empty last line, while "a\n\nb" gives "a", "", "b".
		start = end + 1;
	}
	return lines;
}


ShellOutput
run_shell_in(const std::string& folder, const std::string& script)
{
	ProgramRun run = run_shell("LC_ALL=C; export LC_ALL; " + script, folder);
	if (run.exitCode < 0 && run.output.empty())
		run.output = "could not run /bin/sh in " + folder;
	return ShellOutput{ run.exitCode, run.output };
}
