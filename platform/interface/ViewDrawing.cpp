// BView's drawing state and drawing operations.

#include <interface/View.h>

#include <interface/Bitmap.h>
#include <interface/BitmapPixels.h>
#include <interface/FontLayout.h>
#include <interface/ViewDrawer.h>
#include <interface/ViewHost.h>
#include <interface/ViewState.h>

#include <cairo.h>
#include <math.h>
#include <string.h>

using namespace BPrivate;

namespace {

const double kPi = 3.14159265358979323846;

//! A thin line through pixel centres.
BPoint
centre(BPoint point)
{
	// Integer coordinates name pixels; adding 0.5 puts a one-pixel stroke on a single row of
	// pixels instead of half-covering two.
	return BPoint(point.x + 0.5f, point.y + 0.5f);
}


BRect
points_frame(const BPoint* points, int32 count)
{
	// Needs count of at least one; the polygon callers check for two or three points first.
	BRect frame(points[0], points[0]);
	for (int32 i = 1; i < count; i++) {
		frame.left = fminf(frame.left, points[i].x);
		frame.top = fminf(frame.top, points[i].y);
		frame.right = fmaxf(frame.right, points[i].x);
		frame.bottom = fmaxf(frame.bottom, points[i].y);
	}
	return frame;
}


void
ellipse_path(cairo_t* cairo, double cx, double cy, double rx, double ry)
{
	// A zero or negative radius adds nothing to the path.
	if (rx <= 0 || ry <= 0)
		return;
	// The arc is a unit circle drawn in scaled space; restoring undoes only the transform, while
	// the path stays in device space, so a later stroke uses an unscaled pen.
	cairo_save(cairo);
	cairo_translate(cairo, cx, cy);
	cairo_scale(cairo, rx, ry);
	cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
	cairo_restore(cairo);
}


void
round_rect_path(cairo_t* cairo, double left, double top, double right,
	double bottom, double rx, double ry)
{
	// Radii are clamped to half the width and height: a rect 20 wide asked for radius 15 gets 10;
	// a zero radius gives a plain rectangle.
	rx = fmin(rx, (right - left) / 2);
	ry = fmin(ry, (bottom - top) / 2);
	if (rx <= 0 || ry <= 0) {
		cairo_rectangle(cairo, left, top, right - left, bottom - top);
		return;
	}
	auto corner = [cairo, rx, ry](double cx, double cy, double from) {
		cairo_save(cairo);
		cairo_translate(cairo, cx, cy);
		cairo_scale(cairo, rx, ry);
		cairo_arc(cairo, 0, 0, 1, from, from + kPi / 2);
		cairo_restore(cairo);
	};
	// A new sub-path keeps the first arc from being joined to any current point; the corners run
	// clockwise on screen from top-right, and cairo_arc adds the straight sides between them.
	cairo_new_sub_path(cairo);
	corner(right - rx, top + ry, -kPi / 2);
	corner(right - rx, bottom - ry, 0);
	corner(left + rx, bottom - ry, kPi / 2);
	corner(left + rx, top + ry, kPi);
	cairo_close_path(cairo);
}

} // namespace


// #pragma mark - colours and state


void
BView::SetHighColor(rgb_color color)
{
	fState->highColor = color;
}


void
BView::SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a)
{
	SetHighColor(make_color(r, g, b, a));
}


rgb_color
BView::HighColor() const
{
	return fState->highColor;
}


void
BView::SetLowColor(rgb_color color)
{
	fState->lowColor = color;
}


void
BView::SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a)
{
	SetLowColor(make_color(r, g, b, a));
}


rgb_color
BView::LowColor() const
{
	return fState->lowColor;
}


void
BView::SetDrawingMode(drawing_mode mode)
{
	fState->drawingMode = mode;
}


drawing_mode
BView::DrawingMode() const
{
	return fState->drawingMode;
}


void
BView::SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc)
{
	fState->sourceAlpha = srcAlpha;
	fState->alphaFunction = alphaFunc;
}


void
BView::GetBlendingMode(source_alpha* srcAlpha,
	alpha_function* alphaFunc) const
{
	if (srcAlpha != nullptr)
		*srcAlpha = fState->sourceAlpha;
	if (alphaFunc != nullptr)
		*alphaFunc = fState->alphaFunction;
}


void
BView::SetPenSize(float size)
{
	// Negative sizes clamp to zero; SetupStroke still strokes at least one pixel wide.
	fState->penSize = size < 0 ? 0 : size;
}


