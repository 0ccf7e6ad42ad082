/*
 * Keeps one inotify descriptor and one background thread for the whole program, and maps each
 * messenger's node_ref watches onto inotify watches. fNodes holds one WatchedNode per watch
 * descriptor, with its path, its monitors (target and flags), its snapshots and a link to the
 * WatchedNode of its folder. fByRef finds that descriptor again from a node_ref. Watching a node
 * also watches its parent folder, counted in parentUsers, so the node's renames and removal are
 * seen from the folder too. A node is dropped only when it has neither monitors nor children using
 * it. Public calls take fLock, and the underscore helpers run with it already held.
 */
#include <storage/NodeWatcher.h>

#include <storage/NodeMonitor.h>
#include <storage/NodePaths.h>

#include <errno.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <sys/stat.h>

#include <thread>

namespace BPrivate {
namespace Storage {

namespace {

// Every watch follows the node's own renames and removal, never a link.
const uint32 kBaseMask = IN_MOVE_SELF | IN_DELETE_SELF | IN_DONT_FOLLOW
	| IN_EXCL_UNLINK;
// What a folder that holds watched nodes reports about them.
const uint32 kParentMask = IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// What a watched folder reports about changes to its own entries.
const uint32 kEntryMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM
	| IN_MOVED_TO;


// "/a/b" gives "/a" and "/a" gives "/". Both "/" and a path without a slash give an empty string,
// meaning no parent.
std::string
parent_path(const std::string& path)
{
	size_t slash = path.rfind('/');
	if (slash == std::string::npos || path == "/")
		return "";
	return slash == 0 ? "/" : path.substr(0, slash);
}


// Returns -1 when the limit cannot be read, which SetLimit() treats as no limit to check.
int64
system_watch_limit()
{
	FILE* file = fopen("/proc/sys/fs/inotify/max_user_watches", "re");
	if (file == nullptr)
		return -1;
	long long limit = -1;
	if (fscanf(file, "%lld", &limit) != 1)
		limit = -1;
	fclose(file);
	return limit;
}

} // namespace


// The union of all targets' flags decides the inotify mask.
uint32
NodeWatcher::WatchedNode::Flags() const
{
	uint32 flags = 0;
	for (const Monitor& monitor : monitors)
		flags |= monitor.flags;
	return flags;
}


std::string
NodeWatcher::WatchedNode::Leaf() const
{
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}


NodeWatcher&
NodeWatcher::Default()
{
	// Never destroyed: its thread reads on while the program exits.
	static NodeWatcher* watcher = new NodeWatcher;
	return *watcher;
}


NodeWatcher::NodeWatcher()
	:
	fFd(-1),
	fLimit(B_DEFAULT_NODE_MONITOR_LIMIT),
	fCount(0),
	fDeferForget(false)
{
}


status_t
NodeWatcher::Watch(const node_ref& ref, uint32 flags, const BMessenger& target)
{
	flags &= B_WATCH_ALL;
	// Handled before locking, because StopWatching() takes fLock itself and a std::mutex cannot be
	// locked twice by the same thread.
	if (flags == B_STOP_WATCHING)
		return StopWatching(ref, target);

	std::lock_guard<std::mutex> guard(fLock);
	status_t status = _Start();
	if (status != B_OK)
		return status;

	WatchedNode* node = nullptr;
	auto known = fByRef.find(ref);
	if (known != fByRef.end())
		node = _Find(known->second);

	Monitor* monitor = nullptr;
	if (node != nullptr) {
		for (Monitor& candidate : node->monitors) {
			if (candidate.target == target)
				monitor = &candidate;
		}
	}
	// Only a new target counts against the limit. Adding flags for a target that already watches
	// the node is always allowed.
	if (monitor == nullptr && fCount >= fLimit)
		return B_NO_MEMORY;

	// An unknown node is reached through the path noted for it, and lstat decides whether it is
	// watched as a folder.
	if (node == nullptr) {
		BString path;
		status = find_node_path(ref, &path);
		if (status != B_OK)
			return status;
		struct stat info;
		if (lstat(path.String(), &info) != 0)
			return status_from_errno(errno);
		status = _WatchPath(path.String(), ref, S_ISDIR(info.st_mode), &node);
		if (status != B_OK)
			return status;
	}

	if (node->path.empty()) {
		// Watched before, but lost sight of since: look it up again.
		BString path;
		if (find_node_path(ref, &path) == B_OK)
			node->path = path.String();
	}

	if (monitor != nullptr)
		monitor->flags |= flags;
	else {
		node->monitors.push_back(Monitor{target, flags});
		fCount++;
	}
	// A node whose parent could not be attached before tries again on every Watch().
	if (node->parentWd < 0)
		_AttachParent(*node);
	_GrowMask(*node, _MaskFor(*node));
	// Only snapshots that are not yet valid are read, so adding flags keeps the baseline that
	// earlier changes are compared against.
	_TakeSnapshots(*node);
	return B_OK;
}


status_t
NodeWatcher::StopWatching(const node_ref& ref, const BMessenger& target)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto known = fByRef.find(ref);
	WatchedNode* node = known != fByRef.end() ? _Find(known->second) : nullptr;
	if (node == nullptr)
		return B_BAD_VALUE;
	for (auto monitor = node->monitors.begin();
			monitor != node->monitors.end(); monitor++) {
		if (monitor->target == target) {
			// Returns right after erasing, so the invalidated iterator is never advanced.
			node->monitors.erase(monitor);
			fCount--;
			// Once the last monitor is gone, the node releases its folder and is dropped unless
			// other nodes still use it as their folder.
			if (node->monitors.empty()) {
				_DetachParent(*node);
				_ForgetIfUnused(node->wd);
			}
			return B_OK;
		}
	}
	return B_BAD_VALUE;
}


status_t
NodeWatcher::StopWatching(const BMessenger& target)
{
	std::lock_guard<std::mutex> guard(fLock);
	// Descriptors are gathered first, because forgetting a node erases from fNodes, which the loop
	// is walking.
	std::vector<int> emptied;
	for (auto& entry : fNodes) {
		WatchedNode& node = entry.second;
		size_t before = node.monitors.size();
		for (auto monitor = node.monitors.begin();
				monitor != node.monitors.end();) {
			if (monitor->target == target)
				monitor = node.monitors.erase(monitor);
			else
				monitor++;
		}
		fCount -= before - node.monitors.size();
		// Nodes that had no monitors and are kept only as folders are left alone.
		if (before != 0 && node.monitors.empty())
			emptied.push_back(node.wd);
	}
	for (int wd : emptied) {
		// Looked up again, because forgetting an earlier node may already have dropped this one as
		// its unused folder.
		if (WatchedNode* node = _Find(wd)) {
			_DetachParent(*node);
			_ForgetIfUnused(wd);
		}
	}
	return B_OK;
}


status_t
NodeWatcher::SetLimit(int32 limit)
{
	if (limit < 1)
		return B_BAD_VALUE;
	// Read outside the lock, since it opens a file. A limit below the current count is accepted;
	// Watch() then refuses new targets until the count falls under it.
	int64 systemLimit = system_watch_limit();
	if (systemLimit > 0 && limit > systemLimit)
		return B_NO_MORE_FDS;
	std::lock_guard<std::mutex> guard(fLock);
	fLimit = limit;
	return B_OK;
}


int32
NodeWatcher::Limit()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fLimit;
}


