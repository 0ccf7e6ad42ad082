// The image looper's output interpreters. Each echoes what it reads (the
// runner sets that up), reads the tool to its end and decides from the
// tool's own lines and its exit status: a line that merely holds a file
// name never decides anything, and a tool that ends with a non-zero
// status has failed whatever it printed.

#include "engine/images/CreateImage.h"

#include "engine/images/ImageCodes.h"
#include "engine/jobs/JobCodes.h"
#include "engine/session/SessionDetails.h"
#include "engine/jobs/ToolOutput.h"

#include <orvane/Locale.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace {

const char* const kMultiSessionFailedText
	= "Image creation failed! No such file or directory";
const char* const kNotAnImageText = "Image Doesn't seems to be Valid ISO!";
const char* const kBlankImageFailedText
	= "Failed to create the first blank image!";
const char* const kNoSpaceText = "No space left on device";


const char*
Text(const char* key)
{
	return be_locale->GetString(key);
}


bool
StartsWith(const BString& line, const char* prefix)
{
	return strncmp(line.String(), prefix, strlen(prefix)) == 0;
}


bool
Contains(const BString& line, const char* text)
{
	return strstr(line.String(), text) != nullptr;
}


/*! Whether `line` is a message of the tool itself: tools put their own
	name and a colon before what they report ("genisoimage: Permission
	denied. ..."), while listings of files do not. */
bool
IsToolMessage(const BString& line, const char* program)
{
	size_t length = strlen(program);
	return strncmp(line.String(), program, length) == 0
		&& line.String()[length] == ':';
}


/*! "N extents written (M MB)" at the start of `line`: N, or -1. The count
	is read only there, so no file name can pass for it. */
int64
ExtentsWritten(const BString& line)
{
	const char* text = line.String();
	if (text[0] < '0' || text[0] > '9')
		return -1;
	char* end = nullptr;
	long long extents = strtoll(text, &end, 10);
	if (strncmp(end, " extents written", 16) != 0)
		return -1;
	return extents;
}


//! Digits at `c`; their count, with `c` moved past them.
int
SkipDigits(const char*& c, int64* value = nullptr)
{
	int digits = 0;
	int64 number = 0;
	while (*c >= '0' && *c <= '9') {
		number = number * 10 + (*c - '0');
		c++;
		digits++;
	}
	if (value != nullptr)
		*value = number;
	return digits;
}


/*! "start,next" alone on a line, as cdrecord -msinfo prints the offsets
	of a disc's last session. */
bool
IsSessionOffsets(const BString& line)
{
	const char* c = line.String();
	if (SkipDigits(c) == 0 || *c != ',')
		return false;
	c++;
	return SkipDigits(c) > 0 && *c == '\0';
}


/*! dd's "N+M records out" as the whole line: true with the number of
	records (whole and partial) in `records`. "10+0 records out" holds
	"0+0 records out" as a piece, so the numbers are read whole. */
bool
RecordsOut(const BString& line, int64* records)
{
	const char* c = line.String();
	int64 whole = 0;
	int64 partial = 0;
	if (SkipDigits(c, &whole) == 0 || *c != '+')
		return false;
	c++;
	if (SkipDigits(c, &partial) == 0 || strcmp(c, " records out") != 0)
		return false;
	*records = whole + partial;
	return true;
}


//! The text telling that `tool` ended with `status`.
BString
ExitText(const char* tool, int32 status)
{
	BString text(be_locale->GetParamStr("%1 ended with status %2.")
		<< tool << (int)status);
	return text;
}


/*! Reads `output` to its end, giving each line (without its ending) to
	`line`; then the tool's exit status. */
template<typename LineFunction>
int32
ReadLines(ToolOutput& output, LineFunction line)
{
	BString piece;
	while (output.ReadPiece(piece))
		line(ToolOutput::LineText(piece.String()));
	return output.ExitStatus();
}

} // namespace