float
BView::PenSize() const
{
	return fState->penSize;
}


void
BView::SetLineMode(cap_mode lineCap, join_mode lineJoin, float miterLimit)
{
	fState->lineCap = lineCap;
	fState->lineJoin = lineJoin;
	fState->miterLimit = miterLimit;
}


cap_mode
BView::LineCapMode() const
{
	return fState->lineCap;
}


join_mode
BView::LineJoinMode() const
{
	return fState->lineJoin;
}


void
BView::MovePenTo(BPoint where)
{
	fState->penLocation = where;
}


void
BView::MovePenTo(float x, float y)
{
	MovePenTo(BPoint(x, y));
}


void
BView::MovePenBy(float dx, float dy)
{
	fState->penLocation += BPoint(dx, dy);
}


BPoint
BView::PenLocation() const
{
	return fState->penLocation;
}


void
BView::SetOrigin(BPoint origin)
{
	fState->origin = origin;
}


void
BView::SetOrigin(float x, float y)
{
	SetOrigin(BPoint(x, y));
}


BPoint
BView::Origin() const
{
	return fState->origin;
}


void
BView::PushState()
{
	// A copy is stored; the current state stays in use and keeps changing.
	fStateStack.emplace_back(new ViewState(*fState));
}


void
BView::PopState()
{
	if (fStateStack.empty())
		return;
	// The last copy replaces the current state, discarding changes made since the push; an empty
	// stack leaves the state unchanged.
	fState = std::move(fStateStack.back());
	fStateStack.pop_back();
}


// #pragma mark - fonts


void
BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == nullptr)
		return;
	BFont& own = fState->font;
	// With every bit set the whole font is copied; otherwise only the attributes whose bits are
	// set change.
	if ((mask & B_FONT_ALL) == B_FONT_ALL) {
		own = *font;
		return;
	}
	if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
		font_family family;
		font_style style;
		font->GetFamilyAndStyle(&family, &style);
		own.SetFamilyAndStyle(family, style);
	}
	if ((mask & B_FONT_SIZE) != 0)
		own.SetSize(font->Size());
	if ((mask & B_FONT_FACE) != 0)
		own.SetFace(font->Face());
	if ((mask & B_FONT_SHEAR) != 0)
		own.SetShear(font->Shear());
	if ((mask & B_FONT_ROTATION) != 0)
		own.SetRotation(font->Rotation());
}


void
BView::GetFont(BFont* font) const
{
	if (font != nullptr)
		*font = fState->font;
}


void
BView::SetFontSize(float size)
{
	// The copy lets SetFont change just the size through its mask.
	BFont font(fState->font);
	font.SetSize(size);
	SetFont(&font, B_FONT_SIZE);
}


void
BView::GetFontHeight(font_height* height) const
{
	fState->font.GetHeight(height);
}


float
BView::StringWidth(const char* string) const
{
	return fState->font.StringWidth(string);
}


float
BView::StringWidth(const char* string, int32 length) const
{
	return fState->font.StringWidth(string, length);
}


void
BView::TruncateString(BString* inOut, uint32 mode, float width) const
{
	fState->font.TruncateString(inOut, mode, width);
}


// #pragma mark - clipping


void
BView::ConstrainClippingRegion(BRegion* region)
{
	// Null removes the constraint; otherwise the region is copied, so later changes to the
	// caller's region have no effect.
	if (region == nullptr)
		fState->clipping.reset();
	else
		fState->clipping.reset(new BRegion(*region));
}


void
BView::GetClippingRegion(BRegion* region) const
{
	if (region == nullptr)
		return;
	*region = ViewDrawer::HostClipping(this);
	BPoint offset = _HostOffset();
	region->OffsetBy(-offset.x, -offset.y);
}


// #pragma mark - lines and shapes


void
BView::StrokeLine(BPoint toPoint, const pattern& p)
{
	StrokeLine(fState->penLocation, toPoint, p);
}


void
BView::StrokeLine(BPoint start, BPoint end, const pattern& p)
{
	// The pen moves to end even when the view can't draw.
	fState->penLocation = end;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawer.SetSource(p);
	drawer.SetupStroke();
	BPoint a = centre(start);
	BPoint b = centre(end);
	cairo_move_to(cairo, a.x, a.y);
	cairo_line_to(cairo, b.x, b.y);
	cairo_stroke(cairo);
	// Touch gets the raw end points; its margin covers the pen width and the half-pixel shift.
	drawer.Touch(BRect(fminf(start.x, end.x), fminf(start.y, end.y),
		fmaxf(start.x, end.x), fmaxf(start.y, end.y)));
}


