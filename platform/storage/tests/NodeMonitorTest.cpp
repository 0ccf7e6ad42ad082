/*
 * Tests the node monitor: watch_node subscribes a messenger to a node's name, stat, attribute or
 * folder changes, and the messages arrive at a RunningMonitor that records them and lets a test
 * wait for an opcode or a count. The fixture creates one file and takes node_refs for it and its
 * folder through NodeRefFor before each test. The tests check the fields of each message kind,
 * that paths follow renames, how watches are merged, stopped, limited and dropped when a node or
 * target goes away, and that one change yields exactly one message.
 */
#include "NodeMonitorTestSupport.h"
#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <storage/Node.h>
#include <support/TypeConstants.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace node_monitor_test;

namespace {

class NodeMonitorTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fRoot = real_path(fFolder.Path());
		fFile = fRoot + "/source.cpp";
		ASSERT_TRUE(write_test_file(fFile, "int main() {}\n"));
		// Refs are taken through NodeRefFor; UnknownNodesAreRefused shows that a node_ref built
		// straight from stat is refused by watch_node.
		fRef = NodeRefFor(fFile);
		fFolderRef = NodeRefFor(fRoot);
	}

	std::string Make(const std::string& name, const std::string& content = "")
	{
		std::string path = fRoot + "/" + name;
		// EXPECT rather than ASSERT is used because gtest's ASSERT macros need a function
		// returning void.
		EXPECT_TRUE(write_test_file(path, content));
		return path;
	}

	TempFolder fFolder;
	std::string fRoot;
	std::string fFile;
	node_ref fRef;
	node_ref fFolderRef;
	RunningMonitor fMonitor;
};


// One write, so one change of the file's status reaches the monitor.
void
Append(const std::string& path, const std::string& text)
{
	int fd = open(path.c_str(), O_WRONLY | O_APPEND);
	ASSERT_GE(fd, 0);
	ASSERT_EQ((ssize_t)text.size(), write(fd, text.data(), text.size()));
	close(fd);
}


bool
IsOpcode(const BMessage& message, int32 opcode)
{
	// A message without an "opcode" field yields -1 and matches no opcode other than -1.
	return message.GetInt32("opcode", -1) == opcode;
}


TEST_F(NodeMonitorTest, RenameInItsFolderIsOneMoveWithBothNames)
{
	ASSERT_EQ(B_OK, watch_node(&fRef, B_WATCH_NAME | B_WATCH_STAT,
		fMonitor.Messenger()));
	ASSERT_EQ(0, rename(fFile.c_str(), (fRoot + "/main.cpp").c_str()));

	BMessage moved;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_ENTRY_MOVED, &moved));
	EXPECT_EQ(B_NODE_MONITOR, moved.what);
	EXPECT_EQ((int32)fRef.device, moved.GetInt32("device", -1));
	EXPECT_EQ((int64)fRef.node, moved.GetInt64("node", -1));
	// Within one folder the source and destination directories are the same node.
	EXPECT_EQ((int64)fFolderRef.node, moved.GetInt64("from directory", -1));
	EXPECT_EQ((int64)fFolderRef.node, moved.GetInt64("to directory", -1));
	EXPECT_STREQ("main.cpp", moved.GetString("name", ""));
	EXPECT_STREQ("source.cpp", moved.GetString("from name", ""));
	EXPECT_EQ(fRoot + "/main.cpp", moved.GetString("path", ""));
	EXPECT_EQ(fFile, moved.GetString("from path", ""));

	// Still watched under the new name, and reported there.
	ASSERT_TRUE(write_test_file(fRoot + "/main.cpp", "int main() { return 1; }\n"));
	BMessage changed;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_STAT_CHANGED, &changed));
	EXPECT_EQ(fRoot + "/main.cpp", changed.GetString("path", ""));
	// A single rename must have produced exactly one move message, not a removal and a creation or
	// two moves.
	EXPECT_EQ(1, fMonitor->Count(B_ENTRY_MOVED));
}


