/*
 * Copies one file or folder into a folder and builds the job looper's reply message. Run takes the
 * last name component of the source and rejects names that cannot be copied. It asks through
 * fPrompt before replacing an existing entry, then copies as a folder or a file depending on the
 * source's type. Every failure reply is built by _Failure, except the refused overwrite.
 */
#include "engine/jobs/FileCopyJob.h"

#include "engine/jobs/JobCodes.h"
#include "engine/jobs/JobPrompt.h"

#include <orvane/Locale.h>
#include <support/Errors.h>
#include <tracker/FSUtils.h>

#include <sys/stat.h>

namespace {

//! The last component of `path`, trailing slashes ignored.
BString
LeafOf(const char* path)
{
	BString text(path);
	// The Length() > 1 bound keeps a lone "/" intact, so "/" gives "/", "a/b/" gives "b" and "b"
	// stays "b".
	while (text.Length() > 1 && text.EndsWith("/"))
		text.Truncate(text.Length() - 1);
	int32 slash = text.FindLast('/');
	if (slash >= 0)
		text.Remove(0, slash + 1);
	return text;
}

} // namespace


FileCopyJob::FileCopyJob(JobPrompt* prompt)
	:
	fPrompt(prompt)
{
}


BMessage
FileCopyJob::Run(const BMessage& request)
{
	const char* source = "";
	const char* folder = "";
	request.FindString("srcpath", &source);
	request.FindString("destpath", &folder);

	BString leaf = LeafOf(source);
	// The root and the dot entries name no entry of their own to copy, so they are refused before
	// the file system is touched.
	if (leaf.IsEmpty() || leaf == "/" || leaf == "." || leaf == "..") {
		return _Failure(source,
			be_locale->GetString("There is nothing to copy."));
	}

	BString destination(folder);
	destination << "/" << leaf;

	struct stat info;
	bool overwrite = false;
	// lstat also counts a dangling symbolic link as taken. Any answer but 0, including -1 when
	// there is no prompt, gives a failure reply with no "failreason".
	if (lstat(destination.String(), &info) == 0) {
		int32 answer = -1;
		if (fPrompt != nullptr) {
			answer = fPrompt->AskWarning(be_locale->GetString("No Files"),
				be_locale->GetString("File already exists!"),
				be_locale->GetString("Overwrite"),
				be_locale->GetString("Cancel"));
		}
		if (answer != 0) {
			BMessage reply(kCopyFailedMessage);
			reply.AddString("path", source);
			return reply;
		}
		overwrite = true;
	}

	status_t status;
	if (stat(source, &info) == 0 && S_ISDIR(info.st_mode))
		status = FSCopyFolder(source, folder, nullptr);
	else
		status = FSCopyFile(source, folder, nullptr);
	if (status != B_OK)
		return _Failure(source, status_text(status));

	BMessage reply(kCopySucceededMessage);
	reply.AddString("path", destination);
	if (overwrite)
		reply.AddString("overwrite", "overwrite");
	return reply;
}


BMessage
FileCopyJob::_Failure(const char* source, const char* reason)
{
	BMessage reply(kCopyFailedMessage);
	reply.AddString("path", source);
	reply.AddString("failreason", reason);
	return reply;
}
