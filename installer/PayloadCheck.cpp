/*
 * Checks a ZIP directory's entry names before anything is unpacked. Each name is split on '/' into
 * parts and refused for an absolute path, a backslash, a ".." part, encryption or an empty link
 * target. Afterwards, every entry whose leading parts name a link entry is refused.
 */
#include "PayloadCheck.h"

#include <set>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Parts;

//! The parts of `path` without empty and "." parts.
Parts
Split(const char* path)
{
	// Example: "./a//b/" gives {"a", "b"}; ".." is kept as a part so the caller can refuse it.
	Parts parts;
	std::string part;
	for (const char* cursor = path;; cursor++) {
		if (*cursor == '/' || *cursor == '\0') {
			if (!part.empty() && part != ".")
				parts.push_back(part);
			part.clear();
			if (*cursor == '\0')
				break;
		} else
			part += *cursor;
	}
	return parts;
}


std::string
Join(const Parts& parts, size_t count)
{
	std::string path;
	for (size_t i = 0; i < count; i++) {
		if (i > 0)
			path += '/';
		path += parts[i];
	}
	return path;
}


status_t
Refuse(BString* reason, const BString& name, const char* why)
{
	reason->SetToFormat("the entry '%s' %s", name.String(), why);
	return B_NOT_ALLOWED;
}

} // namespace


status_t
check_payload_entries(const std::vector<ZipEntry>& entries, BString* reason)
{
	std::set<std::string> links;
	std::vector<Parts> names;
	for (const ZipEntry& entry : entries) {
		const char* name = entry.name.String();
		if (entry.name.IsEmpty())
			return Refuse(reason, entry.name, "has no name");
		if (name[0] == '/')
			return Refuse(reason, entry.name, "has an absolute path");
		if (entry.name.FindFirst('\\') >= 0)
			return Refuse(reason, entry.name, "holds a backslash");
		if (entry.isEncrypted)
			return Refuse(reason, entry.name, "is encrypted");
		Parts parts = Split(name);
		// Names such as "." or "./" reduce to no parts at all.
		if (parts.empty())
			return Refuse(reason, entry.name, "names the target itself");
		for (const std::string& part : parts) {
			if (part == "..")
				return Refuse(reason, entry.name, "leads out of the target");
		}
		// A link cannot be made to hold nothing.
		if (entry.isLink && entry.linkTarget.IsEmpty())
			return Refuse(reason, entry.name, "is a link to nothing");
		if (entry.isLink)
			links.insert(Join(parts, parts.size()));
		names.push_back(parts);
	}

	// Runs after all links are known, so a link listed after the entries beneath it still counts.
	// Only proper prefixes are tried: with a link "lib", "lib/x" is refused at length 1, while the
	// link entry itself passes.
	for (size_t i = 0; i < entries.size(); i++) {
		const Parts& parts = names[i];
		for (size_t length = 1; length < parts.size(); length++) {
			if (links.count(Join(parts, length)) != 0) {
				return Refuse(reason, entries[i].name,
					"would be written through a symbolic link");
			}
		}
	}
	return B_OK;
}


std::string
unpacked_entry_path(const char* name)
{
	Parts parts = Split(name);
	return Join(parts, parts.size());
}
