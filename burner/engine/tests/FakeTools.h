/*
 * FakeTools: stand-ins for the disc tools that need a drive. Each fake is
 * a small /bin/sh script in a private folder that is put first on PATH
 * while the FakeTools object lives. A fake logs the arguments it was given
 * and prints a recorded transcript byte for byte (carriage-return progress
 * runs included), then ends with a chosen exit status.
 *
 * A committed transcript starts with a header, lines beginning with "#",
 * that says how it was recorded (tool, command line, machine, exit
 * status); the tool's output is everything after the header.
 */
#ifndef _FAKE_TOOLS_H
#define _FAKE_TOOLS_H

#include "testing/TempFolder.h"

#include <string>
#include <vector>

class FakeTools {
public:
	//! An empty folder of fakes, first on PATH until destruction.
							FakeTools();
							~FakeTools();

							FakeTools(const FakeTools&) = delete;
	FakeTools&				operator=(const FakeTools&) = delete;

	//! A fake `name` that prints `output` and ends with `exitStatus`.
	void					Add(const std::string& name,
								const std::string& output,
								int exitStatus = 0);
	/*! A fake `name` that prints the committed transcript `transcript`
		(a file in engine/tests/transcripts). */
	void					AddTranscript(const std::string& name,
								const std::string& transcript,
								int exitStatus = 0);
	/*! A fake `name` that runs the shell text `body` after logging its
		arguments. */
	void					AddScript(const std::string& name,
								const std::string& body);

	/*! The arguments of each call of `name`, in call order (one vector per
		call, argument 0 not included). */
	std::vector<std::vector<std::string> >
							Calls(const std::string& name) const;

	//! The folder the fakes live in.
	const std::string&		Folder() const { return fFolder.Path(); }

	/*! What the tool printed in the committed transcript `transcript`
		(its header left out). */
	static std::string		Transcript(const std::string& transcript);
	//! The header of the committed transcript `transcript`, as it stands.
	static std::string		TranscriptHeader(const std::string& transcript);
	//! The folder of the committed transcripts.
	static std::string		TranscriptFolder();

private:
	std::string				_LogPath(const std::string& name) const;

	TempFolder				fFolder;
	std::string				fOldPath;
	bool					fHadPath;
};

#endif // _FAKE_TOOLS_H
