/*
 * Returns the mapped boot engine when stat shows a regular file there, else the installed data
 * folder's copy, without checking it.
 */
#include "core/makefile/MakefileEngine.h"

#include <support/BootPath.h>

#include <sys/stat.h>

const char* const kMakefileEngineBootPath = "/boot/develop/etc/makefile-engine";


BString
makefile_engine_path()
{
	BString mapped = boot_path(kMakefileEngineBootPath);
	struct stat info;
	if (stat(mapped.String(), &info) == 0 && S_ISREG(info.st_mode))
		return mapped;
	BString installed = installed_data_folder();
	installed << "/develop/etc/makefile-engine";
	return installed;
}
