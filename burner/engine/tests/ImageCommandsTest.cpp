// The image looper's command lines: exact texts where the line is the
// contract, and quoting that keeps every path and label one argument.

#include "engine/commands/ImageCommands.h"
#include "engine/session/SessionDetails.h"

#include <gtest/gtest.h>

namespace {

void
SetUpPaths(SessionDetails& session)
{
	// Base folder "/b" gives the image "/b/Kilnrite.img" and the staging folder "/b/kilnrite-TMP"
	// seen in the expected lines below.
	session.SetDefaultDirectories("/b");
	session.SetSessionDefaults();
	session.fDiscName = "Holiday";
}

} // namespace


TEST(ImageCommands, IsoImageLines)
{
	SessionDetails session;
	SetUpPaths(session);
	// The double spaces are part of the exact text: option fragments are joined with their own
	// surrounding blanks.
	EXPECT_STREQ("mkisofs -J -r -hide-rr-moved  -f  -V Holiday"
		" -o /b/Kilnrite.img  /b/kilnrite-TMP",
		iso_image_command(session, nullptr).String());

	// Links kept as links: no " -f ".
	session.fPreserveLink = true;
	EXPECT_STREQ("mkisofs -J -r -hide-rr-moved  -V Holiday"
		" -o /b/Kilnrite.img  /b/kilnrite-TMP",
		iso_image_command(session, nullptr).String());

	session.SetDrive(new BString("/dev/sr0"));
	// The multisession value goes after -C, and the drive given by SetDrive goes after -M.
	EXPECT_STREQ("mkisofs -J -r -hide-rr-moved  -V Holiday -C 0,11702"
		" -M /dev/sr0 -o /b/Kilnrite.img  /b/kilnrite-TMP",
		iso_image_command(session, "0,11702").String());
}


TEST(ImageCommands, UdfHfsAndDataLines)
{
	SessionDetails session;
	SetUpPaths(session);
	EXPECT_STREQ("mkisofs -r -f -hide-rr-moved -udf -V Holiday"
		" -o /b/Kilnrite.img  /b/kilnrite-TMP",
		udf_image_command(session).String());
	EXPECT_STREQ("mkisofs -r -f -hide-rr-moved -hfs -V Holiday"
		" -o /b/Kilnrite.img  /b/kilnrite-TMP",
		hfs_image_command(session).String());
	EXPECT_STREQ("cdrecord -msinfo dev=0,1,0",
		msinfo_command("0,1,0").String());
}


TEST(ImageCommands, EveryOutsideValueIsOneQuotedWord)
{
	SessionDetails session;
	session.SetDefaultDirectories("/home/me/My Burn");
	session.fDiscName = "Tom's $HOME `x`";
	// Each outside value is wrapped in single quotes, and each embedded quote becomes '\'' so that
	// $HOME and backquotes stay literal.
	EXPECT_STREQ("mkisofs -J -r -hide-rr-moved  -f  -V 'Tom'\\''s $HOME `x`'"
		" -o '/home/me/My Burn/Kilnrite.img'  '/home/me/My Burn/kilnrite-TMP'",
		iso_image_command(session, nullptr).String());
	// An empty label still takes its place after -V.
	session.fDiscName = "";
	// Without the empty '' the next option would be taken as the label.
	EXPECT_NE(nullptr, strstr(udf_image_command(session).String(),
		"-V '' -o"));
	// A drive name cannot smuggle a command in.
	EXPECT_STREQ("cdrecord -msinfo 'dev=0,1,0; rm x'",
		msinfo_command("0,1,0; rm x").String());
}


