/*
 * Private to the interface kit: the offscreen host of a bitmap's views.
 */
#ifndef _INTERFACE_BITMAP_HOST_H
#define _INTERFACE_BITMAP_HOST_H

#include <interface/ViewHost.h>

typedef struct _cairo_surface cairo_surface_t;
class BBitmap;

namespace BPrivate {

class BitmapHost : public ViewHost {
public:
	explicit				BitmapHost(BBitmap* bitmap);
	virtual					~BitmapHost();

	virtual cairo_t*		Cairo();
	virtual void			Drew(BRect hostRect);
	virtual void			Invalidated(BRect hostRect);
	virtual const BRegion*	UpdateClip() const;
	virtual BPoint			ScreenOffset() const;
	virtual BView*			RootView() const;

	/*! Copies what views drew into the bitmap's own pixels, when they do
		not share the drawing surface. */
	void					Settle();
	/*! Takes up the pixels of `area` (bitmap coordinates) that were written
		into the bitmap behind the views' backs. */
	void					Reload(BRect area);

private:
	BBitmap*				fBitmap;
	//! Copies the bitmap's pixels in `area` into the shadow surface.
	void					_Load(BRect area);

	BView*					fRoot;
	cairo_surface_t*		fSurface;
	cairo_t*				fCairo;
	bool					fShared;
	bool					fDirty;
};

} // namespace BPrivate

#endif // _INTERFACE_BITMAP_HOST_H
