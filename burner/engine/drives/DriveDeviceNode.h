/*
 * The Linux device node of a drive: what a program that reads the disc
 * itself (dd) opens, where cdrecord and cdrdao take the drive's address.
 */
#ifndef _DRIVE_DEVICE_NODE_H
#define _DRIVE_DEVICE_NODE_H

#include <support/String.h>
#include <support/SupportDefs.h>

/*! The device node of the drive at `address` into `node`. An address that
	is already a path ("/dev/sr0", as cdrecord accepts it) is the node. A
	bus,target,lun address ("1,0,0") is looked up in the kernel's list of
	SCSI devices under `sysfsRoot` (null: "/sys"), where the bus is the
	host adapter's number as cdrecord counts it; the drive's "sr" node is
	the answer. B_OK, B_BAD_VALUE for an address of another form, or
	B_ENTRY_NOT_FOUND when no such drive is attached. */
status_t drive_device_node(const char* address, BString& node,
	const char* sysfsRoot = nullptr);

#endif // _DRIVE_DEVICE_NODE_H
