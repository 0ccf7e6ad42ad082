// A stand-in for the person handler and the mail program in Rolodeck's
// tests: it appends "argv <arguments joined by |>" to
// $PEOPLE_TEST_LOG_DIR/<the name it was started as>.log and ends.

#include <fcntl.h>
#include <libgen.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

int
main(int argc, char** argv)
{
	const char* folder = getenv("PEOPLE_TEST_LOG_DIR");
	if (folder == nullptr || argc < 1)
		return 1;
	std::string name = argv[0];
	size_t slash = name.rfind('/');
	if (slash != std::string::npos)
		name = name.substr(slash + 1);
	std::string line = "argv";
	for (int i = 1; i < argc; i++)
		line += std::string(i == 1 ? " " : "|") + argv[i];
	line += "\n";
	std::string path = std::string(folder) + "/" + name + ".log";
	int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
		0600);
	if (fd < 0)
		return 1;
	ssize_t written = write(fd, line.data(), line.size());
	close(fd);
	return written == (ssize_t)line.size() ? 0 : 1;
}
