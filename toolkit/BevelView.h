/*
 * BevelView: a view that draws a one- or two-pixel bevelled frame around
 * its bounds; used as a separator line and as a frame around other views.
 */
#ifndef _BEVEL_VIEW_H
#define _BEVEL_VIEW_H

#include <interface/View.h>

//! The looks of a bevel.
enum BevelType : unsigned int {
	//! A one-pixel sunken line.
	BEVEL_LOWERED = 0,
	//! A two-pixel sunken frame.
	BEVEL_DEEP_LOWERED = 1,
	//! A one-pixel raised line.
	BEVEL_RAISED = 2,
	//! A two-pixel raised frame.
	BEVEL_DEEP_RAISED = 3
};

class BevelView : public BView {
public:
	/*! A bevel of `type` over `frame`; the view always gets frame events
		on top of `flags`. Its colours follow the panel colours. */
							BevelView(BRect frame, const char* name,
								BevelType type,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW);
	virtual					~BevelView();

	virtual void			Draw(BRect updateRect);
	//! Redraws only the strips where the old and new edges lie.
	virtual void			FrameResized(float width, float height);

	//! How many pixels the frame of this view takes on each side.
	float					EdgeThickness() const;
	/*! How many pixels a frame of `type` takes on each side (0 for a value
		that is no bevel type), for layouts made before the view exists. */
	static float			EdgeThickness(BevelType type);

	BevelType				Type() const;
	//! The top and left edge colour.
	rgb_color				FirstColor() const;
	//! The inner frame colour of the deep bevels.
	rgb_color				SecondColor() const;
	//! The outer frame (or bottom and right edge) colour.
	rgb_color				ThirdColor() const;

	/*! The strips a resize from `oldBounds` to `newBounds` must redraw:
		`rightStrip` when the right edge moved, `bottomStrip` when the
		bottom edge moved; a strip that is not needed comes back invalid. */
	static void				GetResizeStrips(BRect oldBounds, BRect newBounds,
								BRect* rightStrip, BRect* bottomStrip);

private:
	BevelType				fBevelType;
	BRect					fCachedBounds;
	rgb_color				fFirstColor;
	rgb_color				fSecondColor;
	rgb_color				fThirdColor;
	float					fEdgeThickness;
};

#endif // _BEVEL_VIEW_H
