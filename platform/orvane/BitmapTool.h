/*
 * BBitmapTool: a tool that shows an icon, with an optional line of text
 * beside it or, instead, as its tooltip.
 *
 * A disabled icon tool shows a faded copy of its icon (30 % of each
 * pixel's opacity), made when it is first needed.
 */
#ifndef _ORV_BITMAP_TOOL_H
#define _ORV_BITMAP_TOOL_H

#include <orvane/StringTool.h>

class BBitmap;

namespace Orv {
namespace Interface {

class BBitmapTool : public BStringTool {
public:
	/*! A tool named `name` showing `bitmap` (taken over; may be null) and
		sending `message`. With `labelAsToolTip`, `label` is the tooltip
		and no text shows beside the icon; else the label shows there. */
							BBitmapTool(const BString& name,
								BBitmap* bitmap, const BString& label,
								BMessage* message,
								bool labelAsToolTip = true,
								nu_button_style style = NU_FLAT_BUTTON);
	//! Deletes the icon and its faded copy.
	virtual					~BBitmapTool();

	//! The frame, the icon (faded when disabled), then the label.
	virtual void			Draw(BRect updateRect);
	//! Room for the icon and the label.
	virtual void			GetPreferredSize(float* width, float* height);

	//! The icon (the tool's own; null when it has none).
	BBitmap*				Bitmap() const;
	/*! Replaces the icon with `bitmap` (taken over; null for none),
		deleting the old one and its faded copy; redraws. */
	void					SetBitmap(BBitmap* bitmap);
	/*! Makes the faded copy of the icon anew: a B_RGBA32 bitmap of the
		same bounds whose pixels have the icon's colours at 30 % of their
		opacity, whatever the icon's colour space. The tool keeps it and
		shows it while disabled. Null when there is no icon or no memory
		for the copy. */
	BBitmap*				BuildDisabledBitmap();

private:
	//! The faded copy, made on first need.
			const BBitmap*	_DisabledBitmap();

	virtual	void			_ReservedBitmapTool1();
	virtual	void			_ReservedBitmapTool2();
	virtual	void			_ReservedBitmapTool3();
	virtual	void			_ReservedBitmapTool4();
	virtual	void			_ReservedBitmapTool5();
	virtual	void			_ReservedBitmapTool6();
	virtual	void			_ReservedBitmapTool7();
	virtual	void			_ReservedBitmapTool8();
	virtual	void			_ReservedBitmapTool9();
	virtual	void			_ReservedBitmapTool10();

	BBitmap*				fBitmap;
	BBitmap*				fDisabledBitmap;
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_BITMAP_TOOL_H
