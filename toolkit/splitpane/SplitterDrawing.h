/*
 * How the split pane's splitter looks: the bar, its grip dots and the
 * collapse markers, drawn from the colour the splitter sits on and the
 * named user-interface colours.
 */
#ifndef _TOOLKIT_SPLITTER_DRAWING_H
#define _TOOLKIT_SPLITTER_DRAWING_H

#include <toolkit/SplitPane.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

/*! The bar over `frame`: a soft raised face in `base` with a dark line
	along each pane and a light one inside it. `o` is the split pane's
	orientation (B_VERTICAL: the bar stands upright). */
void	draw_splitter_background(BView* view, BRect frame, orientation o,
			rgb_color base);

/*! Three embossed grip dots along the bar in `frame`; in the keyboard
	navigation colour while the split pane has the focus. */
void	draw_splitter_dots(BView* view, BRect frame, orientation o,
			rgb_color base, bool focused);

/*! A small rounded button over `frame` with an arrow towards the pane it
	collapses (`which`), or away from it while `collapsed`. The face shows
	`state`: lit while hovered, sunken while pressed, tinted with the
	control highlight colour while its pane is collapsed. A `focused`
	marker in the normal state has its arrow in the keyboard navigation
	colour. */
void	draw_collapse_marker(BView* view, BRect frame, orientation o,
			pane_which which, collapse_marker_state state, bool collapsed,
			bool focused);

/*! The colour of the marker's arrow and the face colour at its middle,
	for tests and for subclasses that draw around the marker. */
rgb_color	collapse_marker_face(collapse_marker_state state);
rgb_color	collapse_marker_arrow(collapse_marker_state state, bool focused);

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_SPLITTER_DRAWING_H
