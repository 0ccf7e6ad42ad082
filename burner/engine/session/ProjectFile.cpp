#include "engine/session/ProjectFile.h"

#include "engine/session/SessionDetails.h"
#include "engine/session/SettingsFiles.h"

#include <orvane/Locale.h>
#include <storage/Node.h>
#include <support/Errors.h>
#include <support/TypeConstants.h>

#include <string.h>

namespace {

const char* kProjectType = "application/x-kilnrite-project";

// The boolean options of a project, in the order they are saved.
struct BoolField {
	const char*				name;
	bool SessionDetails::*	member;
};

const BoolField kBoolFields[] = {
	{ "fEjectTray", &SessionDetails::fEjectTray },
	{ "fIgnoreSize", &SessionDetails::fIgnoreSize },
	{ "fOverburn", &SessionDetails::fOverburn },
	{ "fQuitOnCompletion", &SessionDetails::fQuitOnCompletion },
	{ "fMultiSession", &SessionDetails::fMultiSession },
	{ "fLastSession", &SessionDetails::fLastSession },
	{ "fSimulation", &SessionDetails::fSimulation },
	{ "fImagePresent", &SessionDetails::fImagePresent },
	{ "fFixate", &SessionDetails::fFixate },
	{ "fNormalize", &SessionDetails::fNormalize },
	{ "fNormalizeOriginal", &SessionDetails::fNormalizeOriginal },
	{ "fCopyProtect", &SessionDetails::fCopyProtect },
	{ "fMp3gain", &SessionDetails::fMp3gain },
	{ "fTrackGain", &SessionDetails::fTrackGain },
	{ "fAlbumGain", &SessionDetails::fAlbumGain },
	{ "fNoClipGain", &SessionDetails::fNoClipGain },
	{ "fPreserveLink", &SessionDetails::fPreserveLink },
	{ "fVerifyData", &SessionDetails::fVerifyData },
};

struct Int32Field {
	const char*				name;
	int32 SessionDetails::*	member;
};

const Int32Field kInt32Fields[] = {
	{ "fBlankMod", &SessionDetails::fBlankMod },
	{ "fFileSystem", &SessionDetails::fFileSystem },
	{ "fWriteMod", &SessionDetails::fWriteMod },
	{ "fVcdType", &SessionDetails::fVcdType },
	{ "fTvSystem", &SessionDetails::fTvSystem },
	{ "fAspectRatio", &SessionDetails::fAspectRatio },
	{ "fSessionMod", &SessionDetails::fSessionMod },
};

} // namespace


BMessage
project_record(const SessionDetails& session)
{
	BMessage record;
	record.AddInt64("fImageSize", session.fImageSize);
	record.AddInt64("fDiscSize", session.fDiscSize);
	for (const BoolField& field : kBoolFields)
		record.AddBool(field.name, session.*field.member);
	record.AddString("fDiscName", session.fDiscName);
	record.AddString("fDrive", session.Drive() != nullptr
		? session.Drive()->String() : "");
	record.AddString("fResolution", session.fResolution);
	record.AddInt32("fSpeed", (int32)session.Speed());
	for (const Int32Field& field : kInt32Fields)
		record.AddInt32(field.name, session.*field.member);
	record.AddString("filenames", session.FileNames());
	for (uint32 i = 0; i < session.Files().CountItems(); i++)
		record.AddString("file", session.Files().ItemAt(i));
	return record;
}


status_t
save_project(const SessionDetails& session, const char* path, BString* error)
{
	status_t status = save_record_file(path, project_record(session));
	if (status != B_OK) {
		if (error != nullptr) {
			*error = be_locale->GetParamStr(
				"The project could not be saved: %1") << status_text(status);
		}
		return status;
	}
	// The file type lets the desktop open projects with Kilnrite.
	BNode node(path);
	if (node.InitCheck() == B_OK) {
		node.WriteAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, kProjectType,
			strlen(kProjectType) + 1);
	}
	return B_OK;
}


status_t
open_project(const char* path, BMessage* out, BString* error)
{
	BMessage record;
	status_t status = load_record_file(path, &record);
	int32 kind = 0;
	if (status == B_OK && record.FindInt32("fWriteMod", &kind) != B_OK)
		status = B_BAD_DATA;
	if (status != B_OK) {
		if (error != nullptr) {
			*error = be_locale->GetParamStr(
				"\"%1\" is not a Kilnrite project.") << path;
		}
		return status == B_ENTRY_NOT_FOUND ? status : B_BAD_DATA;
	}
	*out = record;
	out->what = kProjectOpenedMessage;
	out->AddString("projectfilepath", path);
	return B_OK;
}


void
restore_session(const BMessage& record, SessionDetails& session)
{
	session.fImageSize = record.GetInt64("fImageSize", session.fImageSize);
	session.fDiscSize = record.GetInt64("fDiscSize", session.fDiscSize);
	for (const BoolField& field : kBoolFields) {
		session.*field.member = record.GetBool(field.name,
			session.*field.member);
	}
	session.fDiscName = record.GetString("fDiscName",
		session.fDiscName.String());
	session.fResolution = record.GetString("fResolution",
		session.fResolution.String());
	session.SetSpeed((uint32)record.GetInt32("fSpeed",
		(int32)session.Speed()));
	for (const Int32Field& field : kInt32Fields) {
		session.*field.member = record.GetInt32(field.name,
			session.*field.member);
	}
	session.RemoveAllFiles();
	const char* file;
	for (int32 i = 0; record.FindString("file", i, &file) == B_OK; i++)
		session.AddFileName(file);
}


uint32
kind_code_for(int32 writeMod)
{
	switch (writeMod) {
		case kAudioCdKind: return 'macd';
		case kDataCdKind: return 'mdvm';
		case kDataDvdKind: return 'mddv';
		case kCdImageKind: return 'mrcv';
		case kDvdImageKind: return 'mrdv';
		case kMp3CdKind: return 'mmp3';
		case kAudioDvdKind: return 'madv';
		case kMp3DvdKind: return 'mvmp';
		case kVideoCdKind: return 'mvcd';
		case kVideoDvdKind: return 'mvdv';
		case kCueTocKind: return 'mcue';
		case kPictureCdKind: return 'mpcv';
		case kPictureDvdKind: return 'mpdv';
		default: return 0;
	}
}
