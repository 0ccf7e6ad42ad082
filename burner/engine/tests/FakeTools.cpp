/*
 * Lets tests replace real tools with shell scripts in a temporary folder that the constructor puts
 * at the front of PATH; the destructor puts the old PATH back. AddScript writes each script so
 * that it first appends its arguments to a hidden log file, each argument ended by a NUL and each
 * call by a \001 byte, and then runs the given body. Add and AddTranscript build on AddScript by
 * storing the output in a file that the script prints with cat. Calls reads the log back into one
 * argument list per call. The transcript helpers split a committed transcript into its "#" header
 * and the tool output.
 */
#include "FakeTools.h"

#include <support/ShellQuote.h>

#include <stdlib.h>
#include <sys/stat.h>


FakeTools::FakeTools()
{
	const char* path = getenv("PATH");
	// Keeps "PATH unset" apart from "PATH empty", so the destructor can unset it again instead of
	// leaving an empty PATH behind.
	fHadPath = path != nullptr;
	fOldPath = path != nullptr ? path : "";
	std::string newPath = fFolder.Path();
	// When PATH was unset, only the folder is put on it, so no empty element is appended after a
	// colon.
	if (fHadPath)
		newPath += ":" + fOldPath;
	setenv("PATH", newPath.c_str(), 1);
}


FakeTools::~FakeTools()
{
	if (fHadPath)
		setenv("PATH", fOldPath.c_str(), 1);
	else
		unsetenv("PATH");
}


std::string
FakeTools::_LogPath(const std::string& name) const
{
	// For example, "mkbfs" logs to "<folder>/.mkbfs.args", next to the script but under a dotted
	// name.
	return fFolder / ("." + name + ".args");
}


void
FakeTools::AddScript(const std::string& name, const std::string& body)
{
	// The argument-count guard is needed because printf with a format and no arguments still
	// prints the format once, which would log one empty argument. A call with no arguments
	// therefore logs only the \001 byte, and Calls reports it as an empty vector.
	std::string script = "#!/bin/sh\n"
		"[ $# -eq 0 ] || printf '%s\\0' \"$@\" >> "
		+ std::string(shell_quote(_LogPath(name).c_str()).String()) + "\n"
		"printf '\\001' >> "
		+ std::string(shell_quote(_LogPath(name).c_str()).String()) + "\n"
		+ body + "\n";
	std::string path = fFolder / name;
	write_test_file(path, script);
	// The script must be executable, or the shell's PATH search would not find it.
	chmod(path.c_str(), 0755);
}


void
FakeTools::Add(const std::string& name, const std::string& output,
	int exitStatus)
{
	std::string outputPath = fFolder / ("." + name + ".out");
	write_test_file(outputPath, output);
	// The output goes through a file and cat, so its bytes reach stdout exactly as given and are
	// never read as shell text.
	AddScript(name, "cat " + std::string(shell_quote(outputPath.c_str())
		.String()) + "\nexit " + std::to_string(exitStatus));
}


void
FakeTools::AddTranscript(const std::string& name,
	const std::string& transcript, int exitStatus)
{
	Add(name, Transcript(transcript), exitStatus);
}


std::vector<std::vector<std::string> >
FakeTools::Calls(const std::string& name) const
{
	// Each argument ends with a NUL, each call with a \001 byte.
	std::string log = read_test_file(_LogPath(name));
	std::vector<std::vector<std::string> > calls;
	std::vector<std::string> arguments;
	std::string argument;
	// Trace: the log "a\0b\0\001\001" gives {{"a","b"},{}}. Bytes after the last \001 belong to no
	// finished call and are dropped.
	for (char c : log) {
		if (c == '\001') {
			calls.push_back(arguments);
			arguments.clear();
		} else if (c == '\0') {
			arguments.push_back(argument);
			argument.clear();
		} else
			argument += c;
	}
	return calls;
}


std::string
FakeTools::TranscriptFolder()
{
	return BURNER_TRANSCRIPTS_DIR;
}


namespace {

// Where the header of a committed transcript ends.
size_t
HeaderLength(const std::string& text)
{
	size_t length = 0;
	// Each pass takes one whole line that starts with '#'. "#t\n#c\nout" gives 6, and a header
	// line with no newline takes the rest of the text.
	while (length < text.size() && text[length] == '#') {
		size_t end = text.find('\n', length);
		length = end == std::string::npos ? text.size() : end + 1;
	}
	return length;
}

} // namespace


std::string
FakeTools::Transcript(const std::string& transcript)
{
	std::string text = read_test_file(TranscriptFolder() + "/" + transcript);
	// This is the output the fakes print, so tests compare against the recorded bytes without the
	// "#" lines.
	return text.substr(HeaderLength(text));
}


std::string
FakeTools::TranscriptHeader(const std::string& transcript)
{
	std::string text = read_test_file(TranscriptFolder() + "/" + transcript);
	return text.substr(0, HeaderLength(text));
}
