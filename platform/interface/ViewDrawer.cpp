/*
 * Wraps one drawing call of a view around the host's shared cairo context. The constructor saves
 * the context, clips it to the view's visible host rectangle narrowed by the host's update clip
 * and the view's own clipping region, and translates it so that view coordinates, after the
 * origin, land on host pixels. Callers then choose a source with SetSource or SetColor, set up
 * stroking with SetupStroke, draw with cairo directly, and report each drawn rectangle through
 * Touch. The destructor restores the context and hands the union of touched rectangles, cut to the
 * visible frame, to the host. If the view has no host, isn't shown, the host has no context or the
 * clip is empty, Cairo() stays null, SetColor, SetSource, SetupStroke and Touch return at once,
 * and the destructor reports nothing.
 */
#include <interface/ViewDrawer.h>

#include <interface/Bitmap.h>
#include <interface/BitmapPixels.h>
#include <interface/ViewHost.h>
#include <interface/ViewState.h>

#include <cairo.h>
#include <math.h>
#include <string.h>

using namespace BPrivate;

namespace {

// Scales the 0–255 channels to cairo's 0–1 range; the colour's own alpha channel is not used, only
// the explicit alpha.
void
set_color(cairo_t* cairo, rgb_color color, double alpha)
{
	cairo_set_source_rgba(cairo, color.red / 255.0, color.green / 255.0,
		color.blue / 255.0, alpha);
}


// Rect edges are inclusive pixel coordinates, so a rect from 0 to 9 covers ten pixels and gets a
// cairo width of Width() + 1 = 10.
void
add_rect(cairo_t* cairo, BRect rect)
{
	cairo_rectangle(cairo, rect.left, rect.top, rect.Width() + 1,
		rect.Height() + 1);
}


// True when every row of the pattern equals value; SetSource treats all rows 0xff as the high
// colour and all rows 0 as the low colour.
bool
is_solid(const pattern& p, uint8 value)
{
	for (uint8 row : p.data) {
		if (row != value)
			return false;
	}
	return true;
}

} // namespace


// The view's own clipping region is kept in view coordinates, so it is shifted by the host offset
// before it narrows the visible rectangle and the host's update clip.
BRegion
ViewDrawer::HostClipping(const BView* view)
{
	BRegion clipping(view->_VisibleHostRect());
	if (view->fHost != nullptr && view->fHost->UpdateClip() != nullptr)
		clipping.IntersectWith(view->fHost->UpdateClip());
	if (view->fState->clipping != nullptr) {
		BRegion own(*view->fState->clipping);
		BPoint offset = view->_HostOffset();
		own.OffsetBy(offset.x, offset.y);
		clipping.IntersectWith(&own);
	}
	return clipping;
}


ViewDrawer::ViewDrawer(BView* view)
	:
	fView(view),
	fCairo(nullptr)
{
	// Any of these early returns leaves fCairo null, which every other member checks before
	// touching the context.
	if (view->fHost == nullptr || !view->_IsShownInTree())
		return;
	cairo_t* cairo = view->fHost->Cairo();
	if (cairo == nullptr)
		return;
	BRegion clipping = HostClipping(view);
	if (clipping.CountRects() == 0)
		return;
	fVisible = clipping.Frame();
	fCairo = cairo;
	// Saved before anything changes, so the destructor's cairo_restore undoes the clip, transform
	// and operator set here and by the drawing calls that follow.
	cairo_save(fCairo);
	// Clip and matrix left by earlier users of the shared context are cleared so the clip
	// rectangles below are read as host pixels.
	cairo_reset_clip(fCairo);
	cairo_identity_matrix(fCairo);
	// An empty path keeps leftover segments out of the clip.
	cairo_new_path(fCairo);
	for (int32 i = 0; i < clipping.CountRects(); i++)
		add_rect(fCairo, clipping.RectAt(i));
	cairo_clip(fCairo);
	// fOffset maps view coordinates to host pixels; Touch applies the same offset to the
	// rectangles it is given.
	fOffset = view->_HostOffset() + view->fState->origin;
	cairo_translate(fCairo, fOffset.x, fOffset.y);
	// Each drawing starts with OVER; SetColor and SetSource change it according to the drawing
	// mode.
	cairo_set_operator(fCairo, CAIRO_OPERATOR_OVER);
}


