/*
 * Private to the interface kit: text layout with pango for a BFont.
 */
#ifndef _INTERFACE_FONT_LAYOUT_H
#define _INTERFACE_FONT_LAYOUT_H

#include <interface/Font.h>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;

namespace BPrivate {

/*! Draws `length` bytes of `string` with its baseline's left end at the
	current point of `cairo`, in the source set there; returns the width
	drawn. */
float draw_font_string(cairo_t* cairo, const BFont& font, const char* string,
	int32 length);

//! The calling thread's own pango context (text layout is per thread).
PangoContext* thread_pango_context();

//! The pango description string of `font` ("DejaVu Sans Bold 12px").
BString font_description_string(const BFont& font);

} // namespace BPrivate

#endif // _INTERFACE_FONT_LAYOUT_H