TEST_F(NodeMonitorTest, MovesBetweenFoldersNameBothFolders)
{
	std::string watched = fRoot + "/watched";
	std::string unwatched = fRoot + "/elsewhere";
	ASSERT_EQ(0, mkdir(watched.c_str(), 0755));
	ASSERT_EQ(0, mkdir(unwatched.c_str(), 0755));
	node_ref watchedRef = NodeRefFor(watched);

	// The same target also watches the folder the file goes to: it hears
	// of the move once.
	ASSERT_EQ(B_OK, watch_node(&fRef, B_WATCH_NAME, fMonitor.Messenger()));
	ASSERT_EQ(B_OK, watch_node(&watchedRef, B_WATCH_DIRECTORY,
		fMonitor.Messenger()));
	ASSERT_EQ(0, rename(fFile.c_str(), (watched + "/a.cpp").c_str()));

	BMessage moved;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_ENTRY_MOVED, &moved));
	EXPECT_EQ((int64)fFolderRef.node, moved.GetInt64("from directory", -1));
	EXPECT_EQ((int64)watchedRef.node, moved.GetInt64("to directory", -1));
	EXPECT_EQ((int64)fRef.node, moved.GetInt64("node", -1));
	EXPECT_STREQ("a.cpp", moved.GetString("name", ""));

	// On to a folder nobody watches: the file's watcher hears of a move
	// without a destination, the folder's watcher of a removal.
	ASSERT_EQ(0, rename((watched + "/a.cpp").c_str(),
		(unwatched + "/b.cpp").c_str()));
	// The watched folder's watcher gets B_ENTRY_REMOVED, since the entry left for a folder it does
	// not see.
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_ENTRY_REMOVED));
	// The wait matches on "from name" so that the first move, from "source.cpp", is not taken for
	// this one.
	ASSERT_TRUE(fMonitor->WaitFor([](const BMessage& message) {
		return IsOpcode(message, B_ENTRY_MOVED)
			&& strcmp(message.GetString("from name", ""), "a.cpp") == 0;
	}, &moved));
	EXPECT_EQ((int64)watchedRef.node, moved.GetInt64("from directory", -1));
	EXPECT_FALSE(moved.HasInt64("to directory"));
	// Both renames together give two moves and one removal in all; the first rename was reported
	// once despite two watches.
	EXPECT_EQ(2, fMonitor->Count(B_ENTRY_MOVED));
	EXPECT_EQ(1, fMonitor->Count(B_ENTRY_REMOVED));
}


TEST_F(NodeMonitorTest, StatChangesNameTheFieldsThatChanged)
{
	ASSERT_EQ(B_OK, watch_node(&fRef, B_WATCH_STAT, fMonitor.Messenger()));

	int fd = open(fFile.c_str(), O_WRONLY | O_APPEND);
	ASSERT_GE(fd, 0);
	ASSERT_EQ(6, write(fd, "// end", 6));
	close(fd);
	BMessage changed;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_STAT_CHANGED, &changed));
	EXPECT_EQ((int64)fRef.node, changed.GetInt64("node", -1));
	// "fields" is a bit mask, so only the B_STAT_SIZE bit is tested; other bits may be set as
	// well.
	EXPECT_NE(0, changed.GetInt32("fields", 0) & B_STAT_SIZE);
	EXPECT_EQ(fFile, changed.GetString("path", ""));

	// Clearing drops the append's message so that the next message found comes from the chmod.
	fMonitor->Clear();
	ASSERT_EQ(0, chmod(fFile.c_str(), 0600));
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_STAT_CHANGED, &changed));
	// Once the access time bit is masked out, only B_STAT_MODE may remain.
	EXPECT_EQ(B_STAT_MODE, changed.GetInt32("fields", 0) & ~B_STAT_ACCESS_TIME);
}


