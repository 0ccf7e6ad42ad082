/*
 * BStringField: a text cell value, shown by BStringColumn. Besides its
 * text it keeps the text as last fitted to its column and the width it
 * was fitted to, so that drawing at an unchanged width measures nothing.
 */
#ifndef _TOOLKIT_STRING_FIELD_H
#define _TOOLKIT_STRING_FIELD_H

#include <toolkit/columnlistview/Field.h>

#include <support/String.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BStringField : public BField {
public:
	//! A field holding `text` (null for an empty one), not fitted yet.
	explicit				BStringField(const char* text);

	/*! Changes the text and forgets the fitted one, so that the next
		drawing fits the new text. The row shows it once it is updated
		(BColumnListView::UpdateRow()). */
	void					SetString(const char* text);
	//! The text; "" for an empty one.
	const char*				String() const;

	//! The text room the clipped text was fitted to (0: not fitted).
	void					SetWidth(float width);
	float					Width() const;

	//! The text as shortened to fit Width().
	void					SetClippedString(const char* text);
	const char*				ClippedString() const;

private:
	float					fWidth;
	BString					fString;
	BString					fClippedString;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_STRING_FIELD_H
