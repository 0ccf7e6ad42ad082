// copyattr: copies the attributes of files onto other files, and with -d
// the files themselves, keeping their attributes.

#include <support/SupportDefs.h>
#include <tracker/CopyLoopControl.h>
#include <tracker/FSUtils.h>
#include <tracker/NodeAttributes.h>

#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <getopt.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

const char* kProgramName = "copyattr";

const char* kUsage =
	"Usage: copyattr [-d] [-r] [-m] <source>... <destination>\n"
	"Copies the attributes of each source onto the destination. A\n"
	"destination that is an existing folder receives the sources inside\n"
	"it; with more than one source it must be one.\n"
	"\n"
	"  -d, --data       copy the data too: the copy is created, or replaces\n"
	"                   what is there (folders are merged into)\n"
	"  -r, --recursive  with -d, copy folders with everything in them\n"
	"  -m, --move       with -d, remove each source once it is copied\n"
	"  -h, --help       show this text\n"
	"\n"
	"A symbolic link named as a source is followed (with -m it is moved\n"
	"itself); links inside copied folders are copied as links.\n";


// main rejects recursive or move unless data is set too.
struct Options {
	bool	data = false;
	bool	recursive = false;
	bool	move = false;
};


void
PrintError(const std::string& path, const char* what, status_t error)
{
	fprintf(stderr, "%s: %s '%s': %s\n", kProgramName, what, path.c_str(),
		status_text(error));
}


// Reports every failure and lets the copy go on with the next entry, as
// cp does; the exit status tells that something failed.
class ToolCopyControl : public CopyLoopControl {
public:
	bool FileError(const char* message, const char* path, status_t error,
		bool) override
	{
		fprintf(stderr, "%s: %s: '%s': %s\n", kProgramName, message, path,
			status_text(error));
		return true;
	}
};


// Trailing slashes are dropped, but a lone "/" is kept: "a/b/" gives "b", "x" gives "x", "/" gives
// "/".
std::string
LeafOf(const std::string& path)
{
	std::string trimmed = path;
	while (trimmed.size() > 1 && trimmed.back() == '/')
		trimmed.pop_back();
	size_t slash = trimmed.rfind('/');
	return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}


// "a/b/" gives "a", "/x" gives "/", and a bare "x" gives ".".
std::string
FolderOf(const std::string& path)
{
	std::string trimmed = path;
	while (trimmed.size() > 1 && trimmed.back() == '/')
		trimmed.pop_back();
	size_t slash = trimmed.rfind('/');
	if (slash == std::string::npos)
		return ".";
	return slash == 0 ? "/" : trimmed.substr(0, slash);
}


int
RemoveEntry(const char* path, const struct stat*, int type, struct FTW*)
{
	// FTW_DEPTH makes nftw report a folder as FTW_DP after its contents, so rmdir finds it empty.
	// A nonzero errno returned here stops the walk and becomes nftw's result.
	int result = type == FTW_DP ? rmdir(path) : unlink(path);
	return result == 0 ? 0 : errno;
}


// Removes a moved source; a folder with everything in it, links not
// followed.
status_t
RemoveSource(const std::string& path)
{
	int result = nftw(path.c_str(), RemoveEntry, 32, FTW_DEPTH | FTW_PHYS);
	if (result == 0)
		return B_OK;
	// A positive result is the errno from RemoveEntry; -1 means nftw failed by itself and set
	// errno.
	return status_from_errno(result > 0 ? result : errno);
}


status_t
CopyAttributesOnly(const std::string& source, const std::string& target)
{
	// The source is resolved, so a symbolic link gives the attributes of the file it names.
	char* real = realpath(source.c_str(), nullptr);
	if (real == nullptr) {
		status_t error = status_from_errno(errno);
		PrintError(source, "cannot read", error);
		return error;
	}
	std::string resolved = real;
	free(real);

	// O_NONBLOCK keeps the open from blocking when the target is a FIFO.
	int fd = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0) {
		status_t error = status_from_errno(errno);
		PrintError(target, "cannot open", error);
		return error;
	}
	status_t status = copy_node_attributes(resolved.c_str(), fd);
	close(fd);
	if (status != B_OK)
		PrintError(target, "cannot copy the attributes onto", status);
	return status;
}


