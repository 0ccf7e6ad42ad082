/*
 * entry_ref and node_ref: plain records that name a file system entry and a
 * node.
 *
 * An entry_ref names an entry by device, folder and leaf name, like a
 * directory entry. Linux cannot open a folder by its inode number, so a ref
 * also carries the absolute path it was made from; that path is what the
 * storage kit opens and what a flattened message stores.
 */
#ifndef _ENTRY_REF_H
#define _ENTRY_REF_H

#include <support/SupportDefs.h>

struct entry_ref {
							entry_ref();
							entry_ref(dev_t device, ino_t directory,
								const char* name);
							entry_ref(const entry_ref& other);
							~entry_ref();

	entry_ref&				operator=(const entry_ref& other);
	bool					operator==(const entry_ref& other) const;
	bool					operator!=(const entry_ref& other) const;

	status_t				set_name(const char* name);

	/*! The absolute path of the entry, or null for a ref that was made
		without one. */
	const char*				path() const { return fPath; }
	/*! Sets the path and, from it, the leaf name. Device and folder stay as
		they are; get_ref_for_path() fills all of them. */
	status_t				set_path(const char* path);

	dev_t					device;
	ino_t					directory;
	char*					name;

private:
	char*					fPath;
};

struct node_ref {
	node_ref() : device(-1), node(-1) {}
	node_ref(dev_t device, ino_t node) : device(device), node(node) {}

	bool operator==(const node_ref& other) const
		{ return device == other.device && node == other.node; }
	bool operator!=(const node_ref& other) const { return !(*this == other); }
	bool operator<(const node_ref& other) const
		{ return device < other.device
			|| (device == other.device && node < other.node); }

	dev_t device;
	ino_t node;
};

#endif // _ENTRY_REF_H
