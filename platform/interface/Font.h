/*
 * BFont: a typeface at a size, with its measurements.
 *
 * Fonts are laid out with pango through fontconfig. The system's plain and
 * bold fonts are DejaVu Sans, its fixed font DejaVu Sans Mono, all at 12
 * pixels. Sizes are in pixels.
 */
#ifndef _FONT_H
#define _FONT_H

#include <support/String.h>
#include <support/SupportDefs.h>

#define B_FONT_FAMILY_LENGTH 63
#define B_FONT_STYLE_LENGTH 63
typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

// Faces
enum {
	B_ITALIC_FACE		= 0x0001,
	B_UNDERSCORE_FACE	= 0x0002,
	B_NEGATIVE_FACE		= 0x0004,
	B_OUTLINED_FACE		= 0x0008,
	B_STRIKEOUT_FACE	= 0x0010,
	B_BOLD_FACE			= 0x0020,
	B_REGULAR_FACE		= 0x0040
};

// Which properties SetFont() takes from the font it is given
enum {
	B_FONT_FAMILY_AND_STYLE	= 0x0001,
	B_FONT_SIZE				= 0x0002,
	B_FONT_SHEAR			= 0x0004,
	B_FONT_ROTATION			= 0x0008,
	B_FONT_SPACING			= 0x0010,
	B_FONT_ENCODING			= 0x0020,
	B_FONT_FACE				= 0x0040,
	B_FONT_FLAGS			= 0x0080,
	B_FONT_ALL				= 0x00ff
};

//! A font's vertical measurements at its size, in pixels.
struct font_height {
	float ascent;
	float descent;
	float leading;
};

class BFont;
namespace BPrivate {
//! A system font set up without asking fontconfig (used at load time).
BFont make_system_font(const char* family, uint16 face);
}

class BFont {
public:
	//! A copy of the plain system font.
							BFont();
							BFont(const BFont& font);
							BFont(const BFont* font);
	BFont&					operator=(const BFont& font);
	bool					operator==(const BFont& font) const;
	bool					operator!=(const BFont& font) const;

	/*! Chooses family and style by name. B_NAME_NOT_FOUND (and no change)
		when the family is not installed. */
	status_t				SetFamilyAndStyle(const font_family family,
								const font_style style);
	//! Chooses the family, keeping the face.
	status_t				SetFamilyAndFace(const font_family family,
								uint16 face);
	void					GetFamilyAndStyle(font_family* family,
								font_style* style) const;
	void					SetSize(float size);
	float					Size() const;
	void					SetFace(uint16 face);
	uint16					Face() const;
	void					SetShear(float shear);
	float					Shear() const;
	void					SetRotation(float rotation);
	float					Rotation() const;

	//! Ascent, descent and leading at the font's size.
	void					GetHeight(font_height* height) const;
	//! The width of `string` (UTF-8) set in this font, in pixels.
	float					StringWidth(const char* string) const;
	float					StringWidth(const char* string,
								int32 length) const;
	//! Widths of several strings at once.
	void					GetStringWidths(const char* stringArray[],
								const int32 lengthArray[], int32 numStrings,
								float widthArray[]) const;

	/*! Shortens `inOut` to fit `width` pixels, putting an ellipsis where
		text was taken out (B_TRUNCATE_END, _BEGINNING, _MIDDLE; _SMART
		acts as middle). Whole characters only; a string that fits is
		left alone. */
	void					TruncateString(BString* inOut, uint32 mode,
								float width) const;

	void					PrintToStream() const;

private:
	friend BFont BPrivate::make_system_font(const char*, uint16);

	BString					fFamily;
	BString					fStyle;
	float					fSize;
	float					fShear;
	float					fRotation;
	uint16					fFace;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

//! How many font families are installed.
int32 count_font_families();
//! The `index`th family's name.
status_t get_font_family(int32 index, font_family* name,
	uint32* flags = nullptr);

#endif // _FONT_H
