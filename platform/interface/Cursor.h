/*
 * BCursor: what the pointer looks like — a system cursor or a 16×16
 * one-bit cursor made from data.
 *
 * Cursor data is 68 bytes: the size (16), the bit depth (1), the hot
 * spot's row and column, 32 bytes of colour bits (1 is black) and 32 bytes
 * of mask bits (1 is drawn), rows of two bytes, high bit leftmost.
 */
#ifndef _CURSOR_H
#define _CURSOR_H

#include <support/SupportDefs.h>

enum BCursorID {
	B_CURSOR_ID_SYSTEM_DEFAULT = 1,
	B_CURSOR_ID_CONTEXT_MENU,
	B_CURSOR_ID_COPY,
	B_CURSOR_ID_CREATE_LINK,
	B_CURSOR_ID_CROSS_HAIR,
	B_CURSOR_ID_FOLLOW_LINK,
	B_CURSOR_ID_GRAB,
	B_CURSOR_ID_GRABBING,
	B_CURSOR_ID_HELP,
	B_CURSOR_ID_I_BEAM,
	B_CURSOR_ID_I_BEAM_HORIZONTAL,
	B_CURSOR_ID_MOVE,
	B_CURSOR_ID_NO_CURSOR,
	B_CURSOR_ID_NOT_ALLOWED,
	B_CURSOR_ID_PROGRESS,
	B_CURSOR_ID_RESIZE_EAST,
	B_CURSOR_ID_RESIZE_EAST_WEST,
	B_CURSOR_ID_RESIZE_NORTH,
	B_CURSOR_ID_RESIZE_NORTH_SOUTH,
	B_CURSOR_ID_RESIZE_SOUTH,
	B_CURSOR_ID_RESIZE_WEST,
	B_CURSOR_ID_ZOOM_IN,
	B_CURSOR_ID_ZOOM_OUT
};

class BCursor {
public:
	//! A cursor from 68 bytes of cursor data (the default cursor if bad).
	explicit				BCursor(const void* cursorData);
	explicit				BCursor(BCursorID id);
							BCursor(const BCursor& other) = default;
	BCursor&				operator=(const BCursor& other) = default;
	bool					operator==(const BCursor& other) const;

	//! The system cursor shown, or 0 for one made from data.
	BCursorID				ID() const;
	bool					HasData() const;
	//! The hot spot (column, row).
	int32					HotSpotX() const;
	int32					HotSpotY() const;
	//! Whether pixel (x, y) is drawn, and whether it is black.
	bool					IsSet(int32 x, int32 y) const;
	bool					IsBlack(int32 x, int32 y) const;

private:
	BCursorID				fID;
	bool					fHasData;
	uint8					fData[68];
};

extern const BCursor* B_CURSOR_SYSTEM_DEFAULT;
extern const BCursor* B_CURSOR_I_BEAM;

#endif // _CURSOR_H
