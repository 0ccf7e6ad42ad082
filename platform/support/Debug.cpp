/*
 * Writes the message to standard error, then aborts unless ORVANE_DEBUGGER_CONTINUE is set.
 */
#include <support/Debug.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

extern "C" void
debugger(const char* message)
{
	fprintf(stderr, "debugger() called: %s\n",
		message != nullptr ? message : "");
	fflush(stderr);
	if (getenv("ORVANE_DEBUGGER_CONTINUE") != nullptr)
		return;
	abort();
}
