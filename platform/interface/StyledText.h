/*
 * Private to the interface kit: a line of text set in several fonts and
 * colours at once, laid out by pango as one piece (so kerning and shaping
 * go on across the places where the style changes).
 */
#ifndef _INTERFACE_STYLED_TEXT_H
#define _INTERFACE_STYLED_TEXT_H

#include <interface/Font.h>
#include <interface/GraphicsDefs.h>
#include <support/Point.h>

#include <vector>

class BView;

namespace BPrivate {

//! The style of the bytes from `start` up to `end` of a line.
struct StyledSpan {
	int32		start;
	int32		end;
	BFont		font;
	rgb_color	color;
};

//! The width of `length` bytes of `text` set in `spans`.
float styled_text_width(const char* text, int32 length,
	const std::vector<StyledSpan>& spans);

/*! Draws `length` bytes of `text` set in `spans` into `view` with the
	baseline's left end at `where`; returns the width drawn. */
float draw_styled_text(BView* view, BPoint where, const char* text,
	int32 length, const std::vector<StyledSpan>& spans);

} // namespace BPrivate

#endif // _INTERFACE_STYLED_TEXT_H
