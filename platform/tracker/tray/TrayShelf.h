/*
 * TrayShelf: the tray's window, a borderless strip that stays above the
 * other windows in the top right corner of the screen and shows the items'
 * views side by side. The items get the mouse as any view of a window
 * does.
 */
#ifndef _TRAY_SHELF_H
#define _TRAY_SHELF_H

#include <interface/Window.h>

#include <map>

//! Posted to the shelf: "view" (pointer, taken over) with "id" (int32).
const uint32 kShelfAddView = 'TRav';
//! Posted to the shelf: "id" (int32) of the view to delete.
const uint32 kShelfRemoveView = 'TRrv';
//! Posted by the shelf to its reporting target: its new "frame" (rect).
const uint32 kShelfMoved = 'TRmv';
/*! Posted to the shelf: "request" (pointer to a detached BMessage, taken
	over) is answered with "reply" (message) once the shelf has done what
	was posted before. */
const uint32 kShelfReply = 'TRrp';

class TrayShelf : public BWindow {
public:
	/*! An empty shelf that tells `frameTarget` where it lies after every
		change. */
							TrayShelf(BLooper* frameTarget);

	virtual void			MessageReceived(BMessage* message);
	//! The shelf goes only with the tray.
	virtual bool			QuitRequested();

	//! The shelf's frame for `width` pixels of items on this screen.
	static	BRect			FrameFor(float itemsWidth);

private:
			void			_Add(BView* view, int32 id);
			void			_Remove(int32 id);
			void			_Answer(BMessage* message);
			//! Places the views in a row and fits the window around them.
			void			_Layout();

	BLooper*				fFrameTarget;
	std::map<int32, BView*>	fViews;
};

#endif // _TRAY_SHELF_H
