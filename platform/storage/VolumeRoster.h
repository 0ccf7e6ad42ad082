/*
 * BVolumeRoster: the mounted volumes, one after the other, and the boot
 * volume - the one that holds the suite's "/boot" tree.
 */
#ifndef _VOLUME_ROSTER_H
#define _VOLUME_ROSTER_H

#include <support/SupportDefs.h>

class BVolume;

class BVolumeRoster {
public:
							BVolumeRoster();
							~BVolumeRoster();

	/*! The next mounted volume; B_BAD_VALUE after the last. The kernel's
		own interface file systems (proc, sysfs...) are not listed. */
	status_t				GetNextVolume(BVolume* volume);
	//! Starts the walk again at the first volume.
	void					Rewind();

	//! The volume of the folder that "/boot" stands for.
	status_t				GetBootVolume(BVolume* volume);

private:
							BVolumeRoster(const BVolumeRoster&);
	BVolumeRoster&			operator=(const BVolumeRoster&);

	int32					fCookie;
};

#endif // _VOLUME_ROSTER_H
