// Started by the X server tests as a test program would use its server:
// "XvfbHolder XVFB" starts one, prints "<process> <display number>" and
// waits to be killed, never stopping it itself.

#include <testing/XvfbServer.h>

#include <stdio.h>
#include <unistd.h>

int
main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: %s XVFB\n", argv[0]);
		return 2;
	}
	XvfbServer server(argv[1]);
	if (!server.Failure().empty()) {
		fprintf(stderr, "%s\n", server.Failure().c_str());
		return 1;
	}
	printf("%d %d\n", (int)server.Process(), server.Number());
	fflush(stdout);
	while (true)
		pause();
}
