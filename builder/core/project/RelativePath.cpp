/*
 * Computes relative paths by string work alone, without the file system: trailing slashes are
 * trimmed, a path below the base is cut to its rest, and otherwise the shared folder prefix is
 * found and each remaining base level becomes "../".
 */
#include "core/project/RelativePath.h"

#include <string.h>

#include <algorithm>

namespace {

//! `path` without trailing slashes (but "/" stays "/").
BString
WithoutTrailingSlash(const char* path)
{
	BString text(path);
	while (text.Length() > 1 && text.EndsWith("/"))
		text.Truncate(text.Length() - 1);
	return text;
}


void
SplitLeaf(const BString& path, BString& folder, BString& leaf)
{
	int32 slash = path.FindLast('/');
	if (slash < 0) {
		folder = "";
		leaf = path;
		return;
	}
	// A slash at index 0 is the root, so "/x" splits into folder "/" and leaf "x" rather than an
	// empty folder.
	folder.SetTo(path.String(), slash > 0 ? slash : 1);
	leaf.SetTo(path.String() + slash + 1);
}

} // namespace


BString
RelativePath(const char* base, const char* path)
{
	BString baseText = WithoutTrailingSlash(base != nullptr ? base : "");
	BString pathText = WithoutTrailingSlash(path != nullptr ? path : "");
	if (pathText == baseText)
		return BString();
	BString folder, leaf;
	SplitLeaf(pathText, folder, leaf);
	// A file directly in the base is just its leaf; deeper or outside paths go through the folder
	// form.
	if (folder == baseText)
		return leaf;
	return RelativePath(baseText.String(), folder.String(), leaf.String());
}


BString
RelativePath(const char* base, const char* folder, const char* leaf)
{
	BString baseText = WithoutTrailingSlash(base != nullptr ? base : "");
	BString full = WithoutTrailingSlash(folder != nullptr ? folder : "");
	full << "/" << (leaf != nullptr ? leaf : "");

	BString below(baseText);
	if (!below.EndsWith("/"))
		below << "/";
	// Example: base "/a/b" and full "/a/b/c/d.h" both start with "/a/b/", so the result is
	// "c/d.h".
	if (full.StartsWith(below.String())) {
		BString result(full.String() + below.Length());
		while (result.FindFirst("//") >= 0)
			result.ReplaceAll("//", "/");
		return result;
	}

	// The deepest folder holding both: the longest common beginning that
	// ends at a folder boundary of both paths.
	BString folderText = WithoutTrailingSlash(folder != nullptr ? folder : "");
	int32 common = 0;
	int32 length = std::min(baseText.Length(), folderText.Length());
	for (int32 i = 0; i < length && baseText[i] == folderText[i]; i++) {
		if (baseText[i] == '/')
			common = i;
	}
	if (length > 0 && baseText.Length() >= length
		&& strncmp(baseText.String(), folderText.String(), length) == 0) {
		// One is a prefix of the other: it is the common folder when the
		// longer one continues with a "/" there (or both end there).
		char after = baseText.Length() > length ? baseText[length]
			: folderText.Length() > length ? folderText[length] : '/';
		// Example: base "/a/bc" against folder "/a/b" matches over four characters, but "c"
		// follows, so common stays at the slash at index 2.
		if (after == '/')
			common = length;
	}

	int32 levels = 0;
	for (int32 i = common; i < baseText.Length(); i++) {
		if (baseText[i] == '/')
			levels++;
	}
	BString result;
	for (int32 i = 0; i < levels; i++)
		result << "../";
	// The rest keeps its leading slash, so base "/a/b" and folder "/a" give "../" then "/x.h"; the
	// collapsing below turns "..//x.h" into "../x.h".
	result << (full.String() + common);
	while (result.FindFirst("//") >= 0)
		result.ReplaceAll("//", "/");
	if (result.StartsWith("/") && levels == 0)
		result.Remove(0, 1);
	return result;
}


int
CountOccurencesOf(const BString* string, const char* text)
{
	if (string == nullptr || text == nullptr || text[0] == '\0')
		return 0;
	int count = 0;
	int32 length = (int32)strlen(text);
	// Searching resumes after each match, so "aa" occurs twice in "aaaa", not three times.
	for (int32 at = string->FindFirst(text); at >= 0;
			at = string->FindFirst(text, at + length)) {
		count++;
	}
	return count;
}
