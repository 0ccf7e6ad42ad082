/*
 * Drive addresses as cdrecord and cdrdao take them after "dev=" and
 * "--device": "1,0,0", "ATAPI:0,1,0", "/dev/sr0".
 */
#ifndef _DRIVE_ADDRESS_H
#define _DRIVE_ADDRESS_H

/*! Whether `address` looks like a drive address: not empty, at most 128
	characters of letters, digits and , : / . _ -, and not starting with
	"-" (which a tool would take for an option). An address that passes
	can go into a command line as it is. */
bool is_valid_drive_address(const char* address);

#endif // _DRIVE_ADDRESS_H
