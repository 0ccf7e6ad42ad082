/*
 * Maps a category index to its application folder, taken from the shared kMakeFileCategory table,
 * and to its system-menu folder, refusing indexes outside 0 to kCategoryCount - 1.
 */
#include "PackageCategories.h"

const char* const kMenuCategory[kCategoryCount] = {
	"CD-Tools", "Development", "Emulators", "Games", "Graphics", "Internet",
	"Music", "Network", "Office", "System", "Tools", "Video", "Demos",
	"Custom"
};

namespace {

// Every menu folder except "Demos" lies below "Software/".
const char* const kSoftwareMenu[kCategoryCount] = {
	"Software/CD-Tools", "Software/Development", "Software/Emulators",
	"Software/Games", "Software/Graphics", "Software/Internet",
	"Software/Music", "Software/Network", "Software/Office",
	"Software/System", "Software/Tools", "Software/Video", "Demos",
	"Software/Custom"
};

} // namespace


const char*
category_app_folder(int32 category)
{
	// An index out of range gives nullptr here but "" from category_menu_folder, so callers check
	// the two results differently.
	if (category < 0 || category >= kCategoryCount)
		return nullptr;
	return kMakeFileCategory[category];
}


const char*
category_menu_folder(int32 category)
{
	if (category < 0 || category >= kCategoryCount)
		return "";
	return kSoftwareMenu[category];
}
