// update_mime_info(): gives files and folders their types.

#include <storage/Mime.h>

#include <storage/File.h>
#include <storage/FileTypeSniffer.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

using BPrivate::Storage::FileTypeSniffer;

namespace {

// Only files sniffed as this type get their signature copied in update_node.
const char kExecutableType[] = "application/x-vnd.Be-elfexecutable";
const char kSignatureAttribute[] = "BEOS:APP_SIG";
// Folders nested deeper than this are not walked (a walk that deep is
// a mistake, not a tree).
const int kMaxDepth = 256;


// A program carries its signature as a resource; the file gets it as an
// attribute, so that opening the file can launch the right program.
void
copy_signature(BNode* node, const char* path, bool force)
{
	attr_info info;
	// Without `force`, any existing signature attribute is kept, whatever it holds.
	if (!force && node->GetAttrInfo(kSignatureAttribute, &info) == B_OK)
		return;
	BFile file(path, B_READ_ONLY);
	if (file.InitCheck() != B_OK)
		return;
	BResources resources(&file);
	if (resources.InitCheck() != B_OK)
		return;
	size_t size = 0;
	const char* signature = (const char*)resources.LoadResource(
		B_MIME_STRING_TYPE, kSignatureAttribute, &size);
	// An empty resource and one longer than B_MIME_TYPE_LENGTH are skipped; strnlen then stops at
	// the first null within `size`, so resource data with no null is never read past its end.
	if (signature == nullptr || size == 0 || size > B_MIME_TYPE_LENGTH)
		return;
	std::string text(signature, strnlen(signature, size));
	if (!BMimeType::IsValid(text.c_str()))
		return;
	// The length includes the terminating null.
	node->WriteAttr(kSignatureAttribute, B_MIME_STRING_TYPE, 0, text.c_str(),
		text.size() + 1);
}


status_t
update_node(const FileTypeSniffer& sniffer, const std::string& path,
	const struct stat& st, bool force)
{
	BNode node(path.c_str());
	status_t status = node.InitCheck();
	if (status != B_OK)
		return status;
	BNodeInfo info(&node);
	char existing[B_MIME_TYPE_LENGTH];
	bool hasType = info.GetType(existing) == B_OK;
	// An existing type is kept unless `force` is set.
	if (hasType && !force)
		return B_OK;

	std::string type;
	bool generic = false;
	status = sniffer.TypeFor(path.c_str(), st, &type, &generic);
	if (status != B_OK)
		return status;
	// An empty type means the sniffer found nothing, and a generic guess never replaces an
	// existing type, even when `force` is set.
	if (type.empty() || (generic && hasType))
		return B_OK;
	// The type is written only when it differs from the one already there.
	if (!hasType || strcmp(existing, type.c_str()) != 0) {
		status = info.SetType(type.c_str());
		if (status != B_OK)
			return status;
	}
	if (type == kExecutableType)
		copy_signature(&node, path.c_str(), force);
	return B_OK;
}


status_t
update_tree(const FileTypeSniffer& sniffer, const std::string& path,
	bool recursive, bool force, int depth)
{
	struct stat st;
	if (lstat(path.c_str(), &st) != 0)
		return status_from_errno(errno);
	// Links carry no attributes of their own and are not followed.
	if (S_ISLNK(st.st_mode))
		return B_OK;

	status_t result = update_node(sniffer, path, st, force);
	if (!recursive || !S_ISDIR(st.st_mode))
		return result;
	// `depth` counts levels below the starting path; at kMaxDepth this folder still gets its own
	// type, but its entries are not visited and B_LINK_LIMIT is reported unless an earlier error
	// came first.
	if (depth >= kMaxDepth)
		return result != B_OK ? result : B_LINK_LIMIT;

	DIR* folder = opendir(path.c_str());
	if (folder == nullptr)
		return result != B_OK ? result : status_from_errno(errno);
	while (struct dirent* entry = readdir(folder)) {
		if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
			continue;
		// At the root this avoids a doubled slash, such as "//etc".
		std::string child = path == "/" ? "/" + std::string(entry->d_name)
			: path + "/" + entry->d_name;
		status_t status = update_tree(sniffer, child, true, force, depth + 1);
		// The first error is kept, and the walk goes on through the remaining entries.
		if (result == B_OK)
			result = status;
	}
	closedir(folder);
	return result;
}

} // namespace


status_t
update_mime_info(const char* path, int recursive, int /*synchronous*/,
	int force)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	// One sniffer serves the whole walk; the synchronous flag is ignored.
	FileTypeSniffer sniffer;
	return update_tree(sniffer, path, recursive != 0, force != 0, 0);
}
