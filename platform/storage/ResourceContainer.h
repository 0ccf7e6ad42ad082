/*
 * The resource container in memory: a list of typed, numbered and named
 * blobs, read from and written to the byte layout described in
 * ResourcesFormat.txt. It knows nothing of files; BResources decides where
 * the container lives and when it may be written.
 */
#ifndef _RESOURCE_CONTAINER_H
#define _RESOURCE_CONTAINER_H

#include <support/SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

struct ResourceItem {
	type_code			type;
	int32				id;
	std::string			name;
	std::vector<uint8>	data;
};


class ResourceContainer {
public:
	//! Bytes of the fixed header that starts every container.
	static const size_t		kHeaderSize = 32;
	//! Bytes of one entry of the index that follows the header.
	static const size_t		kEntrySize = 32;
	static const uint32		kVersion = 1;

	//! True when `bytes` (at least kHeaderSize of them) start with the
	//! container's magic.
	static bool				HasMagic(const uint8* bytes, size_t size);
	//! Checks a header and returns the container's total length in
	//! `*length`: B_BAD_DATA for a wrong magic or a length shorter than the
	//! header, B_NOT_SUPPORTED for a version this code does not know.
	static status_t			ReadHeader(const uint8* bytes, size_t size,
								uint64* length);

	//! Replaces the items by those of the container in `bytes`, which is
	//! exactly the container's `length` bytes. Any entry that points
	//! outside the container, overlaps another, has a name without its
	//! closing NUL or repeats a type and id makes it B_BAD_DATA, leaving
	//! the items as they were.
	status_t				Unflatten(const uint8* bytes, size_t length);

	//! The number of bytes Flatten() writes.
	uint64					FlattenedSize() const;
	//! Writes the container into `buffer`, which must hold exactly
	//! FlattenedSize() bytes. The layout depends only on the items and
	//! their order, so same-sized data keeps every offset.
	status_t				Flatten(uint8* buffer, size_t size) const;

	int32					CountItems() const
								{ return (int32)fItems.size(); }
	ResourceItem*			ItemAt(int32 index);
	const ResourceItem*		ItemAt(int32 index) const;
	//! Index of the item with that type and id / type and name, or -1.
	int32					IndexOf(type_code type, int32 id) const;
	int32					IndexOf(type_code type, const char* name) const;

	//! Appends an item; the caller has checked that its type and id are
	//! not taken.
	void					AddItem(ResourceItem&& item);
	void					RemoveItemAt(int32 index);
	void					MakeEmpty() { fItems.clear(); }

private:
	std::vector<ResourceItem> fItems;
};

} // namespace BPrivate

#endif // _RESOURCE_CONTAINER_H
