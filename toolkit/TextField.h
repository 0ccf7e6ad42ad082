/*
 * BTextField: a read-only line of a label followed by a value, such as
 * "Version: 1.2". The label is drawn by the field in its font (the bold
 * system font); the value is a child string view that starts at the
 * divider, keeps its own font, and sits so that its baseline meets the
 * label's.
 *
 * The field sizes itself to its label and value whenever either changes.
 */
#ifndef _TOOLKIT_TEXT_FIELD_H
#define _TOOLKIT_TEXT_FIELD_H

#include <interface/View.h>
#include <support/String.h>
#include <toolkit/StringView.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BTextField : public BView {
public:
	/*! A field showing `label` and `value` at `frame`'s left-top, sized
		to them; the view always draws, on top of `flags`. */
							BTextField(BRect frame, BString name,
								BString label, BString value,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = 0);
	/*! A field made from an archive of Archive(): the view's fields,
		divider, label, and the value view (archived as a child, or made
		anew from its name). */
							BTextField(BMessage* archive);
	virtual					~BTextField();

	/*! Adds the divider ("_divider"), the label ("_label", when there is
		one) and the value view's name ("_value_") to the view's fields. */
	virtual status_t		Archive(BMessage* into, bool deep = true) const;
	/*! A BTextField from an archive naming
		"Orv::Experimental::Interface::BTextField", else null. */
	static	BArchivable*	Instantiate(BMessage* archive);

	//! Changes the label, resizes the field to fit and redraws.
	void					SetLabel(BString label);
	BString					GetLabel() const;

	/*! Shows `value`: the value view takes the text and its name, the
		field resizes to fit and redraws. */
	void					SetValue(BString value);
	BString					GetValue() const;
	//! The value view (a child of the field).
	BStringView*			Value() const;

	/*! Where the value starts (0: right after the label). A new divider
		moves the value there and makes the field end with the value. */
	void					SetDivider(float divider);
	float					GetDivider() const;

	/*! Where the label sits before the divider (left, right or centre);
		used from the next drawing on. */
	void					SetAlignment(alignment align);
	alignment				Alignment() const;

	//! The label's font; the value keeps its own.
	virtual void			SetFont(const BFont* font,
								uint32 mask = B_FONT_ALL);

	/*! The divider (or the label's width) plus the value's width; the
		taller of the value and the label's line. */
	virtual void			GetPreferredSize(float* width, float* height);
	/*! Fits the value view to its text, puts the divider right after the
		label and fits the field around them. */
	virtual void			ResizeToPreferred();

	virtual void			Draw(BRect updateRect);
	//! Gives both views the panel colours and places the value.
	virtual void			AttachedToWindow();

private:
	void					_InitValueView(const BString& value);
	//! The divider in effect: the one set, or the label's width.
	float					_Divider() const;
	float					_LabelWidth() const;
	//! The baseline offsets of the label's and the value's fonts.
	void					_GetBaselineOffsets(float* label,
								float* value) const;
	//! Moves the value view to the divider, as low as the label needs.
	void					_PlaceValue();
	void					_ResizeToPreferredSize();

	float					fDivider;
	BString					fLabel;
	BStringView*			fValueView;
	alignment				fAlignment;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_TEXT_FIELD_H
