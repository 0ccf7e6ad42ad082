/*
 * Private to the interface kit: a view's drawing state, as PushState()
 * saves it.
 */
#ifndef _INTERFACE_VIEW_STATE_H
#define _INTERFACE_VIEW_STATE_H

#include <interface/Font.h>
#include <interface/InterfaceDefs.h>
#include <interface/Region.h>

#include <memory>

namespace BPrivate {

// Holds one view's drawing attributes: colors, drawing and alpha modes, pen, origin, line shape,
// font and an optional clipping region. The defaults are a black high color, a white low color,
// B_OP_COPY and a one-pixel pen. Copying builds a new BRegion from the source's clipping, so a
// copy and its source never share one region. Assignment is deleted, so a state can only be copied
// into a new object.
struct ViewState {
	rgb_color				highColor = make_color(0, 0, 0);
	rgb_color				lowColor = make_color(255, 255, 255);
	drawing_mode			drawingMode = B_OP_COPY;
	source_alpha			sourceAlpha = B_PIXEL_ALPHA;
	alpha_function			alphaFunction = B_ALPHA_OVERLAY;
	float					penSize = 1.0f;
	BPoint					penLocation;
	BPoint					origin;
	cap_mode				lineCap = B_BUTT_CAP;
	join_mode				lineJoin = B_MITER_JOIN;
	float					miterLimit = 10.0f;
	BFont					font;
	//! Drawing is kept inside this (bounds coordinates) when set.
	std::unique_ptr<BRegion> clipping;

	ViewState() = default;
	ViewState(const ViewState& other)
		:
		highColor(other.highColor), lowColor(other.lowColor),
		drawingMode(other.drawingMode), sourceAlpha(other.sourceAlpha),
		alphaFunction(other.alphaFunction), penSize(other.penSize),
		penLocation(other.penLocation), origin(other.origin),
		lineCap(other.lineCap), lineJoin(other.lineJoin),
		miterLimit(other.miterLimit), font(other.font),
		clipping(other.clipping ? new BRegion(*other.clipping) : nullptr)
	{
	}
	ViewState& operator=(const ViewState&) = delete;
};

} // namespace BPrivate

#endif // _INTERFACE_VIEW_STATE_H
