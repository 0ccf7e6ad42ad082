// ExtractorRoster: add-on folders, dlopen, sniffing.

#include "media/ExtractorRoster.h"

#include <algorithm>
#include <dirent.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace BPrivate {

namespace {

// Returns the folder of the shared object that contains this function, found through dladdr.
// Symlinks are resolved when realpath succeeds. Failure gives an empty string, and a path without
// a slash gives ".".
std::string
platform_library_folder()
{
	Dl_info info;
	if (dladdr((void*)&platform_library_folder, &info) == 0
		|| info.dli_fname == nullptr) {
		return std::string();
	}
	char* resolved = realpath(info.dli_fname, nullptr);
	std::string path = resolved != nullptr ? resolved : info.dli_fname;
	free(resolved);
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? std::string(".")
		: path.substr(0, slash);
}


bool
has_suffix(const std::string& name, const char* suffix)
{
	size_t length = strlen(suffix);
	// The name must be longer than the suffix, so an entry named just ".so" is not taken.
	return name.size() > length
		&& name.compare(name.size() - length, length, suffix) == 0;
}


// An add-on that is loaded and exports an instantiate function but has not sniffed yet. It is
// preferred when its sniffer MIME type matches a hint.
struct Candidate {
	std::string	path;
	void*		image;
	instantiate_extractor_func instantiate;
	bool		preferred;
};

} // namespace


std::vector<std::string>
ExtractorRoster::MediaAddOnFolders()
{
	std::vector<std::string> roots;
	const char* list = getenv("ORVANE_ADDON_PATH");
	if (list != nullptr) {
		std::string all = list;
		size_t start = 0;
		// Splits on colons and drops empty segments. For example "a::b:" gives "a" and "b": the
		// empty piece between the colons and the end after the last colon are skipped.
		while (start <= all.size()) {
			size_t end = all.find(':', start);
			if (end == std::string::npos)
				end = all.size();
			if (end > start)
				roots.push_back(all.substr(start, end - start));
			start = end + 1;
		}
	} else {
		// Without the variable there is a single root, and none when the library folder cannot be
		// found.
		std::string folder = platform_library_folder();
		if (!folder.empty())
			roots.push_back(folder + "/orvane/add-ons");
	}

	std::vector<std::string> folders;
	for (const std::string& root : roots)
		folders.push_back(root + "/media");
	return folders;
}


std::vector<std::string>
ExtractorRoster::MediaAddOnFiles()
{
	std::vector<std::string> files;
	for (const std::string& folder : MediaAddOnFolders()) {
		DIR* dir = opendir(folder.c_str());
		// Missing or unreadable folders are skipped silently.
		if (dir == nullptr)
			continue;
		std::vector<std::string> names;
		while (struct dirent* entry = readdir(dir)) {
			std::string name = entry->d_name;
			if (has_suffix(name, ".so"))
				names.push_back(name);
		}
		closedir(dir);
		// Names are sorted within each folder while folders keep their listed order, so the load
		// order depends only on the folder contents.
		std::sort(names.begin(), names.end());
		for (const std::string& name : names) {
			std::string path = folder + "/" + name;
			struct stat st;
			// stat follows symlinks, so a link to a regular file counts and links to folders do
			// not.
			if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
				files.push_back(path);
		}
	}
	return files;
}


status_t
ExtractorRoster::Instantiate(BPositionIO* source,
	const std::vector<std::string>& mimeHints, LoadedExtractor* result)
{
	if (source == nullptr || result == nullptr)
		return B_BAD_VALUE;

	std::vector<Candidate> candidates;
	for (const std::string& path : MediaAddOnFiles()) {
		void* image = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
		// An add-on that fails to load, or lacks the entry point, is skipped and never counts
		// against the others.
		if (image == nullptr)
			continue;
		instantiate_extractor_func instantiate
			= (instantiate_extractor_func)dlsym(image,
				"instantiate_extractor");
		if (instantiate == nullptr) {
			dlclose(image);
			continue;
		}
		bool preferred = false;
		const char* const* sniffer
			= (const char* const*)dlsym(image, "mime_type_sniffer");
		// The sniffer symbol is a const char* variable, so dlsym gives its address and it is
		// dereferenced once. Hints match case-insensitively.
		if (sniffer != nullptr && *sniffer != nullptr) {
			for (const std::string& hint : mimeHints) {
				if (strcasecmp(hint.c_str(), *sniffer) == 0)
					preferred = true;
			}
		}
		candidates.push_back({ path, image, instantiate, preferred });
	}
	// The stable sort moves preferred add-ons ahead of the rest and keeps file order within each
	// group.
	std::stable_sort(candidates.begin(), candidates.end(),
		[](const Candidate& a, const Candidate& b) {
			return a.preferred && !b.preferred;
		});

	status_t status = B_MEDIA_NO_HANDLER;
	for (Candidate& candidate : candidates) {
		// Every candidate is visited. Once one has accepted the source, the rest are only
		// unloaded, so the winner's image is the only one left open.
		if (result->extractor != nullptr) {
			dlclose(candidate.image);
			continue;
		}
		Extractor* extractor = candidate.instantiate();
		if (extractor == nullptr) {
			dlclose(candidate.image);
			continue;
		}
		extractor->SetSource(source);
		int32 streamCount = 0;
		int32 chunkSize = 0;
		// The source is rewound before each sniff, so every add-on starts at offset 0. A failed
		// seek counts as a rejection.
		if (source->Seek(0, SEEK_SET) == 0
			&& extractor->Sniff(&streamCount, &chunkSize) == B_OK) {
			result->extractor = extractor;
			result->image = candidate.image;
			result->streamCount = streamCount;
			result->chunkSize = chunkSize;
			result->addOnPath = candidate.path;
			status = B_OK;
			continue;
		}
		// The extractor is deleted before its image is closed, because its code lives in that
		// image.
		delete extractor;
		dlclose(candidate.image);
	}
	return status;
}


void
ExtractorRoster::Unload(LoadedExtractor* loaded)
{
	if (loaded == nullptr)
		return;
	// The extractor is deleted first, for the same reason as in Instantiate.
	delete loaded->extractor;
	loaded->extractor = nullptr;
	if (loaded->image != nullptr)
		dlclose(loaded->image);
	loaded->image = nullptr;
}

} // namespace BPrivate
