/*
 * BToolBar: a row (or column) of tools with two built-in arrows.
 *
 * The collapse arrow at the bar's start shrinks the bar to a 10-pixel
 * strip that shows only that arrow, and expands it again; each time the
 * window hears of it at once, through a message whose code is 1 after
 * collapsing and 0 after expanding, with the bar's name as "who". The
 * extend arrow at the end of a horizontal bar shows while the bar is too
 * short for its tools: the tools that do not fit hide, from the last one
 * on, and its menu offers them in their bar order; choosing one sends
 * that tool's message to its target.
 *
 * Tools stand 4 pixels apart, in the order they were added; the bar sizes
 * and places them. The tools are the bar's children and go with it; a
 * tool taken out with RemoveTool() is the caller's again.
 */
#ifndef _ORV_TOOL_BAR_H
#define _ORV_TOOL_BAR_H

#include <app/Messenger.h>
#include <interface/View.h>
#include <orvane/Tool.h>
#include <support/String.h>

#include <vector>

class BMenuItem;
class BPopUpMenu;

namespace Orv {
namespace Interface {

class BArrowTool;

//! Whether a bar draws a bevel around itself.
enum nu_border_style : uint32 {
	NU_NO_BORDER = 0,
	NU_BORDER = 1	// a light and a dark line, tools 3 pixels in, not 1
};

class BToolBar : public BView {
public:
	/*! An empty bar along `direction`; it gets B_FRAME_EVENTS on top of
		`flags`. */
							BToolBar(BRect frame, const BString& name,
								orientation direction = B_HORIZONTAL,
								nu_border_style border = NU_BORDER,
								uint32 resizingMode = B_FOLLOW_LEFT_RIGHT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW);
	virtual					~BToolBar();

	/*! Appends `tool` (taken over) after the last tool, at its preferred
		size. */
	void					AddTool(BTool* tool);
	/*! Inserts `tool` (taken over) before the tool at `index`, moving
		that one and the ones after it along; an index outside the tools
		appends. */
	void					AddTool(BTool* tool, int32 index);
	/*! Takes `tool` out and moves the tools after it back into its
		place; the caller owns it again, shown. False when the bar does
		not hold it. */
	bool					RemoveTool(BTool* tool);
	//! The same for the tool at `index`; false when there is none.
	bool					RemoveTool(int32 index);
	int32					CountTools() const;
	//! The tool at `index`, or null outside the tools.
	BTool*					ToolAt(int32 index) const;
	//! Where `tool` stands, or -1.
	int32					IndexOf(BTool* tool) const;

	orientation				Orientation() const;
	nu_border_style			BorderStyle() const;
	bool					IsCollapsed() const;

	//! Makes every tool send to `target`.
	void					SetTargetForItems(BHandler* target);
	void					SetTargetForItems(BMessenger target);
	//! Gives every tool `style`.
	void					SetStyleForTools(nu_button_style style);

	/*! Collapses the bar to a strip or expands it again, then tells the
		window (see the class comment); asking for the state it is in
		only redraws. */
	void					SetCollapsed(bool collapse);

	/*! A new menu item (the caller's) standing for `tool` in the extend
		arrow's menu: its icon and text, its message and target. */
	BMenuItem*				NewMenuItem(BTool* tool);

	//! The arrow at the bar's start.
	BArrowTool*				CollapseArrow() const;
	//! The arrow at the end of the bar, which holds the overflow menu.
	BArrowTool*				ExtendArrow() const;

	//! Takes the parent's colours (the panel's without a parent).
	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	//! Hides the tools that no longer fit, or shows those that do again.
	virtual void			FrameResized(float width, float height);
	/*! As long as it is now, and across as much as its largest tool wants
		plus the inset on both sides. */
	virtual void			GetPreferredSize(float* width, float* height);
	/*! Gives every tool and both arrows the bar's cross size (keeping
		their length), then takes the preferred size. */
	virtual void			ResizeToPreferred();
	virtual void			MessageReceived(BMessage* message);

private:
	friend class BArrowTool;

	//! A tool of the bar, and its item in the overflow menu while hidden.
	struct Entry {
		BTool*		tool;
		BMenuItem*	overflowItem;
	};

			bool			_IsHorizontal() const;
			bool			_HasBorder() const;
			//! Sizes `tool` and puts it after the tool at `index` - 1.
			void			_Place(BTool* tool, int32 index);
			//! Moves the tools from `index` on by `distance` along the bar.
			void			_Shift(int32 index, float distance);
			BTool*			_Take(int32 index);
			/*! Hides the tools that do not fit (listing them in the
				overflow menu) and shows the others; horizontal and
				expanded bars only. */
			void			_UpdateOverflow();
			/*! Brings the overflow items up to date with their tools
				(enabled state, message, target, text) before the menu
				opens. */
			void			_SyncOverflowItems();
			void			_SetExtendArrowShown(bool shown);
			BPopUpMenu*		_OverflowMenu() const;
			void			_Collapse();
			void			_Expand();

	virtual	void			_ReservedToolBar1();
	virtual	void			_ReservedToolBar2();
	virtual	void			_ReservedToolBar3();
	virtual	void			_ReservedToolBar4();
	virtual	void			_ReservedToolBar5();
	virtual	void			_ReservedToolBar6();
	virtual	void			_ReservedToolBar7();
	virtual	void			_ReservedToolBar8();
	virtual	void			_ReservedToolBar9();
	virtual	void			_ReservedToolBar10();

							BToolBar(const BToolBar&);
	BToolBar&				operator=(const BToolBar&);

	BArrowTool*				fCollapseArrow;
	BArrowTool*				fExtendArrow;
	std::vector<Entry>		fTools;
	orientation				fOrientation;
	nu_border_style			fBorder;
	bool					fCollapsed;
	bool					fExtendArrowShown;
	//! The bar's size across its axis before it collapsed.
	float					fExpandedCross;
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_TOOL_BAR_H