TEST_F(NodeMonitorTest, AttributeChangesNameTheAttribute)
{
	std::string sentinel = Make("sentinel");
	// The sentinel is watched for stat changes only, and its message serves as a marker at the end
	// of the stream.
	node_ref sentinelRef = NodeRefFor(sentinel);
	ASSERT_EQ(B_OK, watch_node(&fRef, B_WATCH_ATTR, fMonitor.Messenger()));
	ASSERT_EQ(B_OK, watch_node(&sentinelRef, B_WATCH_STAT,
		fMonitor.Messenger()));
	BNode node(fFile.c_str());
	BString name("Ada");

	// Each change is one message, although a typed value takes the file
	// system two steps (its type and its bytes).
	struct Step {
		std::function<void()>	change;
		const char*				attribute;
		int32					cause;
	} steps[] = {
		{ [&] { node.WriteAttrString("META:name", &name); }, "META:name",
			B_ATTR_CREATED },
		{ [&] { name = "Grace"; node.WriteAttrString("META:name", &name); },
			"META:name", B_ATTR_CHANGED },
		{ [&] { node.RemoveAttr("META:name"); }, "META:name", B_ATTR_REMOVED },
		{ [&] { node.WriteAttr("kind", B_STRING_TYPE, 0, "abc", 3); }, "kind",
			B_ATTR_CREATED },
		// A new type under the same bytes is a change too.
		{ [&] { node.WriteAttr("kind", B_RAW_TYPE, 0, "abc", 3); }, "kind",
			B_ATTR_CHANGED },
	};
	// Every cause arrives under the B_ATTR_CHANGED opcode, so the count reaches 5 after the fifth
	// step; each wait also keeps the steps' messages in order.
	int32 count = 0;
	for (const Step& step : steps) {
		step.change();
		count++;
		ASSERT_TRUE(fMonitor->WaitForCount(B_ATTR_CHANGED, count));
	}

	// Anything more would have come before the sentinel's message.
	ASSERT_TRUE(write_test_file(sentinel, "changed"));
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_STAT_CHANGED));
	std::vector<BMessage> changes;
	for (const BMessage& message : fMonitor->Messages()) {
		if (IsOpcode(message, B_ATTR_CHANGED))
			changes.push_back(message);
	}
	ASSERT_EQ(std::size(steps), changes.size());
	for (size_t i = 0; i < changes.size(); i++) {
		EXPECT_STREQ(steps[i].attribute, changes[i].GetString("attr", ""));
		EXPECT_EQ(steps[i].cause, changes[i].GetInt32("cause", -1)) << i;
		EXPECT_EQ((int64)fRef.node, changes[i].GetInt64("node", -1));
	}
}


TEST_F(NodeMonitorTest, FolderWatchersHearOfEntries)
{
	ASSERT_EQ(B_OK, watch_node(&fFolderRef, B_WATCH_DIRECTORY,
		fMonitor.Messenger()));

	std::string header = Make("header.h", "#pragma once\n");
	BMessage created;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_ENTRY_CREATED, &created));
	// The ref is taken after the creation message, and the file has not been touched since, so it
	// names the same node the message reported.
	node_ref headerRef = NodeRefFor(header);
	EXPECT_STREQ("header.h", created.GetString("name", ""));
	EXPECT_EQ((int64)fFolderRef.node, created.GetInt64("directory", -1));
	EXPECT_EQ((int64)headerRef.node, created.GetInt64("node", -1));
	EXPECT_EQ(header, created.GetString("path", ""));

	ASSERT_EQ(0, rename(header.c_str(), (fRoot + "/header.hpp").c_str()));
	BMessage moved;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_ENTRY_MOVED, &moved));
	EXPECT_STREQ("header.hpp", moved.GetString("name", ""));
	EXPECT_EQ((int64)headerRef.node, moved.GetInt64("node", -1));

	ASSERT_EQ(0, unlink((fRoot + "/header.hpp").c_str()));
	BMessage removed;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_ENTRY_REMOVED, &removed));
	EXPECT_STREQ("header.hpp", removed.GetString("name", ""));
	// The node of a removed entry is still told, from what was seen before.
	EXPECT_EQ((int64)headerRef.node, removed.GetInt64("node", -1));
}