int32
CreateImage::HandleIso(ToolOutput& output, BMessage*)
{
	const char* program = Tools().ProgramFor("mkisofs");
	if (program == nullptr)
		program = "mkisofs";

	BMessage done(kIsoDoneMessage);
	BString reason;
	BString lastMessage;
	int64 extents = -1;
	int32 status = ReadLines(output, [&](const BString& line) {
		if (IsToolMessage(line, program) || IsToolMessage(line, "mkisofs")
			|| IsToolMessage(line, "genisoimage")) {
			lastMessage = line;
			if (Contains(line, kNoSpaceText))
				reason = Text(kNoSpaceText);
			else if (reason.IsEmpty()
				&& (Contains(line, "Permission denied")
					|| Contains(line, "Unable to open disc image file")
					|| Contains(line, "Malformed cdrecord parameters")
					|| Contains(line, "No such file or directory")
					|| Contains(line, "Input/output error"))) {
				reason = line;
			}
			return;
		}
		int64 count = ExtentsWritten(line);
		if (count >= 0) {
			extents = count;
			fRun.Log("ext |%lld| \n", (long long)count);
		}
	});

	if (reason.IsEmpty() && status != 0) {
		reason = !lastMessage.IsEmpty() ? lastMessage
			: ExitText("mkisofs", status);
	}
	if (reason.IsEmpty() && fSession != nullptr) {
		struct stat info;
		if (stat(fSession->fImagePath.String(), &info) != 0)
			reason = Text("The image was not written.");
	}
	if (!reason.IsEmpty()) {
		_PostFailure(reason.String());
		return -1;
	}
	if (extents > 0)
		done.AddInt64("extentswritten", extents);
	PostMessage(&done);
	return 0;
}


int32
CreateImage::HandleCheckTrack(ToolOutput& output, BMessage*)
{
	bool unreadable = false;
	BString offsets;
	int32 status = ReadLines(output, [&](const BString& line) {
		if (Contains(line, "Cannot read session offset")
			|| Contains(line, "Cannot read first writable address"))
			unreadable = true;
		else if (IsSessionOffsets(line))
			offsets = line;
	});

	BMessage checked(kTrackCheckedMessage);
	if (unreadable || offsets.IsEmpty() || status != 0) {
		checked.AddString("failreason", Text(kMultiSessionFailedText));
		PostMessage(&checked);
		return -1;
	}
	checked.AddString("tracknumber", offsets);
	PostMessage(&checked);
	return 0;
}


int32
CreateImage::HandleDD(ToolOutput& output, BMessage*)
{
	BString reason;
	int64 records = -1;
	int32 status = ReadLines(output, [&](const BString& line) {
		int64 count = 0;
		if (RecordsOut(line, &count))
			records = count;
		else if (Contains(line, kNoSpaceText))
			reason = Text(kNoSpaceText);
		else if (reason.IsEmpty() && (Contains(line, "Permission denied")
				|| IsToolMessage(line, "dd")))
			reason = line;
	});

	if (reason.IsEmpty() && (records <= 0 || status != 0))
		reason = Text(kBlankImageFailedText);
	if (!reason.IsEmpty()) {
		_PostFailure(reason.String());
		return -1;
	}
	BMessage next(kBlankImageMessage);
	PostMessage(&next);
	return 0;
}


int32
CreateImage::HandleBfs(ToolOutput& output, BMessage*)
{
	// The image path and the label are printed back; what they hold
	// cannot tell of a failure.
	BString image = fSession != nullptr ? fSession->fImagePath : BString();
	BString name = fSession != nullptr ? fSession->fDiscName : BString();
	BString reason;
	BString lastLine;
	int32 status = ReadLines(output, [&](const BString& line) {
		if (!line.IsEmpty())
			lastLine = line;
		BString own(line);
		if (!image.IsEmpty())
			own.ReplaceAll(image.String(), "");
		if (!name.IsEmpty())
			own.ReplaceAll(name.String(), "");
		if (reason.IsEmpty() && Contains(own, "failed"))
			reason = line;
	});

	if (reason.IsEmpty() && status != 0)
		reason = !lastLine.IsEmpty() ? lastLine : ExitText("mkbfs", status);
	if (!reason.IsEmpty()) {
		_PostFailure(reason.String());
		return -1;
	}
	BMessage next(kBfsMadeMessage);
	PostMessage(&next);
	return 0;
}


