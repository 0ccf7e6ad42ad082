/*
 * BTitledColumn: a column with a title, the base of the toolkit's ready
 * made columns. It draws its title in the header, truncated at its end to
 * the title's room, and places every text of the columns built on it the
 * same way: 3 pixels in from the cell's sides, by the column's alignment,
 * centred vertically.
 */
#ifndef _TOOLKIT_TITLED_COLUMN_H
#define _TOOLKIT_TITLED_COLUMN_H

#include <toolkit/columnlistview/Column.h>

#include <support/String.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BTitledColumn : public BColumn {
public:
	/*! A column headed `title` (null for none); the other arguments are
		BColumn's. */
							BTitledColumn(const char* title, float width,
								float minWidth, float maxWidth,
								alignment align = B_ALIGN_LEFT);

	//! Changes the title; the header shows it when it draws next.
	void					SetTitle(const char* title);
	//! Copies the title into `into` (nothing for null).
	void					Title(BString* into) const;
	/*! The descent plus leading of the system's plain font when the column
		was made: how far above a cell's bottom a bar label's baseline
		sits. */
	float					FontHeight() const;

	//! The title, truncated at its end to fit `rect`.
	virtual void			DrawTitle(BRect rect, BView* view);
	//! The title, for the header's column menu.
	virtual void			GetColumnName(BString* into) const;

	/*! Draws `text` in `rect` of `view` with the view's font and colours,
		placed by the column's alignment (see Private::cell_text_origin());
		with an alignment that is none of left, right and centre it is
		drawn at the view's pen. */
	void					DrawString(const char* text, BView* view,
								BRect rect);

private:
	BString					fTitle;
	float					fFontHeight;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_TITLED_COLUMN_H
