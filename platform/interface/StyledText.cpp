/*
 * Lays out and draws one line with pango, where byte ranges carry their own font, underline,
 * strikeout and colour. Both public functions go through styled_layout. It reuses one pango layout
 * per thread and rebuilds that layout's attribute list from the spans on every call, so a returned
 * layout is only good until the same thread calls again. Drawing goes through a ViewDrawer's cairo
 * context and then marks the rectangle it touched.
 */
#include <interface/StyledText.h>

#include <interface/FontLayout.h>
#include <interface/ViewDrawer.h>

#include <pango/pangocairo.h>

#include <algorithm>

using namespace BPrivate;

namespace {

//! A layout of the calling thread, holding `text` with `spans` applied.
PangoLayout*
styled_layout(const char* text, int32 length,
	const std::vector<StyledSpan>& spans, bool withColors)
{
	thread_local PangoLayout* sLayout = nullptr;
	if (sLayout == nullptr) {
		sLayout = pango_layout_new(thread_pango_context());
		pango_layout_set_single_paragraph_mode(sLayout, TRUE);
	}
	PangoAttrList* attributes = pango_attr_list_new();
	for (const StyledSpan& span : spans) {
		// Spans are clipped to 0..length, and an empty or fully outside span is skipped. Example:
		// start -3, end 5 and length 4 give 0..4.
		guint start = (guint)std::max<int32>(0, span.start);
		guint end = (guint)std::min<int32>(length, span.end);
		if (start >= end)
			continue;
		auto add = [&](PangoAttribute* attribute) {
			attribute->start_index = start;
			attribute->end_index = end;
			pango_attr_list_insert(attributes, attribute);
		};
		PangoFontDescription* description = pango_font_description_from_string(
			font_description_string(span.font).String());
		add(pango_attr_font_desc_new(description));
		pango_font_description_free(description);
		uint16 face = span.font.Face();
		if ((face & B_UNDERSCORE_FACE) != 0)
			add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
		if ((face & B_STRIKEOUT_FACE) != 0)
			add(pango_attr_strikethrough_new(TRUE));
		if (withColors) {
			// Scales 8-bit channels to pango's 16-bit ones: 255 * 257 = 65535.
			add(pango_attr_foreground_new(span.color.red * 257,
				span.color.green * 257, span.color.blue * 257));
		}
	}
	pango_layout_set_text(sLayout, text, length);
	pango_layout_set_attributes(sLayout, attributes);
	// The layout holds its own reference to the list, so this one is dropped.
	pango_attr_list_unref(attributes);
	return sLayout;
}

} // namespace


float
BPrivate::styled_text_width(const char* text, int32 length,
	const std::vector<StyledSpan>& spans)
{
	if (text == nullptr || length <= 0)
		return 0;
	PangoLayout* layout = styled_layout(text, length, spans, false);
	PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
	if (line == nullptr)
		return 0;
	PangoRectangle logical;
	pango_layout_line_get_extents(line, nullptr, &logical);
	return (float)logical.width / PANGO_SCALE;
}


float
BPrivate::draw_styled_text(BView* view, BPoint where, const char* text,
	int32 length, const std::vector<StyledSpan>& spans)
{
	if (text == nullptr || length <= 0)
		return 0;
	ViewDrawer drawer(view);
	cairo_t* cairo = drawer.Cairo();
	// Without a cairo context nothing is drawn, but the width is still returned.
	if (cairo == nullptr)
		return styled_text_width(text, length, spans);
	// The spans' colours override the source; the mode still applies.
	drawer.SetSource(B_SOLID_HIGH);
	PangoLayout* layout = styled_layout(text, length, spans, true);
	PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
	if (line == nullptr)
		return 0;
	cairo_move_to(cairo, where.x, where.y);
	pango_cairo_show_layout_line(cairo, line);
	PangoRectangle ink, logical;
	pango_layout_line_get_extents(line, &ink, &logical);
	float width = (float)logical.width / PANGO_SCALE;
	// Pango extents are in PANGO_SCALE units, with y measured from the baseline and negative
	// upward. The union of the ink and logical boxes, widened by one pixel on every side, is the
	// area reported as drawn.
	float above = (float)-std::min(ink.y, logical.y) / PANGO_SCALE;
	float below = (float)std::max(ink.y + ink.height,
		logical.y + logical.height) / PANGO_SCALE;
	drawer.Touch(BRect(where.x - 1, where.y - above - 1, where.x + width + 1,
		where.y + below + 1));
	return width;
}