int32
CreateImage::HandleCopy(ToolOutput& output, BMessage*)
{
	// cp -v lists every file it copies; only its own messages count.
	BString reason;
	BString lastMessage;
	int32 status = ReadLines(output, [&](const BString& line) {
		if (!IsToolMessage(line, "cp"))
			return;
		lastMessage = line;
		if (reason.IsEmpty() && (Contains(line, "No such file")
				|| Contains(line, kNoSpaceText)
				|| Contains(line, "Permission denied")))
			reason = line;
	});

	if (reason.IsEmpty() && status != 0)
		reason = !lastMessage.IsEmpty() ? lastMessage : ExitText("cp", status);
	if (!reason.IsEmpty()) {
		_PostFailure(reason.String());
		return -1;
	}
	BMessage next(kCopySucceededMessage);
	PostMessage(&next);
	return 0;
}


int32
CreateImage::HandleChkBfs(ToolOutput& output, BMessage* context)
{
	BString reason;
	int32 status = ReadLines(output, [&](const BString& line) {
		if (reason.IsEmpty() && (Contains(line, "not a BFS device")
				|| Contains(line, "Could not open device or file")
				|| Contains(line, "Could not read super block")
				|| Contains(line, "No such file or directory")))
			reason = line;
	});
	if (reason.IsEmpty() && status != 0)
		reason = ExitText("bfsinfo", status);

	BMessenger replyTo;
	context->FindMessenger("messenger", &replyTo);
	if (reason.IsEmpty()) {
		BMessage image(kImageReadyMessage);
		image.AddString("path", context->GetString("path", ""));
		if (replyTo.IsValid())
			replyTo.SendMessage(&image);
		return 0;
	}
	BMessage next(*context);
	next.what = kCheckNotBfsMessage;
	next.RemoveName("failreason");
	next.AddString("failreason", reason);
	PostMessage(&next);
	return -1;
}


int32
CreateImage::HandleChkIso(ToolOutput& output, BMessage* context)
{
	// isoinfo prints the volume's labels too, which may read like its
	// verdicts: only whole lines and isoinfo's own messages count.
	bool isIso = false;
	BString reason;
	int32 status = ReadLines(output, [&](const BString& line) {
		if (line == "CD-ROM is in ISO 9660 format")
			isIso = true;
		else if (reason.IsEmpty() && (line == "CD-ROM is NOT in ISO 9660 format"
				|| IsToolMessage(line, "isoinfo")))
			reason = line;
	});

	BMessenger replyTo;
	context->FindMessenger("messenger", &replyTo);
	if (isIso && reason.IsEmpty() && status == 0) {
		BMessage image(kImageReadyMessage);
		image.AddString("path", context->GetString("path", ""));
		if (replyTo.IsValid())
			replyTo.SendMessage(&image);
		return 0;
	}
	BMessage notImage(kNotAnImageMessage);
	notImage.AddString("path", context->GetString("path", ""));
	notImage.AddMessenger("messenger", replyTo);
	notImage.AddString("failreason", reason.IsEmpty()
		? BString(Text(kNotAnImageText)) : reason);
	PostMessage(&notImage);
	return -1;
}


int32
CreateImage::HandleVideoImage(ToolOutput& output, BMessage*)
{
	bool finished = false;
	BString reason;
	int32 status = ReadLines(output, [&](const BString& line) {
		if (reason.IsEmpty() && (StartsWith(line, "**ERROR")
				|| StartsWith(line, "ERROR")))
			reason = line;
		else if (StartsWith(line, "finished ok"))
			finished = true;
	});
	if (reason.IsEmpty() && status != 0)
		reason = ExitText("vcdimager", status);
	if (reason.IsEmpty() && !finished)
		reason = Text("vcdimager did not finish the image.");

	if (!reason.IsEmpty()) {
		BMessage failed(kVideoImageFailedMessage);
		failed.AddString("detail", reason);
		PostMessage(&failed);
		return -1;
	}
	BMessage done(kVideoImageDoneMessage);
	PostMessage(&done);
	return 0;
}


int32
CreateImage::HandleDvdVideo(ToolOutput& output, BMessage*)
{
	BString reason;
	int32 status = ReadLines(output, [&](const BString& line) {
		if (reason.IsEmpty() && StartsWith(line, "ERR:"))
			reason = line;
	});
	if (reason.IsEmpty() && status != 0)
		reason = ExitText("dvdauthor", status);
	if (!reason.IsEmpty()) {
		_DvdFailed(reason.String());
		return -1;
	}
	BMessage authored(kDvdAuthoredMessage);
	PostMessage(&authored);
	return 0;
}
