/*
 * Private to the interface kit: what a tree of views draws into — a
 * window's back buffer or an offscreen bitmap.
 */
#ifndef _INTERFACE_VIEW_HOST_H
#define _INTERFACE_VIEW_HOST_H

#include <interface/Region.h>

typedef struct _cairo cairo_t;
class BView;
class BWindow;

namespace BPrivate {

class ViewHost {
public:
	virtual					~ViewHost() {}

	//! A drawing context on the host's pixels, or null when it has none.
	virtual cairo_t*		Cairo() = 0;
	//! Pixels in `hostRect` were drawn; they need showing.
	virtual void			Drew(BRect hostRect) = 0;
	//! `hostRect` needs its views' Draw() hooks to run.
	virtual void			Invalidated(BRect hostRect) = 0;
	//! While views redraw, the area being redrawn; null otherwise.
	virtual const BRegion*	UpdateClip() const = 0;
	//! Where the host's origin lies on the screen.
	virtual BPoint			ScreenOffset() const = 0;
	//! The view at the top of the tree; its frame is the host's bounds.
	virtual BView*			RootView() const = 0;

	// What hosts (and their windows) use to drive the views' tree.
	static void				AttachRoot(BView* root, ViewHost* host,
								BWindow* window);
	static void				DetachRoot(BView* root);
	static void				DrawTree(BView* root, const BRegion& region);
	static void				ResizeRoot(BView* root, float width,
								float height);
	static BView*			ViewAt(BView* root, BPoint hostPoint);
};

} // namespace BPrivate

#endif // _INTERFACE_VIEW_HOST_H