int32
NodeWatcher::CountMonitors()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fCount;
}


status_t
NodeWatcher::_Start()
{
	if (fFd >= 0)
		return B_OK;
	// Made once, since later calls find fFd set. The detached thread runs _Run() on this object.
	int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	if (fd < 0)
		return errno == EMFILE || errno == ENFILE ? B_NO_MORE_FDS
			: status_from_errno(errno);
	fFd = fd;
	std::thread(&NodeWatcher::_Run, this).detach();
	return B_OK;
}


status_t
NodeWatcher::_AddWatch(const std::string& path, uint32 mask, int* wd)
{
	if (path.empty())
		return B_ENTRY_NOT_FOUND;
	// IN_MASK_ADD merges the mask into whatever the inode is already watched for. inotify returns
	// the same descriptor for an inode that is already watched, which _WatchPath() and _GrowMask()
	// rely on.
	int result = inotify_add_watch(fFd, path.c_str(),
		mask | kBaseMask | IN_MASK_ADD);
	if (result < 0) {
		// ENOSPC: the user's watches (max_user_watches) are used up.
		return errno == ENOSPC ? B_NO_MORE_FDS : status_from_errno(errno);
	}
	*wd = result;
	return B_OK;
}


status_t
NodeWatcher::_WatchPath(const std::string& path, const node_ref& ref,
	bool isDirectory, WatchedNode** _node)
{
	int wd;
	status_t status = _AddWatch(path, 0, &wd);
	if (status != B_OK)
		return status;

	WatchedNode* node = _Find(wd);
	// A new descriptor means a new node. An existing one means the path led to a node already in
	// fNodes.
	if (node == nullptr) {
		// The path may have changed hands since it was looked up.
		struct stat info;
		if (lstat(path.c_str(), &info) != 0 || info.st_dev != ref.device
			|| info.st_ino != ref.node) {
			inotify_rm_watch(fFd, wd);
			return B_ENTRY_NOT_FOUND;
		}
		node = &fNodes[wd];
		node->wd = wd;
		node->ref = ref;
		node->isDirectory = isDirectory;
		node->path = path;
		// Only the base mask is in place so far; _GrowMask() adds the rest.
		node->mask = kBaseMask;
		fByRef[ref] = wd;
	}
	*_node = node;
	return B_OK;
}


