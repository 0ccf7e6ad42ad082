/*
 * The replicant's 16 × 16 icon: a card of the card index, in the 8-bit
 * colour-mapped space with transparent corners.
 */
#ifndef _ROLODECK_ICON_H
#define _ROLODECK_ICON_H

class BBitmap;

//! A new bitmap with the icon (the caller owns it), or null.
BBitmap* create_rolodeck_icon();

#endif // _ROLODECK_ICON_H
