/*
 * Private to the interface kit: the headings above a file panel's list.
 * A click on a heading asks the window to sort by that column (message
 * kFilePanelSortClicked with int32 "column").
 */
#ifndef _FILE_PANEL_HEADER_H
#define _FILE_PANEL_HEADER_H

#include <interface/FilePanelModel.h>
#include <interface/View.h>

namespace BPrivate {

const uint32 kFilePanelSortClicked = 'fpso';

class FilePanelHeader : public BView {
public:
							FilePanelHeader(BRect frame);

	virtual void			Draw(BRect updateRect);
	virtual void			MouseDown(BPoint where);

	//! Shows which column sorts, and which way.
	void					SetSort(file_panel_column column,
								bool ascending);
	//! The column under `x` (view coordinates).
	file_panel_column		ColumnAt(float x) const;

	//! The height that fits one line of headings.
	static float			PreferredHeight(const BView* view);

private:
	file_panel_column		fColumn;
	bool					fAscending;
};

} // namespace BPrivate

#endif // _FILE_PANEL_HEADER_H
