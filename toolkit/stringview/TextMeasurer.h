/*
 * TextMeasurer: how wide a piece of text is when drawn. The string view's
 * wrapping and click areas measure through it, so that their arithmetic
 * runs the same with a view's font and with a stand-in of fixed widths.
 */
#ifndef _TOOLKIT_TEXT_MEASURER_H
#define _TOOLKIT_TEXT_MEASURER_H

#include <interface/Font.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

class TextMeasurer {
public:
	virtual					~TextMeasurer();

	//! The width in pixels of the first `length` bytes of UTF-8 `text`.
	virtual float			Width(const char* text, int32 length) const = 0;
};


//! Measures with a font (a copy, so the font may change afterwards).
class FontMeasurer : public TextMeasurer {
public:
	explicit				FontMeasurer(const BFont& font);

	virtual float			Width(const char* text, int32 length) const;

private:
	BFont					fFont;
};

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_TEXT_MEASURER_H
