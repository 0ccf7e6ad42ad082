/*
 * Holds the options and paths of one session. The constructor sets the start-up values,
 * SetDefaultDirectories derives every working path from one base, and SetSessionDefaults and
 * ResetSession each restore a different subset of options. The session owns fDrive and deletes it.
 */
#include "engine/session/SessionDetails.h"


SessionDetails::SessionDetails()
	:
	fImageSize(0),
	fDiscSize(681574400),
	fExtentsWritten(0),
	fCopies(1),
	fEjectTray(true),
	fIgnoreSize(false),
	fOverburn(false),
	fQuitOnCompletion(false),
	fMultiSession(false),
	fLastSession(false),
	fSimulation(false),
	fImagePresent(false),
	fFixate(true),
	fNormalize(false),
	fNormalizeOriginal(false),
	fCopyProtect(false),
	fMp3gain(false),
	fTrackGain(false),
	fAlbumGain(false),
	fNoClipGain(false),
	fPreserveLink(false),
	fDvdMedia(false),
	fDvdWriter(false),
	fVerifyData(false),
	fBlankMod(0),
	fFileSystem(kIso9660FileSystem),
	fWriteMod(kDataCdKind),
	fVcdType(0),
	fTvSystem(0),
	fAspectRatio(0),
	fSessionMod(kTrackAtOnce),
	fSpeed(0),
	fDrive(nullptr),
	fMaxSpeed(0),
	fDriveDetails(nullptr)
{
}


SessionDetails::~SessionDetails()
{
	delete fDrive;
}


void
SessionDetails::SetDrive(BString* drive)
{
	// Passing the current pointer again does nothing; without this check the string would be
	// deleted and then kept.
	if (drive == fDrive)
		return;
	delete fDrive;
	fDrive = drive;
}


void
SessionDetails::AddFileName(const char* name)
{
	// A null name adds no text but still appends the blank; adding "a b" and then "c" gives "a b c
	// ".
	fFileNames << (name != nullptr ? name : "") << " ";
	fFiles.AddItem(BString(name));
}


void
SessionDetails::RemoveAllFiles()
{
	fFileNames.Truncate(0);
	fFiles.MakeEmpty();
}


void
SessionDetails::SetDefaultDirectories(const char* base)
{
	fBaseDir = base;
	fImagePath = fBaseDir;
	// Every path is rebuilt from fBaseDir on each call; base "/tmp/k" gives "/tmp/k/Kilnrite.img"
	// and "/tmp/k/mnt".
	fImagePath << "/" << "Kilnrite.img";
	fMountDir = fBaseDir;
	fMountDir << "/" << "mnt";
	fTempFilesDir = fBaseDir;
	fTempFilesDir << "/" << "kilnrite-TMP";
	fWaveDir = fBaseDir;
	fWaveDir << "/" << "wave-TMP";
	fImageDir = fBaseDir;
	fImageDir << "/" << "ImageDir-TMP";
	fDiscInfoFile = fBaseDir;
	fDiscInfoFile << "/" << "DiscInfo-TMP.txt";
}


void
SessionDetails::SetSessionDefaults()
{
	fBlankMod = 0;
	fFileSystem = kIso9660FileSystem;
	fDiscSize = 681574400;
	fOverburn = false;
	fSessionMod = kTrackAtOnce;
	fPreserveLink = false;
	fDvdMedia = false;
	fCopies = 1;
}


void
SessionDetails::ResetSession()
{
	// fTempDir is copied from fTempFilesDir, which stays empty until SetDefaultDirectories has
	// run; fIgnoreSize, fLastSession, fDvdMedia and fVerifyData keep their values here.
	fTempDir = fTempFilesDir;
	fEjectTray = true;
	fOverburn = false;
	fQuitOnCompletion = false;
	fMultiSession = false;
	fSimulation = false;
	fImagePresent = false;
	fFixate = true;
	fNormalize = false;
	fNormalizeOriginal = false;
	fCopyProtect = false;
	fMp3gain = false;
	fTrackGain = false;
	fAlbumGain = false;
	fNoClipGain = false;
	fSessionMod = kTrackAtOnce;
	fPreserveLink = false;
	fCopies = 1;
}
