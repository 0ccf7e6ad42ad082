/*
 * The desktop's shared type database (freedesktop.org shared-mime-info),
 * read from the "mime" folders of the system's data folders: the file name
 * patterns of "globs2", the content rules of "magic" and the other names
 * of "aliases" (not for programs; update_mime_info() uses it).
 *
 * The files are read once, on first use, and kept. Hostile or damaged
 * files are read as far as they make sense and never read past their end.
 */
#ifndef _STORAGE_SHARED_MIME_INFO_H
#define _STORAGE_SHARED_MIME_INFO_H

#include <support/SupportDefs.h>

#include <map>
#include <string>
#include <vector>

namespace BPrivate {
namespace Storage {

class SharedMimeInfo {
public:
	//! The database of the system's data folders ($XDG_DATA_DIRS).
	static	const SharedMimeInfo& Default();

	//! Reads the database in each of `folders` (each a "mime" folder).
								SharedMimeInfo(
									const std::vector<std::string>& folders);

	/*! The types whose patterns match the file name `leaf` best: all of
		the highest weight and, among those, the longest pattern; the
		most likely first. */
			std::vector<std::string> TypesForName(const char* leaf) const;
	/*! The type of the highest priority whose content rules match `data`,
		limited to `among` when that is not empty; "" for none. */
			std::string			TypeForData(const uint8* data, size_t size,
									const std::vector<std::string>& among)
									const;
	//! How many bytes from the start of a file the content rules look at.
			size_t				MagicExtent() const { return fMagicExtent; }
	//! The type's own name when `type` is an alias of it, else `type`.
			std::string			Unalias(const std::string& type) const;

			bool				IsEmpty() const;

private:
	struct Glob {
		int						weight;
		std::string				pattern;
		std::string				type;
		bool					caseSensitive;
	};

	struct MagicRule {
		int						indent;
		uint32					offset;
		uint32					range;
		std::string				value;
		std::string				mask;
	};

	struct MagicEntry {
		int						priority;
		std::string				type;
		std::vector<MagicRule>	rules;
	};

			void				_ReadGlobs(const std::string& path);
			void				_ReadMagic(const std::string& path);
			void				_ReadAliases(const std::string& path);
			bool				_RuleMatches(const std::vector<MagicRule>& rules,
									size_t index, const uint8* data,
									size_t size) const;

			// "*.ext" patterns by lower-case extension, literal names, and
			// the rest.
			std::map<std::string, std::vector<Glob>> fSuffixGlobs;
			std::map<std::string, std::vector<Glob>> fLiteralGlobs;
			std::vector<Glob>	fOtherGlobs;
			std::vector<MagicEntry> fMagic;
			std::map<std::string, std::string> fAliases;
			size_t				fMagicExtent;
};

} // namespace Storage
} // namespace BPrivate

#endif // _STORAGE_SHARED_MIME_INFO_H
