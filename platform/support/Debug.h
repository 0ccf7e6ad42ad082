/*
 * Stopping the program on a programming error.
 */
#ifndef _DEBUG_H
#define _DEBUG_H

#include <support/SupportDefs.h>

#ifdef __cplusplus
extern "C" {
#endif

/*! Stops the program and shows `message`: the text is written to standard
	error, and the program aborts (a core dump or an attached debugger takes
	over from there). When the environment variable ORVANE_DEBUGGER_CONTINUE
	is set, the text is written and the call returns, so the caller goes on
	with its operation as if a developer had continued in the debugger. */
void debugger(const char* message);

#ifdef __cplusplus
}
#endif

#endif // _DEBUG_H