void
BView::BeginLineArray(int32 count)
{
	// Lines collected by an earlier unfinished array are discarded.
	fLineArray.clear();
	if (count > 0)
		fLineArray.reserve(count);
	fInLineArray = true;
}


void
BView::AddLine(BPoint start, BPoint end, rgb_color color)
{
	// Lines added outside BeginLineArray and EndLineArray are dropped.
	if (!fInLineArray)
		return;
	fLineArray.push_back(LineArrayItem { start, end, color });
}


void
BView::EndLineArray()
{
	fInLineArray = false;
	std::vector<LineArrayItem> lines;
	// Swapping empties the buffer before drawing, so it is cleared even when the view can't draw.
	lines.swap(fLineArray);
	if (lines.empty())
		return;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	// Stroke setup runs once; each line's colour still goes through SetColor so the drawing mode
	// applies.
	drawer.SetupStroke();
	for (const LineArrayItem& line : lines) {
		drawer.SetColor(line.color);
		BPoint a = centre(line.start);
		BPoint b = centre(line.end);
		cairo_move_to(cairo, a.x, a.y);
		cairo_line_to(cairo, b.x, b.y);
		cairo_stroke(cairo);
		drawer.Touch(BRect(fminf(line.start.x, line.end.x),
			fminf(line.start.y, line.end.y), fmaxf(line.start.x, line.end.x),
			fmaxf(line.start.y, line.end.y)));
	}
}


void
BView::StrokeRect(BRect rect, const pattern& p)
{
	if (!rect.IsValid())
		return;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawer.SetSource(p);
	drawer.SetupStroke();
	// Miter joins regardless of the view's join mode keep the corners square.
	cairo_set_line_join(cairo, CAIRO_LINE_JOIN_MITER);
	// The path runs through pixel centres: rect 0,0–9,9 gives a path from 0.5 to 9.5, width 9, so
	// the outline lands on pixels 0 and 9.
	cairo_rectangle(cairo, rect.left + 0.5, rect.top + 0.5, rect.Width(),
		rect.Height());
	cairo_stroke(cairo);
	drawer.Touch(rect);
}


void
BView::FillRect(BRect rect, const pattern& p)
{
	if (!rect.IsValid())
		return;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawer.SetSource(p);
	cairo_rectangle(cairo, rect.left, rect.top, rect.Width() + 1,
		rect.Height() + 1);
	cairo_fill(cairo);
	drawer.Touch(rect);
}


void
BView::FillRegion(BRegion* region, const pattern& p)
{
	if (region == nullptr || region->CountRects() == 0)
		return;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawer.SetSource(p);
	// All rectangles form one path and are filled in a single call.
	for (int32 i = 0; i < region->CountRects(); i++) {
		BRect rect = region->RectAt(i);
		cairo_rectangle(cairo, rect.left, rect.top, rect.Width() + 1,
			rect.Height() + 1);
	}
	cairo_fill(cairo);
	// The region's frame covers all its rectangles.
	drawer.Touch(region->Frame());
}


void
BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius,
	const pattern& p)
{
	if (!rect.IsValid())
		return;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawer.SetSource(p);
	drawer.SetupStroke();
	// Edges run through the centres of the border pixels, as in StrokeRect.
	round_rect_path(cairo, rect.left + 0.5, rect.top + 0.5, rect.right + 0.5,
		rect.bottom + 0.5, xRadius, yRadius);
	cairo_stroke(cairo);
	drawer.Touch(rect);
}


void
BView::FillRoundRect(BRect rect, float xRadius, float yRadius,
	const pattern& p)
{
	if (!rect.IsValid())
		return;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawer.SetSource(p);
	// The path extends to right + 1 and bottom + 1 so the last column and row are covered.
	round_rect_path(cairo, rect.left, rect.top, rect.right + 1,
		rect.bottom + 1, xRadius, yRadius);
	cairo_fill(cairo);
	drawer.Touch(rect);
}


void
BView::StrokeEllipse(BRect rect, const pattern& p)
{
	// Rect 0,0–10,10 gives centre 5,5 and radii 5,5.
	StrokeEllipse(BPoint((rect.left + rect.right) / 2,
		(rect.top + rect.bottom) / 2), rect.Width() / 2, rect.Height() / 2, p);
}


