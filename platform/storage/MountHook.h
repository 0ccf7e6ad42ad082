/*
 * BMountHook: how a program mounts a disc image file on a folder and takes
 * it down again. The system's hook does it with the kernel's mount call
 * (through a loop device for a plain file) and refuses when this process
 * may not mount; programs that must run without that right, and tests,
 * put a hook of their own in its place.
 */
#ifndef _MOUNT_HOOK_H
#define _MOUNT_HOOK_H

#include <support/SupportDefs.h>

class BMountHook {
public:
	virtual					~BMountHook();

	/*! Mounts the image file or device `image` on the existing folder
		`mountPoint` as a volume of `fileSystem` ("bfs", "iso9660"...).
		B_OK, or why not. */
	virtual status_t		Mount(const char* image, const char* mountPoint,
								const char* fileSystem) = 0;
	//! Unmounts the volume mounted on `mountPoint`. B_OK, or why not.
	virtual status_t		Unmount(const char* mountPoint) = 0;

	//! The system's hook (one for the whole program, never deleted).
	static BMountHook*		Default();
};

#endif // _MOUNT_HOOK_H
