// The node monitor's thread: inotify events in, B_NODE_MONITOR messages out.

#include <storage/NodeWatcher.h>

#include <app/AppDefs.h>
#include <storage/NodeMonitor.h>
#include <storage/NodePaths.h>

#include <errno.h>
#include <poll.h>
#include <pthread.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace BPrivate {
namespace Storage {

namespace {

// How long a full queue of one target may hold up everybody else's messages.
const bigtime_t kDeliveryTimeout = 2000000;
// How long the second half of a rename may lag behind the first (ms).
const int kRenamePairWait = 20;


// Builds the common head of every B_NODE_MONITOR message: the device is narrowed to int32 and the
// node widened to int64, so receivers must read them with those types.
BMessage
node_message(int32 opcode, const node_ref& node)
{
	BMessage message(B_NODE_MONITOR);
	message.AddInt32("opcode", opcode);
	message.AddInt32("device", (int32)node.device);
	message.AddInt64("node", (int64)node.node);
	return message;
}


// Leaves the field out entirely when the path is not known, so a receiver finds no field at all
// rather than an empty one.
void
add_path(BMessage* message, const char* name, const std::string& path)
{
	if (!path.empty())
		message->AddString(name, path.c_str());
}


// An unknown folder path gives an unknown child path. The root is special-cased so that "/" and
// "a" give "/a" rather than "//a", while "/home" and "a" give "/home/a".
std::string
child_path(const std::string& folder, const std::string& name)
{
	if (folder.empty())
		return "";
	return folder == "/" ? "/" + name : folder + "/" + name;
}


// Uses lstat so that a symbolic link reports its own inode and not its target's. Returns -1 for an
// unknown path, or when the entry is already gone again by the time the event is handled.
int64
inode_of(const std::string& path)
{
	struct stat info;
	if (path.empty() || lstat(path.c_str(), &info) != 0)
		return -1;
	return info.st_ino;
}

} // namespace


// Each pass blocks for a batch, tries to complete rename pairs, handles the batch under fLock, and
// only then delivers. Delivering outside the guard keeps the lock free while SendMessage waits,
// which can be up to kDeliveryTimeout for each message.
void
NodeWatcher::_Run()
{
	pthread_setname_np(pthread_self(), "node monitor");
	for (;;) {
		std::vector<Event> events;
		// The wait is unbounded (-1); a failed poll or read simply starts the pass again.
		if (!_ReadEvents(&events, -1))
			continue;

		// The two halves of a rename may come in two reads.
		for (int round = 0; round < 4; round++) {
			std::set<uint32> from, to;
			for (const Event& event : events) {
				if ((event.mask & IN_MOVED_FROM) != 0)
					from.insert(event.cookie);
				else if ((event.mask & IN_MOVED_TO) != 0)
					to.insert(event.cookie);
			}
			bool unpaired = false;
			for (uint32 cookie : from)
				unpaired |= to.count(cookie) == 0;
			if (!unpaired || !_ReadEvents(&events, kRenamePairWait))
				break;
		}

		std::vector<Delivery> deliveries;
		{
			std::lock_guard<std::mutex> guard(fLock);
			_Process(events, &deliveries);
		}
		_Deliver(deliveries);
	}
}


bool
NodeWatcher::_ReadEvents(std::vector<Event>* events, int timeout)
{
	// The timeout is in milliseconds, and -1 blocks. Returns false on timeout, error or an empty
	// read. Otherwise it appends to `events` and never clears it.
	struct pollfd wait = { fFd, POLLIN, 0 };
	int ready = poll(&wait, 1, timeout);
	if (ready <= 0)
		return false;

	alignas(struct inotify_event) char buffer[65536];
	ssize_t length = read(fFd, buffer, sizeof(buffer));
	if (length <= 0)
		return false;
	// Records vary in length: a header followed by `len` bytes of NUL-padded name, which strnlen
	// trims. The condition stops before a header that would not fit in what was read.
	for (ssize_t offset = 0;
			offset + (ssize_t)sizeof(struct inotify_event) <= length;) {
		const struct inotify_event* raw
			= (const struct inotify_event*)(buffer + offset);
		Event event;
		event.wd = raw->wd;
		event.mask = raw->mask;
		event.cookie = raw->cookie;
		if (raw->len > 0)
			event.name.assign(raw->name, strnlen(raw->name, raw->len));
		events->push_back(event);
		offset += sizeof(struct inotify_event) + raw->len;
	}
	return true;
}


void
NodeWatcher::_Process(const std::vector<Event>& events,
	std::vector<Delivery>* deliveries)
{
	// `used` marks "moved to" events already taken by an earlier "moved from" with the same
	// cookie, so they are not handled a second time as arrivals.
	std::vector<bool> used(events.size(), false);
	// From here until the end, watches that become unused are only queued. This keeps the
	// WatchedNode references held by the handlers valid.
	fDeferForget = true;
	for (size_t index = 0; index < events.size(); index++) {
		if (used[index])
			continue;
		const Event& event = events[index];
		// The queue-overflow event carries no usable watch. Marking every node dirty makes
		// _ReportChanges reread stat and attributes for all of them.
		if ((event.mask & IN_Q_OVERFLOW) != 0) {
			// Events were lost: look at every node again.
			for (auto& entry : fNodes) {
				entry.second.statDirty = true;
				entry.second.attrDirty = true;
			}
			continue;
		}
		// Events for a watch already dropped, for example after its IN_IGNORED earlier in the same
		// batch, are skipped here.
		WatchedNode* node = _Find(event.wd);
		if (node == nullptr)
			continue;
		// _DetachParent runs first, while the node is still in fNodes.
		if ((event.mask & IN_IGNORED) != 0) {
			// The node is gone for good (or its volume was unmounted).
			_DetachParent(*node);
			_DropNode(event.wd);
			continue;
		}
		// Events that carry a name concern an entry inside a watched folder; events without one
		// concern the watched node itself.
		if (!event.name.empty()) {
			_ChildEvent(*node, event, events, index, &used, deliveries);
		} else
			_SelfEvent(*node, event, deliveries);
	}

	// Reporting once after the whole batch folds several modifications of a node into at most one
	// B_STAT_CHANGED.
	for (auto& entry : fNodes)
		_ReportChanges(entry.second, deliveries);

	fDeferForget = false;
	std::vector<int> pending;
	pending.swap(fPendingForget);
	for (int wd : pending)
		_ForgetIfUnused(wd);
}


void
NodeWatcher::_ChildEvent(WatchedNode& folder, const Event& event,
	const std::vector<Event>& events, size_t index, std::vector<bool>* used,
	std::vector<Delivery>* deliveries)
{
	// Only entry creation, deletion and moves matter here. Content and attribute changes of a
	// child reach its own watch, if it has one, as a self event.
	if ((event.mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO))
			== 0) {
		return;
	}
	// An entry change alters the folder's own stat, so the folder is reread when stat is watched.
	if ((folder.Flags() & B_WATCH_STAT) != 0)
		folder.statDirty = true;

