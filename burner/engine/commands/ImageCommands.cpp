/*
 * Builds shell command lines, as single strings, for making disc images and preparing their
 * contents: ISO, UDF and HFS images with mkisofs, a blank BFS image with dd and mkbfs filled by
 * cp, image inspection, Video CD images with vcdimager, and DVD-Video folders with dvdauthor. The
 * values come from the session's fields or from arguments, and each outside value passes through
 * shell_quote. File names also go through file_word, so a name beginning with a dash cannot be
 * read as an option. The helpers in the anonymous namespace shape the words, and the exported
 * builders join them with fixed option texts.
 */
#include "engine/commands/ImageCommands.h"

#include "engine/session/SessionDetails.h"

#include <support/ShellQuote.h>

namespace {

//! A file name as a word that no tool mistakes for an option.
BString
file_word(const char* path)
{
	// A leading dash is made relative, so "-x.iso" becomes "./-x.iso", which names the same file
	// but no longer starts with "-".
	if (path != nullptr && path[0] == '-') {
		BString relative("./");
		relative << path;
		return shell_quote(relative.String());
	}
	return shell_quote(path);
}


//! `option` + `value` as one shell word ("--cue-file=" + a path).
BString
option_word(const char* option, const char* value)
{
	// The option and its value are quoted together, so a value holding blanks stays glued to its
	// option as one argument.
	BString word(option);
	word << value;
	return shell_quote(word.String());
}


BString
file_list(const SessionDetails& session)
{
	BString list;
	const Orv::Support::BStringList& files = session.Files();
	for (uint32 i = 0; i < files.CountItems(); i++) {
		// Blanks go only between names, so an empty file list gives an empty string.
		if (!list.IsEmpty())
			list << " ";
		list << file_word(files.ItemAt(i).String());
	}
	return list;
}


BString
data_image_command(const SessionDetails& session, const char* kindOption)
{
	// UDF and HFS images share this line and differ only in `kindOption`; unlike the ISO line, it
	// always follows links (-f) and has no Joliet or multisession options.
	BString command("mkisofs -r -f -hide-rr-moved ");
	command << kindOption << " -V " << shell_quote(session.fDiscName.String())
		<< " -o " << file_word(session.fImagePath.String())
		<< "  " << file_word(session.fTempFilesDir.String());
	return command;
}

} // namespace


BString
iso_image_command(const SessionDetails& session, const char* sessionOffsets)
{
	BString command("mkisofs -J -r -hide-rr-moved ");
	// mkisofs's -f follows symbolic links, so it is left out only when links are to be kept as
	// links.
	if (!session.fPreserveLink)
		command << " -f ";
	command << " -V " << shell_quote(session.fDiscName.String());
	// For a further session, -C takes the offsets the msinfo line reports, and -M names the drive
	// whose disc holds the earlier sessions.
	if (sessionOffsets != nullptr) {
		const char* drive = session.Drive() != nullptr
			? session.Drive()->String() : "";
		command << " -C " << shell_quote(sessionOffsets)
			<< " -M " << file_word(drive);
	}
	command << " -o " << file_word(session.fImagePath.String())
		<< "  " << file_word(session.fTempFilesDir.String());
	return command;
}


BString
udf_image_command(const SessionDetails& session)
{
	return data_image_command(session, "-udf");
}


BString
hfs_image_command(const SessionDetails& session)
{
	return data_image_command(session, "-hfs");
}


BString
msinfo_command(const char* drive)
{
	BString command("cdrecord -msinfo ");
	command << option_word("dev=", drive != nullptr ? drive : "");
	return command;
}


// Integer division drops any partial megabyte before the fixed margin is added, e.g. 734003200
// bytes / 1048576 = 700, + 9 = 709.
int64
blank_image_megabytes(int64 imageSize)
{
	// Room for the file system's own structures on top of the files.
	return imageSize / 1048576 + 9;
}