void
BView::StrokeEllipse(BPoint center, float xRadius, float yRadius,
	const pattern& p)
{
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawer.SetSource(p);
	drawer.SetupStroke();
	// The half-pixel shift puts the stroke on pixel centres.
	ellipse_path(cairo, center.x + 0.5, center.y + 0.5, xRadius, yRadius);
	cairo_stroke(cairo);
	drawer.Touch(BRect(center.x - xRadius, center.y - yRadius,
		center.x + xRadius, center.y + yRadius));
}


void
BView::FillEllipse(BRect rect, const pattern& p)
{
	FillEllipse(BPoint((rect.left + rect.right) / 2,
		(rect.top + rect.bottom) / 2), rect.Width() / 2, rect.Height() / 2, p);
}


void
BView::FillEllipse(BPoint center, float xRadius, float yRadius,
	const pattern& p)
{
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawer.SetSource(p);
	// The filled ellipse covers the outer edge pixels too.
	ellipse_path(cairo, center.x + 0.5, center.y + 0.5, xRadius + 0.5,
		yRadius + 0.5);
	cairo_fill(cairo);
	drawer.Touch(BRect(center.x - xRadius, center.y - yRadius,
		center.x + xRadius, center.y + yRadius));
}


void
BView::StrokeArc(BRect rect, float startAngle, float arcAngle,
	const pattern& p)
{
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	// The size check comes after the drawer is built; returning here still runs its destructor,
	// which reports nothing since nothing was touched.
	if (cairo == nullptr || rect.Width() <= 0 || rect.Height() <= 0)
		return;
	drawer.SetSource(p);
	drawer.SetupStroke();
	cairo_save(cairo);
	// Scaling by half the width and height turns the unit arc into the ellipse inside rect.
	cairo_translate(cairo, (rect.left + rect.right) / 2 + 0.5,
		(rect.top + rect.bottom) / 2 + 0.5);
	cairo_scale(cairo, rect.Width() / 2, rect.Height() / 2);
	// Angles run counter-clockwise on screen, cairo's run clockwise.
	double from = -startAngle * kPi / 180;
	double to = -(startAngle + arcAngle) * kPi / 180;
	// Angles grow counter-clockwise on screen, which in cairo's y-down angles means decreasing:
	// start 0 with arc 90 runs from 0 to −π/2, the top of the ellipse.
	if (arcAngle >= 0)
		cairo_arc_negative(cairo, 0, 0, 1, from, to);
	else
		cairo_arc(cairo, 0, 0, 1, from, to);
	cairo_restore(cairo);
	cairo_stroke(cairo);
	drawer.Touch(rect);
}


void
BView::FillArc(BRect rect, float startAngle, float arcAngle,
	const pattern& p)
{
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr || rect.Width() <= 0 || rect.Height() <= 0)
		return;
	drawer.SetSource(p);
	cairo_save(cairo);
	cairo_translate(cairo, (rect.left + rect.right) / 2 + 0.5,
		(rect.top + rect.bottom) / 2 + 0.5);
	// Radii grow by half a pixel so the outer edge pixels are covered, as in FillEllipse.
	cairo_scale(cairo, rect.Width() / 2 + 0.5, rect.Height() / 2 + 0.5);
	// Starting at the centre and closing the path gives a pie slice.
	cairo_move_to(cairo, 0, 0);
	double from = -startAngle * kPi / 180;
	double to = -(startAngle + arcAngle) * kPi / 180;
	if (arcAngle >= 0)
		cairo_arc_negative(cairo, 0, 0, 1, from, to);
	else
		cairo_arc(cairo, 0, 0, 1, from, to);
	cairo_close_path(cairo);
	cairo_restore(cairo);
	cairo_fill(cairo);
	drawer.Touch(rect);
}


void
BView::StrokeTriangle(BPoint p1, BPoint p2, BPoint p3, const pattern& p)
{
	BPoint points[3] = { p1, p2, p3 };
	// Triangles are closed three-point polygons.
	StrokePolygon(points, 3, true, p);
}


void
BView::FillTriangle(BPoint p1, BPoint p2, BPoint p3, const pattern& p)
{
	BPoint points[3] = { p1, p2, p3 };
	FillPolygon(points, 3, p);
}


void
BView::StrokePolygon(const BPoint* points, int32 count, bool closed,
	const pattern& p)
{
	// At least two points are needed for a line.
	if (points == nullptr || count < 2)
		return;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawer.SetSource(p);
	drawer.SetupStroke();
	for (int32 i = 0; i < count; i++) {
		BPoint point = centre(points[i]);
		if (i == 0)
			cairo_move_to(cairo, point.x, point.y);
		else
			cairo_line_to(cairo, point.x, point.y);
	}
	if (closed)
		cairo_close_path(cairo);
	cairo_stroke(cairo);
	drawer.Touch(points_frame(points, count));
}