ViewDrawer::~ViewDrawer()
{
	if (fCairo == nullptr)
		return;
	// Restoring comes first so this drawing's clip and transform don't reach the next user of the
	// host context.
	cairo_restore(fCairo);
	// Only the part inside the visible frame is reported; if nothing was touched or the
	// intersection is empty, the host hears nothing.
	BRect touched = fTouched & fVisible;
	if (touched.IsValid())
		fView->fHost->Drew(touched);
}


void
ViewDrawer::Touch(BRect viewRect)
{
	if (fCairo == nullptr || !viewRect.IsValid())
		return;
	// The margin covers the pen width plus one pixel of spill: with penSize 2.5 it is ceil(2.5) +
	// 1 = 4, so a rect 10,10–20,20 with fOffset (100,50) becomes 110,60–120,70 and then
	// 106,56–124,74.
	float margin = ceilf(fView->fState->penSize) + 1;
	viewRect.OffsetBy(fOffset);
	viewRect.InsetBy(-margin, -margin);
	// Edges are rounded outward to whole pixels so partly covered pixels are included.
	viewRect = BRect(floorf(viewRect.left), floorf(viewRect.top),
		ceilf(viewRect.right), ceilf(viewRect.bottom));
	fTouched = fTouched.IsValid() ? fTouched | viewRect : viewRect;
}


void
ViewDrawer::SetColor(rgb_color color)
{
	if (fCairo == nullptr)
		return;
	const ViewState& state = *fView->fState;
	double alpha = 1.0;
	cairo_operator_t op = CAIRO_OPERATOR_OVER;
	switch (state.drawingMode) {
		case B_OP_ERASE:
			// Erase paints with the low colour whatever colour is passed.
			color = state.lowColor;
			break;
		case B_OP_INVERT:
			// Difference with white turns each channel c into 255 − c.
			color = make_color(255, 255, 255);
			op = CAIRO_OPERATOR_DIFFERENCE;
			break;
		case B_OP_BLEND:
			alpha = 0.5;
			break;
		case B_OP_ADD:
			op = CAIRO_OPERATOR_ADD;
			break;
		case B_OP_SUBTRACT:
			// Subtract shares the difference operator, giving the absolute difference of source
			// and destination channels.
			op = CAIRO_OPERATOR_DIFFERENCE;
			break;
		case B_OP_MIN:
			op = CAIRO_OPERATOR_DARKEN;
			break;
		case B_OP_MAX:
			op = CAIRO_OPERATOR_LIGHTEN;
			break;
		case B_OP_ALPHA:
			// With constant alpha the high colour's alpha applies even to another colour passed
			// in; otherwise the passed colour's own alpha does, so alpha 128 gives about 0.5.
			alpha = (state.sourceAlpha == B_CONSTANT_ALPHA
				? state.highColor.alpha : color.alpha) / 255.0;
			break;
		default:
			break;
	}
	cairo_set_operator(fCairo, op);
	set_color(fCairo, color, alpha);
}


void
ViewDrawer::SetSource(const pattern& p)
{
	if (fCairo == nullptr)
		return;
	const ViewState& state = *fView->fState;
	// Solid patterns become plain colours; only mixed patterns build a tile.
	if (is_solid(p, 0xff)) {
		SetColor(state.highColor);
		return;
	}
	if (is_solid(p, 0)) {
		SetColor(state.lowColor);
		return;
	}
	// A real pattern: an 8×8 tile of high and low, pinned to the view.
	SetColor(state.highColor);
	cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		8, 8);
	// Flushing before writing pixels directly lets cairo finish any pending work on the surface.
	cairo_surface_flush(tile);
	uint8* data = cairo_image_surface_get_data(tile);
	int32 stride = cairo_image_surface_get_stride(tile);
	for (int32 y = 0; y < 8; y++) {
		uint32* row = (uint32*)(data + y * stride);
		for (int32 x = 0; x < 8; x++) {
			// The top bit of each row byte is the leftmost pixel: a row of 0x80 gives the high
			// colour only at x = 0.
			rgb_color c = (p.data[y] & (0x80 >> x)) != 0
				? state.highColor : state.lowColor;
			// ARGB32 stores one native 32-bit word per pixel with alpha in the top byte; the tile
			// is forced opaque, so the colours' own alpha is dropped.
			row[x] = 0xff000000u | (c.red << 16) | (c.green << 8) | c.blue;
		}
	}
	cairo_surface_mark_dirty(tile);
	cairo_pattern_t* source = cairo_pattern_create_for_surface(tile);
	// With an identity pattern matrix the tile repeats in the user space set up by the
	// constructor, so it stays aligned to the view's coordinates; nearest filtering keeps its
	// pixels sharp.
	cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
	cairo_pattern_set_filter(source, CAIRO_FILTER_NEAREST);
	cairo_set_source(fCairo, source);
	// cairo_set_source keeps its own reference, so both local references can be released here.
	cairo_pattern_destroy(source);
	cairo_surface_destroy(tile);
}


