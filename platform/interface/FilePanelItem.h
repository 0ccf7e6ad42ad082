/*
 * Private to the interface kit: one row of a file panel's list, showing an
 * entry's name, size and modification time in the panel's columns.
 */
#ifndef _FILE_PANEL_ITEM_H
#define _FILE_PANEL_ITEM_H

#include <interface/FilePanelModel.h>
#include <interface/ListItem.h>

namespace BPrivate {

//! Where the columns lie in a list (or heading) `width` pixels wide.
struct FilePanelColumns {
	explicit				FilePanelColumns(float width);

	//! The column's left and right edge.
	float					Left(file_panel_column column) const;
	float					Right(file_panel_column column) const;

	float					nameRight;
	float					sizeRight;
	float					width;
};


class FilePanelItem : public BListItem {
public:
	//! A row for `entry` (copied).
							FilePanelItem(const FilePanelEntry& entry);

	virtual void			DrawItem(BView* owner, BRect frame,
								bool complete = false);
	virtual void			Update(BView* owner, const BFont* font);

	const FilePanelEntry&	Entry() const;

private:
			void			_DrawGlyph(BView* owner, BRect frame);

	FilePanelEntry			fEntry;
	BString					fSize;
	BString					fModified;
	float					fBaselineOffset;
};

} // namespace BPrivate

#endif // _FILE_PANEL_ITEM_H
