/*
 * Finding and loading the extractor add-ons.
 *
 * The media add-ons live in the "media" folder of each add-on folder. The
 * add-on folders are the ones listed, separated by colons, in the
 * environment variable ORVANE_ADDON_PATH when it is set; otherwise the one
 * folder "orvane/add-ons" beside the platform library, which is the build
 * tree's add-on folder when a program runs from the build and the installed
 * one after installation.
 */
#ifndef _EXTRACTOR_ROSTER_H
#define _EXTRACTOR_ROSTER_H

#include <media/MediaExtractor.h>

#include <string>
#include <vector>

namespace BPrivate {

//! An extractor that sniffed its source, with the add-on that made it.
struct LoadedExtractor {
	Extractor*		extractor = nullptr;
	void*			image = nullptr;		// dlopen handle
	int32			streamCount = 0;
	int32			chunkSize = 0;
	std::string		addOnPath;
};

class ExtractorRoster {
public:
	//! The folders searched for media add-ons, in order.
	static std::vector<std::string> MediaAddOnFolders();
	//! The add-on files of those folders, sorted by name within a folder.
	static std::vector<std::string> MediaAddOnFiles();

	/*! Lets every add-on sniff `source`; the first that accepts it wins,
		trying first those whose sniffer MIME type is in `mimeHints`.
		B_MEDIA_NO_HANDLER when none accepts the source. */
	static status_t			Instantiate(BPositionIO* source,
								const std::vector<std::string>& mimeHints,
								LoadedExtractor* result);
	//! Deletes the extractor and unloads its add-on.
	static void				Unload(LoadedExtractor* loaded);
};

} // namespace BPrivate

#endif // _EXTRACTOR_ROSTER_H