void
ViewDrawer::SetupStroke()
{
	if (fCairo == nullptr)
		return;
	const ViewState& state = *fView->fState;
	// Pen sizes below one, including zero, stroke one pixel wide.
	float size = state.penSize < 1.0f ? 1.0f : state.penSize;
	cairo_set_line_width(fCairo, size);
	// A thin line covers the pixels of both end points.
	cairo_line_cap_t cap = CAIRO_LINE_CAP_SQUARE;
	// Round caps always apply; butt caps only for pens wider than one pixel, otherwise square caps
	// stay.
	if (state.lineCap == B_ROUND_CAP)
		cap = CAIRO_LINE_CAP_ROUND;
	else if (state.lineCap == B_BUTT_CAP && size > 1.0f)
		cap = CAIRO_LINE_CAP_BUTT;
	cairo_set_line_cap(fCairo, cap);
	cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
	if (state.lineJoin == B_ROUND_JOIN)
		join = CAIRO_LINE_JOIN_ROUND;
	else if (state.lineJoin == B_BEVEL_JOIN)
		join = CAIRO_LINE_JOIN_BEVEL;
	cairo_set_line_join(fCairo, join);
	cairo_set_miter_limit(fCairo, state.miterLimit);
}


void
ViewDrawer::DrawBackground(BView* view)
{
	// Does nothing when the view has neither a view colour nor a view bitmap.
	bool hasColor = view->fViewColor != B_TRANSPARENT_COLOR;
	if (!hasColor && view->fViewBitmap == nullptr)
		return;
	ViewDrawer drawer(view);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	// The background ignores the origin and drawing mode.
	cairo_translate(cairo, -view->fState->origin.x,
		-view->fState->origin.y);
	// The offset must drop the origin too, or Touch would report the background shifted by the
	// origin.
	drawer.fOffset -= view->fState->origin;
	BRect bounds = view->Bounds();
	if (hasColor) {
		// SOURCE replaces the pixels, alpha included, instead of blending over them.
		cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
		set_color(cairo, view->fViewColor, 1.0);
		add_rect(cairo, bounds);
		cairo_fill(cairo);
	}
	if (view->fViewBitmap != nullptr) {
		cairo_surface_t* surface = bitmap_source_surface(view->fViewBitmap,
			B_OP_OVER);
		if (surface != nullptr) {
			cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
			BRect src = view->fViewBitmapSource;
			BRect dst = view->fViewBitmapDest;
			cairo_pattern_t* source = cairo_pattern_create_for_surface(
				surface);
			cairo_matrix_t matrix;
			// A pattern matrix maps user space to pattern space, so the scale is source over
			// destination: 100 source pixels into 50 destination pixels give sx = 2, and the
			// translation maps dst.left onto src.left.
			double sx = (src.Width() + 1) / (dst.Width() + 1);
			double sy = (src.Height() + 1) / (dst.Height() + 1);
			// From view coordinates to the bitmap's pixels.
			cairo_matrix_init(&matrix, sx, 0, 0, sy,
				src.left - sx * dst.left, src.top - sy * dst.top);
			cairo_pattern_set_matrix(source, &matrix);
			// A tiled bitmap repeats across the whole bounds; otherwise only the destination rect
			// is filled.
			if ((view->fViewBitmapOptions & B_TILE_BITMAP) != 0) {
				cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
				add_rect(cairo, bounds);
			} else
				add_rect(cairo, dst);
			cairo_set_source(cairo, source);
			cairo_fill(cairo);
			cairo_pattern_destroy(source);
			cairo_surface_destroy(surface);
		}
	}
	// Bounds are reported without the origin, matching the adjusted offset.
	drawer.Touch(bounds);
}
