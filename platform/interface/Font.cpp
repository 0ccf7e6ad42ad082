/*
 * Implements BFont on pango and cairo. A BFont only stores family, style, size, shear, rotation
 * and face, and each measurement or drawing turns it into a pango description string. The text is
 * then laid out with the calling thread's own context and reused layout. The installed family list
 * is read once under a mutex and cached sorted and without duplicates. TruncateString
 * binary-searches how many characters still fit with kEllipsis, and the system fonts are built at
 * load time without the installed-family check.
 */
#include <interface/Font.h>

#include <interface/FontLayout.h>
#include <interface/InterfaceDefs.h>

#include <pango/pangocairo.h>

#include <math.h>
#include <mutex>
#include <set>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

// Families used by the default and system fonts.
const char* const kSansFamily = "DejaVu Sans";
const char* const kMonoFamily = "DejaVu Sans Mono";
const float kDefaultSize = 12.0f;
// Bytes inserted where TruncateString removes characters.
const char* const kEllipsis = "\xe2\x80\xa6";


/*
 * Each thread lays text out with its own context: pango's default font map
 * belongs to the thread that asks for it, so window threads never share
 * layout state.
 */
class ThreadText {
public:
	ThreadText()
	{
		fFontMap = pango_cairo_font_map_new();
		fContext = pango_font_map_create_context(fFontMap);
		cairo_font_options_t* options = cairo_font_options_create();
		cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
		cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
		cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
		pango_cairo_context_set_font_options(fContext, options);
		cairo_font_options_destroy(options);
		fLayout = pango_layout_new(fContext);
		pango_layout_set_single_paragraph_mode(fLayout, TRUE);
	}

	// Released in the reverse order of creation.
	~ThreadText()
	{
		g_object_unref(fLayout);
		g_object_unref(fContext);
		g_object_unref(fFontMap);
	}

	PangoContext* Context() { return fContext; }

	// The font description is only rebuilt when its string differs from the last one; the returned
	// layout is overwritten by the next call on the same thread.
	PangoLayout* Layout(const BFont& font, const char* text, int32 length)
	{
		BString description = BPrivate::font_description_string(font);
		if (description != fDescription) {
			PangoFontDescription* pangoDescription
				= pango_font_description_from_string(description.String());
			pango_layout_set_font_description(fLayout, pangoDescription);
			pango_font_description_free(pangoDescription);
			fDescription = description;
		}
		pango_layout_set_text(fLayout, text, length);
		return fLayout;
	}

private:
	PangoFontMap*	fFontMap;
	PangoContext*	fContext;
	PangoLayout*	fLayout;
	BString			fDescription;
};


ThreadText&
thread_text()
{
	// Each thread gets one ThreadText, built on first use and destroyed when the thread exits.
	thread_local ThreadText text;
	return text;
}


// Guards the first fill of sFamilies; the vector is never freed and never changes once filled.
std::mutex sFamilyLock;
std::vector<std::string>* sFamilies = nullptr;


const std::vector<std::string>&
installed_families()
{
	// The lock is held across the pango query, so concurrent first callers fill the list only
	// once.
	std::lock_guard<std::mutex> guard(sFamilyLock);
	if (sFamilies == nullptr) {
		sFamilies = new std::vector<std::string>;
		PangoFontFamily** families = nullptr;
		int count = 0;
		pango_font_map_list_families(
			pango_context_get_font_map(thread_text().Context()), &families,
			&count);
		// The set drops duplicate names and sorts them, so an index passed to get_font_family
		// names the same family on every call.
		std::set<std::string> names;
		for (int i = 0; i < count; i++)
			names.insert(pango_font_family_get_name(families[i]));
		g_free(families);
		sFamilies->assign(names.begin(), names.end());
	}
	return *sFamilies;
}


bool
is_installed_family(const char* family)
{
	// Case-insensitive linear scan of the cached list.
	for (const std::string& name : installed_families()) {
		if (strcasecmp(name.c_str(), family) == 0)
			return true;
	}
	return false;
}


