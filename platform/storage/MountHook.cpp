/*
 * The system's mount hook calls the kernel's mount and umount2 directly and refuses at the start
 * unless the effective user is root. A plain image file is first attached to a free loop device
 * marked to clear itself, so the kernel frees the device once the file system is unmounted. The
 * device is detached by hand only when mounting fails.
 */
#include "MountHook.h"

#include <support/Errors.h>

#include <errno.h>
#include <fcntl.h>
#include <linux/loop.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names this system's own file systems go by in the Linux kernel.
const char*
kernel_file_system(const char* fileSystem)
{
	if (strcmp(fileSystem, "bfs") == 0)
		return "befs";
	return fileSystem;
}


/*! Attaches the plain file at `path` to a free loop device, which lets go
	of it by itself when it is unmounted; its path into `device`. */
status_t
attach_loop_device(const char* path, char* device, size_t size)
{
	int control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
	if (control < 0)
		return status_from_errno(errno);
	int number = ioctl(control, LOOP_CTL_GET_FREE);
	// errno is saved before close() can overwrite it.
	int error = errno;
	close(control);
	if (number < 0)
		return status_from_errno(error);
	snprintf(device, size, "/dev/loop%d", number);

	int file = open(path, O_RDWR | O_CLOEXEC);
	if (file < 0)
		return status_from_errno(errno);
	int loop = open(device, O_RDWR | O_CLOEXEC);
	if (loop < 0) {
		error = errno;
		close(file);
		return status_from_errno(error);
	}
	status_t status = B_OK;
	// The image is bound to the device and then marked auto-clearing. If the flag cannot be set
	// the binding is undone, so no device stays attached.
	if (ioctl(loop, LOOP_SET_FD, file) != 0)
		status = status_from_errno(errno);
	else {
		struct loop_info64 info;
		memset(&info, 0, sizeof(info));
		info.lo_flags = LO_FLAGS_AUTOCLEAR;
		if (ioctl(loop, LOOP_SET_STATUS64, &info) != 0) {
			status = status_from_errno(errno);
			ioctl(loop, LOOP_CLR_FD, 0);
		}
	}
	// Both descriptors can be closed now, since the loop device holds its own reference to the
	// bound file.
	close(loop);
	close(file);
	return status;
}


void
detach_loop_device(const char* device)
{
	int loop = open(device, O_RDWR | O_CLOEXEC);
	if (loop < 0)
		return;
	ioctl(loop, LOOP_CLR_FD, 0);
	close(loop);
}


class SystemMountHook : public BMountHook {
public:
	status_t Mount(const char* image, const char* mountPoint,
		const char* fileSystem) override
	{
		if (image == nullptr || mountPoint == nullptr || fileSystem == nullptr)
			return B_BAD_VALUE;
		// Mounting needs the system's administrator right; ask no further.
		if (geteuid() != 0)
			return B_PERMISSION_DENIED;

		struct stat info;
		if (stat(image, &info) != 0)
			return status_from_errno(errno);
		char device[64];
		const char* source = image;
		// Anything that is not a regular file, such as a block device, is mounted as it is.
		bool loop = S_ISREG(info.st_mode);
		if (loop) {
			status_t status = attach_loop_device(image, device,
				sizeof(device));
			if (status != B_OK)
				return status;
			source = device;
		}
		if (mount(source, mountPoint, kernel_file_system(fileSystem), 0,
				nullptr) != 0) {
			status_t status = status_from_errno(errno);
			if (loop)
				detach_loop_device(device);
			return status;
		}
		return B_OK;
	}

	status_t Unmount(const char* mountPoint) override
	{
		if (mountPoint == nullptr)
			return B_BAD_VALUE;
		if (geteuid() != 0)
			return B_PERMISSION_DENIED;
		if (umount2(mountPoint, 0) != 0)
			return status_from_errno(errno);
		return B_OK;
	}
};

} // namespace


BMountHook::~BMountHook()
{
}


BMountHook*
BMountHook::Default()
{
	static SystemMountHook sHook;
	return &sHook;
}