	std::string path = child_path(folder.path, event.name);

	// Searches the rest of the batch for an unused "moved to" with the same cookie. Its folder may
	// be this one (a rename in place), another watched folder, or none, in which case `to` stays
	// null.
	if ((event.mask & IN_MOVED_FROM) != 0) {
		WatchedNode* to = nullptr;
		std::string toName;
		for (size_t other = index + 1; other < events.size(); other++) {
			if ((events[other].mask & IN_MOVED_TO) != 0
				&& events[other].cookie == event.cookie && !(*used)[other]) {
				(*used)[other] = true;
				to = _Find(events[other].wd);
				toName = events[other].name;
				break;
			}
		}
		_Moved(folder, event.name, to, toName, deliveries);
		return;
	}

	// The inode comes from the folder's entry snapshot if the name is listed there. A watched
	// child at this name overrides it.
	if ((event.mask & IN_DELETE) != 0) {
		int64 inode = -1;
		auto entry = folder.entries.find(event.name);
		if (entry != folder.entries.end()) {
			inode = entry->second;
			folder.entries.erase(entry);
		}
		if (WatchedNode* child = _FindChild(folder.wd, event.name)) {
			inode = child->ref.node;
			// removalReported keeps a later IN_DELETE_SELF, or a rename over the node, from
			// reporting the same removal again.
			if (!child->removalReported) {
				BMessage message = node_message(B_ENTRY_REMOVED, child->ref);
				message.AddInt64("directory", (int64)folder.ref.node);
				message.AddString("name", event.name.c_str());
				add_path(&message, "path", path);
				_Send(*child, B_WATCH_NAME, message, deliveries);
				child->removalReported = true;
			}
			// Another link may keep the node alive, but not at this path.
			child->path.clear();
			_DetachParent(*child);
		}
		// Folder watchers get their own message. Its node is -1 when neither the snapshot nor a
		// watched child knew it.
		BMessage message = node_message(B_ENTRY_REMOVED,
			node_ref(folder.ref.device, inode));
		message.AddInt64("directory", (int64)folder.ref.node);
		message.AddString("name", event.name.c_str());
		add_path(&message, "path", path);
		_Send(folder, B_WATCH_DIRECTORY, message, deliveries);
		return;
	}

