/*
 * BArchivable: an object that can be written into a message and made
 * again from it, in this program or in another one (a replicant).
 *
 * An archive holds the object's state plus "class", the names of its
 * classes, most derived first, and may hold "add_on", the signature of
 * the program whose add-on defines the class. instantiate_object() makes
 * the object again: it looks for an instantiation function of the first
 * class it can find, among the functions registered with
 * register_instantiation_func(), the program and its libraries, and the
 * add-ons loaded so far, or else in the archive's add-on, which it then
 * loads: the program's own file when that is a shared object, otherwise
 * the "<program>.so" beside it, where a program keeps its add-on part.
 * A class Name offers it as the static `Name::Instantiate(BMessage*)` or
 * as the C function `instantiate_Name`.
 */
#ifndef _ARCHIVABLE_H
#define _ARCHIVABLE_H

#include <support/SupportDefs.h>

class BMessage;

class BArchivable {
public:
							BArchivable();
	//! Made from an archive; a base class reads nothing from it.
							BArchivable(BMessage* from);
	virtual					~BArchivable();

	/*! Writes the object into `into`: this level adds the most derived
		class's name as "class" (once). `deep` asks for owned objects
		(child views) too. */
	virtual status_t		Archive(BMessage* into, bool deep = true) const;
	//! BArchivable itself cannot be made from an archive: null.
	static	BArchivable*	Instantiate(BMessage* from);
};

//! The function that makes an object of one class from its archive.
typedef BArchivable* (*instantiation_func)(BMessage* from);

/*! True when `from` is an archive of `className` (one of its "class"
	names); otherwise false, with errno set to B_MISMATCHED_VALUES. */
bool validate_instantiation(BMessage* from, const char* className);

/*! Lets instantiate_object() make objects of `className` with `function`
	(null takes the registration back). */
status_t register_instantiation_func(const char* className,
	instantiation_func function);

/*! The instantiation function of `className`: registered, in the program
	and its libraries, or in a loaded add-on; with `signature`, the add-on
	of that program is loaded first when needed. Null when there is none. */
instantiation_func find_instantiation_func(const char* className,
	const char* signature = nullptr);

/*! Makes the object archived in `from`, or returns null (with errno set)
	when no class of the archive can be made. `*id` (when given) is the
	add-on image the class came from, or -1. */
BArchivable* instantiate_object(BMessage* from, image_id* id);
BArchivable* instantiate_object(BMessage* from);

/*! Loads an add-on (a shared object) for good and returns its image id,
	or a negative error. Loading one file again gives the same image. */
image_id load_add_on(const char* path);
/*! Looks `name` up in an add-on loaded with load_add_on(); B_OK with
	`*location` set, or B_ENTRY_NOT_FOUND. */
status_t get_image_symbol(image_id image, const char* name, void** location);

#endif // _ARCHIVABLE_H