uint16
face_for_style(const char* style)
{
	BString text(style);
	uint16 face = 0;
	// Case-insensitive substring tests: "Bold Italic" gives bold and italic, "Oblique" gives
	// italic, and a style with neither, such as "Book", gives B_REGULAR_FACE.
	if (text.IFindFirst("bold") >= 0)
		face |= B_BOLD_FACE;
	if (text.IFindFirst("italic") >= 0 || text.IFindFirst("oblique") >= 0)
		face |= B_ITALIC_FACE;
	return face != 0 ? face : (uint16)B_REGULAR_FACE;
}


const char*
style_for_face(uint16 face)
{
	// Only the bold and italic bits matter; any other face bits give "Book".
	bool bold = (face & B_BOLD_FACE) != 0;
	bool italic = (face & B_ITALIC_FACE) != 0;
	if (bold && italic)
		return "Bold Oblique";
	if (bold)
		return "Bold";
	if (italic)
		return "Oblique";
	return "Book";
}


//! Byte offsets of every character start in `text`, plus its length.
std::vector<int32>
character_offsets(const BString& text)
{
	std::vector<int32> offsets;
	const char* bytes = text.String();
	int32 length = text.Length();
	for (int32 i = 0; i < length; i++) {
		// Continuation bytes have the pattern 10xxxxxx and every other byte starts a character.
		// Example: one ASCII byte followed by a two-byte character gives offsets 0 and 1, then the
		// end 3.
		if (((uint8)bytes[i] & 0xc0) != 0x80)
			offsets.push_back(i);
	}
	offsets.push_back(length);
	return offsets;
}


BString
truncated_candidate(const BString& text, const std::vector<int32>& offsets,
	uint32 mode, int32 kept)
{
	// count is the number of characters, and kept must lie between 0 and count. Beginning mode
	// keeps the last kept characters; middle and smart keep the first half, rounded up, and the
	// rest from the end; any other mode keeps the first kept. Example: "abcdefg" with kept 3 in
	// middle mode gives "ab", kEllipsis, "g".
	int32 count = (int32)offsets.size() - 1;
	BString result;
	const char* bytes = text.String();
	switch (mode) {
		case B_TRUNCATE_BEGINNING:
			result.Append(kEllipsis);
			result.Append(bytes + offsets[count - kept]);
			break;
		case B_TRUNCATE_MIDDLE:
		case B_TRUNCATE_SMART:
		{
			int32 head = (kept + 1) / 2;
			int32 tail = kept - head;
			result.SetTo(bytes, offsets[head]);
			result.Append(kEllipsis);
			result.Append(bytes + offsets[count - tail]);
			break;
		}
		default:
			result.SetTo(bytes, offsets[kept]);
			result.Append(kEllipsis);
			break;
	}
	return result;
}

} // namespace


PangoContext*
BPrivate::thread_pango_context()
{
	// The calling thread's own context from thread_text.
	return thread_text().Context();
}


BString
BPrivate::font_description_string(const BFont& font)
{
	// Only family, face bits and size enter the description, in the form "DejaVu Sans, Bold
	// Oblique 12.00px"; the stored style, shear and rotation do not.
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	uint16 face = font.Face();
	BString description(family);
	description += ",";
	if ((face & B_BOLD_FACE) != 0)
		description += " Bold";
	if ((face & B_ITALIC_FACE) != 0)
		description += " Oblique";
	char size[32];
	snprintf(size, sizeof(size), " %.2fpx", font.Size());
	description += size;
	return description;
}


float
BPrivate::draw_font_string(cairo_t* cairo, const BFont& font,
	const char* string, int32 length)
{
	PangoLayout* layout = thread_text().Layout(font, string, length);
	PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
	if (line == nullptr)
		return 0.0f;
	pango_cairo_show_layout_line(cairo, line);
	PangoRectangle logical;
	pango_layout_line_get_extents(line, nullptr, &logical);
	return (float)logical.width / PANGO_SCALE;
}


// #pragma mark - BFont


