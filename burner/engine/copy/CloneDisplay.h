/*
 * CloneDisplay: what the disc-copy pane shows of a read, as the copy logic
 * (CloneController) drives it.
 */
#ifndef _CLONE_DISPLAY_H
#define _CLONE_DISPLAY_H

#include <support/SupportDefs.h>

class CloneDisplay {
public:
	virtual					~CloneDisplay() {}

	//! Starts the status bar's pulse; starting it twice keeps one pulse.
	virtual void			StartPulse() = 0;
	//! Stops the pulse and empties the bar.
	virtual void			StopPulse() = 0;
	//! Shows `size` bytes read against the medium's capacity.
	virtual void			ShowImageSize(off_t size) = 0;
	/*! While a read runs the copy button, the path field and the folder
		button are disabled and the cancel button enabled; afterwards the
		other way round. */
	virtual void			ShowReading(bool reading) = 0;
	//! Puts `text` into the number-of-copies field.
	virtual void			ShowCopies(const char* text) = 0;
	/*! The capacity check before a burn: 0 to go on (the user may have
		chosen to overburn), -1 when the user stopped. */
	virtual int32			CheckTotalSize() = 0;
};

#endif // _CLONE_DISPLAY_H