status_t
CopyWithData(const Options& options, const std::string& source,
	const struct stat& info, const std::string& folder,
	const std::string& name)
{
	// This avoids a leading "//" when the folder is the root.
	const std::string target = folder == "/" ? "/" + name : folder + "/" + name;

	if (S_ISDIR(info.st_mode) && !options.recursive) {
		fprintf(stderr, "%s: '%s' is a folder (copy it with -r)\n",
			kProgramName, source.c_str());
		return B_IS_A_DIRECTORY;
	}

	if (options.move) {
		struct stat existing;
		// Rename is tried only when nothing is at the target, so an existing file or folder is
		// never replaced wholesale. If rename fails (for example across file systems), the code
		// falls through to copying and then removing.
		if (lstat(target.c_str(), &existing) != 0 && errno == ENOENT
			&& rename(source.c_str(), target.c_str()) == 0) {
			return B_OK;
		}
	}

	std::string copyFrom = source;
	// When moving, the source is not resolved, so a link is copied and removed as the link itself,
	// matching the lstat in main.
	if (!options.move) {
		char* real = realpath(source.c_str(), nullptr);
		if (real == nullptr) {
			status_t error = status_from_errno(errno);
			PrintError(source, "cannot read", error);
			return error;
		}
		copyFrom = real;
		free(real);
	}

	ToolCopyControl control;
	status_t status;
	if (S_ISDIR(info.st_mode)) {
		status = FSCopyFolder(copyFrom.c_str(), folder.c_str(), &control,
			name.c_str());
	} else {
		status = FSCopyFile(copyFrom.c_str(), folder.c_str(), &control,
			name.c_str());
	}

	// The source is removed only after the copy succeeded.
	if (status == B_OK && options.move) {
		status = RemoveSource(source);
		if (status != B_OK)
			PrintError(source, "copied, but cannot remove", status);
	}
	return status;
}

} // namespace


int
main(int argc, char** argv)
{
	static const struct option kLongOptions[] = {
		{ "data", no_argument, nullptr, 'd' },
		{ "recursive", no_argument, nullptr, 'r' },
		{ "move", no_argument, nullptr, 'm' },
		{ "help", no_argument, nullptr, 'h' },
		{ nullptr, 0, nullptr, 0 }
	};

	Options options;
	int option;
	// The leading '+' stops option parsing at the first non-option, so later arguments that start
	// with '-' are taken as paths.
	while ((option = getopt_long(argc, argv, "+drmh", kLongOptions, nullptr))
			!= -1) {
		switch (option) {
			case 'd':
				options.data = true;
				break;
			case 'r':
				options.recursive = true;
				break;
			case 'm':
				options.move = true;
				break;
			case 'h':
				fputs(kUsage, stdout);
				return 0;
			default:
				fputs(kUsage, stderr);
				return 1;
		}
	}

	if (argc - optind < 2) {
		fprintf(stderr, "%s: a source and a destination are needed\n",
			kProgramName);
		fputs(kUsage, stderr);
		return 1;
	}
	if ((options.recursive || options.move) && !options.data) {
		fprintf(stderr, "%s: -r and -m work only together with -d\n",
			kProgramName);
		return 1;
	}

	const std::string destination = argv[argc - 1];
	std::vector<std::string> sources(argv + optind, argv + argc - 1);

	struct stat destinationInfo;
	// stat follows links, so a link to a folder counts as a folder destination.
	const bool destinationIsFolder
		= stat(destination.c_str(), &destinationInfo) == 0
			&& S_ISDIR(destinationInfo.st_mode);
	if (sources.size() > 1 && !destinationIsFolder) {
		fprintf(stderr, "%s: the destination '%s' is not a folder\n",
			kProgramName, destination.c_str());
		return 1;
	}

	bool failed = false;
	for (const std::string& source : sources) {
		struct stat info;
		// With -m a source link is not followed, so it is moved as a link.
		int result = options.move
			? lstat(source.c_str(), &info) : stat(source.c_str(), &info);
		if (result != 0) {
			PrintError(source, "cannot read", status_from_errno(errno));
			failed = true;
			continue;
		}

		// For "copyattr -d a/x b/y" where b/y is not a folder, the copy goes into folder "b" as
		// "y". For an existing folder d, it goes into d as "x".
		std::string folder = destinationIsFolder
			? destination : FolderOf(destination);
		std::string name = destinationIsFolder
			? LeafOf(source) : LeafOf(destination);

		status_t status;
		if (options.data)
			status = CopyWithData(options, source, info, folder, name);
		else {
			std::string target = destinationIsFolder
				? folder + "/" + name : destination;
			status = CopyAttributesOnly(source, target);
		}
		if (status != B_OK)
			failed = true;
	}
	// One failed source makes the exit status 1, but the remaining sources are still processed.
	return failed ? 1 : 0;
}
