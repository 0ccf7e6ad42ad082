/*
 * SessionDetails: everything the user has chosen for the compilation being
 * prepared - its kind, the burn options, drive and speed, the working
 * folders and the files to write. The main window owns the one session;
 * the panes write it and the command builders read it. The member names
 * are also the keys of a Kilnrite project file.
 */
#ifndef _SESSION_DETAILS_H
#define _SESSION_DETAILS_H

#include <orvane/StringList.h>
#include <support/List.h>
#include <support/String.h>

//! Compilation kinds (`fWriteMod`).
enum {
	kEraseKind = 0,
	kAudioCdKind = 1,
	kVideoCdKind = 2,
	kMp3CdKind = 3,
	kDataCdKind = 4,
	kDvdKind = 5,
	kCopyCdKind = 6,
	kCdImageKind = 7,
	kCueTocKind = 8,
	kCdrdaoTocKind = 9,
	kReadAudioDiscKind = 10,
	kReadDataDiscKind = 11,
	kReadDataDvdKind = 12,
	kDataDvdKind = 13,
	kAudioDvdKind = 14,
	kVideoDvdKind = 15,
	kMp3DvdKind = 16,
	kDvdImageKind = 17,
	kCopyDvdKind = 18,
	kPictureCdKind = 19,
	kPictureDvdKind = 20
};

//! Image file systems (`fFileSystem`).
enum {
	kIso9660FileSystem = 0,
	kBfsFileSystem = 1,
	kUdfFileSystem = 2,
	kHfsFileSystem = 3,
	kVideoImageFileSystem = 5,
	kNoImageFileSystem = 6
};

//! Track writing modes (`fSessionMod`).
enum {
	kTrackAtOnce = 55,
	kSessionAtOnce = 56,
	kDiscAtOnce = 57
};

class SessionDetails {
public:
	//! A session with the start-up defaults and no folders yet.
							SessionDetails();
	virtual					~SessionDetails();

							SessionDetails(const SessionDetails&) = delete;
	SessionDetails&			operator=(const SessionDetails&) = delete;

	void					SetSpeed(uint32 speed) { fSpeed = speed; }
	uint32					Speed() const { return fSpeed; }
	//! Takes `drive` (the device address) over; null for none.
	void					SetDrive(BString* drive);
	//! The chosen drive's address, or null.
	const BString*			Drive() const { return fDrive; }
	void					SetMaxSpeed(uint32 speed) { fMaxSpeed = speed; }
	uint32					MaxSpeed() const { return fMaxSpeed; }
	//! The job looper's list of `Drive` records (not owned).
	void					SetDriveDetails(BList* details)
								{ fDriveDetails = details; }
	BList*					DriveDetails() const { return fDriveDetails; }

	/*! Adds `name` to the file list: one whole path, blanks and all,
		never written in any escaped form. */
	void					AddFileName(const char* name);
	/*! The file list as one text, every entry followed by one blank (""
		when empty), to be shown. A name may hold blanks, so the text is
		never taken apart again: the jobs take Files(). */
	const char*				FileNames() const { return fFileNames.String(); }
	/*! The entries one by one, as they were added: every job (the burn
		commands, the normalising, project files) takes each as one name,
		whatever it contains. */
	const Orv::Support::BStringList& Files() const { return fFiles; }
	void					RemoveAllFiles();

	/*! Sets `fBaseDir` to `base` and the working paths below it (image,
		mount point, temporary, wave, image and disc-information paths). */
	void					SetDefaultDirectories(const char* base);
	//! The defaults of a new window (blank mode, file system, disc size...).
	void					SetSessionDefaults();
	//! The option defaults, applied whenever a compilation kind is chosen.
	void					ResetSession();

	int64					fImageSize;
	int64					fDiscSize;
	int64					fExtentsWritten;
	int32					fCopies;
	bool					fEjectTray;
	bool					fIgnoreSize;
	bool					fOverburn;
	bool					fQuitOnCompletion;
	bool					fMultiSession;
	bool					fLastSession;
	bool					fSimulation;
	bool					fImagePresent;
	bool					fFixate;
	bool					fNormalize;
	bool					fNormalizeOriginal;
	bool					fCopyProtect;
	bool					fMp3gain;
	bool					fTrackGain;
	bool					fAlbumGain;
	bool					fNoClipGain;
	bool					fPreserveLink;
	bool					fDvdMedia;
	bool					fDvdWriter;
	bool					fVerifyData;
	BString					fDiscName;
	BString					fTempDir;
	int32					fBlankMod;
	int32					fFileSystem;
	int32					fWriteMod;
	int32					fVcdType;
	int32					fTvSystem;
	int32					fAspectRatio;
	int32					fSessionMod;
	BString					fResolution;
	BString					fBaseDir;
	BString					fImagePath;
	BString					fMountDir;
	BString					fTempFilesDir;
	BString					fWaveDir;
	BString					fImageDir;
	BString					fDiscInfoFile;
	BString					fImageChecksum;
	BString					fImageIcon;
	BString					fCdTextToc;

private:
	uint32					fSpeed;
	BString*				fDrive;
	uint32					fMaxSpeed;
	BList*					fDriveDetails;
	BString					fFileNames;
	Orv::Support::BStringList fFiles;
};

#endif // _SESSION_DETAILS_H
