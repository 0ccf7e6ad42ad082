/*
 * The tool bar and its tools, as the toolkit offers them: the same classes
 * as the maker's library (orvane/ToolBar.h and its tool headers), under the
 * toolkit's namespace, so that a window written against the toolkit and
 * one written against the library share one implementation.
 *
 * BToolBar: a row or column of tools with a collapse arrow at its start
 * and an extend arrow that offers the tools that do not fit.
 * BTool: a push button of a bar. BStringTool: a button with text.
 * BBitmapTool: a button with an icon and optional text. BDividerTool: a gap
 * between groups. BArrowTool: the bar's two arrows.
 */
#ifndef _TOOLKIT_TOOL_BAR_H
#define _TOOLKIT_TOOL_BAR_H

#include <orvane/ArrowTool.h>
#include <orvane/BitmapTool.h>
#include <orvane/DividerTool.h>
#include <orvane/StringTool.h>
#include <orvane/Tool.h>
#include <orvane/ToolBar.h>

namespace Orv {
namespace Experimental {
namespace Interface {

using Orv::Interface::BToolBar;
using Orv::Interface::BTool;
using Orv::Interface::BStringTool;
using Orv::Interface::BBitmapTool;
using Orv::Interface::BDividerTool;
using Orv::Interface::BArrowTool;

using Orv::Interface::nu_button_style;
using Orv::Interface::NU_FLAT_BUTTON;
using Orv::Interface::NU_FRAMED_BUTTON;

using Orv::Interface::nu_border_style;
using Orv::Interface::NU_NO_BORDER;
using Orv::Interface::NU_BORDER;

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_TOOL_BAR_H
