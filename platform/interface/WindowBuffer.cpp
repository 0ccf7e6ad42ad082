/*
 * Keeps a window's cairo image surface together with two regions: the invalid area that waits for
 * the view tree's Draw() hooks and the drawn area that waits to be shown. Invalidated adds to the
 * invalid region and posts an update to the window. Update moves that region into a local copy,
 * exposes it as UpdateClip while DrawTree runs from the root view, and then adds it to the drawn
 * region. TakeDrawn hands the drawn region out and empties it.
 */
#include <interface/WindowBuffer.h>

#include <interface/Window.h>

#include <cairo.h>

using namespace BPrivate;

namespace {

cairo_surface_t*
make_surface(int32 width, int32 height)
{
	// A zero or negative size still gets a 1 by 1 surface, so the context made from it always has
	// pixels.
	if (width < 1)
		width = 1;
	if (height < 1)
		height = 1;
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		width, height);
	// An opaque start: a window never shows through to what is behind.
	cairo_t* cairo = cairo_create(surface);
	cairo_set_source_rgb(cairo, 1, 1, 1);
	cairo_paint(cairo);
	cairo_destroy(cairo);
	return surface;
}

} // namespace


WindowBuffer::WindowBuffer(BWindow* window, BView* root, int32 width,
	int32 height)
	:
	fWindow(window),
	fRoot(root),
	fSurface(make_surface(width, height)),
	fCairo(cairo_create(fSurface)),
	fUpdating(nullptr)
{
}


WindowBuffer::~WindowBuffer()
{
	cairo_destroy(fCairo);
	cairo_surface_destroy(fSurface);
}


cairo_t*
WindowBuffer::Cairo()
{
	return fCairo;
}


void
WindowBuffer::Drew(BRect hostRect)
{
	fDrawn.Include(hostRect);
}


void
WindowBuffer::Invalidated(BRect hostRect)
{
	fInvalid.Include(hostRect);
	fWindow->_PostUpdate();
}


const BRegion*
WindowBuffer::UpdateClip() const
{
	return fUpdating;
}


BPoint
WindowBuffer::ScreenOffset() const
{
	return fWindow->Frame().LeftTop();
}


BView*
WindowBuffer::RootView() const
{
	return fRoot;
}


void
WindowBuffer::Resize(int32 width, int32 height)
{
	cairo_destroy(fCairo);
	cairo_surface_destroy(fSurface);
	fSurface = make_surface(width, height);
	fCairo = cairo_create(fSurface);
	fDrawn.MakeEmpty();
	// BRect edges are inclusive, so a 200 by 100 buffer is marked invalid as (0, 0, 199, 99).
	fInvalid.Set(BRect(0, 0, width - 1, height - 1));
}


bool
WindowBuffer::NeedsUpdate() const
{
	return fInvalid.CountRects() > 0;
}


void
WindowBuffer::Update()
{
	// Returns at once when nothing is invalid, or when an update is already running, such as a
	// Draw() hook calling Update again.
	if (fInvalid.CountRects() == 0 || fUpdating != nullptr)
		return;
	// The region is copied and then emptied before drawing, so invalidations made by Draw() hooks
	// during DrawTree land in fInvalid for the next update instead of in the region being drawn.
	BRegion region(fInvalid);
	fInvalid.MakeEmpty();
	fUpdating = &region;
	DrawTree(fRoot, region);
	fUpdating = nullptr;
	fDrawn.Include(&region);
}


BRegion
WindowBuffer::TakeDrawn()
{
	BRegion drawn(fDrawn);
	fDrawn.MakeEmpty();
	return drawn;
}


bool
WindowBuffer::HasDrawn() const
{
	return fDrawn.CountRects() > 0;
}
