/*
 * Starting a package's pre- or post-install script as the shell starts a
 * program file: a script whose first line names its interpreter
 * ("#!/usr/bin/python3") runs under that interpreter, any other under
 * /bin/sh. The script learns the target folder as its first argument and
 * as ORVANE_INSTALL_TARGET.
 */
#ifndef _INSTALL_SCRIPT_H
#define _INSTALL_SCRIPT_H

#include <support/SupportDefs.h>
#include <support/String.h>

/*! Runs the executable script file `path`, whose text is `script`, to its
	end. B_OK with its exit status in `*exitStatus` when it started, else
	the error of starting it. */
status_t run_install_script(const char* path, const BString& script,
	const char* target, int32* exitStatus);

#endif // _INSTALL_SCRIPT_H
