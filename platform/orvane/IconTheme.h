/*
 * Private to the maker's library: finds icons by name in the desktop's
 * icon themes (the freedesktop.org icon theme rules): the chosen theme,
 * the themes it inherits from, then "hicolor", then the plain pixmaps
 * folders. A theme's index is read once and kept.
 */
#ifndef _ORV_ICON_THEME_H
#define _ORV_ICON_THEME_H

#include <support/SupportDefs.h>

#include <string>
#include <vector>

namespace Orv {
namespace Private {

class IconTheme {
public:
	/*! The theme named `theme` as found in the "icons" folders `bases`
		(the first holding it wins for each file). */
							IconTheme(const std::vector<std::string>& bases,
								const std::string& theme);

	/*! The user's theme in the system's icon folders: $ORVANE_ICON_THEME,
		or "Adwaita", in $XDG_DATA_HOME/icons, ~/.icons and the "icons"
		folders of $XDG_DATA_DIRS. */
	static	IconTheme		Default();

	/*! The file of the first of `names` that a theme in the chain has,
		in the size nearest `size` (an exact or scalable one first);
		"" when none has any. */
			std::string		FindIcon(const std::vector<std::string>& names,
								int32 size) const;

	//! The "icons" folders looked in.
	const std::vector<std::string>& Bases() const { return fBases; }

private:
	struct Directory {
		std::string			path;
		int32				size;
		int32				minSize;
		int32				maxSize;
		int32				threshold;
		enum { kFixed, kScalable, kThreshold } type;
	};

	struct Theme {
		std::string				name;
		std::vector<Directory>	directories;
		std::vector<std::string> parents;
	};

			const Theme*	_Theme(const std::string& name) const;
			std::string		_FindIn(const Theme& theme,
								const std::vector<std::string>& names,
								int32 size) const;
			std::string		_FileIn(const Directory& directory,
								const std::string& themeName,
								const std::string& name) const;

	static	bool			_Matches(const Directory& directory, int32 size);
	static	int32			_Distance(const Directory& directory, int32 size);

	std::vector<std::string> fBases;
	std::string				fTheme;
};

} // namespace Private
} // namespace Orv

#endif // _ORV_ICON_THEME_H