	// Created here, or moved in from a folder nobody watches.
	int64 inode = inode_of(path);
	node_ref ref(folder.ref.device, inode);
	if (inode >= 0) {
		remember_node_path(ref, path.c_str());
		if (folder.entriesValid)
			folder.entries[event.name] = inode;
	}
	// Matches on this folder's device and the inode, so a node whose path was cleared earlier is
	// found again when it reappears here.
	if ((event.mask & IN_MOVED_TO) != 0 && inode >= 0) {
		auto known = fByRef.find(ref);
		WatchedNode* arrived = known != fByRef.end()
			? _Find(known->second) : nullptr;
		if (arrived != nullptr && arrived->path.empty()) {
			// A node that had left for parts unknown is back in sight.
			arrived->path = path;
			arrived->removalReported = false;
			// The same move also arrives as IN_MOVE_SELF on the node's own watch. The count lets
			// _SelfEvent swallow it instead of reporting a second move without a path.
			arrived->expectedMoveSelf++;
			if (arrived->parentWd < 0) {
				arrived->parentWd = folder.wd;
				folder.parentUsers++;
				_GrowMask(folder, _MaskFor(folder));
			}
			BMessage message = node_message(B_ENTRY_MOVED, ref);
			message.AddInt64("to directory", (int64)folder.ref.node);
			message.AddString("name", event.name.c_str());
			add_path(&message, "path", path);
			_Send(*arrived, B_WATCH_NAME, message, deliveries);
		}
	}
	// Folder watchers get B_ENTRY_CREATED for both a creation and an unpaired arrival, even when a
	// returning node has just been sent B_ENTRY_MOVED.
	BMessage message = node_message(B_ENTRY_CREATED, ref);
	message.AddInt64("directory", (int64)folder.ref.node);
	message.AddString("name", event.name.c_str());
	add_path(&message, "path", path);
	_Send(folder, B_WATCH_DIRECTORY, message, deliveries);
}


