/*
 * The node monitor of a program (not for programs; NodeMonitor.h is the
 * public face): one inotify descriptor, read by one thread that starts with
 * the first watch and lives as long as the program.
 *
 * Each watched node has one inotify watch, shared by all its targets. The
 * folder that holds a watched node is watched as well, so that a rename
 * arrives as a pair of "moved from" and "moved to" events with one cookie,
 * which become one B_ENTRY_MOVED with both folders and names. Status and
 * attribute changes are found by comparing with what was last read, since
 * the system only says that one of them changed.
 */
#ifndef _STORAGE_NODE_WATCHER_H
#define _STORAGE_NODE_WATCHER_H

#include <app/Message.h>
#include <app/Messenger.h>
#include <storage/NodeSnapshot.h>
#include <support/EntryRef.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace BPrivate {
namespace Storage {

class NodeWatcher {
public:
	//! The program's monitor.
	static	NodeWatcher&		Default();

			status_t			Watch(const node_ref& node, uint32 flags,
									const BMessenger& target);
			status_t			StopWatching(const node_ref& node,
									const BMessenger& target);
			status_t			StopWatching(const BMessenger& target);

			status_t			SetLimit(int32 limit);
			int32				Limit();
			int32				CountMonitors();

private:
	struct Monitor {
		BMessenger				target;
		uint32					flags;
	};

	struct WatchedNode {
		int						wd = -1;
		node_ref				ref;
		bool					isDirectory = false;
		//! The absolute path, "" when it is no longer known.
		std::string				path;
		std::vector<Monitor>	monitors;
		uint32					mask = 0;
		//! The watch on the folder that holds the node, or -1.
		int						parentWd = -1;
		//! How many watched nodes this folder holds (see parentWd).
		int32					parentUsers = 0;
		//! Moves already reported from the folder's events.
		int32					expectedMoveSelf = 0;
		bool					removalReported = false;
		bool					statDirty = false;
		bool					attrDirty = false;
		StatSnapshot			stat;
		AttrSnapshot			attrs;
		EntrySnapshot			entries;
		bool					entriesValid = false;

		uint32					Flags() const;
		std::string				Leaf() const;
	};

	struct Event {
		int						wd;
		uint32					mask;
		uint32					cookie;
		std::string				name;
	};

	struct Delivery {
		BMessenger				target;
		BMessage				message;
	};

								NodeWatcher();

			status_t			_Start();
			status_t			_AddWatch(const std::string& path,
									uint32 mask, int* wd);
			status_t			_WatchPath(const std::string& path,
									const node_ref& ref, bool isDirectory,
									WatchedNode** node);
			void				_GrowMask(WatchedNode& node, uint32 mask);
			uint32				_MaskFor(const WatchedNode& node) const;
			void				_TakeSnapshots(WatchedNode& node);
			void				_AttachParent(WatchedNode& node);
			void				_DetachParent(WatchedNode& node);
			void				_ForgetIfUnused(int wd);
			void				_DropNode(int wd);
			WatchedNode*		_Find(int wd);
			WatchedNode*		_FindChild(int parentWd,
									const std::string& name);
			void				_Repath(const std::string& oldPath,
									const std::string& newPath);

	static	status_t			_ThreadEntry(void* data);
			void				_Run();
			bool				_ReadEvents(std::vector<Event>* events,
									int timeout);
			void				_Process(const std::vector<Event>& events,
									std::vector<Delivery>* deliveries);
			void				_ChildEvent(WatchedNode& folder,
									const Event& event,
									const std::vector<Event>& events,
									size_t index, std::vector<bool>* used,
									std::vector<Delivery>* deliveries);
			void				_Moved(WatchedNode& from,
									const std::string& fromName,
									WatchedNode* to, const std::string& toName,
									std::vector<Delivery>* deliveries);
			void				_SelfEvent(WatchedNode& node,
									const Event& event,
									std::vector<Delivery>* deliveries);
			void				_ReportChanges(WatchedNode& node,
									std::vector<Delivery>* deliveries);
			//! Queues `message` for the node's monitors with `flag`;
			//! targets in `told` are skipped, and new ones added to it.
			void				_Send(const WatchedNode& node,
									uint32 flag, const BMessage& message,
									std::vector<Delivery>* deliveries,
									std::vector<BMessenger>* told = nullptr);
			void				_Deliver(std::vector<Delivery>& deliveries);

			std::mutex			fLock;
			int					fFd;
			int32				fLimit;
			int32				fCount;
			std::map<int, WatchedNode> fNodes;
			std::map<node_ref, int> fByRef;
			//! While events are handled, unused watches are only noted
			//! (the handling still holds references to them).
			bool				fDeferForget;
			std::vector<int>	fPendingForget;
};

} // namespace Storage
} // namespace BPrivate

#endif // _STORAGE_NODE_WATCHER_H
