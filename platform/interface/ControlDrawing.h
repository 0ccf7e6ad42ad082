/*
 * Small drawing helpers the standard controls share.
 */
#ifndef _CONTROL_DRAWING_H
#define _CONTROL_DRAWING_H

#include <interface/View.h>

namespace BPrivate {

//! The baseline that centres one line of `view`'s font in `frame`.
float centered_baseline(const BView* view, BRect frame);

//! The height of one line of `view`'s font (ascent + descent + leading).
float line_height(const BView* view);

//! `color` mixed with `other`: `part` of the way towards it (0..1).
rgb_color mix_color(rgb_color color, rgb_color other, float part);

/*! The colour `view` sits on: its parent's view colour, or the panel
	colour without a parent or over a transparent one. */
rgb_color parent_background(const BView* view);

//! A one-pixel raised or sunken edge along `frame`'s inside.
void draw_bevel(BView* view, BRect frame, bool sunken);

} // namespace BPrivate

#endif // _CONTROL_DRAWING_H