void
NodeWatcher::_Moved(WatchedNode& from, const std::string& fromName,
	WatchedNode* to, const std::string& toName,
	std::vector<Delivery>* deliveries)
{
	// toPath is empty when there is no destination folder or its path is unknown.
	std::string fromPath = child_path(from.path, fromName);
	std::string toPath = to != nullptr ? child_path(to->path, toName) : "";

	WatchedNode* child = _FindChild(from.wd, fromName);
	if (to != nullptr) {
		// A rename over a watched node removes that node (the way many
		// programs save a file).
		WatchedNode* replaced = _FindChild(to->wd, toName);
		// Example: a program writes "doc.tmp" and renames it over "doc". The watchers of "doc" get
		// B_ENTRY_REMOVED and lose its path, and the folder gets B_ENTRY_MOVED. The check against
		// `child` skips the case where the name lookup finds the moving node itself.
		if (replaced != nullptr && replaced != child) {
			if (!replaced->removalReported) {
				BMessage removed = node_message(B_ENTRY_REMOVED,
					replaced->ref);
				removed.AddInt64("directory", (int64)to->ref.node);
				removed.AddString("name", toName.c_str());
				add_path(&removed, "path", toPath);
				_Send(*replaced, B_WATCH_NAME, removed, deliveries);
				replaced->removalReported = true;
			}
			replaced->path.clear();
			_DetachParent(*replaced);
		}
	}
	// The inode comes from the snapshot, then from a watched child, and only as a last resort from
	// lstat of the destination. That lookup yields -1 when the node moved out of sight, because
	// toPath is then empty.
	int64 inode = -1;
	auto entry = from.entries.find(fromName);
	if (entry != from.entries.end()) {
		inode = entry->second;
		from.entries.erase(entry);
	}
	if (child != nullptr)
		inode = child->ref.node;
	else if (inode < 0)
		inode = inode_of(toPath);
	// A rename cannot cross file systems, so the source folder's device also names the node.
	node_ref ref(from.ref.device, inode);

	if (to != nullptr) {
		if (to->entriesValid && inode >= 0)
			to->entries[toName] = inode;
		if ((to->Flags() & B_WATCH_STAT) != 0)
			to->statDirty = true;
		if (inode >= 0 && !toPath.empty())
			remember_node_path(ref, toPath.c_str());
	}

	BMessage moved = node_message(B_ENTRY_MOVED, ref);
	moved.AddInt64("from directory", (int64)from.ref.node);
	moved.AddString("from name", fromName.c_str());
	add_path(&moved, "from path", fromPath);
	// Without a destination the new name is unknown, so the old one is repeated, and "to
	// directory" and "path" are left out.
	moved.AddString("name", (to != nullptr ? toName : fromName).c_str());
	if (to != nullptr) {
		moved.AddInt64("to directory", (int64)to->ref.node);
		add_path(&moved, "path", toPath);
	}

	// `told` is shared by the child and both folders, so a target watching more than one of them
	// gets this move only once.
	std::vector<BMessenger> told;
	if (child != nullptr) {
		_Send(*child, B_WATCH_NAME, moved, deliveries, &told);
		child->expectedMoveSelf++;
		child->path = toPath;
		// A rename within the same folder keeps the parent link. Otherwise the child leaves the
		// old folder and joins the new one, or joins none when moved out of sight.
		if (to != &from) {
			_DetachParent(*child);
			if (to != nullptr) {
				child->parentWd = to->wd;
				to->parentUsers++;
				_GrowMask(*to, _MaskFor(*to));
			}
		}
	}
	_Repath(fromPath, toPath);

	if (to != nullptr) {
		_Send(from, B_WATCH_DIRECTORY, moved, deliveries, &told);
		_Send(*to, B_WATCH_DIRECTORY, moved, deliveries, &told);
	} else {
		BMessage removed = node_message(B_ENTRY_REMOVED, ref);
		removed.AddInt64("directory", (int64)from.ref.node);
		removed.AddString("name", fromName.c_str());
		add_path(&removed, "path", fromPath);
		_Send(from, B_WATCH_DIRECTORY, removed, deliveries);
	}
}


void
NodeWatcher::_SelfEvent(WatchedNode& node, const Event& event,
	std::vector<Delivery>* deliveries)
{
	// Changes are only marked here; _ReportChanges turns them into messages after the whole batch.
	if ((event.mask & IN_MODIFY) != 0)
		node.statDirty = true;
	// IN_ATTRIB covers mode, owner, time, link-count and extended-attribute changes, so both are
	// reread and compared.
	if ((event.mask & IN_ATTRIB) != 0) {
		node.statDirty = true;
		node.attrDirty = true;
	}

	// May be null. The "directory" fields are then left out.
	WatchedNode* parent = _Find(node.parentWd);
	if ((event.mask & IN_DELETE_SELF) != 0 && !node.removalReported) {
		BMessage message = node_message(B_ENTRY_REMOVED, node.ref);
		if (parent != nullptr)
			message.AddInt64("directory", (int64)parent->ref.node);
		if (!node.path.empty())
			message.AddString("name", node.Leaf().c_str());
		add_path(&message, "path", node.path);
		_Send(node, B_WATCH_NAME, message, deliveries);
		node.removalReported = true;
	}

	if ((event.mask & IN_MOVE_SELF) != 0) {
		// A move already reported from the folder's events is swallowed here. The count stays
		// right when several moves come in before their self events.
		if (node.expectedMoveSelf > 0) {
			node.expectedMoveSelf--;
			return;
		}
		// Moved without its folder's word on where to: the node is still
		// watched, but its path is unknown from now on.
		BMessage message = node_message(B_ENTRY_MOVED, node.ref);
		if (parent != nullptr)
			message.AddInt64("from directory", (int64)parent->ref.node);
		if (!node.path.empty()) {
			message.AddString("from name", node.Leaf().c_str());
			message.AddString("name", node.Leaf().c_str());
		}
		add_path(&message, "from path", node.path);
		_Send(node, B_WATCH_NAME, message, deliveries);
		std::string oldPath = node.path;
		node.path.clear();
		_Repath(oldPath, "");
		_DetachParent(node);
	}
}