TEST_F(NodeMonitorTest, RemovedNodeIsReportedAndForgotten)
{
	ASSERT_EQ(B_OK, watch_node(&fRef, B_WATCH_NAME, fMonitor.Messenger()));
	EXPECT_EQ(1, count_node_monitors());
	ASSERT_EQ(0, unlink(fFile.c_str()));

	BMessage removed;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_ENTRY_REMOVED, &removed));
	EXPECT_EQ((int64)fRef.node, removed.GetInt64("node", -1));
	EXPECT_EQ((int64)fFolderRef.node, removed.GetInt64("directory", -1));
	EXPECT_STREQ("source.cpp", removed.GetString("name", ""));
	// The watch is dropped in the background after the removal; this polls for up to 2000 × 10 ms
	// = 20 seconds.
	for (int i = 0; i < 2000 && count_node_monitors() != 0; i++)
		usleep(10000);
	EXPECT_EQ(0, count_node_monitors());
	EXPECT_EQ(1, fMonitor->Count(B_ENTRY_REMOVED));
}


TEST_F(NodeMonitorTest, StoppingEndsTheMessages)
{
	std::string other = Make("other.cpp");
	node_ref otherRef = NodeRefFor(other);
	RunningMonitor witness;
	ASSERT_EQ(B_OK, watch_node(&fRef, B_WATCH_STAT, fMonitor.Messenger()));
	ASSERT_EQ(B_OK, watch_node(&otherRef, B_WATCH_STAT, fMonitor.Messenger()));
	ASSERT_EQ(B_OK, watch_node(&otherRef, B_WATCH_STAT, witness.Messenger()));
	// The three watches are fRef and otherRef through fMonitor, and otherRef through witness.
	EXPECT_EQ(3, count_node_monitors());

	// One node stopped: only the other is still reported.
	ASSERT_EQ(B_OK, watch_node(&fRef, B_STOP_WATCHING, fMonitor.Messenger()));
	// Stopping a watch that no longer exists is refused.
	EXPECT_EQ(B_BAD_VALUE, watch_node(&fRef, B_STOP_WATCHING,
		fMonitor.Messenger()));
	Append(fFile, "changed");
	Append(other, "changed");
	// Waiting on the witness first confirms that the change to other has been handled.
	ASSERT_TRUE(witness->WaitForOpcode(B_STAT_CHANGED));
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_STAT_CHANGED));
	// All messages must concern other; fFile's append must not be reported after its watch was
	// stopped.
	for (const BMessage& message : fMonitor->Messages())
		EXPECT_EQ((int64)otherRef.node, message.GetInt64("node", -1));

	// Everything of the target stopped; the witness, which gets its message
	// from the same change, shows that the change has been handled.
	ASSERT_EQ(B_OK, stop_watching(fMonitor.Messenger()));
	// stop_watching removes every watch of that messenger, which leaves only the witness's one
	// watch.
	EXPECT_EQ(1, count_node_monitors());
	fMonitor->Clear();
	witness->Clear();
	Append(other, "changed again");
	ASSERT_TRUE(witness->WaitForOpcode(B_STAT_CHANGED));
	// The witness got its message from the same change, so fMonitor would have had its own message
	// by now if it were still watching.
	EXPECT_TRUE(fMonitor->Messages().empty());
}


TEST_F(NodeMonitorTest, WatchingTwiceAddsFlags)
{
	ASSERT_EQ(B_OK, watch_node(&fRef, B_WATCH_NAME, fMonitor.Messenger()));
	ASSERT_EQ(B_OK, watch_node(&fRef, B_WATCH_STAT, fMonitor.Messenger()));
	// A second watch_node on the same node and messenger merges the flags into one monitor instead
	// of adding another.
	EXPECT_EQ(1, count_node_monitors());
	ASSERT_TRUE(write_test_file(fFile, "longer content than before"));
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_STAT_CHANGED));
	ASSERT_EQ(0, rename(fFile.c_str(), (fRoot + "/renamed").c_str()));
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_ENTRY_MOVED));
}


