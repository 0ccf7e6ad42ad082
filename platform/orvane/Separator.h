/*
 * BSeparator: an engraved line between groups of controls, with an
 * optional label that interrupts the line.
 */
#ifndef _ORV_SEPARATOR_H
#define _ORV_SEPARATOR_H

#include <interface/View.h>
#include <support/String.h>

namespace Orv {
namespace Interface {

class BSeparator : public BView {
public:
	/*! A separator across `frame`, horizontal or vertical; a horizontal
		one shows `label` (may be null) where `alignment` puts it. */
							BSeparator(BRect frame, const char* name,
								const char* label = nullptr,
								orientation direction = B_HORIZONTAL,
								alignment labelAlignment = B_ALIGN_LEFT,
								uint32 resizingMode = B_FOLLOW_LEFT_RIGHT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW);
	virtual					~BSeparator();

	//! Takes the parent's colours.
	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	/*! Room for the label and the line: one text line high (a few pixels
		wide when vertical). */
	virtual void			GetPreferredSize(float* width, float* height);

	void					SetLabel(const char* label);
	const char*				Label() const;
	void					SetAlignment(alignment labelAlignment);
	alignment				Alignment() const;
	orientation				Orientation() const;

	//! The rectangle the label takes (invalid when there is none).
	BRect					LabelFrame() const;

private:
			void			_DrawLine(BPoint from, BPoint to);

	BString					fLabel;
	orientation				fOrientation;
	alignment				fAlignment;
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_SEPARATOR_H
