/*
 * CellMeasurer: how wide a cell's text is and how it is shortened to fit.
 * The size and date cells choose their texts through it, so that the
 * choice runs the same with a view's font and with a stand-in of fixed
 * widths.
 */
#ifndef _TOOLKIT_CELL_MEASURER_H
#define _TOOLKIT_CELL_MEASURER_H

#include <interface/Font.h>
#include <support/String.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

class CellMeasurer {
public:
	virtual					~CellMeasurer();

	//! The width in pixels of UTF-8 `text` (0 for null).
	virtual float			Width(const char* text) const = 0;
	/*! Shortens `inOut` to fit `width` pixels, the ellipsis where the
		truncation mode (B_TRUNCATE_END, _MIDDLE, ...) puts it. */
	virtual void			Truncate(BString* inOut, uint32 mode,
								float width) const = 0;
};


//! Measures and truncates with a font (a copy, so the view may change it).
class FontCellMeasurer : public CellMeasurer {
public:
	explicit				FontCellMeasurer(const BFont& font);

	virtual float			Width(const char* text) const;
	virtual void			Truncate(BString* inOut, uint32 mode,
								float width) const;

private:
	BFont					fFont;
};

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_CELL_MEASURER_H
