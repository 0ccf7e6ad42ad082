/*
 * Reports on the one display. The constructors ignore their arguments, the frame comes from the
 * default DisplayBackend, the color space is always B_RGB32, and colors map through the system
 * color map.
 */
#include <interface/Screen.h>

#include <interface/DisplayBackend.h>
#include <interface/InterfaceDefs.h>
#include <kernel/OS.h>

const screen_id B_MAIN_SCREEN_ID = { 0 };


BScreen::BScreen(screen_id /*id*/)
{
}


BScreen::BScreen(BWindow* /*window*/)
{
}


bool
BScreen::IsValid() const
{
	return BPrivate::DisplayBackend::Default() != nullptr;
}


BRect
BScreen::Frame() const
{
	// Needs a default backend to exist; IsValid reports whether one does.
	return BPrivate::DisplayBackend::Default()->ScreenFrame();
}


color_space
BScreen::ColorSpace() const
{
	return B_RGB32;
}


screen_id
BScreen::ID() const
{
	return B_MAIN_SCREEN_ID;
}


const color_map*
BScreen::ColorMap() const
{
	return system_colors();
}


uint8
BScreen::IndexForColor(rgb_color color) const
{
	return index_for_color(color);
}


uint8
BScreen::IndexForColor(uint8 r, uint8 g, uint8 b, uint8 a) const
{
	return index_for_color(make_color(r, g, b, a));
}


rgb_color
BScreen::ColorForIndex(uint8 index) const
{
	// The index goes straight into the system color map's color_list.
	return system_colors()->color_list[index];
}


rgb_color
BScreen::DesktopColor() const
{
	return ui_color(B_DESKTOP_COLOR);
}


status_t
BScreen::WaitForRetrace() const
{
	// About one frame at 60 Hz.
	snooze(16667);
	return B_OK;
}
