/*
 * Node monitoring: a handler asks to be told when a node changes - its name,
 * its status, its attributes, or, for a folder, the entries in it - and
 * receives B_NODE_MONITOR messages whose int32 "opcode" says what happened.
 *
 * Fields of the messages (device as int32, the others as int64 inode
 * numbers; "path" fields are strings, for building entry_refs on Linux):
 *
 *   B_ENTRY_CREATED  "device", "directory", "node", "name", "path"
 *   B_ENTRY_REMOVED  "device", "directory", "node", "name", "path"
 *   B_ENTRY_MOVED    "device", "from directory", "to directory", "node",
 *                    "name" (the new name), "from name", "path" (the new
 *                    path), "from path". When a node leaves for a folder
 *                    nobody watches, its own watchers get the message
 *                    without "to directory" and "path"; watchers of the
 *                    folder it left get B_ENTRY_REMOVED, watchers of a
 *                    folder it arrives in from an unwatched one get
 *                    B_ENTRY_CREATED.
 *   B_STAT_CHANGED   "device", "node", "fields" (B_STAT_* bits), "path"
 *   B_ATTR_CHANGED   "device", "node", "attr" (the attribute's name),
 *                    "cause" (B_ATTR_CREATED, B_ATTR_REMOVED or
 *                    B_ATTR_CHANGED), "path"
 *
 * The monitor runs on one thread per program, started by the first watch,
 * and delivers through BMessenger. Several changes of a node's status that
 * happen together are reported once. A node whose path is no longer known
 * (after a folder above it was renamed) is still reported by device and
 * node, without "path".
 */
#ifndef _NODE_MONITOR_H
#define _NODE_MONITOR_H

#include <app/Messenger.h>
#include <support/EntryRef.h>
#include <support/SupportDefs.h>

class BHandler;
class BLooper;

// What to watch; the flags combine.
enum {
	B_STOP_WATCHING			= 0x0000,
	B_WATCH_NAME			= 0x0001,
	B_WATCH_STAT			= 0x0002,
	B_WATCH_ATTR			= 0x0004,
	B_WATCH_DIRECTORY		= 0x0008,
	B_WATCH_ALL				= 0x000f
};

// The "opcode" of a B_NODE_MONITOR message.
enum {
	B_ENTRY_CREATED			= 1,
	B_ENTRY_REMOVED			= 2,
	B_ENTRY_MOVED			= 3,
	B_STAT_CHANGED			= 4,
	B_ATTR_CHANGED			= 5
};

// The "fields" of a B_STAT_CHANGED message.
enum {
	B_STAT_MODE					= 0x0001,
	B_STAT_UID					= 0x0002,
	B_STAT_GID					= 0x0004,
	B_STAT_SIZE					= 0x0008,
	B_STAT_ACCESS_TIME			= 0x0010,
	B_STAT_MODIFICATION_TIME	= 0x0020,
	B_STAT_CREATION_TIME		= 0x0040,
	B_STAT_CHANGE_TIME			= 0x0080
};

// The "cause" of a B_ATTR_CHANGED message.
enum {
	B_ATTR_CREATED			= 1,
	B_ATTR_REMOVED			= 2
	// B_ATTR_CHANGED (5) for a changed value
};

//! How many nodes a program may watch at first.
#define B_DEFAULT_NODE_MONITOR_LIMIT 4096

/*! Starts watching `node` for `target` with `flags`, or with
	B_STOP_WATCHING stops watching it. Watching a node the target already
	watches adds the flags. The node must have been seen by this program
	(a BEntry or BNode gave its node_ref, or a monitor message named it).
	Errors: B_BAD_VALUE for a null node or an unwatched node with
	B_STOP_WATCHING, B_ENTRY_NOT_FOUND when the node is unknown or gone,
	B_NO_MEMORY when the program's limit of watched nodes is reached (see
	set_node_monitor_limit()), B_NO_MORE_FDS when the system has no watches
	left. */
status_t watch_node(const node_ref* node, uint32 flags, BMessenger target);
//! The same for a handler in this program (see BMessenger).
status_t watch_node(const node_ref* node, uint32 flags,
	const BHandler* handler, const BLooper* looper = nullptr);

//! Stops every watch of `target`.
status_t stop_watching(BMessenger target);
status_t stop_watching(const BHandler* handler,
	const BLooper* looper = nullptr);

/*! Sets how many nodes the program may watch at once (each node counts
	once per target); the limit starts at B_DEFAULT_NODE_MONITOR_LIMIT.
	B_BAD_VALUE below 1; B_NO_MORE_FDS past what the system allows a user
	(/proc/sys/fs/inotify/max_user_watches), leaving the limit as it was. */
status_t set_node_monitor_limit(int32 limit);
//! The current limit.
int32 node_monitor_limit();
//! How many nodes are watched now (counted per target).
int32 count_node_monitors();

#endif // _NODE_MONITOR_H
