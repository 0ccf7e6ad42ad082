/*
 * Where nodes were last seen (not for programs).
 *
 * Linux cannot open a node by its device and inode number, yet node
 * monitoring is asked for by node_ref. Every BEntry and BNode that hands out
 * a node_ref notes the path it knows the node by; the node monitor looks
 * the path up again, and it also notes the paths of the nodes it reports.
 * A looked-up path is checked against the node still being there, so a
 * stale note is never mistaken for another node. The table keeps the most
 * recent notes only (a bounded number).
 */
#ifndef _STORAGE_NODE_PATHS_H
#define _STORAGE_NODE_PATHS_H

#include <support/EntryRef.h>
#include <support/String.h>

namespace BPrivate {
namespace Storage {

//! Notes that the node `ref` is at the absolute `path`.
void remember_node_path(const node_ref& ref, const char* path);

/*! The path the node `ref` was last seen at, when the node is still there:
	B_ENTRY_NOT_FOUND when it is unknown or has gone. */
status_t find_node_path(const node_ref& ref, BString* path);

} // namespace Storage
} // namespace BPrivate

#endif // _STORAGE_NODE_PATHS_H
