/*
 * Private to the maker's library: the window of the standard about box -
 * the program's picture, the box's title, the program's signature and an
 * "OK" button. It deletes itself when closed.
 */
#ifndef _ORV_ABOUT_WINDOW_H
#define _ORV_ABOUT_WINDOW_H

#include <interface/Window.h>

class BBitmap;

namespace Orv {
namespace Private {
namespace Interface {

class AboutWindow : public BWindow {
public:
	/*! A window titled `title` showing `picture` (taken over; may be
		null), the title and `signature` (may be null). */
							AboutWindow(const char* title, BBitmap* picture,
								const char* signature);
	virtual					~AboutWindow();

	virtual void			MessageReceived(BMessage* message);

	//! The command of the "OK" button.
	static const uint32		kCloseAbout = 'Oabc';
};

} // namespace Interface
} // namespace Private
} // namespace Orv

#endif // _ORV_ABOUT_WINDOW_H
