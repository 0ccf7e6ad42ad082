/*
 * rgb_color: a colour of 8-bit red, green, blue and alpha.
 */
#ifndef _COLOR_H
#define _COLOR_H

#include <support/SupportDefs.h>

struct rgb_color {
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

	// Returns the colour itself so that calls can be chained; alpha defaults to opaque 255.
	rgb_color& set_to(uint8 r, uint8 g, uint8 b, uint8 a = 255)
		{ red = r; green = g; blue = b; alpha = a; return *this; }
	// All four channels count, so colours that differ only in alpha are unequal.
	bool operator==(const rgb_color& other) const
		{ return red == other.red && green == other.green
			&& blue == other.blue && alpha == other.alpha; }
	bool operator!=(const rgb_color& other) const { return !(*this == other); }
};

inline rgb_color
make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
	// Aggregate initialisation fills the fields in declaration order.
	rgb_color color = { red, green, blue, alpha };
	return color;
}

#endif // _COLOR_H