BFont::BFont()
	:
	fFamily(kSansFamily),
	fStyle("Book"),
	fSize(kDefaultSize),
	fShear(90.0f),
	fRotation(0.0f),
	fFace(B_REGULAR_FACE)
{
}


BFont::BFont(const BFont& font) = default;


BFont::BFont(const BFont* font)
	:
	BFont()
{
	// A null pointer leaves the default font.
	if (font != nullptr)
		*this = *font;
}


BFont&
BFont::operator=(const BFont& font) = default;


bool
BFont::operator==(const BFont& font) const
{
	// Every stored field is compared, the floats exactly.
	return fFamily == font.fFamily && fStyle == font.fStyle
		&& fSize == font.fSize && fShear == font.fShear
		&& fRotation == font.fRotation && fFace == font.fFace;
}


bool
BFont::operator!=(const BFont& font) const
{
	return !(*this == font);
}


status_t
BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
	// A null or empty argument leaves that part unchanged; an unknown family fails before anything
	// changes, and the face is derived from the style name.
	if (family != nullptr && family[0] != '\0') {
		if (!is_installed_family(family))
			return B_NAME_NOT_FOUND;
		fFamily = family;
	}
	if (style != nullptr && style[0] != '\0') {
		fStyle = style;
		fFace = face_for_style(style);
	}
	return B_OK;
}


status_t
BFont::SetFamilyAndFace(const font_family family, uint16 face)
{
	if (family != nullptr && family[0] != '\0') {
		if (!is_installed_family(family))
			return B_NAME_NOT_FOUND;
		fFamily = family;
	}
	// The face is normalized by SetFace, which also rewrites the style name.
	SetFace(face);
	return B_OK;
}


void
BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	if (family != nullptr)
		snprintf(*family, sizeof(font_family), "%s", fFamily.String());
	if (style != nullptr)
		snprintf(*style, sizeof(font_style), "%s", fStyle.String());
}


void
BFont::SetSize(float size)
{
	// Clamped to the range 1 to 10000.
	if (size < 1.0f)
		size = 1.0f;
	if (size > 10000.0f)
		size = 10000.0f;
	fSize = size;
}


float
BFont::Size() const
{
	return fSize;
}


void
BFont::SetFace(uint16 face)
{
	// Keeps B_REGULAR_FACE apart from bold and italic: with neither bit it is added, with either
	// bit it is removed, and other bits stay. Example: bold plus regular becomes bold, with the
	// style "Bold".
	if ((face & (B_BOLD_FACE | B_ITALIC_FACE)) == 0)
		face = (face & ~B_REGULAR_FACE) | B_REGULAR_FACE;
	else
		face &= ~B_REGULAR_FACE;
	fFace = face;
	fStyle = style_for_face(face);
}


uint16
BFont::Face() const
{
	return fFace;
}


void
BFont::SetShear(float shear)
{
	// Clamped to the range 45 to 135; the default constructor sets 90.
	fShear = shear < 45.0f ? 45.0f : shear > 135.0f ? 135.0f : shear;
}


float
BFont::Shear() const
{
	return fShear;
}


void
BFont::SetRotation(float rotation)
{
	fRotation = rotation;
}


float
BFont::Rotation() const
{
	return fRotation;
}


void
BFont::GetHeight(font_height* height) const
{
	if (height == nullptr)
		return;
	// Metrics come from this thread's context and are converted from pango units.
	BString description = BPrivate::font_description_string(*this);
	PangoFontDescription* pangoDescription
		= pango_font_description_from_string(description.String());
	PangoFontMetrics* metrics = pango_context_get_metrics(
		thread_text().Context(), pangoDescription, nullptr);
	height->ascent = (float)pango_font_metrics_get_ascent(metrics)
		/ PANGO_SCALE;
	height->descent = (float)pango_font_metrics_get_descent(metrics)
		/ PANGO_SCALE;
	float lineHeight = (float)pango_font_metrics_get_height(metrics)
		/ PANGO_SCALE;
	// Leading is whatever line height exceeds ascent plus descent, never negative. Example: ascent
	// 11, descent 3 and height 15 give leading 1.
	height->leading = lineHeight > height->ascent + height->descent
		? lineHeight - height->ascent - height->descent : 0.0f;
	pango_font_metrics_unref(metrics);
	pango_font_description_free(pangoDescription);
}


