/*
 * BScreen: the screen a window is on (there is one).
 */
#ifndef _SCREEN_H
#define _SCREEN_H

#include <interface/GraphicsDefs.h>
#include <support/Rect.h>

class BWindow;

struct screen_id {
	int32 id;
};

extern const screen_id B_MAIN_SCREEN_ID;

class BScreen {
public:
							BScreen(screen_id id = B_MAIN_SCREEN_ID);
	explicit				BScreen(BWindow* window);

	bool					IsValid() const;
	//! The whole screen, (0, 0) at its left-top.
	BRect					Frame() const;
	color_space				ColorSpace() const;
	screen_id				ID() const;
	const color_map*		ColorMap() const;
	uint8					IndexForColor(rgb_color color) const;
	uint8					IndexForColor(uint8 r, uint8 g, uint8 b,
								uint8 a = 255) const;
	rgb_color				ColorForIndex(uint8 index) const;
	rgb_color				DesktopColor() const;
	status_t				WaitForRetrace() const;
};

#endif // _SCREEN_H