void
NodeWatcher::_ReportChanges(WatchedNode& node,
	std::vector<Delivery>* deliveries)
{
	uint32 flags = node.Flags();
	if (node.statDirty && (flags & B_WATCH_STAT) != 0) {
		StatSnapshot now;
		uint32 fields = 0;
		// The inode check catches a path that now names some other node. In that case only
		// B_STAT_CHANGE_TIME is reported, and the old snapshot is kept.
		if (!node.path.empty() && now.Read(node.path.c_str()) == B_OK
			&& now.inode == (int64)node.ref.node) {
			fields = node.stat.ChangedFields(now);
			node.stat = now;
		} else {
			// Changed, but where it is cannot be looked at.
			fields = B_STAT_CHANGE_TIME;
		}
		// No message at all when the comparison finds no changed field.
		if (fields != 0) {
			BMessage message = node_message(B_STAT_CHANGED, node.ref);
			message.AddInt32("fields", (int32)fields);
			add_path(&message, "path", node.path);
			_Send(node, B_WATCH_STAT, message, deliveries);
		}
	}
	// Attributes are read only while the path still names this node. Otherwise nothing is reported
	// for this batch.
	if (node.attrDirty && (flags & B_WATCH_ATTR) != 0 && !node.path.empty()
		&& inode_of(node.path) == (int64)node.ref.node) {
		AttrSnapshot now;
		if (now.Read(node.path.c_str()) == B_OK) {
			// One B_ATTR_CHANGED for each changed attribute, with its cause as reported by the
			// comparison.
			for (const auto& change : node.attrs.Changes(now)) {
				BMessage message = node_message(B_ATTR_CHANGED, node.ref);
				message.AddString("attr", change.first.c_str());
				message.AddInt32("cause", change.second);
				add_path(&message, "path", node.path);
				_Send(node, B_WATCH_ATTR, message, deliveries);
			}
			node.attrs = now;
		}
	}
	// Cleared even when nothing was read, so marks for kinds nobody watches do not pile up.
	node.statDirty = false;
	node.attrDirty = false;
}


void
NodeWatcher::_Send(const WatchedNode& node, uint32 flag,
	const BMessage& message, std::vector<Delivery>* deliveries,
	std::vector<BMessenger>* told)
{
	// Each Delivery holds its own copy of the message. The `told` search is linear in the number
	// of targets already told.
	for (const Monitor& monitor : node.monitors) {
		if ((monitor.flags & flag) == 0)
			continue;
		if (told != nullptr) {
			bool already = false;
			for (const BMessenger& target : *told)
				already |= target == monitor.target;
			if (already)
				continue;
			told->push_back(monitor.target);
		}
		deliveries->push_back(Delivery{monitor.target, message});
	}
}


void
NodeWatcher::_Deliver(std::vector<Delivery>& deliveries)
{
	std::vector<BMessenger> gone;
	// A target whose port, handler or team is gone gets none of its later messages in this batch.
	// Any other failure, such as a timeout, loses only that one message.
	for (Delivery& delivery : deliveries) {
		bool known = false;
		for (const BMessenger& target : gone)
			known |= target == delivery.target;
		if (known)
			continue;
		status_t status = delivery.target.SendMessage(&delivery.message,
			(BHandler*)nullptr, kDeliveryTimeout);
		if (status == B_BAD_PORT_ID || status == B_BAD_HANDLER
			|| status == B_BAD_TEAM_ID) {
			gone.push_back(delivery.target);
		}
	}
	// A target that has gone away watches nothing any more.
	for (const BMessenger& target : gone)
		StopWatching(target);
}

} // namespace Storage
} // namespace BPrivate