uint32
NodeWatcher::_MaskFor(const WatchedNode& node) const
{
	uint32 flags = node.Flags();
	uint32 mask = 0;
	if ((flags & B_WATCH_STAT) != 0) {
		mask |= IN_ATTRIB | IN_MODIFY;
		if (node.isDirectory)
			mask |= kEntryMask;
	}
	// Changes to extended attributes arrive from inotify as IN_ATTRIB, the same event as status
	// changes.
	if ((flags & B_WATCH_ATTR) != 0)
		mask |= IN_ATTRIB;
	if ((flags & B_WATCH_DIRECTORY) != 0 && node.isDirectory)
		mask |= kEntryMask;
	// A folder that holds other watched nodes also reports their removal and moves.
	if (node.parentUsers > 0)
		mask |= kParentMask;
	return mask;
}


void
NodeWatcher::_GrowMask(WatchedNode& node, uint32 mask)
{
	// Masks only grow: an event nobody asks for is dropped when it comes.
	if ((mask & ~node.mask) == 0)
		return;
	int wd;
	if (_AddWatch(node.path, mask, &wd) != B_OK)
		return;
	// The stray descriptor is removed only when no WatchedNode owns it, since removing an owned
	// one would cut off a node that is still watched. node.mask stays as it was, so a later call
	// tries again.
	if (wd != node.wd) {
		// The path names another node by now.
		if (_Find(wd) == nullptr)
			inotify_rm_watch(fFd, wd);
		return;
	}
	node.mask |= mask;
}


void
NodeWatcher::_TakeSnapshots(WatchedNode& node)
{
	// A node whose path was lost is not read until Watch() finds its path again.
	if (node.path.empty())
		return;
	uint32 flags = node.Flags();
	if ((flags & B_WATCH_STAT) != 0 && !node.stat.valid)
		node.stat.Read(node.path.c_str());
	if ((flags & B_WATCH_ATTR) != 0 && !node.attrs.valid)
		node.attrs.Read(node.path.c_str());
	if ((flags & B_WATCH_DIRECTORY) != 0 && node.isDirectory
		&& !node.entriesValid) {
		node.entriesValid = read_entry_snapshot(node.path.c_str(),
			&node.entries) == B_OK;
	}
}


