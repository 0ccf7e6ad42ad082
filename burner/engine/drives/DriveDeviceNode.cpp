/*
 * Maps a drive address to its /dev node. A path is returned as it is. A bus,target,lun address is
 * matched against the host:channel:target:lun entries under class/scsi_device, and FindSrNode
 * reads an entry's device/block folder for its "sr" name. Among the matches, the entry with the
 * lowest channel that has such a node wins.
 */
#include "engine/drives/DriveDeviceNode.h"

#include <support/Errors.h>

#include <dirent.h>
#include <stdio.h>
#include <string.h>

namespace {

// The first "sr" block device below a SCSI device's sysfs folder.
bool
FindSrNode(const BString& deviceFolder, BString& node)
{
	BString blockFolder(deviceFolder);
	blockFolder << "/device/block";
	DIR* folder = opendir(blockFolder.String());
	if (folder == nullptr)
		return false;
	bool found = false;
	while (struct dirent* entry = readdir(folder)) {
		// The first "sr" entry in readdir order is taken, so "sr0" gives "/dev/sr0".
		if (strncmp(entry->d_name, "sr", 2) == 0) {
			node = "/dev/";
			node << entry->d_name;
			found = true;
			break;
		}
	}
	closedir(folder);
	return found;
}

} // namespace


status_t
drive_device_node(const char* address, BString& node, const char* sysfsRoot)
{
	if (address == nullptr || address[0] == '\0')
		return B_BAD_VALUE;
	if (address[0] == '/') {
		node = address;
		return B_OK;
	}

	int bus = -1;
	int target = -1;
	int lun = -1;
	int consumed = 0;
	// %n makes the whole address count. "1,0,0x" converts three numbers, but `consumed` stops at
	// the 'x', so it is refused. "ATAPI:0,1,0" converts none.
	if (sscanf(address, "%d,%d,%d%n", &bus, &target, &lun, &consumed) != 3
		|| address[consumed] != '\0' || bus < 0 || target < 0 || lun < 0)
		return B_BAD_VALUE;

	BString devicesFolder(sysfsRoot != nullptr ? sysfsRoot : "/sys");
	devicesFolder << "/class/scsi_device";
	DIR* folder = opendir(devicesFolder.String());
	if (folder == nullptr)
		return B_ENTRY_NOT_FOUND;

	// The devices are named host:channel:target:lun; the lowest channel
	// wins when a host has several.
	int bestChannel = -1;
	BString bestNode;
	while (struct dirent* entry = readdir(folder)) {
		int host;
		int channel;
		int id;
		int unit;
		if (sscanf(entry->d_name, "%d:%d:%d:%d", &host, &channel, &id, &unit)
				!= 4
			|| host != bus || id != target || unit != lun)
			continue;
		// A match on the best channel or a higher one is skipped. A match without an sr node
		// leaves bestChannel alone, so a later match on any channel can still win.
		if (bestChannel >= 0 && channel >= bestChannel)
			continue;
		BString deviceFolder(devicesFolder);
		deviceFolder << "/" << entry->d_name;
		BString candidate;
		if (FindSrNode(deviceFolder, candidate)) {
			bestChannel = channel;
			bestNode = candidate;
		}
	}
	closedir(folder);

	// Still -1 when no entry matched or when no match had an sr node.
	if (bestChannel < 0)
		return B_ENTRY_NOT_FOUND;
	node = bestNode;
	return B_OK;
}
