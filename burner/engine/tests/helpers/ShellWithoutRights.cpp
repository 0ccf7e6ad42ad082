// A shell for jobs that must not run with root's rights: it gives them up
// (becoming "nobody" when started as root), then is /bin/sh with the same
// arguments. Root reads every file, so a test run as root sees a tool's
// "Permission denied" only through it.

#include <grp.h>
#include <stdio.h>
#include <unistd.h>

int
main(int argc, char** argv)
{
	(void)argc;
	const uid_t kNobody = 65534;
	if (geteuid() == 0
		&& (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0
			|| setuid(kNobody) != 0)) {
		perror("giving up root's rights");
		return 126;
	}
	if (geteuid() == 0) {
		fprintf(stderr, "still root\n");
		return 126;
	}
	argv[0] = const_cast<char*>("/bin/sh");
	execv("/bin/sh", argv);
	perror("/bin/sh");
	return 127;
}
