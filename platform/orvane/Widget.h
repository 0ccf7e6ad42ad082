/*
 * Widget: the gradient-faced drawing object behind the maker's panels,
 * tabs, tool bars and category buttons. It is no view: a view sets it up
 * and asks it to draw over a rectangle of its own.
 *
 * A widget is a face (flat, a two-colour gradient, or a glossy gradient)
 * with a one-pixel border whose corners may be rounded, an optional drop
 * shadow, and looks for the disabled and the focused state. Its parts mask
 * says which of the eight border pieces and the face are drawn, so that a
 * tab can leave open the side that joins its page.
 */
#ifndef _ORV_WIDGET_H
#define _ORV_WIDGET_H

#include <interface/GraphicsDefs.h>
#include <support/Rect.h>

class BView;

namespace Orv {
namespace Interface {

//! The pieces of a widget, for its parts mask.
enum {
	kWidgetLeft			= 1 << 0,
	kWidgetTopLeft		= 1 << 1,
	kWidgetTop			= 1 << 2,
	kWidgetTopRight		= 1 << 3,
	kWidgetRight		= 1 << 4,
	kWidgetBottomRight	= 1 << 5,
	kWidgetBottom		= 1 << 6,
	kWidgetBottomLeft	= 1 << 7,
	kWidgetFace			= 1 << 8,
	kWidgetAllParts		= 0x1ff
};

//! Which way the gradient runs, from its start colour to its stop colour.
enum {
	kGradientTopToBottom = 0,
	kGradientLeftToRight = 1,
	kGradientBottomToTop = 2,
	kGradientRightToLeft = 3
};

//! How the face is filled.
enum {
	kFaceGradient		= 0,	// the start colour running into the stop colour
	kFaceGlossy			= 1,	// a gradient with a shine over its first half
	kFaceFlat			= 2		// the face colour alone
};

class Widget {
public:
	/*! A widget with a gradient face in the control background colour,
		the control border colour, square corners, every part and no
		shadow. */
							Widget();
	virtual					~Widget();

	/*! Draws the widget over `frame` (view coordinates) of `view`; the
		view's drawing state is left as it was. */
	virtual void			Draw(BView* view, BRect frame) const;
	/*! The part of `frame` inside the border and the shadow, where a
		view draws its content. */
	BRect					ContentFrame(BRect frame) const;

	//! The face colour; the default gradient colours derive from it.
	void					SetFaceColor(rgb_color color);
	rgb_color				FaceColor() const { return fFaceColor; }
	void					SetBorderColor(rgb_color color);
	rgb_color				BorderColor() const { return fBorderColor; }
	//! The colour of the focus ring (the navigation colour by default).
	void					SetHighlightColor(rgb_color color);
	rgb_color				HighlightColor() const { return fHighlightColor; }
	/*! Colours of the gradient's two ends; until they are set, a lighter
		and a darker tint of the face colour. */
	void					SetGradientColors(rgb_color start, rgb_color stop);
	//! Goes back to the colours derived from the face colour.
	void					ResetGradientColors();
	rgb_color				GradientStartColor() const;
	rgb_color				GradientStopColor() const;
	/*! Where along the face (0 to 1) the gradient leaves its start colour
		and where it reaches its stop colour; before `start` the face has
		the start colour, after `stop` the stop colour. */
	void					SetGradientStart(float start);
	void					SetGradientStop(float stop);
	float					GradientStart() const { return fGradientStart; }
	float					GradientStop() const { return fGradientStop; }
	//! One of the kGradient* directions.
	void					SetGradientDirection(int32 direction);
	int32					GradientDirection() const { return fDirection; }
	//! One of the kFace* types.
	void					SetFaceType(int32 type);
	int32					FaceType() const { return fFaceType; }
	//! Radius of the rounded corners the parts mask keeps (0: square).
	void					SetCornerRadius(float radius);
	float					CornerRadius() const { return fRadius; }
	//! A mask of kWidget* parts to draw.
	void					SetPartsMask(uint32 mask);
	uint32					PartsMask() const { return fParts; }
	//! A soft shadow along the right and bottom edges.
	void					SetShadow(bool shadow);
	bool					HasShadow() const { return fShadow; }
	//! A disabled widget is drawn faded towards the panel colour.
	void					SetEnabled(bool enabled);
	bool					IsEnabled() const { return fEnabled; }
	//! A focused widget shows a ring in the highlight colour.
	void					SetFocused(bool focused);
	bool					IsFocused() const { return fFocused; }

	/*! The colour of the face at `fraction` (0 to 1) along the gradient's
		direction, in the current state. */
	rgb_color				FaceColorAt(float fraction) const;

	//! How far the shadow reaches beyond the face, in pixels.
	static float			ShadowSize() { return 2; }

private:
			void			_DrawShadow(BView* view, BRect face) const;
			void			_DrawFace(BView* view, BRect face) const;
			void			_DrawBorder(BView* view, BRect face) const;
			void			_DrawFocus(BView* view, BRect face) const;
			//! How far row or column `offset` of a rounded corner is cut.
			float			_CornerInset(float offset, float length) const;
			rgb_color		_StateColor(rgb_color color) const;

	rgb_color				fFaceColor;
	rgb_color				fBorderColor;
	rgb_color				fHighlightColor;
	rgb_color				fStartColor;
	rgb_color				fStopColor;
	bool					fCustomGradient;
	float					fGradientStart;
	float					fGradientStop;
	int32					fDirection;
	int32					fFaceType;
	float					fRadius;
	uint32					fParts;
	bool					fShadow;
	bool					fEnabled;
	bool					fFocused;
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_WIDGET_H
