/*
 * BTool: a push button of a tool bar (BToolBar).
 *
 * A tool is a control that invokes its message when the user presses and
 * releases the mouse button on it. A flat tool shows its button face only
 * while the pointer is over it or it is pressed; a framed one always does.
 * A tool may carry a drop menu of alternatives: a release in the tool's
 * bottom-right corner opens it under the tool, and choosing an item of a
 * radio-mode menu makes the tool take over the item's message, target and
 * label or icon, without invoking. Any other release on a pressed tool
 * invokes it.
 *
 * A tool is made with an empty frame; the bar it is added to sizes and
 * places it. BStringTool, BBitmapTool, BDividerTool and BArrowTool are the
 * kinds the bar knows.
 */
#ifndef _ORV_TOOL_H
#define _ORV_TOOL_H

#include <interface/Control.h>
#include <support/String.h>

#include <memory>

class BMenuItem;
class BPopUpMenu;

namespace Orv {
namespace Interface {

//! When a tool shows its button frame.
enum nu_button_style : uint32 {
	NU_FLAT_BUTTON = 0,		// only while the pointer is over it or pressed
	NU_FRAMED_BUTTON = 1	// always
};

class BTool : public BControl {
public:
	/*! A tool named `name` that sends `message` (taken over; may be null)
		when invoked, in the given style. */
							BTool(const BString& name, BMessage* message,
								nu_button_style style = NU_FLAT_BUTTON);
	/*! Deletes the drop menu; a menu open at that moment is deleted by
		the call that opened it, once it closes. */
	virtual					~BTool();

	//! Takes the parent's colours (the panel's without a parent).
	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	//! 30 × 30 for a plain tool.
	virtual void			GetPreferredSize(float* width, float* height);
	virtual void			ResizeToPreferred();
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);
	//! Space or Enter act as a click in the middle of the tool.
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	//! A focused tool asks for pulses to let its focus mark breathe.
	virtual void			MakeFocus(bool focus = true);
	//! Moves the focus mark on to its next colour.
	virtual void			Pulse();
	//! A disabled tool forgets the pointer and any press.
	virtual void			SetEnabled(bool enabled);

	//! Changes when the frame shows; redraws.
	void					SetButtonStyle(nu_button_style style);
	nu_button_style			ButtonStyle() const;
	/*! Gives the tool `menu` (taken over) of alternatives, deleting the
		one it had; null is ignored. */
	void					SetDropMenu(BPopUpMenu* menu);
	BPopUpMenu*				DropMenu() const;
	//! How far the content keeps from the bounds on each side: 2.
	BRect					FrameInset() const;

	//! Whether the pointer is over the (enabled) tool.
	bool					IsHovered() const;
	//! Whether the mouse button went down on the tool and is still held.
	bool					IsPressed() const;
	/*! The colour the focus mark has now; Pulse() moves it on between
		the navigation colour and a paler one. */
	rgb_color				FocusColor() const;

protected:
	//! The bar's orientation, or horizontal for a tool in no bar.
	orientation				BarOrientation() const;
	//! The rectangle inside FrameInset(), where content goes.
	BRect					ContentFrame() const;
	//! The colour of labels and marks in the current enabled state.
	rgb_color				ContentColor() const;
	//! Paints the bar's gradient behind the tool.
			void			DrawBarBackground();
	/*! Paints the button face over the bounds when the style and the
		state show it, with the hover, press, focus or disabled look. */
			void			DrawButtonFace();

	/*! What the click of a pressed tool released at `where` does: opens
		the drop menu in its corner, or invokes. */
			void			Release(BPoint where);
	/*! Opens `menu` (the tool's drop menu, or an arrow's) at the tool's
		bottom-left corner and waits for the user's choice; the chosen
		item sends its message. With `adoptChoice`, a choice from a
		radio-mode menu becomes the tool's (see the class comment).
		Returns false when the tool was deleted meanwhile: the caller
		must leave it alone then. */
			bool			OpenMenu(BPopUpMenu* menu, bool adoptChoice);

private:
	//! What a tool and an open call of OpenMenu() know of each other.
	struct MenuWatch;

			void			_SetHovered(bool hovered);
			void			_SetPressed(bool pressed);
			bool			_FaceShown() const;
			void			_DrawDropMark();
			//! Takes over label or icon, message and target of `item`.
			void			_AdoptChosenItem(BMenuItem* item);

	// Room for the library's later needs without breaking programs built
	// against this one.
	virtual	void			_ReservedTool1();
	virtual	void			_ReservedTool2();
	virtual	void			_ReservedTool3();
	virtual	void			_ReservedTool4();
	virtual	void			_ReservedTool5();
	virtual	void			_ReservedTool6();
	virtual	void			_ReservedTool7();
	virtual	void			_ReservedTool8();
	virtual	void			_ReservedTool9();
	virtual	void			_ReservedTool10();

							BTool(const BTool&);
	BTool&					operator=(const BTool&);

	bool					fHovered;
	nu_button_style			fStyle;
	BPopUpMenu*				fDropMenu;
	bool					fPulseBright;
	std::shared_ptr<MenuWatch> fMenuWatch;
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_TOOL_H
