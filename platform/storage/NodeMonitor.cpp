/*
 * The public node-monitor calls, each forwarding to the one program-wide NodeWatcher. The handler
 * forms first build a BMessenger and return whatever error building it reports.
 */
#include <storage/NodeMonitor.h>

#include <storage/NodeWatcher.h>

using BPrivate::Storage::NodeWatcher;


status_t
watch_node(const node_ref* node, uint32 flags, BMessenger target)
{
	// Checked here because the watcher takes the node_ref by reference.
	if (node == nullptr)
		return B_BAD_VALUE;
	return NodeWatcher::Default().Watch(*node, flags, target);
}


status_t
watch_node(const node_ref* node, uint32 flags, const BHandler* handler,
	const BLooper* looper)
{
	status_t status = B_OK;
	BMessenger target(handler, looper, &status);
	if (status != B_OK)
		return status;
	return watch_node(node, flags, target);
}


status_t
stop_watching(BMessenger target)
{
	return NodeWatcher::Default().StopWatching(target);
}


status_t
stop_watching(const BHandler* handler, const BLooper* looper)
{
	status_t status = B_OK;
	BMessenger target(handler, looper, &status);
	if (status != B_OK)
		return status;
	return stop_watching(target);
}


status_t
set_node_monitor_limit(int32 limit)
{
	return NodeWatcher::Default().SetLimit(limit);
}


int32
node_monitor_limit()
{
	return NodeWatcher::Default().Limit();
}


int32
count_node_monitors()
{
	return NodeWatcher::Default().CountMonitors();
}
