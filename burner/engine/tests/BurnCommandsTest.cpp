// The command builders: exact lines for plain values, and hostile file
// names that reach fake tools as one argument each without running.

#include "engine/commands/BurnCommands.h"
#include "engine/session/SessionDetails.h"
#include "FakeTools.h"

#include <toolkit/PipeMgr.h>

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Starts at 1 to skip item 0, the tool name, so the vector holds only what the tool receives.
std::vector<std::string>
Arguments(const ToolCommand& command)
{
	std::vector<std::string> arguments;
	for (uint32 i = 1; i < command.arguments.CountItems(); i++)
		arguments.push_back(command.arguments.ItemAt(i).String());
	return arguments;
}


// Runs the line through the real shell, as the job looper does.
void
RunLine(const ToolCommand& command)
{
	PipeMgr pipe;
	// The whole line goes to the shell as one -c argument. A nonzero exit fails the test, and the
	// failure message shows the line.
	pipe << "/bin/sh" << "-c" << command.line;
	EXPECT_EQ(0, pipe.Pipe()) << command.line.String();
}


class BurnCommandsTest : public testing::Test {
protected:
	BurnCommandsTest()
	{
		// Every expected line below depends on these values: image folder /data/burn, drive 0,1,0
		// and speed 8.
		fSession.SetDefaultDirectories("/data/burn");
		fSession.SetSessionDefaults();
		fSession.ResetSession();
		fSession.SetDrive(new BString("0,1,0"));
		fSession.SetSpeed(8);
	}

	SessionDetails	fSession;
};

} // namespace


TEST_F(BurnCommandsTest, CdrecordLinesReadAsTheyAlwaysDid)
{
	fSession.fWriteMod = kCdImageKind;
	fSession.AddFileName("/data/burn/Kilnrite.img");
	ToolCommand command = cdrecord_burn_command(fSession);
	// Compared exactly, so the double blanks between options are part of what is expected.
	EXPECT_STREQ("cdrecord  dev=0,1,0 speed=8 -v  -eject  -tao "
		"/data/burn/Kilnrite.img", command.line.String());
	EXPECT_EQ((std::vector<std::string>{ "dev=0,1,0", "speed=8", "-v",
		"-eject", "-tao", "/data/burn/Kilnrite.img" }), Arguments(command));
	EXPECT_STREQ("cdrecord", command.arguments.ItemAt(0).String());

	// Each flag maps to one option. A last session gives no -multi, no fixation gives -nofix,
	// simulation gives -dummy, no eject drops -eject, session at once gives -sao and copy
	// protection gives -scms.
	fSession.fMultiSession = true;
	fSession.fLastSession = true;
	fSession.fFixate = false;
	fSession.fSimulation = true;
	fSession.fEjectTray = false;
	fSession.fSessionMod = kSessionAtOnce;
	fSession.fCopyProtect = true;
	command = cdrecord_burn_command(fSession);
	EXPECT_STREQ("cdrecord  dev=0,1,0 speed=8 -v  -dummy  -nofix  -sao  -scms "
		"/data/burn/Kilnrite.img", command.line.String());

	// Once the session is not the last, -multi appears between -nofix and -sao.
	fSession.fLastSession = false;
	command = cdrecord_burn_command(fSession);
	EXPECT_NE(nullptr, strstr(command.line.String(), " -nofix  -multi  -sao "));

	// "//" stands for "/": the path keeps every other character.
	fSession.RemoveAllFiles();
	fSession.AddFileName("/data//burn///x.iso");
	command = cdrecord_burn_command(fSession);
	EXPECT_EQ("/data/burn/x.iso", Arguments(command).back());
}


TEST_F(BurnCommandsTest, VideoCdCueSheetIsWrittenDiscAtOnce)
{
	// No file is added; the video CD kind burns the cue sheet of the default image as a cuefile=
	// argument in disc-at-once mode.
	fSession.fWriteMod = kVideoCdKind;
	ToolCommand command = cdrecord_burn_command(fSession);
	EXPECT_STREQ("cdrecord  dev=0,1,0 speed=8 -v  -eject  -dao  -overburn "
		"cuefile=/data/burn/Kilnrite.img", command.line.String());
	EXPECT_EQ("cuefile=/data/burn/Kilnrite.img", Arguments(command).back());
}


