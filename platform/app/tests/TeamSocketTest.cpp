// The messaging socket between programs: who may connect, where sockets
// live, stale sockets, and frames that are not what they claim.

#include "RosterTestSupport.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <app/Messenger.h>
#include <app/RuntimeFolder.h>
#include <app/TeamListener.h>
#include <app/TeamSocket.h>
#include <support/Errors.h>

#include <gtest/gtest.h>

#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace BPrivate;
using namespace roster_test;

namespace {

//! Connects to our own socket and writes `bytes`; gives the answer or an
//! error when the connection ends without one.
status_t
SendRaw(const std::string& bytes)
{
	// Finds this process's own socket, so each frame goes to the listener of the test process
	// itself.
	BString path;
	if (team_socket_path(getpid(), &path) != B_OK)
		return B_ERROR;
	int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	struct sockaddr_un address = socket_address(path);
	if (connect(fd, (struct sockaddr*)&address, sizeof(address)) != 0) {
		close(fd);
		return B_ERROR;
	}
	// Closing the write side after the bytes lets the listener meet end of stream straight after
	// them, so a frame that claims more bytes than it carries runs out instead of waiting.
	write_fully(fd, bytes.data(), bytes.size(), system_time() + kPatience);
	shutdown(fd, SHUT_WR);
	// A full four-byte reply is the listener's status for the frame; otherwise the read's own
	// error is returned, so a connection closed without an answer still yields a status.
	int32 answer = B_ERROR;
	status_t status = read_fully(fd, &answer, sizeof(answer),
		system_time() + kPatience);
	close(fd);
	return status == B_OK ? answer : status;
}


// The whole header is zeroed before the fields are set, so unset fields and padding go out as zero
// bytes; each case below then changes one field of an otherwise valid frame.
TeamFrameHeader
Header(int32 looperToken, uint32 bodySize)
{
	TeamFrameHeader header;
	memset(&header, 0, sizeof(header));
	header.magic = TEAM_FRAME_MAGIC;
	header.kind = TEAM_FRAME_DELIVER;
	header.frameFlags = TEAM_FRAME_PREFERRED;
	header.looperToken = looperToken;
	header.replyTeam = -1;
	header.bodySize = bodySize;
	return header;
}


// The header's bodySize is not tied to the body given here, so frames whose claimed and real sizes
// disagree can be built.
std::string
Bytes(const TeamFrameHeader& header, const std::string& body = "")
{
	return std::string((const char*)&header, sizeof(header)) + body;
}

} // namespace


TEST(TeamSocket, OnlyTheSameUserIsAllowed)
{
	// Only equal user ids pass: root on either side, or a different id, is refused.
	EXPECT_TRUE(peer_user_is_allowed(1000, 1000));
	EXPECT_FALSE(peer_user_is_allowed(0, 1000));
	EXPECT_FALSE(peer_user_is_allowed(1001, 1000));
	EXPECT_FALSE(peer_user_is_allowed(1000, 0));

	// A folder passes only if it is a directory owned by the user with no group or other bits:
	// 0750 and 0701 fail, and so do a link or a plain file with mode 0700.
	struct {
		uid_t	owner;
		mode_t	mode;
		bool	allowed;
	} folders[] = {
		{ 1000, S_IFDIR | 0700, true },
		{ 1000, S_IFDIR | 0750, false },
		{ 1000, S_IFDIR | 0701, false },
		{ 1001, S_IFDIR | 0700, false },
		{ 1000, S_IFLNK | 0700, false },
		{ 1000, S_IFREG | 0700, false }
	};
	for (const auto& folder : folders) {
		EXPECT_EQ(folder.allowed,
			runtime_folder_is_private(folder.owner, folder.mode, 1000))
			<< std::oct << folder.mode << " of " << std::dec << folder.owner;
	}

	// A connected pair of this process is the same user, both ways.
	int pair[2];
	// Both ends of a pair made in this process carry this process's credentials.
	ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, pair));
	EXPECT_TRUE(peer_is_allowed(pair[0]));
	EXPECT_TRUE(peer_is_allowed(pair[1]));
	close(pair[0]);
	close(pair[1]);
}


TEST(TeamSocket, TheRuntimeFolderIsPrivateAndLivesInTheBootTree)
{
	BString folder;
	ASSERT_EQ(B_OK, app_runtime_folder(&folder));
	const char* root = getenv("ORVANE_ROOT");
	ASSERT_NE(nullptr, root);
	// Prefix comparison: the folder's path must start with the value of ORVANE_ROOT.
	EXPECT_EQ(0, strncmp(folder.String(), root, strlen(root)));
	struct stat info;
	// lstat, so a symbolic link in the folder's place is seen as the link and not as its target.
	ASSERT_EQ(0, lstat(folder.String(), &info));
	EXPECT_EQ(0700u, info.st_mode & 0777);

	// Opened up by hand: closed again before use.
	ASSERT_EQ(0, chmod(folder.String(), 0755));
	// Asking for the folder again must set its mode back from 0755 to 0700.
	ASSERT_EQ(B_OK, app_runtime_folder(&folder));
	ASSERT_EQ(0, lstat(folder.String(), &info));
	EXPECT_EQ(0700u, info.st_mode & 0777);
}


