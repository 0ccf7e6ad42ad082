/*
 * BTabView: a control whose tabs sit in a header along its left, top or
 * bottom edge and whose pages, one per tab, are shown one at a time.
 *
 * The view has two children: the page stack (child 0), which shows the
 * selected tab's page, and the header (child 1), which draws the tabs and
 * takes the clicks on them. Selecting a tab, by a click or by the keyboard
 * (the arrows along the header move the focus marker, Enter or Space select
 * the marked tab), invokes the control's message.
 *
 * This header brings the tab classes too (BTab, BStringTab, BitmapTab).
 */
#ifndef _TOOLKIT_TAB_VIEW_H
#define _TOOLKIT_TAB_VIEW_H

#include <interface/Control.h>
#include <orvane/StackedViewManager.h>
#include <support/String.h>

#include <vector>

namespace Orv {
namespace Experimental {
namespace Interface {

//! The edge of the tab view the header lies along.
enum tab_orientation : unsigned int {
	toLeft = 0,
	toTop = 1,
	//! Not supported: asking for it stops in the debugger.
	toRight = 2,
	toBottom = 3
};

//! Where a tab sits in its row.
enum tab_position : unsigned int {
	//! The tab at index 0.
	tabFirst = 0,
	tabMiddle = 1,
	//! The last tab of a row of more than one.
	tabLast = 2
};

//! How a tab is drawn.
enum draw_state : unsigned int {
	drawNormal = 0,
	//! The pointer is over the tab.
	drawHover = 1
};

class BTab;

namespace Private {
class BTabHeader;
}

class BTabView : public BControl {
public:
	/*! A tab view named and labelled `name` that invokes `message` (taken
		over, may be null) when the user selects a tab. It is always
		navigable and gets frame events, whatever `flags` says. */
							BTabView(BRect frame, const BString& name,
								uint32 resizingMode, uint32 flags,
								BMessage* message,
								tab_orientation orientation);
	//! Deletes every tab; the pages go with the view's children.
	virtual					~BTabView();

							BTabView(const BTabView&) = delete;
	BTabView&				operator=(const BTabView&) = delete;

	/*! Appends `tab` (taken over) and puts its page in the stack; returns
		its index. The first tab added is selected, without a notification.
		A null tab, a tab without a page or a tab already in the view is a
		programming error: it stops in the debugger and gives -1 as uint32
		(the caller keeps such a tab). */
	uint32					AddTab(BTab* tab);
	/*! Takes the tab at `index` (checked) out with its page; the caller
		owns both again. The selection stays on the same tab when it can,
		else moves to the tab before (to the new first tab when the first
		was removed); without tabs nothing is selected. Null for a bad
		index. */
	BTab*					RemoveTab(uint32 index);
	//! As RemoveTab(uint32) for `tab`, which must be one of this view's.
	BTab*					RemoveTab(BTab& tab);

	/*! Shows the page of the tab at `index` (checked), marks it selected
		and calls SelectionChanged(). */
	void					SelectTab(uint32 index);
	//! The selected index, or -1 as uint32 when no tab is selected.
	uint32					GetSelectedIndex() const;
	//! The selected tab, or null.
	BTab*					GetSelectedTab();

	//! Moves the focus marker to the tab at `index` (checked).
	void					SetFocusedTab(uint32 index);
	//! The tab with the focus marker, or -1 as uint32 when none has it.
	uint32					GetFocusedTab() const;

	uint32					CountTabs() const;
	//! The tab at `index` (checked), or null.
	BTab*					TabAt(uint32 index) const;
	/*! The index of `tab`; a tab that is not in this view stops in the
		debugger and gives -1 as uint32. */
	uint32					TabIndex(const BTab& tab) const;
	//! B_OK and the index of `tab`, or -1 when it is not in this view.
	status_t				IndexOf(const BTab& tab, uint32& index) const;

	/*! Moves the header to another edge; toRight stops in the debugger
		and changes nothing. */
	void					SetTabOrientation(tab_orientation orientation);
	tab_orientation			TabOrientation() const;

	/*! The frame of the tab at `index` in the header's coordinates; an
		invalid rectangle for an index beyond the tabs. */
	BRect					GetTabFrame(uint32 index) const;
	//! The bounds of the page stack: the size every page gets.
	BRect					GetContentArea() const;
	Orv::Interface::BStackedViewManager* GetViewManager();
	/*! The header's current thickness: its width for tabs on the left,
		its height for tabs on the top or bottom. */
	float					HeaderSize() const;
	//! The thickness the header wants for the tabs it holds.
	float					CalcHeaderSize();

	/*! Resizes the view so that its pages get `width` × `height` (as
		BRect widths and heights, so one less than the pixels). */
	void					ResizeToTabSize(float width, float height);
	void					ResizeToTabSize(const BPoint& size);

	virtual void			Draw(BRect updateRect);
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	virtual void			MakeFocus(bool focus = true);
	virtual void			FrameResized(float width, float height);
	virtual void			AttachedToWindow();
	/*! Room for the header and the largest page side by side along the
		header's axis, and for the larger of the two across it. */
	virtual void			GetPreferredSize(float* width, float* height);

	/*! Called after the user or the program selected the tab at `index`;
		the default invokes the control's message. */
	virtual void			SelectionChanged(uint32 index);

private:
	friend class BTab;

	//! Lays the header and the pages out when the header's size changed.
			void			_AdjustRects(bool force = false);
	//! Puts the header and the stack at the rectangles of `headerSize`.
			void			_ApplyLayout(float headerSize);
	//! Marks `index` focused and every other tab not.
			void			_MarkFocused(int32 index);
			void			_MoveFocus(int32 step);
			bool			_IsValidIndex(int32 index) const;
			bool			_CheckIndex(uint32 index) const;

	virtual void			_ReservedTabView1();
	virtual void			_ReservedTabView2();
	virtual void			_ReservedTabView3();
	virtual void			_ReservedTabView4();
	virtual void			_ReservedTabView5();
	virtual void			_ReservedTabView6();
	virtual void			_ReservedTabView7();
	virtual void			_ReservedTabView8();
	virtual void			_ReservedTabView9();
	virtual void			_ReservedTabView10();
	virtual void			_ReservedTabView11();
	virtual void			_ReservedTabView12();
	virtual void			_ReservedTabView13();
	virtual void			_ReservedTabView14();
	virtual void			_ReservedTabView15();

	Private::BTabHeader*	fHeader;
	Orv::Interface::BStackedViewManager* fStack;
	std::vector<BTab*>		fTabs;
	tab_orientation			fOrientation;
	int32					fSelectedIndex;
	int32					fFocusedIndex;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

// The tabs, whose headers need the enumerations above.
#include <toolkit/tabview/BitmapTab.h>

#endif // _TOOLKIT_TAB_VIEW_H
