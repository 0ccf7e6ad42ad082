/*
 * The icon the file manager shows for a file, at the size a view wants
 * (the suite asks for 16, 18, 20, 24, 32, 48 and 52 pixels).
 */
#ifndef _ORV_TRACKER_ICON_H
#define _ORV_TRACKER_ICON_H

#include <support/SupportDefs.h>

#include <string>
#include <vector>

class BBitmap;
class BEntry;
struct entry_ref;

namespace Orv {
namespace Tracker {

/*! The icon of `entry`, `size` pixels square, as a B_RGBA32 bitmap the
	caller owns. In order: the file's own icon; for an SVG file, its
	picture; the icon the type database keeps for its type; the desktop
	icon theme's icon for its type (a folder's for folders), falling back
	to the theme's generic icon of its kind. A link shows what it points
	to. Null when the entry does not exist, `size` is out of range (1 to
	1024) or no icon at all can be found. */
BBitmap* GetTrackerIcon(const BEntry& entry, int32 size);
BBitmap* GetTrackerIcon(const entry_ref& ref, int32 size);
/*! The same for the file at `path`, which may be a "/boot" path (it goes
	through the boot mapping). */
BBitmap* GetTrackerIcon(const char* path, int32 size);

/*! The icon theme names to try for `type`, best first: its own, its
	canonical name's, the generic icon the type database names, the
	generic icon of its media, and the generic application icon. */
std::vector<std::string> IconNamesForType(const char* type);

} // namespace Tracker
} // namespace Orv

#endif // _ORV_TRACKER_ICON_H
