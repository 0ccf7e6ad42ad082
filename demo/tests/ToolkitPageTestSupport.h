/*
 * Shared by the toolkit page's tests: the page's named parts, found with
 * the window locked, and the system data its icons come from.
 */
#ifndef _TOOLKIT_PAGE_TEST_SUPPORT_H
#define _TOOLKIT_PAGE_TEST_SUPPORT_H

#include "ToolkitPage.h"

#include <support/BootPath.h>
#include <toolkit/StringView.h>
#include <toolkit/TextField.h>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace Toolkit = Orv::Experimental::Interface;

/*! The test's private /boot has no system data: its "beos" folder becomes
	the installed data of the build tree, where the page's icons are. */
inline void
link_system_data()
{
	std::string beos = boot_path("/boot/beos").String();
	if (access(beos.c_str(), F_OK) != 0) {
		ASSERT_EQ(symlink(installed_data_folder().String(), beos.c_str()), 0)
			<< beos;
	}
}


//! The middle of a click item's first segment, in `view`'s coordinates.
inline BPoint
link_point(const Toolkit::BStringView* view, int32 item)
{
	BRect frame = view->ClickItemAt(item).Segments()->Frame();
	return BPoint(floorf((frame.left + frame.right) / 2),
		floorf((frame.top + frame.bottom) / 2));
}


//! The middle of tab `index`'s frame, in the tab view's coordinates.
inline BPoint
tab_point(const Toolkit::BTabView* tabs, uint32 index)
{
	BRect frame = tabs->GetTabFrame(index);
	BRect header = tabs->ChildAt(1)->Frame();
	frame.OffsetBy(header.LeftTop());
	return BPoint(floorf((frame.left + frame.right) / 2),
		floorf((frame.top + frame.bottom) / 2));
}

#endif // _TOOLKIT_PAGE_TEST_SUPPORT_H
