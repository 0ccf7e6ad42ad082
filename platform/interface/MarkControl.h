/*
 * Private to the interface kit: what check boxes and radio buttons share —
 * a small mark before a label, pressed while the mouse is down on it and
 * acted on when released over it, or by the keyboard.
 */
#ifndef _MARK_CONTROL_H
#define _MARK_CONTROL_H

#include <interface/Control.h>

namespace BPrivate {

class MarkControl : public BControl {
public:
							MarkControl(BRect frame, const char* name,
								const char* label, BMessage* message,
								uint32 resizingMode, uint32 flags);

	virtual void			Draw(BRect updateRect);
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	virtual void			GetPreferredSize(float* width, float* height);

protected:
	//! The square the mark is drawn in (view coordinates).
	BRect					MarkFrame() const;
	//! Paints the mark's face in `frame`, pressed or not.
	virtual void			DrawMark(BRect frame, bool pressed) = 0;
	//! The user acted on the control (a click or a key).
	virtual void			Activate() = 0;
	//! Whether `byte` acts on the control (Space; radio buttons add Enter).
	virtual bool			IsActivationKey(char byte) const;
	//! The mark's colours for the enabled state.
	rgb_color				MarkBorderColor() const;
	rgb_color				MarkColor() const;

private:
	bool					fPressedInside;
};

} // namespace BPrivate

#endif // _MARK_CONTROL_H
