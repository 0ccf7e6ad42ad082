/*
 * Private to the interface kit: a window's back buffer, with the area
 * that waits for Draw() hooks and the area that waits to be shown.
 */
#ifndef _INTERFACE_WINDOW_BUFFER_H
#define _INTERFACE_WINDOW_BUFFER_H

#include <interface/ViewHost.h>

typedef struct _cairo_surface cairo_surface_t;
class BWindow;

namespace BPrivate {

class WindowBuffer : public ViewHost {
public:
	WindowBuffer(BWindow* window, BView* root, int32 width, int32 height);
	virtual					~WindowBuffer();

	virtual cairo_t*		Cairo();
	virtual void			Drew(BRect hostRect);
	virtual void			Invalidated(BRect hostRect);
	virtual const BRegion*	UpdateClip() const;
	virtual BPoint			ScreenOffset() const;
	virtual BView*			RootView() const;

	//! A new size; the whole buffer then needs drawing.
	void					Resize(int32 width, int32 height);
	cairo_surface_t*		Surface() const { return fSurface; }
	bool					NeedsUpdate() const;
	//! Runs the Draw() hooks for everything invalidated.
	void					Update();
	//! Hands out (and forgets) the area drawn since last asked.
	BRegion					TakeDrawn();
	bool					HasDrawn() const;

private:
	BWindow*				fWindow;
	BView*					fRoot;
	cairo_surface_t*		fSurface;
	cairo_t*				fCairo;
	BRegion					fInvalid;
	BRegion					fDrawn;
	BRegion*				fUpdating;
};

} // namespace BPrivate

#endif // _INTERFACE_WINDOW_BUFFER_H
