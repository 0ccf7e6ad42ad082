/*
 * Lays out a file panel's three columns and draws one list row in them. FilePanelColumns turns a
 * width into column edges. Size and modified get fixed widths, and the name takes what is left but
 * never less than 100 pixels, so a narrow list runs off to the right instead of squeezing the
 * name. FilePanelItem formats its entry's size and time once, when it is built. Update takes the
 * row height and baseline from the font, and DrawItem paints the background, a folder or page
 * glyph, the name cut in the middle, the size aligned right, and the time.
 */
#include <interface/FilePanelItem.h>

#include <interface/ControlDrawing.h>
#include <interface/Font.h>
#include <interface/View.h>

#include <algorithm>
#include <math.h>

namespace BPrivate {

namespace {

const float kInset = 4;
const float kGlyphSize = 12;
const float kSizeWidth = 84;
const float kModifiedWidth = 130;
const float kMinimumNameWidth = 100;

} // namespace


FilePanelColumns::FilePanelColumns(float width)
	:
	width(width)
{
	// At width 500 the name ends at 286 and the size at 370. At width 250, 250 - 214 is 36, so the
	// name keeps 100 and the size ends at 184.
	nameRight = std::max(kMinimumNameWidth,
		width - kSizeWidth - kModifiedWidth);
	sizeRight = nameRight + kSizeWidth;
}


float
FilePanelColumns::Left(file_panel_column column) const
{
	switch (column) {
		case kFilePanelSizeColumn:
			return nameRight;
		case kFilePanelModifiedColumn:
			return sizeRight;
		case kFilePanelNameColumn:
		default:
			return 0;
	}
}


float
FilePanelColumns::Right(file_panel_column column) const
{
	switch (column) {
		case kFilePanelSizeColumn:
			return sizeRight;
		case kFilePanelModifiedColumn:
			// The last column stretches to the full width but never gets narrower than 130. With
			// width 250 and sizeRight 184, its right edge is 314, past the view.
			return std::max(width, sizeRight + kModifiedWidth);
		case kFilePanelNameColumn:
		default:
			return nameRight;
	}
}


FilePanelItem::FilePanelItem(const FilePanelEntry& entry)
	:
	fEntry(entry),
	fSize(entry.isDirectory ? "-" : FilePanelModel::FormatSize(entry.size)),
	fModified(FilePanelModel::FormatTime(entry.modified)),
	fBaselineOffset(0)
{
}


void
FilePanelItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	rgb_color background = IsSelected()
		? ui_color(B_MENU_SELECTION_BACKGROUND_COLOR) : owner->ViewColor();
	// A partial redraw of an unselected row leaves the existing background alone. A selected row
	// is always filled so that its highlight shows.
	if (IsSelected() || complete) {
		owner->SetHighColor(background);
		owner->FillRect(frame);
	}
	rgb_color text = IsSelected() ? ui_color(B_MENU_SELECTED_ITEM_TEXT_COLOR)
		: ui_color(B_DOCUMENT_TEXT_COLOR);
	// Disabled rows mix the text colour toward the background so that they look dimmed.
	if (!IsEnabled())
		text = mix_color(text, background, 0.6f);
	owner->SetLowColor(background);
	_DrawGlyph(owner, frame);

	FilePanelColumns columns(frame.Width() + 1);
	// Once Update has run, its baseline offset is used. Before that the offset is 0 and the
	// baseline is centred in the frame instead.
	float baseline = fBaselineOffset > 0 ? frame.top + fBaselineOffset
		: centered_baseline(owner, frame);
	owner->SetHighColor(text);

	// The name starts after the glyph: two insets of 4 and a 12-pixel glyph put it 20 pixels into
	// the row.
	float nameLeft = frame.left + kInset + kGlyphSize + kInset;
	BString name = fEntry.name;
	// The name may reach 4 pixels short of the size column; a longer name loses its middle.
	owner->TruncateString(&name, B_TRUNCATE_MIDDLE,
		frame.left + columns.nameRight - kInset - nameLeft);
	owner->DrawString(name.String(), BPoint(nameLeft, baseline));

	// Sizes line up on the right, as numbers do.
	float sizeRight = frame.left + columns.sizeRight - kInset;
	owner->DrawString(fSize.String(),
		BPoint(sizeRight - owner->StringWidth(fSize.String()), baseline));
	owner->DrawString(fModified.String(), BPoint(frame.left
		+ columns.Left(kFilePanelModifiedColumn) + kInset, baseline));
	// Puts back the low colour, which was set to the row background above.
	owner->SetLowColor(owner->ViewColor());
}


void
FilePanelItem::Update(BView* owner, const BFont* font)
{
	BListItem::Update(owner, font);
	font_height height;
	font->GetHeight(&height);
	// The row is the font's full line height plus 4 pixels. The baseline sits 2 pixels below the
	// top plus the ascent, so the padding splits evenly above and below the text.
	SetHeight(ceilf(height.ascent + height.descent + height.leading) + 4);
	fBaselineOffset = ceilf(height.ascent) + 2;
}


const FilePanelEntry&
FilePanelItem::Entry() const
{
	return fEntry;
}


void
FilePanelItem::_DrawGlyph(BView* owner, BRect frame)
{
	// The glyph is centred vertically in the row and rounded down to a whole pixel.
	float top = floorf(frame.top + (frame.Height() - kGlyphSize) / 2);
	BRect glyph(frame.left + kInset, top + 1, frame.left + kInset
		+ kGlyphSize - 1, top + kGlyphSize - 2);
	rgb_color outline = tint_color(ui_color(B_PANEL_BACKGROUND_COLOR),
		B_DARKEN_4_TINT);
	if (fEntry.isDirectory) {
		// A folder: a body with a tab on its upper left.
		owner->SetHighColor(240, 200, 90);
		owner->FillRect(BRect(glyph.left, glyph.top, glyph.left + 4,
			glyph.top + 2));
		owner->FillRect(BRect(glyph.left, glyph.top + 2, glyph.right,
			glyph.bottom));
		owner->SetHighColor(outline);
		owner->StrokeRect(BRect(glyph.left, glyph.top + 2, glyph.right,
			glyph.bottom));
	} else {
		// A page.
		BRect page(glyph.left + 1, glyph.top - 1, glyph.right - 1,
			glyph.bottom + 1);
		owner->SetHighColor(255, 255, 255);
		owner->FillRect(page);
		owner->SetHighColor(outline);
		owner->StrokeRect(page);
	}
	// The link mark is drawn over either glyph, as a short diagonal in the lower left.
	if (fEntry.isLink) {
		// Links wear a small arrow in the corner.
		owner->SetHighColor(outline);
		owner->StrokeLine(BPoint(glyph.left + 1, glyph.bottom - 1),
			BPoint(glyph.left + 4, glyph.bottom - 4));
	}
}

} // namespace BPrivate
