/*
 * Where an executable's ELF image ends inside its file. Whatever follows
 * that point (a resource container, then perhaps a ZIP payload) is ignored
 * by the program loader, which is what lets a program carry data behind it.
 */
#ifndef _ELF_IMAGE_H
#define _ELF_IMAGE_H

#include <support/SupportDefs.h>

namespace BPrivate {

/*! Looks at the file behind `fd`, `fileSize` bytes long. A file that does
	not start with the ELF magic sets `*isElf` to false and returns B_OK.
	For an ELF file `*isElf` is true and `*imageEnd` is the largest of the
	header's end, the end of the section and program header tables and the
	end of every section and segment stored in the file. A header or table
	that is truncated, points past the end of the file or overflows gives
	B_BAD_DATA; memory used is bounded by the size of the file. */
status_t find_elf_image_end(int fd, off_t fileSize, bool* isElf,
	off_t* imageEnd);

} // namespace BPrivate

#endif // _ELF_IMAGE_H