TEST(ImageCommands, BfsSteps)
{
	// Megabytes are the whole mebibytes, rounded down, plus 9: 1048575 bytes gives 0+9=9, 1048576
	// gives 10, and 700 MiB gives 709.
	struct { int64 bytes; int64 megabytes; } kSizes[] = {
		{ 0, 9 }, { 1048575, 9 }, { 1048576, 10 }, { 700 * 1048576LL, 709 },
	};
	for (const auto& size : kSizes)
		EXPECT_EQ(size.megabytes, blank_image_megabytes(size.bytes)) << size.bytes;

	// The whole "of=" word is quoted, so the blank in the path does not split it.
	EXPECT_STREQ("dd if=/dev/zero 'of=/b/My Burn/Kilnrite.img' bs=1024K  count=9",
		blank_image_command("/b/My Burn/Kilnrite.img", 9).String());
	EXPECT_STREQ("mkbfs 2048 /b/Kilnrite.img 'It'\\''s'",
		make_bfs_command("/b/Kilnrite.img", "It's").String());
	// The folder's contents, dot-files included.
	EXPECT_STREQ("cp -L -f -p -v -r /b/kilnrite-TMP/. /b/mnt",
		staging_copy_command("/b/kilnrite-TMP", "/b/mnt").String());
	EXPECT_STREQ("bfsinfo '/x/a b.iso'", bfs_info_command("/x/a b.iso").String());
	EXPECT_STREQ("isoinfo -d -i '/x/a b.iso'",
		iso_info_command("/x/a b.iso").String());
	// A relative name that looks like an option is not taken for one.
	EXPECT_STREQ("isoinfo -d -i ./-x.iso", iso_info_command("-x.iso").String());
}


TEST(ImageCommands, VideoCdLines)
{
	SessionDetails session;
	SetUpPaths(session);
	// Type 1 selects vcd2; the table below maps 0, 2 and 3.
	session.fVcdType = 1;
	session.AddFileName("/v/a.mpg");
	session.AddFileName("/v/my film.mpg");
	// Without a cue file the image path is the cue sheet itself.
	EXPECT_STREQ("vcdimager -v  --cue-file=/b/Kilnrite.img"
		" --bin-file=/b/Kilnrite.img.bin --iso-volume-label=Holiday"
		" --type=vcd2  /v/a.mpg '/v/my film.mpg'",
		video_cd_command(session, nullptr).String());

	struct { int32 type; const char* option; } kTypes[] = {
		{ 0, " --type=vcd11 " }, { 2, " --type=svcd " }, { 3, " --type=hqvcd " },
	};
	for (const auto& type : kTypes) {
		session.fVcdType = type.type;
		EXPECT_NE(nullptr, strstr(video_cd_command(session, "/s/out").String(),
			type.option)) << type.type;
	}
	// An unknown type leaves out --type entirely. With a cue-file base given, the cue and bin
	// names are that base plus ".cue" and ".bin".
	session.fVcdType = 7;
	BString line = video_cd_command(session, "/s/out");
	EXPECT_EQ(nullptr, strstr(line.String(), "--type"));
	EXPECT_NE(nullptr, strstr(line.String(),
		"--cue-file=/s/out.cue --bin-file=/s/out.bin"));
}


TEST(ImageCommands, DvdVideoLines)
{
	SessionDetails session;
	SetUpPaths(session);
	session.fResolution = "720x576";
	session.AddFileName("/v/a b.mpg");
	// TV system 0 is PAL and 1 is NTSC; aspect 1 is 16:9 and 0 is 4:3, giving "pal+16:9" and
	// "ntsc+4:3".
	session.fTvSystem = 0;
	session.fAspectRatio = 1;
	EXPECT_STREQ("dvdauthor -o /b/kilnrite-TMP -t -v pal+16:9 '/v/a b.mpg'",
		dvd_author_command(session).String());
	EXPECT_STREQ("VIDEO_FORMAT=PAL dvdauthor -o /b/kilnrite-TMP -T",
		dvd_toc_command(session).String());

	session.fTvSystem = 1;
	session.fAspectRatio = 0;
	EXPECT_STREQ("dvdauthor -o /b/kilnrite-TMP -t -v ntsc+4:3 '/v/a b.mpg'",
		dvd_author_command(session).String());
	EXPECT_STREQ("VIDEO_FORMAT=NTSC dvdauthor -o /b/kilnrite-TMP -T",
		dvd_toc_command(session).String());
	// The DVD image is made from the staging folder that dvdauthor fills.
	EXPECT_STREQ("mkisofs -dvd-video -o /b/Kilnrite.img  /b/kilnrite-TMP",
		dvd_image_command(session).String());
}
