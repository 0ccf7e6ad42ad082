/*
 * Private to the interface kit: one drawing operation of a view, from
 * setting up the host's cairo context (clip, origin, colour by drawing
 * mode) to reporting the pixels it touched.
 */
#ifndef _INTERFACE_VIEW_DRAWER_H
#define _INTERFACE_VIEW_DRAWER_H

#include <interface/View.h>

typedef struct _cairo cairo_t;

namespace BPrivate {

class ViewDrawer {
public:
	//! Prepares drawing for `view`; Cairo() is null when nothing shows.
	explicit				ViewDrawer(BView* view);
							~ViewDrawer();

							ViewDrawer(const ViewDrawer&) = delete;
	ViewDrawer&				operator=(const ViewDrawer&) = delete;

	cairo_t*				Cairo() const { return fCairo; }
	//! Sets the source for `p` (high and low colours) and the mode.
	void					SetSource(const pattern& p);
	//! Sets a plain colour source, as the drawing mode wants it.
	void					SetColor(rgb_color color);
	//! Sets pen size and caps for stroking.
	void					SetupStroke();
	//! Marks `viewRect` (view coordinates, after the origin) as drawn.
	void					Touch(BRect viewRect);

	//! Fills the background of `view` in the region being redrawn.
	static void				DrawBackground(BView* view);
	//! The clipping of `view` in host coordinates.
	static BRegion			HostClipping(const BView* view);

private:
	BView*					fView;
	cairo_t*				fCairo;
	BRect					fVisible;
	BPoint					fOffset;
	BRect					fTouched;
};

} // namespace BPrivate

#endif // _INTERFACE_VIEW_DRAWER_H
