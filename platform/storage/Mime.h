/*
 * File types: the icon sizes and verbs that BMimeType and BNodeInfo take,
 * and update_mime_info(), which gives files their types.
 */
#ifndef _MIME_H
#define _MIME_H

#include <support/SupportDefs.h>

//! The sizes of the icons a file or a type has, in pixels per side.
enum icon_size {
	B_LARGE_ICON	= 32,
	B_MINI_ICON		= 16
};

//! What an application is preferred for.
enum app_verb {
	B_OPEN			= 0
};

/*! Sets the type ("BEOS:TYPE") of the file or folder at `path` from what
	it is: a folder, an executable, a person (a file with "META:name" or
	"META:email"), a file whose extension an installed type lists, and
	otherwise what the desktop's shared type database says by name and by
	content, under the names the suite uses ("audio/x-mpeg" for MPEG
	audio, "audio/x-vorbis" for Ogg Vorbis, "audio/x-wav" for WAV). An
	executable that carries its signature as a resource also gets it as
	"BEOS:APP_SIG".

	Without `force` a node that has a type keeps it; with `force` the type
	is found again, but a type set by hand stays when all that can be said
	of the file is the generic guess (plain text or unknown data). An empty
	file that no name pattern matches stays without type. With `recursive`
	the whole tree below a folder is done (links are neither followed nor
	typed). The work is always done before the call returns, whatever
	`synchronous` says. Returns B_OK, or the first error met (the walk goes
	on past it); B_BAD_VALUE for a null path. */
status_t update_mime_info(const char* path, int recursive, int synchronous,
	int force);

#endif // _MIME_H