TEST_F(NodeMonitorTest, LimitIsEnforcedAndCanBeRaised)
{
	const int32 original = node_monitor_limit();
	EXPECT_EQ(B_DEFAULT_NODE_MONITOR_LIMIT, original);
	std::vector<node_ref> refs;
	// Three files are made, one more than the limit of 2 set next allows.
	for (int i = 0; i < 3; i++)
		refs.push_back(NodeRefFor(Make("file" + std::to_string(i))));

	ASSERT_EQ(B_OK, set_node_monitor_limit(2));
	EXPECT_EQ(B_OK, watch_node(&refs[0], B_WATCH_STAT, fMonitor.Messenger()));
	EXPECT_EQ(B_OK, watch_node(&refs[1], B_WATCH_STAT, fMonitor.Messenger()));
	// More flags on a watched node need no new slot.
	EXPECT_EQ(B_OK, watch_node(&refs[1], B_WATCH_NAME, fMonitor.Messenger()));
	// Watching a third node needs a third slot, which the limit of 2 does not allow.
	EXPECT_EQ(B_NO_MEMORY, watch_node(&refs[2], B_WATCH_STAT,
		fMonitor.Messenger()));

	// What a program does on B_NO_MEMORY: raise the limit and try again.
	ASSERT_EQ(B_OK, set_node_monitor_limit(node_monitor_limit() + 512));
	EXPECT_EQ(B_OK, watch_node(&refs[2], B_WATCH_STAT, fMonitor.Messenger()));
	EXPECT_EQ(3, count_node_monitors());

	// Past what the system grants a user, the limit stays as it was.
	FILE* file = fopen("/proc/sys/fs/inotify/max_user_watches", "r");
	ASSERT_NE(nullptr, file);
	long long systemLimit = 0;
	ASSERT_EQ(1, fscanf(file, "%lld", &systemLimit));
	fclose(file);
	// The check runs only when systemLimit + 1 cannot go above INT32_MAX.
	if (systemLimit < INT32_MAX) {
		EXPECT_EQ(B_NO_MORE_FDS, set_node_monitor_limit(systemLimit + 1));
		// The refused raise leaves the limit at 514.
		EXPECT_EQ(514, node_monitor_limit());
	}
	EXPECT_EQ(B_BAD_VALUE, set_node_monitor_limit(0));
	// This restores the default, which the start of this test expects to find.
	EXPECT_EQ(B_OK, set_node_monitor_limit(original));
}


TEST_F(NodeMonitorTest, UnknownNodesAreRefused)
{
	EXPECT_EQ(B_BAD_VALUE, watch_node(nullptr, B_WATCH_NAME,
		fMonitor.Messenger()));
	// A node nothing in this program has looked at.
	std::string path = fRoot + "/unseen";
	ASSERT_EQ(0, mkdir(path.c_str(), 0755));
	struct stat info;
	ASSERT_EQ(0, stat(path.c_str(), &info));
	// This ref is built straight from stat without going through NodeRefFor, so watch_node does
	// not know the node.
	node_ref unseen(info.st_dev, info.st_ino);
	EXPECT_EQ(B_ENTRY_NOT_FOUND, watch_node(&unseen, B_WATCH_NAME,
		fMonitor.Messenger()));

	// A node that has gone since it was seen.
	ASSERT_EQ(0, unlink(fFile.c_str()));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, watch_node(&fRef, B_WATCH_NAME,
		fMonitor.Messenger()));
	// None of the refused calls left a monitor behind.
	EXPECT_EQ(0, count_node_monitors());
}


TEST_F(NodeMonitorTest, NodeOpenedBeforeARenameIsFoundWhereItIsNow)
{
	BNode node(fFile.c_str());
	ASSERT_EQ(0, rename(fFile.c_str(), (fRoot + "/later.cpp").c_str()));
	node_ref ref;
	// The ref comes from a node opened before the rename, yet the stat change is reported under
	// the node's new path.
	ASSERT_EQ(B_OK, node.GetNodeRef(&ref));
	ASSERT_EQ(B_OK, watch_node(&ref, B_WATCH_STAT, fMonitor.Messenger()));
	ASSERT_TRUE(write_test_file(fRoot + "/later.cpp", "more bytes than before"));
	BMessage changed;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_STAT_CHANGED, &changed));
	EXPECT_EQ(fRoot + "/later.cpp", changed.GetString("path", ""));
}


