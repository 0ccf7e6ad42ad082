#include <toolkit/BitmapTools.h>

using BExperimental::pixel_access;

namespace {

//! The spaces the tools read and write themselves.
bool
has_access(color_space space)
{
	switch (space) {
		case B_CMAP8:
		case B_RGB15: case B_RGB15_BIG:
		case B_RGBA15: case B_RGBA15_BIG:
		case B_RGB16: case B_RGB16_BIG:
		case B_RGB32: case B_RGB32_BIG:
		case B_RGBA32: case B_RGBA32_BIG:
			return true;
		default:
			return false;
	}
}

} // namespace


pixel_access::pixel_access()
	:
	colors(nullptr),
	bytes(1),
	read(nullptr),
	write(nullptr)
{
}


pixel_access::pixel_access(color_space space)
	:
	pixel_access()
{
	set_to(space);
}


void
pixel_access::set_to(color_space space)
{
	// The platform's own readers and writers: one set of conversions for
	// the whole system.
	const pixel_format* format = has_access(space) ? pixel_format_for(space)
		: nullptr;
	colors = system_colors();
	bytes = format != nullptr ? format->bits / 8 : 1;
	read = format != nullptr ? format->read : nullptr;
	write = format != nullptr ? format->write : nullptr;
}


bool
pixel_access::valid() const
{
	return colors != nullptr && read != nullptr && write != nullptr;
}
