/*
 * BResources: the resources of a file. A program carries its resources in a
 * container appended right behind its ELF image; a resource file holds the
 * same container at its start. Resources are found by type and id or by
 * type and name; changes stay in memory until Sync() or the destructor
 * writes them.
 *
 * Whatever follows the container in the file (a package's ZIP payload) is
 * never moved, cut or overwritten: a change that would alter the
 * container's length while data follows it is refused with B_NOT_ALLOWED.
 * A change that keeps every size (new data of the same length) is written
 * in place. The byte layout is described in ResourcesFormat.txt.
 *
 * One BResources is used by one thread at a time. While it holds a program
 * open for writing, that program cannot be started (Linux refuses to run a
 * file open for writing); release it first.
 */
#ifndef _RESOURCES_H
#define _RESOURCES_H

#include <support/SupportDefs.h>
#include <support/String.h>

#include <storage/ResourceContainer.h>

class BFile;

class BResources {
public:
	//! An object without a file; InitCheck() is B_NO_INIT.
							BResources();
	//! The same as SetTo(path, clobber).
	explicit				BResources(const char* path,
								bool clobber = false);
	//! The same as SetTo(file, clobber).
	explicit				BResources(BFile* file,
								bool clobber = false);
	//! Writes pending changes (as Sync() does) and closes the file.
	virtual					~BResources();

	/*! Opens the resources of the file at `path`, for reading and writing
		when the file allows it, else for reading only. For a program the
		container is looked for right at the end of its ELF image. Any
		other file is a resource file: its container starts at byte 0, and
		an empty file is a resource file without resources.

		With `clobber` the resources found are dropped (and written out as
		an empty container on the next Sync()); a file that is neither a
		program nor a resource file is then made a resource file, its old
		content replaced at the next Sync(). Without `clobber` such a file
		gives B_BAD_DATA.

		A damaged program or container gives B_BAD_DATA (B_NOT_SUPPORTED
		for a container of an unknown version), whatever `clobber` says;
		the object is then without a file. Pending changes of a file
		opened before are written first. */
	status_t				SetTo(const char* path, bool clobber = false);
	/*! The same on the file `file` has open, through a descriptor of its
		own; `file` itself stays as it is. A file opened for reading only,
		or for appending, gives read-only resources; one opened for writing
		only gives B_PERMISSION_DENIED. */
	status_t				SetTo(BFile* file, bool clobber = false);
	//! Writes pending changes and lets go of the file.
	void					Unset();
	//! B_OK while a file's resources are open, else the error of the last
	//! SetTo() (B_NO_INIT before any).
	status_t				InitCheck() const;

	/*! The data of a resource, or null when there is none. The bytes stay
		owned by this object and valid until that resource is changed,
		removed, or the object is set to another file. A resource of 0
		bytes gives a valid pointer and a size of 0. */
	const void*				LoadResource(type_code type, int32 id,
								size_t* _size);
	//! The first resource of `type` named `name` (the order is the
	//! container's).
	const void*				LoadResource(type_code type, const char* name,
								size_t* _size);

	bool					HasResource(type_code type, int32 id);
	bool					HasResource(type_code type, const char* name);

	/*! Information about the resource at `index` among all resources; any
		out pointer may be null. The name stays valid as LoadResource()'s
		data does. False when there is no such resource. */
	bool					GetResourceInfo(int32 index, type_code* _type,
								int32* _id, const char** _name,
								size_t* _size);
	//! The same for the `index`th resource of `type`.
	bool					GetResourceInfo(type_code type, int32 index,
								int32* _id, const char** _name,
								size_t* _size);
	//! The same for the resource with that type and id.
	bool					GetResourceInfo(type_code type, int32 id,
								const char** _name, size_t* _size);
	//! The same for the first resource with that type and name.
	bool					GetResourceInfo(type_code type, const char* name,
								int32* _id, size_t* _size);

	/*! Adds a resource, or replaces the one with the same type and id
		(which keeps its place in the container). `name` may be null for
		"" and is at most 255 bytes (B_NAME_TOO_LONG). Data of the same
		length as before overwrites the old bytes in place, so the
		container keeps its length. B_PERMISSION_DENIED on a file opened
		for reading only. */
	status_t				AddResource(type_code type, int32 id,
								const void* data, size_t length,
								const char* name = nullptr);
	//! Removes a resource; B_NAME_NOT_FOUND when there is none.
	status_t				RemoveResource(type_code type, int32 id);
	//! Removes the resource whose data LoadResource() returned.
	status_t				RemoveResource(const void* resource);

	/*! Copies `length` bytes from `offset` of a resource into `buffer`;
		B_BAD_VALUE when the range is not inside the resource,
		B_NAME_NOT_FOUND when there is no such resource. */
	status_t				ReadResource(type_code type, int32 id,
								void* buffer, off_t offset, size_t length);
	/*! Writes `length` bytes at `offset` into an existing resource,
		growing it when the range ends past its end; `offset` may be at
		most the resource's size (B_BAD_VALUE otherwise). */
	status_t				WriteResource(type_code type, int32 id,
								const void* data, off_t offset,
								size_t length);

	/*! Writes pending changes to the file. The container is written where
		it was (or, for a first container, at the image's end). Nothing
		behind the container is touched: when data follows it and the new
		container's length differs, the file is left unchanged and
		B_NOT_ALLOWED returned. When nothing follows, the file ends where
		the new container ends. */
	status_t				Sync();

private:
							BResources(const BResources&);
	BResources&				operator=(const BResources&);

	status_t				_SetToDescriptor(int fd, bool clobber);
	status_t				_Load(bool clobber);
	status_t				_CheckWritable() const;
	BPrivate::ResourceItem*	_Find(type_code type, int32 id);

	int						fFd;
	bool					fWritable;
	bool					fDirty;
	status_t				fInitStatus;
	off_t					fContainerOffset;
	// bytes the container takes in the file now; 0 while there is none
	off_t					fContainerLength;
	BString					fPath;
	BPrivate::ResourceContainer fContainer;
};

#endif // _RESOURCES_H