TEST_F(NodeMonitorTest, TargetThatWentAwayWatchesNothing)
{
	MonitorLooper* looper = new MonitorLooper;
	looper->Run();
	ASSERT_EQ(B_OK, watch_node(&fRef, B_WATCH_STAT, BMessenger(looper)));
	EXPECT_EQ(1, count_node_monitors());
	// BLooper::Quit must be called with the looper locked; it also ends and deletes the looper, so
	// looper must not be used after this.
	looper->Lock();
	looper->Quit();

	// The next message finds nobody, and the watch ends.
	ASSERT_TRUE(write_test_file(fFile, "changed after the looper quit"));
	// The watch is only dropped once a message fails to reach its target; this polls for up to 20
	// seconds.
	for (int i = 0; i < 2000 && count_node_monitors() != 0; i++)
		usleep(10000);
	EXPECT_EQ(0, count_node_monitors());
}

} // namespace

namespace {

TEST_F(NodeMonitorTest, FilesKeepTheirPathsWhenTheirFolderIsRenamed)
{
	std::string project = fRoot + "/project";
	ASSERT_EQ(0, mkdir(project.c_str(), 0755));
	std::string source = project + "/main.cpp";
	ASSERT_TRUE(write_test_file(source, "int main() {}\n"));
	node_ref sourceRef = NodeRefFor(source);
	node_ref projectRef = NodeRefFor(project);
	ASSERT_EQ(B_OK, watch_node(&sourceRef, B_WATCH_NAME | B_WATCH_STAT,
		fMonitor.Messenger()));
	// Watching the folder's name gives a move message to wait for, which shows the rename was
	// handled before the file is written.
	ASSERT_EQ(B_OK, watch_node(&projectRef, B_WATCH_NAME,
		fMonitor.Messenger()));

	ASSERT_EQ(0, rename(project.c_str(), (fRoot + "/renamed").c_str()));
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_ENTRY_MOVED));
	ASSERT_TRUE(write_test_file(fRoot + "/renamed/main.cpp", "int x;\n"));
	BMessage changed;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_STAT_CHANGED, &changed));
	// The file itself did not move, yet its reported path already reflects the folder's new name.
	EXPECT_EQ(fRoot + "/renamed/main.cpp", changed.GetString("path", ""));
}


TEST_F(NodeMonitorTest, SavingByRenameOverTheFileRemovesTheOldNode)
{
	ASSERT_EQ(B_OK, watch_node(&fRef, B_WATCH_NAME | B_WATCH_STAT,
		fMonitor.Messenger()));
	std::string temporary = fRoot + "/.source.cpp.tmp";
	ASSERT_TRUE(write_test_file(temporary, "int main() { return 2; }\n"));
	// Renaming over the watched file replaces its node, so the old node is removed rather than
	// moved.
	ASSERT_EQ(0, rename(temporary.c_str(), fFile.c_str()));

	BMessage removed;
	ASSERT_TRUE(fMonitor->WaitForOpcode(B_ENTRY_REMOVED, &removed));
	EXPECT_EQ((int64)fRef.node, removed.GetInt64("node", -1));
	EXPECT_STREQ("source.cpp", removed.GetString("name", ""));
	// The removed node's watch is dropped in the background, so this polls until no monitors
	// remain.
	for (int i = 0; i < 2000 && count_node_monitors() != 0; i++)
		usleep(10000);
	EXPECT_EQ(0, count_node_monitors());
	EXPECT_EQ(0, fMonitor->Count(B_ENTRY_MOVED));
	EXPECT_EQ(1, fMonitor->Count(B_ENTRY_REMOVED));
}

} // namespace
