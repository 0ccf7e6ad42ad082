/*
 * Private to the interface kit: the small window that shows a view's
 * tooltip text near the pointer.
 */
#ifndef _INTERFACE_TOOL_TIP_WINDOW_H
#define _INTERFACE_TOOL_TIP_WINDOW_H

#include <interface/Window.h>

namespace BPrivate {

class ToolTipWindow : public BWindow {
public:
	//! A tooltip showing `text` with its left-top at `screenWhere`.
							ToolTipWindow(const char* text,
								BPoint screenWhere);
};

} // namespace BPrivate

#endif // _INTERFACE_TOOL_TIP_WINDOW_H
