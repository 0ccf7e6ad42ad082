// The normalise and MP3 gain jobs.

#include "engine/audio/AudioToolJobs.h"

#include "engine/audio/AudioCodes.h"
#include "engine/audio/AudioFiles.h"
#include "engine/jobs/ToolLines.h"

#include <app/Message.h>
#include <orvane/Locale.h>
#include <storage/Entry.h>
#include <support/ShellQuote.h>

#include <algorithm>
#include <dirent.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace {

const char* const kNotPcmText = "This is not a PCM WAV file!";


BString
printable(const std::vector<BString>& argv)
{
	std::vector<const char*> args;
	for (const BString& arg : argv)
		args.push_back(arg.String());
	// The quoted command line is only written to the log; run_tool_lines receives the argument
	// vector itself.
	return shell_command_line((int32)args.size(), args.data());
}


// The file at `path` (links followed) is an MP3 file by its type, as the
// audio pane tells them, whatever its name ends in.
bool
is_mp3_file(const char* path)
{
	BEntry entry(path, true);
	return IsMp3(&entry);
}

} // namespace


NormalizeJob::NormalizeJob(const ToolTable& tools, FILE* log)
	:
	fTools(tools),
	fLog(log)
{
}


int32
NormalizeJob::Run(const std::vector<BString>& files,
	const BMessenger& replyTo)
{
	BString failReason;
	const char* program = fTools.ProgramFor("normalize");
	if (program == nullptr)
		failReason = ToolTable::MissingToolText("normalize");
	else if (files.empty())
		failReason = be_locale->GetString("There are no files to normalize.");
	else {
		std::vector<BString> argv;
		argv.push_back(program);
		// "--" ends the options: a file name may start with "-"
		argv.push_back("--");
		argv.insert(argv.end(), files.begin(), files.end());
		fprintf(fLog, "%s\n", printable(argv).String());
		int32 exitStatus = 0;
		// Every output line is echoed to the log with a leading ':' and read by HandleNormalize,
		// which may set failReason.
		status_t status = run_tool_lines(argv,
			[&](const char* line) {
				fprintf(fLog, ":%s\n", line);
				return HandleNormalize(line, failReason);
			}, &exitStatus);
		// A tool that cannot start is reported first. After that, a failure read from the output
		// wins over the exit status, because the audiofile build still exits with 0. A nonzero
		// status is reported only when no line told of a failure.
		if (status != B_OK) {
			failReason = be_locale->GetParamStr(
				"normalize cannot be started: %1") << status_text(status);
		} else if (failReason.IsEmpty() && exitStatus != 0) {
			failReason = be_locale->GetParamStr(
				"normalize ended with status %1.") << (int)exitStatus;
		}
	}

	// Exactly one reply goes out: 'mnfm' when failReason stayed empty, otherwise 'mnfa' with the
	// reason. The return value follows the same test.
	BMessage reply(failReason.IsEmpty() ? kNormalizeDoneMessage
		: kNormalizeFailedMessage);
	if (!failReason.IsEmpty())
		reply.AddString("failreason", failReason);
	replyTo.SendMessage(&reply);
	return failReason.IsEmpty() ? 0 : -1;
}


bool
NormalizeJob::HandleNormalize(const char* line, BString& failReason)
{
	// Older builds say the first; the audiofile build the next two, and
	// it still exits with 0
	if (strstr(line, "this is not a PCM WAV file") != nullptr
		|| strstr(line, "unrecognized audio file format") != nullptr) {
		failReason = be_locale->GetString(kNotPcmText);
		return false;
	}
	if (strstr(line, "No such file or directory") != nullptr
		|| strstr(line, "error reading") != nullptr) {
		// Here the tool's own line becomes the reason, passed through the locale in the same way
		// as a fixed text.
		failReason = be_locale->GetString(line);
		return false;
	}
	return true;
}


Mp3GainJob::Mp3GainJob(const ToolTable& tools, FILE* log)
	:
	fTools(tools),
	fLog(log)
{
}