TEST_F(BurnCommandsTest, CdrdaoEraseFormatAndQueries)
{
	fSession.fWriteMod = kCopyCdKind;
	fSession.fSimulation = true;
	fSession.AddFileName("/data/burn/Kilnrite.TMP");
	// A simulated CD copy goes through cdrdao and burns the table of contents next to the data
	// file.
	ASSERT_TRUE(burns_with_cdrdao(fSession));
	ToolCommand command = cdrdao_burn_command(fSession);
	EXPECT_STREQ("cdrdao write --reload  --eject  --simulate  --device 0,1,0"
		" --speed 8 --driver generic-mmc  /data/burn/Kilnrite.TMP.toc",
		command.line.String());
	EXPECT_EQ((std::vector<std::string>{ "write", "--reload", "--eject",
		"--simulate", "--device", "0,1,0", "--speed", "8", "--driver",
		"generic-mmc", "/data/burn/Kilnrite.TMP.toc" }), Arguments(command));

	// An audio CD burns with cdrecord unless a CD-Text toc is set.
	fSession.fWriteMod = kAudioCdKind;
	EXPECT_FALSE(burns_with_cdrdao(fSession));
	fSession.fCdTextToc = "/data/burn/cdtext.toc";
	EXPECT_TRUE(burns_with_cdrdao(fSession));

	// Indexed by fBlankMod from 0 to 4; mode 0 names no device.
	static const char* kBlank[] = { "cdrecord -eject -v ",
		"cdrecord dev=0,1,0 blank=fast -eject -v ",
		"cdrecord dev=0,1,0 blank=all -eject -v ",
		"cdrecord dev=0,1,0 blank=session -eject -v ",
		"cdrecord dev=0,1,0 blank=unclose -eject -v " };
	for (int32 mode = 0; mode <= 4; mode++) {
		fSession.fBlankMod = mode;
		EXPECT_STREQ(kBlank[mode], blank_command(fSession).line.String());
	}

	EXPECT_STREQ("cdrecord --format  dev=0,1,0",
		format_command("0,1,0").line.String());
	EXPECT_STREQ("cdrecord -prcap dev=0,1,0",
		disc_info_command("0,1,0").line.String());
	EXPECT_STREQ("cdrecord -load dev=0,1,0",
		load_tray_command("0,1,0").line.String());
	EXPECT_STREQ("md5sum  /data/burn/Kilnrite.img",
		md5sum_command("/data/burn/Kilnrite.img").line.String());
	EXPECT_STREQ("cdrdao read-cd --reload  --device 0,1,0 --datafile "
		"/data/burn/Kilnrite.TMP /data/burn/Kilnrite.TMP.toc",
		read_back_command(fSession).line.String());
}


TEST_F(BurnCommandsTest, HostileNamesArriveWholeAndRunNothing)
{
	// The fake tools run nothing harmful and record each call's arguments for tools.Calls below.
	FakeTools tools;
	tools.Add("cdrecord", "");
	tools.Add("cdrdao", "");
	tools.Add("md5sum", "");
	TempFolder folder;
	// This file can only come to exist if a shell runs a command embedded in a name or the drive
	// address.
	std::string trap = folder / "ran";
	// The names hold quotes, command substitutions, a backslash, a variable, a line break and
	// shell separators, and the last one is empty, which must still arrive as an argument.
	const std::vector<std::string> names = {
		"/music/track 1.wav", "/music/it's \"quoted\".wav",
		"/music/$(touch " + trap + ").wav", "/music/`touch " + trap + "`.wav",
		"/music/back\\slash.wav", "/music/dollar $HOME.wav",
		"/music/line\nbreak.wav", "/music/semi;colon&amp|pipe.wav", "" };

	fSession.fWriteMod = kAudioCdKind;
	for (const std::string& name : names)
		fSession.AddFileName(name.c_str());
	// The separator and command inside the address must reach cdrecord as part of its single dev=
	// argument.
	fSession.SetDrive(new BString(("0,1,0; touch " + trap).c_str()));

	ToolCommand burn = cdrecord_burn_command(fSession);
	RunLine(burn);
	// The same files are now built into a cdrdao line.
	fSession.fWriteMod = kCdrdaoTocKind;
	ToolCommand toc = cdrdao_burn_command(fSession);
	RunLine(toc);
	ToolCommand checksum = md5sum_command(names[2].c_str());
	RunLine(checksum);

	struct stat info;
	// lstat fails only if the trap was never created.
	EXPECT_NE(0, lstat(trap.c_str(), &info)) << "a name was executed";

	std::vector<std::vector<std::string> > calls = tools.Calls("cdrecord");
	ASSERT_EQ(1u, calls.size());
	EXPECT_EQ(Arguments(burn), calls[0]);
	// The last names.size() arguments are the file names, in the order they were added, each
	// unchanged.
	std::vector<std::string> tail(calls[0].end() - names.size(),
		calls[0].end());
	EXPECT_EQ(names, tail);
	EXPECT_EQ("dev=0,1,0; touch " + trap, calls[0][0]);

	calls = tools.Calls("cdrdao");
	ASSERT_EQ(1u, calls.size());
	EXPECT_EQ(Arguments(toc), calls[0]);
	calls = tools.Calls("md5sum");
	ASSERT_EQ(1u, calls.size());
	EXPECT_EQ(std::vector<std::string>{ names[2] }, calls[0]);
}


TEST(BurnCommands, FreeSpaceOfARealVolume)
{
	TempFolder folder;
	// One free byte is available in a real folder, INT64_MAX bytes never are, and a missing folder
	// reports false.
	EXPECT_TRUE(is_volume_free(folder.Path().c_str(), 1));
	EXPECT_FALSE(is_volume_free(folder.Path().c_str(), INT64_MAX));
	EXPECT_FALSE(is_volume_free("/nonexistent/folder", 1));
}