void
BView::FillPolygon(const BPoint* points, int32 count, const pattern& p)
{
	// Fewer than three points enclose no area.
	if (points == nullptr || count < 3)
		return;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawer.SetSource(p);
	for (int32 i = 0; i < count; i++) {
		BPoint point = centre(points[i]);
		if (i == 0)
			cairo_move_to(cairo, point.x, point.y);
		else
			cairo_line_to(cairo, point.x, point.y);
	}
	cairo_close_path(cairo);
	// The outline belongs to the filled shape, as the pixels on the
	// edges do.
	cairo_set_line_width(cairo, 1.0);
	// The path is kept for a one-pixel stroke with the same source and operator.
	cairo_fill_preserve(cairo);
	cairo_stroke(cairo);
	drawer.Touch(points_frame(points, count));
}


void
BView::InvertRect(BRect rect)
{
	if (!rect.IsValid())
		return;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	// Inverts whatever the drawing mode: difference with white turns each channel c into 255 − c.
	cairo_set_operator(cairo, CAIRO_OPERATOR_DIFFERENCE);
	cairo_set_source_rgb(cairo, 1, 1, 1);
	cairo_rectangle(cairo, rect.left, rect.top, rect.Width() + 1,
		rect.Height() + 1);
	cairo_fill(cairo);
	drawer.Touch(rect);
}


// #pragma mark - text


void
BView::DrawString(const char* string)
{
	DrawString(string, fState->penLocation);
}


void
BView::DrawString(const char* string, BPoint where)
{
	if (string == nullptr)
		return;
	DrawString(string, (int32)strlen(string), where);
}


void
BView::DrawString(const char* string, int32 length, BPoint where)
{
	if (string == nullptr || length <= 0)
		return;
	// Length is cut at the first NUL within the given count.
	length = (int32)strnlen(string, (size_t)length);
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr) {
		// A view that can't draw still advances the pen by the measured width, so following
		// strings are placed as if drawn.
		fState->penLocation = where
			+ BPoint(fState->font.StringWidth(string, length), 0);
		return;
	}
	// Text always uses the high colour, passed through the drawing mode.
	drawer.SetSource(B_SOLID_HIGH);
	cairo_move_to(cairo, where.x, where.y);
	float width = draw_font_string(cairo, fState->font, string, length);
	// The pen moves along the baseline by the width draw_font_string returns.
	fState->penLocation = where + BPoint(width, 0);
	font_height height;
	fState->font.GetHeight(&height);
	// The touched box runs from ascent above the baseline to descent below it, plus one pixel each
	// way.
	drawer.Touch(BRect(where.x, where.y - height.ascent - 1,
		where.x + width + 1, where.y + height.descent + 1));
}


// #pragma mark - bitmaps


void
BView::DrawBitmap(const BBitmap* bitmap)
{
	DrawBitmap(bitmap, fState->penLocation);
}


void
BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap == nullptr)
		return;
	BRect source = bitmap->Bounds();
	// Drawn at natural size with its top-left at where.
	BRect dest = source.OffsetToCopy(where);
	DrawBitmap(bitmap, source, dest);
}


void
BView::DrawBitmap(const BBitmap* bitmap, BRect dstRect)
{
	if (bitmap == nullptr)
		return;
	DrawBitmap(bitmap, bitmap->Bounds(), dstRect);
}


