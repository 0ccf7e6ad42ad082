/*
 * BTabHeader: the strip of a tab view that holds its tabs. It keeps the
 * frame of every tab, draws the tabs over a gradient background, selects
 * the tab that is clicked and tints the tab under the pointer.
 */
#ifndef _TOOLKIT_TAB_HEADER_H
#define _TOOLKIT_TAB_HEADER_H

#include <toolkit/TabView.h>

#include <interface/View.h>

#include <vector>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

class BTabHeader : public BView {
public:
	//! A header for the tabs of `owner`, which it lives in.
							BTabHeader(const BRect& frame,
								const BString& name, uint32 resizingMode,
								uint32 flags, BTabView& owner);
	virtual					~BTabHeader();

	//! Measures the tabs and lays their frames out along the header.
	void					SetTabFrames();
	/*! The frame of the tab at `index` in the header's coordinates; an
		index beyond the tabs stops in the debugger and gives an invalid
		rectangle. */
	const BRect&			GetTabFrame(uint32 index);
	//! Lays every tab out again (a tab's size changes all that follow).
	void					RecalcTabFrame(uint32 index);
	/*! The index of the tab under `point` and its frame in `frame`, or
		-1 (and `frame` untouched) when no tab is there. */
	int32					TabAtPoint(const BPoint& point, BRect& frame);
	//! The index of the tab under the pointer, or -1.
	int32					HoverIndex() const;
	/*! Forgets the tab under the pointer (the tabs changed); the next
		move of the pointer finds it again. */
	void					ResetHover();

	virtual void			Draw(BRect updateRect);
	/*! Selects the tab under the pointer, disabled or not; nothing while
		the tab view itself is disabled. */
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);
	virtual void			AttachedToWindow();
	//! The size that holds every tab with the header's margins.
	virtual void			GetPreferredSize(float* width, float* height);

private:
	//! Lays the frames out when their number no longer fits the tabs.
			void			_UpdateFrames();
			void			_DrawBackground();
			void			_InvalidateTab(int32 index);

	BTabView&				fOwner;
	int32					fHoverIndex;
	std::vector<BRect>		fTabFrames;
};

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_TAB_HEADER_H
