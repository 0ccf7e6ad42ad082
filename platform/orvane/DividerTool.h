/*
 * BDividerTool: a gap between groups of tools; it shows only the bar.
 */
#ifndef _ORV_DIVIDER_TOOL_H
#define _ORV_DIVIDER_TOOL_H

#include <orvane/Tool.h>

namespace Orv {
namespace Interface {

class BDividerTool : public BTool {
public:
	/*! An unnamed divider without message. Tab passes it by: there is
		nothing on it to act on. */
							BDividerTool();
	virtual					~BDividerTool();

	//! Only the bar's background.
	virtual void			Draw(BRect updateRect);
	//! 5 × 1 in a horizontal bar, 1 × 5 in a vertical one.
	virtual void			GetPreferredSize(float* width, float* height);

private:
	virtual	void			_ReservedDividerTool1();
	virtual	void			_ReservedDividerTool2();
	virtual	void			_ReservedDividerTool3();
	virtual	void			_ReservedDividerTool4();
	virtual	void			_ReservedDividerTool5();
	virtual	void			_ReservedDividerTool6();
	virtual	void			_ReservedDividerTool7();
	virtual	void			_ReservedDividerTool8();
	virtual	void			_ReservedDividerTool9();
	virtual	void			_ReservedDividerTool10();
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_DIVIDER_TOOL_H