void
BView::DrawBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect)
{
	if (bitmap == nullptr || !bitmap->IsValid() || !srcRect.IsValid()
		|| !dstRect.IsValid())
		return;
	ViewDrawer drawer(this);
	cairo_t* cairo = drawer.Cairo();
	if (cairo == nullptr)
		return;
	drawing_mode mode = fState->drawingMode;
	cairo_surface_t* surface = bitmap_source_surface(bitmap, mode);
	if (surface == nullptr)
		return;

	BRect bounds = bitmap->Bounds();
	// Here the scale is destination over source because it applies to the context, not a pattern:
	// 10 source pixels into 20 give sx = 2.
	double sx = (dstRect.Width() + 1) / (srcRect.Width() + 1);
	double sy = (dstRect.Height() + 1) / (srcRect.Height() + 1);
	cairo_rectangle(cairo, dstRect.left, dstRect.top, dstRect.Width() + 1,
		dstRect.Height() + 1);
	// Clipping to dstRect before scaling keeps the padded edges from painting past the
	// destination.
	cairo_clip(cairo);
	cairo_translate(cairo, dstRect.left, dstRect.top);
	cairo_scale(cairo, sx, sy);
	// The offset is relative to the bitmap's bounds, so srcRect's top-left lands on dstRect's
	// top-left.
	cairo_set_source_surface(cairo, surface, -(srcRect.left - bounds.left),
		-(srcRect.top - bounds.top));
	cairo_pattern_set_filter(cairo_get_source(cairo),
		sx == 1 && sy == 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
	// Scaled edges take the edge pixels, not the nothing beyond them.
	cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);

	double alpha = 1.0;
	// Modes not listed, Erase and Subtract among them, draw with OVER; Alpha uses the bitmap's own
	// alpha unless the source alpha is constant.
	switch (mode) {
		case B_OP_INVERT:
			cairo_set_operator(cairo, CAIRO_OPERATOR_DIFFERENCE);
			break;
		case B_OP_BLEND:
			alpha = 0.5;
			break;
		case B_OP_ADD:
			cairo_set_operator(cairo, CAIRO_OPERATOR_ADD);
			break;
		case B_OP_MIN:
			cairo_set_operator(cairo, CAIRO_OPERATOR_DARKEN);
			break;
		case B_OP_MAX:
			cairo_set_operator(cairo, CAIRO_OPERATOR_LIGHTEN);
			break;
		case B_OP_ALPHA:
			if (fState->sourceAlpha == B_CONSTANT_ALPHA)
				alpha = fState->highColor.alpha / 255.0;
			break;
		default:
			break;
	}
	// The paint covers the whole clip, which is dstRect inside the view's clip.
	cairo_paint_with_alpha(cairo, alpha);
	cairo_surface_destroy(surface);
	drawer.Touch(dstRect);
}


void
BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where)
{
	DrawBitmap(bitmap, where);
}


void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect srcRect, BRect dstRect)
{
	DrawBitmap(bitmap, srcRect, dstRect);
}


// #pragma mark - copying


void
BView::CopyBits(BRect src, BRect dst)
{
	if (!src.IsValid() || !dst.IsValid() || fHost == nullptr)
		return;
	// The destination takes the source's size; dst's right and bottom are replaced, so no scaling
	// happens.
	dst.right = dst.left + src.Width();
	dst.bottom = dst.top + src.Height();
	cairo_t* hostCairo = fHost->Cairo();
	if (hostCairo == nullptr)
		return;
	BPoint offset = _HostOffset();
	BRect visible = _VisibleHostRect();
	// Only the visible part of the source is copied.
	BRect hostSource = src.OffsetByCopy(offset.x, offset.y) & visible;
	if (!hostSource.IsValid())
		return;

	// Take a copy first: source and destination may overlap.
	int32 width = hostSource.IntegerWidth() + 1;
	int32 height = hostSource.IntegerHeight() + 1;
	// The copy is exactly the size of the visible source rect.
	cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		width, height);
	cairo_t* copier = cairo_create(copy);
	cairo_set_operator(copier, CAIRO_OPERATOR_SOURCE);
	cairo_set_source_surface(copier, cairo_get_target(hostCairo),
		-hostSource.left, -hostSource.top);
	cairo_paint(copier);
	cairo_destroy(copier);

	// The destination keeps dst's shift from src: moving src by 10,0 moves the clipped host source
	// by 10,0.
	BRect hostDest = hostSource.OffsetByCopy(dst.left - src.left,
		dst.top - src.top);
	cairo_save(hostCairo);
	// Clip and matrix are reset to work in host pixels; only the visible rect limits the
	// destination, not the view's clipping region or the update clip.
	cairo_reset_clip(hostCairo);
	cairo_identity_matrix(hostCairo);
	cairo_new_path(hostCairo);
	BRect clip = hostDest & visible;
	if (clip.IsValid()) {
		cairo_rectangle(hostCairo, clip.left, clip.top, clip.Width() + 1,
			clip.Height() + 1);
		cairo_clip(hostCairo);
		// SOURCE copies the pixels, alpha included, rather than blending them.
		cairo_set_operator(hostCairo, CAIRO_OPERATOR_SOURCE);
		cairo_set_source_surface(hostCairo, copy, hostDest.left,
			hostDest.top);
		cairo_paint(hostCairo);
		// Only the clipped destination is reported to the host.
		fHost->Drew(clip);
	}
	cairo_restore(hostCairo);
	cairo_surface_destroy(copy);
}
