/*
 * Builds the shell command lines for make and for running a program, passing every folder,
 * makefile and program name through shell_quote. It also derives a project's built program path,
 * normalized by a helper that always yields an absolute path.
 */
#include "core/build/MakeCommand.h"

#include <support/BootPath.h>
#include <support/ShellQuote.h>
#include <orvane/StringList.h>

using Orv::Support::BStringList;

#include <string.h>
#include <sys/stat.h>

namespace {

BString
MakeWithFolder(const char* folder, const char* makefile, bool clean)
{
	BString command("make");
	if (clean)
		command << " clean";
	command << " --directory=" << shell_quote(folder != nullptr ? folder : "");
	// Only a null or empty name, or exactly "makefile", leaves out -f; strcmp is case-sensitive,
	// so "Makefile" is passed explicitly.
	if (makefile != nullptr && makefile[0] != '\0'
		&& strcmp(makefile, "makefile") != 0) {
		command << " -f " << shell_quote(makefile);
	}
	return command;
}


//! `path` with "." and ".." components and doubled slashes resolved.
BString
NormalizedPath(const BString& path)
{
	BStringList parts;
	parts.SplitString(path, "/");
	BStringList kept;
	for (uint32 i = 0; i < parts.CountItems(); i++) {
		const BString& part = parts.ItemAt(i);
		// Example: "/a/./b//../c" keeps "a" and "c" and gives "/a/c"; a ".." with nothing kept is
		// dropped, and an empty input gives "/".
		if (part.IsEmpty() || part == ".")
			continue;
		if (part == "..") {
			if (kept.CountItems() > 0)
				kept.DeleteItems(kept.CountItems() - 1, 1);
			continue;
		}
		kept.AddItem(part);
	}
	BString normalized("/");
	normalized << kept.Join("/");
	return normalized;
}

} // namespace


BString
make_build_command(const char* folder, const char* makefile, bool cleanFirst)
{
	BString command;
	// With ";" the build runs whether or not the clean succeeded.
	if (cleanFirst)
		command << MakeWithFolder(folder, makefile, true) << "; ";
	command << MakeWithFolder(folder, makefile, false);
	return command;
}


BString
make_clean_command(const char* folder, const char* makefile)
{
	return MakeWithFolder(folder, makefile, true);
}


BString
with_profile(const BString& command, bool internalMode)
{
	if (!internalMode)
		return command;
	BString profile = boot_path("/boot/home/.profile");
	struct stat info;
	if (stat(profile.String(), &info) != 0 || !S_ISREG(info.st_mode))
		return command;
	// "." rather than "source": /bin/sh need not know the latter.
	BString line(". ");
	line << shell_quote(profile.String()) << " ; " << command;
	return line;
}


BString
terminal_run_command(const char* program)
{
	BString command(shell_quote(program != nullptr ? program : ""));
	command << "; read line";
	return command;
}


BString
app_binary_path(const char* baseFolder, const char* targetFolder,
	const char* name)
{
	BString leaf(name != nullptr ? name : "");
	// An empty name, "." or "..", or one holding a slash, gives an empty result.
	if (leaf.IsEmpty() || leaf == "." || leaf == ".."
		|| leaf.FindFirst('/') >= 0) {
		return BString();
	}
	BString target(targetFolder != nullptr ? targetFolder : "");
	BString path;
	if (target.StartsWith("/"))
		path = target;
	else {
		// Example: base "/p", target "obj/../bin", name "App" gives "/p/obj/../bin/App",
		// normalized to "/p/bin/App"; an empty target gives "/p//App" and so "/p/App".
		path = baseFolder != nullptr ? baseFolder : "";
		path << "/" << target;
	}
	path << "/" << leaf;
	return NormalizedPath(path);
}