BString
blank_image_command(const char* image, int64 megabytes)
{
	BString command("dd if=/dev/zero ");
	// With bs=1024K, `count` is in mebibytes, so the zero-filled image is exactly `megabytes` MiB.
	command << option_word("of=", image) << " bs=1024K  count="
		<< megabytes;
	return command;
}


BString
make_bfs_command(const char* image, const char* name)
{
	// The file system is made with 2048-byte blocks inside the image file.
	BString command("mkbfs 2048 ");
	command << file_word(image) << " " << shell_quote(name);
	return command;
}


BString
staging_copy_command(const char* staging, const char* mountPoint)
{
	// "folder/." names everything in the folder, dot-files too, where
	// "folder/*" would leave them behind.
	BString contents(staging);
	contents << "/.";
	BString command("cp -L -f -p -v -r ");
	command << file_word(contents.String()) << " " << file_word(mountPoint);
	return command;
}


BString
bfs_info_command(const char* path)
{
	BString command("bfsinfo ");
	command << file_word(path);
	return command;
}


BString
iso_info_command(const char* path)
{
	BString command("isoinfo -d -i ");
	command << file_word(path);
	return command;
}


BString
video_cd_cue_path(const SessionDetails& session, const char* cueFile)
{
	// Without `cueFile`, the image path is used as the cue path unchanged; the bin path below
	// always gets ".bin" appended to whichever base is chosen.
	if (cueFile == nullptr)
		return session.fImagePath;
	BString path(cueFile);
	path << ".cue";
	return path;
}


BString
video_cd_bin_path(const SessionDetails& session, const char* cueFile)
{
	BString path(cueFile != nullptr ? cueFile : session.fImagePath.String());
	path << ".bin";
	return path;
}


BString
video_cd_command(const SessionDetails& session, const char* cueFile)
{
	static const char* const kTypes[] = { "vcd11", "vcd2", "svcd", "hqvcd" };

	BString command("vcdimager -v ");
	command << " " << option_word("--cue-file=",
			video_cd_cue_path(session, cueFile).String())
		<< " " << option_word("--bin-file=",
			video_cd_bin_path(session, cueFile).String())
		<< " " << option_word("--iso-volume-label=",
			session.fDiscName.String());
	// A type outside 0 to 3 leaves out --type altogether.
	if (session.fVcdType >= 0 && session.fVcdType <= 3)
		command << " --type=" << kTypes[session.fVcdType] << " ";
	command << " " << file_list(session);
	return command;
}


BString
dvd_author_command(const SessionDetails& session)
{
	// dvdauthor 0.7.2 takes the video mode after -t and refuses a
	// resolution in it; it reads the resolution from the files.
	BString command("dvdauthor -o ");
	// An fTvSystem of 1 gives "ntsc" and any other value "pal"; an fAspectRatio of 0 gives "4:3"
	// and any other "16:9", e.g. "ntsc+16:9".
	command << file_word(session.fTempFilesDir.String()) << " -t -v "
		<< (session.fTvSystem == 1 ? "ntsc" : "pal") << "+"
		<< (session.fAspectRatio == 0 ? "4:3" : "16:9") << " "
		<< file_list(session);
	return command;
}


BString
dvd_toc_command(const SessionDetails& session)
{
	// Without VIDEO_FORMAT dvdauthor 0.7.2 refuses to guess the menus'
	// video system.
	BString command("VIDEO_FORMAT=");
	// The variable is set only for this one dvdauthor run; -T writes the table of contents into
	// the same output folder the titles went to.
	command << (session.fTvSystem == 1 ? "NTSC" : "PAL")
		<< " dvdauthor -o " << file_word(session.fTempFilesDir.String())
		<< " -T";
	return command;
}


BString
dvd_image_command(const SessionDetails& session)
{
	// The image is made from the folder dvdauthor filled.
	BString command("mkisofs -dvd-video -o ");
	command << file_word(session.fImagePath.String()) << "  "
		<< file_word(session.fTempFilesDir.String());
	return command;
}
