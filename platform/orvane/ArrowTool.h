/*
 * BArrowTool: one of a tool bar's two arrow buttons. The collapse arrow,
 * at the bar's start, collapses the bar to a thin strip and expands it
 * again; the extend arrow, at its end, shows while tools do not fit and
 * offers them in its menu.
 */
#ifndef _ORV_ARROW_TOOL_H
#define _ORV_ARROW_TOOL_H

#include <orvane/Tool.h>

namespace Orv {
namespace Interface {

class BArrowTool : public BTool {
public:
	//! The collapse arrow with `collapse`, else the extend arrow; flat.
	explicit				BArrowTool(bool collapse);
	virtual					~BArrowTool();

	//! The frame as for any tool, then the arrow's triangle.
	virtual void			Draw(BRect updateRect);
	/*! 11 pixels along the bar; across it as much as the bar's tools
		(see BToolBar::ResizeToPreferred()). */
	virtual void			GetPreferredSize(float* width, float* height);
	/*! A click collapses or expands the bar (collapse arrow), or opens
		the menu of the tools that do not fit (extend arrow). */
	virtual void			MouseUp(BPoint where);
	//! Space or Enter act as a click.
	virtual void			KeyDown(const char* bytes, int32 numBytes);

	//! Whether this is the collapse arrow.
	bool					IsCollapseArrow() const;

	/*! The triangle the arrow shows, in its own coordinates: the extend
		arrow points right; the collapse arrow points the way the bar
		will go (out of the strip when collapsed, back into the bar's
		start when expanded). */
	static	void			Triangle(bool collapse, orientation direction,
								bool collapsed, BPoint* points);

private:
			void			_Act();

	virtual	void			_ReservedArrowTool1();
	virtual	void			_ReservedArrowTool2();
	virtual	void			_ReservedArrowTool3();
	virtual	void			_ReservedArrowTool4();
	virtual	void			_ReservedArrowTool5();
	virtual	void			_ReservedArrowTool6();
	virtual	void			_ReservedArrowTool7();
	virtual	void			_ReservedArrowTool8();
	virtual	void			_ReservedArrowTool9();
	virtual	void			_ReservedArrowTool10();

	bool					fCollapse;
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_ARROW_TOOL_H
