/*
 * Chooses a type string for a file from its status, its first bytes, its name and its attributes.
 * TypeFor tries in order: folders and files that are not regular by status, ELF programs by their
 * headers, extensions of installed types, the shared MIME database by name and content, then plain
 * text or generic data. A person type can replace a missing or generic result. Desktop names are
 * turned into the suite's names through kSuiteNames. Installed extensions are read once, when the
 * sniffer is built.
 */
#include <storage/FileTypeSniffer.h>

#include <app/Message.h>
#include <storage/MimeType.h>
#include <storage/SharedMimeInfo.h>

#include <ctype.h>
#include <elf.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace BPrivate {
namespace Storage {

namespace {

const char kDirectoryType[] = "application/x-vnd.Be-directory";
const char kExecutableType[] = "application/x-vnd.Be-elfexecutable";
const char kPersonType[] = "application/x-person";
const char kTextType[] = "text/plain";
const char kDataType[] = "application/octet-stream";

// Beyond what the content rules need, enough to see an ELF program header
// table and to tell text from data.
const size_t kMinHead = 4096;

struct TypeName {
	const char*	desktop;
	const char*	suite;
};

// Matched after lowering the desktop type; several desktop aliases give one suite name.
const TypeName kSuiteNames[] = {
	{ "audio/mpeg", "audio/x-mpeg" },
	{ "audio/x-vorbis+ogg", "audio/x-vorbis" },
	{ "audio/ogg", "audio/x-vorbis" },
	{ "audio/vorbis", "audio/x-vorbis" },
	{ "audio/x-wav", "audio/x-wav" },
	{ "audio/vnd.wave", "audio/x-wav" },
	{ "audio/wav", "audio/x-wav" },
	{ "inode/directory", kDirectoryType },
	// Programs are told by their ELF headers, not by these names: the
	// desktop's rules call every position-independent file a program.
};


std::string
lower(std::string text)
{
	for (char& c : text)
		c = tolower((unsigned char)c);
	return text;
}


template<typename Header, typename ProgramHeader>
bool
elf_is_program(const std::string& head, bool swapped)
{
	// These turn fields stored in the file's byte order into the host's; fixOffset picks the 32-
	// or 64-bit swap by the field's own size, so one template serves both ELF classes.
	auto fix16 = [swapped](uint16 value) {
		return swapped ? (uint16)__builtin_bswap16(value) : value;
	};
	auto fix32 = [swapped](uint32 value) {
		return swapped ? __builtin_bswap32(value) : value;
	};
	auto fixOffset = [swapped](auto value) -> uint64 {
		if (!swapped)
			return value;
		return sizeof(value) == 8 ? __builtin_bswap64(value)
			: __builtin_bswap32(value);
	};

	if (head.size() < sizeof(Header))
		return false;
	Header header;
	memcpy(&header, head.data(), sizeof(header));
	uint16 type = fix16(header.e_type);
	if (type == ET_EXEC)
		return true;
	if (type != ET_DYN)
		return false;

	// A position-independent program asks for an interpreter; a library
	// does not.
	uint64 offset = fixOffset(header.e_phoff);
	uint16 count = fix16(header.e_phnum);
	uint16 entrySize = fix16(header.e_phentsize);
	// A declared entry size below one program header means the table cannot be read, so the file
	// is not called a program.
	if (entrySize < sizeof(ProgramHeader))
		return false;
	for (uint16 i = 0; i < count; i++) {
		uint64 at = offset + (uint64)i * entrySize;
		// Only headers inside the bytes read are examined. With a 4096-byte head and a 64-bit
		// table at offset 64 with 56-byte entries, entries 0 to 71 fit, since 64 + 71*56 + 56 =
		// 4096.
		if (at + sizeof(ProgramHeader) > head.size())
			return false;
		ProgramHeader program;
		memcpy(&program, head.data() + at, sizeof(program));
		if (fix32(program.p_type) == PT_INTERP)
			return true;
	}
	return false;
}


bool
is_elf_program(const std::string& head)
{
	if (head.size() < EI_NIDENT || memcmp(head.data(), ELFMAG, SELFMAG) != 0)
		return false;
	// True when the file's byte order differs from the host's, e.g. a big-endian file read on a
	// little-endian host.
	bool swapped = (head[EI_DATA] == ELFDATA2MSB) != (BYTE_ORDER == BIG_ENDIAN);
	if (head[EI_CLASS] == ELFCLASS64)
		return elf_is_program<Elf64_Ehdr, Elf64_Phdr>(head, swapped);
	if (head[EI_CLASS] == ELFCLASS32)
		return elf_is_program<Elf32_Ehdr, Elf32_Phdr>(head, swapped);
	return false;
}


bool
looks_like_text(const std::string& head)
{
	for (unsigned char c : head) {
		// A zero byte, or a control character other than newline, carriage return, tab, form feed,
		// backspace and escape (27), marks data.
		if (c == 0 || (c < 32 && c != '\n' && c != '\r' && c != '\t'
				&& c != '\f' && c != '\b' && c != 27)) {
			return false;
		}
	}
	return true;
}


bool
is_person(const char* path)
{
	// With a null buffer this asks only for the size; a result of zero or more means the attribute
	// exists. lgetxattr reads a link's own attributes.
	return lgetxattr(path, "user.META:name", nullptr, 0) >= 0
		|| lgetxattr(path, "user.META:email", nullptr, 0) >= 0;
}


status_t
read_head(const char* path, size_t size, std::string* head)
{
	// Never wait on something that only looks like a file, never follow a
	// link that took a file's place.
	int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		return status_from_errno(errno);
	head->resize(size);
	size_t done = 0;
	// Reads until `size` bytes, end of file or an error; a read error after the open still gives
	// B_OK with whatever was read, possibly nothing.
	while (done < size) {
		ssize_t got = read(fd, &(*head)[done], size - done);
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			break;
		done += got;
	}
	close(fd);
	head->resize(done);
	return B_OK;
}

} // namespace


std::string
suite_type_for(const std::string& desktopType)
{
	std::string type = lower(desktopType);
	for (const TypeName& name : kSuiteNames) {
		if (type == name.desktop)
			return name.suite;
	}
	// An unmatched type is returned in its original case.
	return desktopType;
}


FileTypeSniffer::FileTypeSniffer()
	:
	fDatabase(SharedMimeInfo::Default())
{
	_ReadInstalledExtensions();
}


FileTypeSniffer::FileTypeSniffer(const SharedMimeInfo& database)
	:
	fDatabase(database)
{
	_ReadInstalledExtensions();
}


void
FileTypeSniffer::_ReadInstalledExtensions()
{
	BMessage types;
	if (BMimeType::GetInstalledTypes(&types) != B_OK)
		return;
	const char* type;
	for (int32 i = 0; types.FindString("types", i, &type) == B_OK; i++) {
		BMessage extensions;
		if (BMimeType(type).GetFileExtensions(&extensions) != B_OK)
			continue;
		const char* extension;
		for (int32 j = 0;
				extensions.FindString("extensions", j, &extension) == B_OK;
				j++) {
			fExtensions.emplace(lower(extension), type);
		}
	}
}


status_t
FileTypeSniffer::TypeFor(const char* path, const struct stat& st,
	std::string* type, bool* generic) const
{
	type->clear();
	*generic = false;
	if (S_ISDIR(st.st_mode)) {
		*type = kDirectoryType;
		return B_OK;
	}
	// Anything neither a folder nor a regular file gets an empty type with B_OK.
	if (!S_ISREG(st.st_mode))
		return B_OK;

	const char* slash = strrchr(path, '/');
	const char* leaf = slash != nullptr ? slash + 1 : path;

	std::string head;
	// Enough for the database's longest magic rule, and never less than kMinHead.
	size_t extent = std::max(fDatabase.MagicExtent(), kMinHead);
	status_t status = read_head(path, extent, &head);
	if (status != B_OK)
		return status;

	if (is_elf_program(head)) {
		*type = kExecutableType;
		return B_OK;
	}

	const char* dot = strrchr(leaf, '.');
	// A dot that starts the name or ends it is no extension: ".profile" and "a." skip the lookup,
	// while "song.MP3" looks up "mp3".
	if (dot != nullptr && dot != leaf && dot[1] != '\0') {
		auto installed = fExtensions.find(lower(dot + 1));
		if (installed != fExtensions.end())
			*type = installed->second;
	}
	if (type->empty())
		*type = _DesktopType(leaf, head, generic);

	// People files carry their data in attributes; whatever bytes they
	// hold say less than that.
	if ((type->empty() || *generic) && is_person(path)) {
		*type = kPersonType;
		*generic = false;
	}
	return B_OK;
}


std::string
FileTypeSniffer::_DesktopType(const char* leaf, const std::string& head,
	bool* generic) const
{
	const uint8* data = (const uint8*)head.data();
	std::vector<std::string> candidates = fDatabase.TypesForName(leaf);
	std::string found;
	// A single name match is taken as is; several are narrowed by content among themselves,
	// falling back to the first; with none, content is matched against every type.
	if (candidates.size() == 1)
		found = candidates[0];
	else if (!candidates.empty()) {
		found = fDatabase.TypeForData(data, head.size(), candidates);
		if (found.empty())
			found = candidates[0];
	} else
		found = fDatabase.TypeForData(data, head.size(), {});

	if (!found.empty())
		return suite_type_for(fDatabase.Unalias(found));
	// An empty file with no match gets no type rather than text.
	if (head.empty())
		return "";
	*generic = true;
	return looks_like_text(head) ? kTextType : kDataType;
}

} // namespace Storage
} // namespace BPrivate
