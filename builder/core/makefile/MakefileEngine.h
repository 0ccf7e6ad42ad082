/*
 * Where the makefile engine lives: the make include file that turns a
 * generated makefile's variables into compiler and linker runs.
 */
#ifndef _MAKEFILE_ENGINE_H
#define _MAKEFILE_ENGINE_H

#include <support/String.h>

//! The engine's place as the system names it.
extern const char* const kMakefileEngineBootPath;

/*! The engine file a makefile includes: the file at the mapped
	"/boot/develop/etc/makefile-engine" when there is one (a user's own or
	a test's copy), else the engine installed with the suite in its data
	folder. */
BString makefile_engine_path();

#endif // _MAKEFILE_ENGINE_H
