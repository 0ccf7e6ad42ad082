/*
 * Builds the B_CMAP8 system colour map once, on first use, and answers colour lookups against it.
 * fill_color_list lays out the 256 entries, then build_system_colors fills a 32768-entry table
 * giving the nearest entry for every 15-bit colour and a 256-entry table giving the nearest entry
 * to each entry's inverse. system_colors builds the map under std::call_once, so concurrent first
 * callers share one map. index_for_color starts from the 15-bit table and corrects it for exact
 * map colours; the row-size helpers take bit widths from pixel_format_for.
 */
#include <interface/GraphicsDefs.h>

#include <mutex>

const rgb_color B_TRANSPARENT_COLOR = { 0x77, 0x74, 0x77, 0x00 };

namespace {

/*
 * The system map: 32 greys from black to white, a 6×6×6 colour cube, and
 * seven soft tones the interface uses; the last entry is transparent.
 */
void
fill_color_list(color_map* map)
{
	// Fills 32 + 216 + 7 + 1 = 256 entries, so the last write lands at index 255, the
	// B_TRANSPARENT_MAGIC_CMAP8 index.
	int32 index = 0;
	for (int32 i = 0; i < 32; i++) {
		// Rounded spread over 0..255: i = 1 gives 270 / 31 = 8, and i = 31 gives 7920 / 31 = 255.
		uint8 level = (uint8)((i * 255 + 15) / 31);
		map->color_list[index++] = make_color(level, level, level);
	}
	static const uint8 kCubeLevels[6] = { 0, 51, 102, 153, 204, 255 };
	// The cube entry for levels (r, g, b) sits at index 32 + r × 36 + g × 6 + b.
	for (int32 r = 0; r < 6; r++) {
		for (int32 g = 0; g < 6; g++) {
			for (int32 b = 0; b < 6; b++) {
				map->color_list[index++] = make_color(kCubeLevels[r],
					kCubeLevels[g], kCubeLevels[b]);
			}
		}
	}
	static const rgb_color kTones[7] = {
		{ 216, 216, 216, 255 }, { 232, 232, 232, 255 },
		{ 184, 184, 184, 255 }, { 255, 203, 0, 255 },
		{ 0, 0, 229, 255 }, { 255, 255, 216, 255 }, { 152, 152, 152, 255 }
	};
	for (const rgb_color& tone : kTones)
		map->color_list[index++] = tone;
	map->color_list[index++] = B_TRANSPARENT_COLOR;
}


uint8
nearest_index(const color_map* map, rgb_color color)
{
	int32 best = 0;
	// The strict comparison below keeps the lowest index on ties.
	int32 bestDistance = INT32_MAX;
	// The transparent entry is never a match for a real colour.
	for (int32 i = 0; i < B_TRANSPARENT_MAGIC_CMAP8; i++) {
		const rgb_color& c = map->color_list[i];
		int32 dr = c.red - color.red;
		int32 dg = c.green - color.green;
		int32 db = c.blue - color.blue;
		// Green weighs most. The largest possible value, 255² × 9 = 585225, fits easily in int32.
		int32 distance = dr * dr * 3 + dg * dg * 4 + db * db * 2;
		if (distance < bestDistance) {
			bestDistance = distance;
			best = i;
		}
	}
	return (uint8)best;
}


color_map*
build_system_colors()
{
	color_map* map = new color_map;
	map->id = 0;
	fill_color_list(map);
	// i packs 5 bits per channel as R[14:10] G[9:5] B[4:0], each widened by × 255 / 31; i = 16 <<
	// 10 gives red 16 × 255 / 31 = 131, with green and blue 0.
	for (int32 i = 0; i < 32768; i++) {
		uint8 r = (uint8)(((i >> 10) & 0x1f) * 255 / 31);
		uint8 g = (uint8)(((i >> 5) & 0x1f) * 255 / 31);
		uint8 b = (uint8)((i & 0x1f) * 255 / 31);
		map->index_map[i] = nearest_index(map, make_color(r, g, b));
	}
	for (int32 i = 0; i < 256; i++) {
		const rgb_color& c = map->color_list[i];
		map->inversion_map[i] = nearest_index(map,
			make_color(255 - c.red, 255 - c.green, 255 - c.blue));
	}
	return map;
}

} // namespace


const color_map*
system_colors()
{
	static std::once_flag once;
	static color_map* map = nullptr;
	std::call_once(once, [] { map = build_system_colors(); });
	return map;
}


uint8
index_for_color(rgb_color color)
{
	if (color.alpha == 0 || color == B_TRANSPARENT_COLOR)
		return B_TRANSPARENT_MAGIC_CMAP8;
	// Same packing as the table's index: red 200 keeps 200 >> 3 = 25 in bits 14..10.
	int32 key = ((color.red >> 3) << 10) | ((color.green >> 3) << 5)
		| (color.blue >> 3);
	const color_map* map = system_colors();
	uint8 index = map->index_map[key];
	// The table entry is taken only when its colour is exactly the requested one.
	if (map->color_list[index] == color)
		return index;
	// The 15-bit table blurs neighbours; a colour of the map is its own.
	rgb_color opaque = color;
	opaque.alpha = 255;
	// Searches the 255 real entries, with alpha forced to 255, before falling back to the table's
	// nearest match.
	for (int32 i = 0; i < B_TRANSPARENT_MAGIC_CMAP8; i++) {
		if (map->color_list[i] == opaque)
			return (uint8)i;
	}
	return index;
}


size_t
bytes_per_pixel(color_space space)
{
	const pixel_format* format = pixel_format_for(space);
	// Whole bytes only, so a space under 8 bits per pixel yields 0; an unknown space also yields
	// 0.
	return format != nullptr ? (size_t)format->bits / 8 : 0;
}


int32
bytes_per_row_for(color_space space, int32 width)
{
	const pixel_format* format = pixel_format_for(space);
	if (width <= 0 || format == nullptr)
		return 0;
	// Computed in 64 bits so a large width cannot overflow. For B_GRAY1, width 33 is 33 bits, 2
	// words, so 8 bytes.
	int64 bits = (int64)width * format->bits;
	int64 words = (bits + 31) / 32;
	// A row too long for int32 is reported as 0, the same as invalid input.
	if (words * 4 > INT32_MAX)
		return 0;
	return (int32)(words * 4);
}