void
NodeWatcher::_AttachParent(WatchedNode& node)
{
	std::string parentPath = parent_path(node.path);
	// The root has no folder to attach.
	if (parentPath.empty())
		return;
	struct stat info;
	if (lstat(parentPath.c_str(), &info) != 0)
		return;
	node_ref parentRef(info.st_dev, info.st_ino);
	WatchedNode* parent = nullptr;
	auto known = fByRef.find(parentRef);
	if (known != fByRef.end())
		parent = _Find(known->second);
	// A folder not yet watched gets a WatchedNode with no monitors, kept alive only by
	// parentUsers.
	if (parent == nullptr
		&& _WatchPath(parentPath, parentRef, true, &parent) != B_OK) {
		return;
	}
	// Keeps a node from counting as a user of itself.
	if (parent == &node)
		return;
	parent->parentUsers++;
	node.parentWd = parent->wd;
	_GrowMask(*parent, _MaskFor(*parent));
}


void
NodeWatcher::_DetachParent(WatchedNode& node)
{
	int parentWd = node.parentWd;
	// Cleared before the parent is released, so a chain of forgets never returns through this
	// link.
	node.parentWd = -1;
	WatchedNode* parent = _Find(parentWd);
	if (parent == nullptr)
		return;
	parent->parentUsers--;
	// May drop the parent and, through the parent's own _DetachParent(), any unused folders above
	// it.
	_ForgetIfUnused(parentWd);
}


void
NodeWatcher::_ForgetIfUnused(int wd)
{
	WatchedNode* node = _Find(wd);
	if (node == nullptr || !node->monitors.empty() || node->parentUsers > 0)
		return;
	// While fDeferForget is set, the descriptor is queued in fPendingForget and the node stays in
	// fNodes.
	if (fDeferForget) {
		fPendingForget.push_back(wd);
		return;
	}
	_DetachParent(*node);
	inotify_rm_watch(fFd, wd);
	_DropNode(wd);
}


void
NodeWatcher::_DropNode(int wd)
{
	auto found = fNodes.find(wd);
	if (found == fNodes.end())
		return;
	WatchedNode& node = found->second;
	// Normally nothing is left to subtract, since _ForgetIfUnused() drops only nodes without
	// monitors.
	fCount -= node.monitors.size();
	auto known = fByRef.find(node.ref);
	// The node_ref may already map to a newer descriptor, and that mapping must stay.
	if (known != fByRef.end() && known->second == wd)
		fByRef.erase(known);
	// Children lose their link, so none of them points at a dropped node.
	for (auto& entry : fNodes) {
		if (entry.second.parentWd == wd)
			entry.second.parentWd = -1;
	}
	fNodes.erase(found);
}


NodeWatcher::WatchedNode*
NodeWatcher::_Find(int wd)
{
	auto found = fNodes.find(wd);
	return found != fNodes.end() ? &found->second : nullptr;
}


NodeWatcher::WatchedNode*
NodeWatcher::_FindChild(int parentWd, const std::string& name)
{
	for (auto& entry : fNodes) {
		WatchedNode& node = entry.second;
		// A linear scan over all nodes; nodes whose path was lost are skipped.
		if (node.parentWd == parentWd && node.Leaf() == name
			&& !node.path.empty()) {
			return &node;
		}
	}
	return nullptr;
}


void
NodeWatcher::_Repath(const std::string& oldPath, const std::string& newPath)
{
	if (oldPath.empty())
		return;
	// The trailing slash keeps "/a/b" from matching "/a/bc", and only nodes below oldPath change,
	// not the one at it. Renaming "/home/x" to "/home/y" turns "/home/x/docs/f" into
	// "/home/y/docs/f". An empty newPath clears their paths instead, and Watch() looks them up
	// again later.
	std::string prefix = oldPath == "/" ? "/" : oldPath + "/";
	for (auto& entry : fNodes) {
		WatchedNode& node = entry.second;
		if (node.path.compare(0, prefix.size(), prefix) != 0)
			continue;
		if (newPath.empty())
			node.path.clear();
		else
			node.path = newPath + "/" + node.path.substr(prefix.size());
	}
}

} // namespace Storage
} // namespace BPrivate
