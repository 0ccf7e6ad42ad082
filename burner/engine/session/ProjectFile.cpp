/*
 * Converts a SessionDetails to and from a BMessage record keyed by member names, and gives saved
 * files the project MIME type and icon. The two field tables drive both project_record and
 * restore_session, so an entry added to a table is saved and restored alike. open_project checks
 * only that the record holds fWriteMod before recoding it as kProjectOpenedMessage. kind_code_for
 * maps a stored kind to the code that reopens it.
 */
#include "engine/session/ProjectFile.h"

#include "engine/session/SessionDetails.h"
#include "engine/session/SettingsFiles.h"
#include "engine/session/StoredFileList.h"

#include <interface/Bitmap.h>
#include <orvane/IconRendering.h>
#include <orvane/Locale.h>
#include <storage/Mime.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <support/BootPath.h>
#include <support/Errors.h>

#include <memory>

namespace {

const char* kProjectType = "application/x-kilnrite-project";
const char* kProjectDescription = "Kilnrite Project";
const char* kKilnriteSignature = "application/x-vnd.Bw-Kilnrite";
const char* kProjectIcon = "/boot/beos/etc/icons/svg/burn.svg";

// The boolean options of a project, in the order they are saved.
struct BoolField {
	const char*				name;
	bool SessionDetails::*	member;
};

// Each name is the record key of its member, for saving and restoring alike; a renamed key makes
// files written earlier lose that value, which then keeps the session's current one.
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

// fSpeed is not in this table because it is private and reached only through Speed() and
// SetSpeed().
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
	// With no drive an empty string is saved; restore_session never reads fDrive back.
	record.AddString("fDrive", session.Drive() != nullptr
		? session.Drive()->String() : "");
	record.AddString("fResolution", session.fResolution);
	record.AddInt32("fSpeed", (int32)session.Speed());
	for (const Int32Field& field : kInt32Fields)
		record.AddInt32(field.name, session.*field.member);
	// Both forms are written, the stored list and one "file" entry per name; restore_session
	// prefers the "file" entries.
	record.AddString("filenames",
		stored_file_list(session.Files(), session.fWriteMod));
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
	// The type and icon only help the desktop: the project is saved
	// whether they could be given or not.
	set_project_mime(path);
	return B_OK;
}


status_t
register_project_type()
{
	BMimeType type(kProjectType);
	if (type.IsInstalled())
		return B_OK;
	// B_FILE_EXISTS from Install is accepted like success, and the descriptions and preferred app
	// are still set.
	status_t status = type.Install();
	if (status != B_OK && status != B_FILE_EXISTS)
		return status;
	type.SetShortDescription(kProjectDescription);
	type.SetLongDescription(kProjectDescription);
	// The result is that of SetPreferredApp alone.
	return type.SetPreferredApp(kKilnriteSignature);
}


status_t
set_project_mime(const char* path)
{
	BNode node(path);
	status_t status = node.InitCheck();
	if (status != B_OK)
		return status;
	BNodeInfo info(&node);
	// status keeps the first failure: later steps still run but replace it only while it is B_OK.
	status = info.SetType(kProjectType);

	BString iconPath = boot_path(kProjectIcon);
	// Both icon sizes are rendered from the same SVG; a render that yields null counts as
	// B_ENTRY_NOT_FOUND.
	for (icon_size size : { B_LARGE_ICON, B_MINI_ICON }) {
		std::unique_ptr<BBitmap> icon(Orv::Private::render_icon_file(
			iconPath.String(), size));
		status_t iconStatus = icon != nullptr
			? info.SetIcon(icon.get(), size) : B_ENTRY_NOT_FOUND;
		if (status == B_OK)
			status = iconStatus;
	}

	status_t registered = register_project_type();
	if (status == B_OK)
		status = registered;
	// update_mime_info runs even after an earlier failure; its result is returned only when every
	// step before it succeeded.
	status_t updated = update_mime_info(path, false, true, false);
	return status == B_OK ? updated : status;
}


status_t
open_project(const char* path, BMessage* out, BString* error)
{
	BMessage record;
	status_t status = load_record_file(path, &record);
	int32 kind = 0;
	// A file that loads is still refused when its record lacks an int32 fWriteMod.
	if (status == B_OK && record.FindInt32("fWriteMod", &kind) != B_OK)
		status = B_BAD_DATA;
	if (status != B_OK) {
		if (error != nullptr) {
			*error = be_locale->GetParamStr(
				"\"%1\" is not a Kilnrite project.") << path;
		}
		// Only a missing file keeps its own status; every other failure, read errors included,
		// becomes B_BAD_DATA with the same message.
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
	// Every Get call falls back to the session's current value, so a key missing from the record
	// leaves that member as it was.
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
	// The file list is replaced, not merged.
	session.RemoveAllFiles();
	const char* file;
	// The stored list is read only when the record has no "file" entry at all, and it is decoded
	// with fWriteMod, which the int32 loop above has already restored.
	if (record.HasString("file")) {
		for (int32 i = 0; record.FindString("file", i, &file) == B_OK; i++)
			session.AddFileName(file);
		return;
	}
	Orv::Support::BStringList stored;
	read_stored_file_list(record.GetString("filenames", ""),
		session.fWriteMod, stored);
	for (uint32 i = 0; i < stored.CountItems(); i++)
		session.AddFileName(stored.ItemAt(i).String());
}


uint32
kind_code_for(int32 writeMod)
{
	// Kinds without a case, such as kEraseKind or kCopyCdKind, give 0.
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
