/*
 * BBitmapField: a picture as a cell value, shown by BBitmapColumn.
 *
 * The field only points at its bitmap: it never deletes it, so whoever
 * made the bitmap keeps it alive for as long as any field shows it (many
 * rows may share one icon) and deletes it after them.
 */
#ifndef _TOOLKIT_BITMAP_FIELD_H
#define _TOOLKIT_BITMAP_FIELD_H

#include <toolkit/columnlistview/Field.h>

class BBitmap;

namespace Orv {
namespace Experimental {
namespace Interface {

class BBitmapField : public BField {
public:
	//! A field showing `bitmap` (not taken over; may be null for none).
	explicit				BBitmapField(BBitmap* bitmap);
	//! Leaves the bitmap alone: it is not the field's.
	virtual					~BBitmapField();

	/*! Shows `bitmap` instead (not taken over; the previous one is not
		deleted either); the row shows it once it is updated. */
	void					SetBitmap(BBitmap* bitmap);
	const BBitmap*			Bitmap() const;

private:
	BBitmap*				fBitmap;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_BITMAP_FIELD_H