TEST(TeamSocket, StaleSocketsAreFoundAndRemoved)
{
	// A socket file nobody listens on, for a team that does not exist.
	team_id ghost = 4194300;
	// The team must not be running, or its socket would not be stale.
	ASSERT_FALSE(team_is_alive(ghost));
	BString path;
	ASSERT_EQ(B_OK, team_socket_path(ghost, &path));
	int fd = socket(AF_UNIX, SOCK_STREAM, 0);
	struct sockaddr_un address = socket_address(path);
	ASSERT_EQ(0, bind(fd, (struct sockaddr*)&address, sizeof(address)));
	// Binding creates the socket file; closing the descriptor leaves the file behind with no
	// listener.
	close(fd);
	// The record beside the socket names a signature, this team and looper token 3, the token the
	// messenger below uses too.
	write_test_file(std::string(path.String()) + ".app",
		"signature application/x-vnd.Orvane-Ghost\nteam 4194300\nlooper 3\n");

	EXPECT_FALSE(be_roster->IsRunning("application/x-vnd.Orvane-Ghost"));
	struct stat info;
	// Asking whether the application runs must also remove its stale record file.
	EXPECT_NE(0, stat((std::string(path.String()) + ".app").c_str(), &info));

	BMessenger ghostMessenger;
	MessageDelivery::SetMessengerData(&ghostMessenger, ghost, 3,
		B_PREFERRED_TOKEN);
	EXPECT_FALSE(ghostMessenger.IsValid());
	// Sending fails with B_BAD_PORT_ID, and the line below checks that the attempt also removed
	// the socket file.
	EXPECT_EQ(B_BAD_PORT_ID, ghostMessenger.SendMessage('boo!'));
	EXPECT_NE(0, stat(path.String(), &info)) << "stale socket kept";
}


TEST(TeamSocket, HostileFramesAreRefusedAndTheListenerGoesOn)
{
	// The listener must run before any frame is sent, since SendRaw connects to this process's
	// socket.
	ASSERT_EQ(B_OK, start_team_listener());
	BLooper* looper = new BLooper("target");
	looper->Run();
	BMessenger messenger(looper);
	team_id team;
	int32 looperToken;
	int32 handlerToken;
	// The messenger's data gives the looper's real token, which every frame except the
	// unknown-looper case targets.
	MessageDelivery::GetMessengerData(messenger, &team, &looperToken,
		&handlerToken);

	BMessage message('good');
	ssize_t size = message.FlattenedSize();
	std::string flat(size, '\0');
	ASSERT_EQ(B_OK, message.Flatten(&flat[0], size));

	TeamFrameHeader badMagic = Header(looperToken, size);
	badMagic.magic = 'nope';
	TeamFrameHeader badKind = Header(looperToken, size);
	badKind.kind = 99;
	TeamFrameHeader huge = Header(looperToken, 0xffffffffu);
	TeamFrameHeader empty = Header(looperToken, 0);
	TeamFrameHeader noLooper = Header(987654, size);
	TeamFrameHeader good = Header(looperToken, size);
	std::string garbage = flat;
	// Changing the first byte makes the body fail to unflatten while its size still matches the
	// header.
	garbage[0] = 'X';

	// Header faults give B_BAD_DATA, a body that is not a message gives B_NOT_A_MESSAGE, and
	// truncated frames or an unknown looper come back as B_BAD_PORT_ID. The good frame comes last,
	// so its B_OK shows the listener still answers after every bad frame.
	struct {
		const char*	what;
		std::string	bytes;
		status_t	expected;
	} frames[] = {
		{ "bad magic", Bytes(badMagic, flat), B_BAD_DATA },
		{ "bad kind", Bytes(badKind, flat), B_BAD_DATA },
		{ "huge body", Bytes(huge), B_BAD_DATA },
		{ "empty body", Bytes(empty), B_BAD_DATA },
		{ "not a message", Bytes(good, garbage), B_NOT_A_MESSAGE },
		{ "short body", Bytes(good, flat.substr(0, 10)), B_BAD_PORT_ID },
		{ "short header", std::string("OTMF"), B_BAD_PORT_ID },
		{ "unknown looper", Bytes(noLooper, flat), B_BAD_PORT_ID },
		{ "good", Bytes(good, flat), B_OK }
	};
	for (const auto& frame : frames)
		EXPECT_EQ(frame.expected, SendRaw(frame.bytes)) << frame.what;

	// The looper must be locked before Quit().
	looper->Lock();
	looper->Quit();
}
