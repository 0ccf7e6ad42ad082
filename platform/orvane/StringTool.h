/*
 * BStringTool: a tool that shows a line of text.
 */
#ifndef _ORV_STRING_TOOL_H
#define _ORV_STRING_TOOL_H

#include <orvane/Tool.h>

namespace Orv {
namespace Interface {

class BStringTool : public BTool {
public:
	//! A tool named `name` showing `label` and sending `message`.
							BStringTool(const BString& name,
								const BString& label, BMessage* message,
								nu_button_style style = NU_FLAT_BUTTON);
	virtual					~BStringTool();

	//! The frame, then the label in the control text colour.
	virtual void			Draw(BRect updateRect);
	//! Room for the label with 4 pixels around it.
	virtual void			GetPreferredSize(float* width, float* height);

	/*! Changes the text shown; the tool keeps its size and shows the new
		text the next time it draws. */
	void					SetString(const BString& label);
	//! The text shown ("" when none).
	const char*				String() const;

protected:
	//! Draws `label` from `left` with the baseline centred in the tool.
			void			DrawLabel(const char* label, float left);

private:
	virtual	void			_ReservedStringTool1();
	virtual	void			_ReservedStringTool2();
	virtual	void			_ReservedStringTool3();
	virtual	void			_ReservedStringTool4();
	virtual	void			_ReservedStringTool5();
	virtual	void			_ReservedStringTool6();
	virtual	void			_ReservedStringTool7();
	virtual	void			_ReservedStringTool8();
	virtual	void			_ReservedStringTool9();
	virtual	void			_ReservedStringTool10();

	BString					fLabel;
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_STRING_TOOL_H