int32
Mp3GainJob::Mp3gainApply(const char* folder, const Options& options,
	BString* failReason)
{
	const char* program = fTools.ProgramFor("mp3gain");
	if (program == nullptr) {
		*failReason = ToolTable::MissingToolText("mp3gain");
		return -1;
	}
	DIR* dir = opendir(folder);
	if (dir == nullptr) {
		*failReason = be_locale->GetParamStr(
			"The folder %1 cannot be read.") << folder;
		return -1;
	}
	std::vector<BString> names;
	// Names starting with '.' are skipped, which covers "." and ".." as well as hidden entries.
	// The byte-order sort makes subfolders and files come in the same order on every run.
	while (dirent* entry = readdir(dir)) {
		if (entry->d_name[0] != '.')
			names.push_back(entry->d_name);
	}
	closedir(dir);
	std::sort(names.begin(), names.end(),
		[](const BString& a, const BString& b) {
			return strcmp(a.String(), b.String()) < 0;
		});

	std::vector<BString> files;
	int32 result = 0;
	for (const BString& name : names) {
		BString path(folder);
		path << "/" << name;
		struct stat st;
		// lstat reports a link as a link, so a link to a folder is never descended into. An entry
		// that cannot be read with lstat, such as one gone since readdir, is skipped.
		if (lstat(path.String(), &st) != 0)
			continue;
		if (S_ISDIR(st.st_mode)) {
			// A failing subfolder marks this call -1, but the walk goes on, and failReason keeps
			// the last failure's text. Each subfolder gets its own mp3gain run, which happens
			// before this folder's run after the loop.
			if (Mp3gainApply(path.String(), options, failReason) != 0)
				result = -1;
			continue;
		}
		// mp3gain reads only MP3 files (anything else makes it fail)
		if (stat(path.String(), &st) != 0 || !S_ISREG(st.st_mode)
			|| !is_mp3_file(path.String())) {
			continue;
		}
		// The staging folder links to the user's files, which are the ones
		// to change: mp3gain itself would replace a link by a changed copy
		char* target = realpath(path.String(), nullptr);
		if (target == nullptr)
			continue;
		BString file(target);
		free(target);
		// Two links to the same file resolve to one path, which is passed only once, so that file
		// is not gained twice in one run.
		if (std::find(files.begin(), files.end(), file) == files.end())
			files.push_back(file);
	}
	// A folder with no MP3 files of its own starts no tool and gives its subfolders' result.
	if (files.empty())
		return result;

	std::vector<BString> argv = Arguments(program, options, files);
	fprintf(fLog, ">> %s\n", printable(argv).String());
	int32 exitStatus = 0;
	status_t status = run_tool_lines(argv,
		[](const char*) { return true; }, &exitStatus);
	if (status != B_OK) {
		*failReason = be_locale->GetParamStr(
			"mp3gain cannot be started: %1") << status_text(status);
		return -1;
	}
	if (exitStatus != 0) {
		*failReason = be_locale->GetParamStr(
			"mp3gain failed in %1 (status %2).") << folder << (int)exitStatus;
		return -1;
	}
	return result;
}


int32
Mp3GainJob::Run(const char* folder, const Options& options,
	const BMessenger& replyTo)
{
	fprintf(fLog, "in mp3gain\n");
	BString failReason;
	int32 result = Mp3gainApply(folder, options, &failReason);
	BMessage reply(kMp3GainDoneMessage);
	// 'mp3s' goes out whether or not the gain succeeded; only the added "failreason" marks a
	// failure.
	if (result != 0)
		reply.AddString("failreason", failReason);
	replyTo.SendMessage(&reply);
	return result;
}


std::vector<BString>
Mp3GainJob::Arguments(const char* program, const Options& options,
	const std::vector<BString>& files)
{
	std::vector<BString> argv;
	argv.push_back(program);
	// -c is always passed. The options add their flags in the order track, album, no-clip, and
	// then each file follows as one argument; with every option on: program -c -r -a -k file...
	argv.push_back("-c");
	if (options.trackGain)
		argv.push_back("-r");
	if (options.albumGain)
		argv.push_back("-a");
	if (options.noClip)
		argv.push_back("-k");
	argv.insert(argv.end(), files.begin(), files.end());
	return argv;
}