float
BFont::StringWidth(const char* string) const
{
	if (string == nullptr)
		return 0.0f;
	return StringWidth(string, (int32)strlen(string));
}


float
BFont::StringWidth(const char* string, int32 length) const
{
	if (string == nullptr || length <= 0)
		return 0.0f;
	// At most length bytes are measured, stopping earlier at a NUL byte; the width is the whole
	// layout's logical width.
	int32 available = (int32)strnlen(string, (size_t)length);
	PangoLayout* layout = thread_text().Layout(*this, string, available);
	PangoRectangle logical;
	pango_layout_get_extents(layout, nullptr, &logical);
	return (float)logical.width / PANGO_SCALE;
}


void
BFont::GetStringWidths(const char* stringArray[], const int32 lengthArray[],
	int32 numStrings, float widthArray[]) const
{
	// Each string is measured on its own; all three arrays need numStrings elements.
	for (int32 i = 0; i < numStrings; i++)
		widthArray[i] = StringWidth(stringArray[i], lengthArray[i]);
}


void
BFont::TruncateString(BString* inOut, uint32 mode, float width) const
{
	if (inOut == nullptr)
		return;
	// Text that already fits is left unchanged.
	if (StringWidth(inOut->String()) <= width)
		return;

	std::vector<int32> offsets = character_offsets(*inOut);
	int32 count = (int32)offsets.size() - 1;
	// The most characters that still fit with the ellipsis: widths grow
	// with the characters kept, so a binary search finds it.
	int32 low = 0;
	// The search stops at count - 1, since keeping every character would be the untruncated text.
	// Example: with count 10 it tries 4, then 7 if that fits or 1 if not.
	int32 high = count - 1;
	int32 best = -1;
	while (low <= high) {
		int32 kept = (low + high) / 2;
		BString candidate = truncated_candidate(*inOut, offsets, mode, kept);
		if (StringWidth(candidate.String()) <= width) {
			best = kept;
			low = kept + 1;
		} else
			high = kept - 1;
	}
	// If even kept 0 does not fit, the string becomes empty.
	if (best < 0)
		inOut->SetTo("");
	else
		*inOut = truncated_candidate(*inOut, offsets, mode, best);
}


void
BFont::PrintToStream() const
{
	printf("BFont(\"%s\" \"%s\" %.1f face 0x%x)\n", fFamily.String(),
		fStyle.String(), fSize, fFace);
}


// #pragma mark - system fonts


// Set without the installed check, which would start fontconfig while the
// library loads (slow for every program, and never freed); fontconfig
// falls back gracefully should the family be missing.
BFont
BPrivate::make_system_font(const char* family, uint16 face)
{
	BFont font;
	font.fFamily = family;
	// SetFace also sets the style name that matches the face.
	font.SetFace(face);
	return font;
}

namespace {

using BPrivate::make_system_font;

// The global pointers below point at these constant objects.
const BFont sPlainFont = make_system_font(kSansFamily, B_REGULAR_FACE);
const BFont sBoldFont = make_system_font(kSansFamily, B_BOLD_FACE);
const BFont sFixedFont = make_system_font(kMonoFamily, B_REGULAR_FACE);

} // namespace

const BFont* be_plain_font = &sPlainFont;
const BFont* be_bold_font = &sBoldFont;
const BFont* be_fixed_font = &sFixedFont;


int32
count_font_families()
{
	// The first call fills the cached list.
	return (int32)installed_families().size();
}


status_t
get_font_family(int32 index, font_family* name, uint32* flags)
{
	const std::vector<std::string>& families = installed_families();
	// The index must lie within the cached, sorted list; flags are always reported as 0.
	if (name == nullptr || index < 0 || index >= (int32)families.size())
		return B_BAD_VALUE;
	snprintf(*name, sizeof(font_family), "%s", families[index].c_str());
	if (flags != nullptr)
		*flags = 0;
	return B_OK;
}
