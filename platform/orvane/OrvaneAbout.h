/*
 * OrvaneAbout: the standard about box of the maker's programs - a window
 * with the program's picture from its resources, the box's title and the
 * program's signature.
 */
#ifndef _ORV_ORVANE_ABOUT_H
#define _ORV_ORVANE_ABOUT_H

#include <app/Messenger.h>
#include <support/String.h>

class BBitmap;
class BWindow;

namespace Orv {
namespace Private {
namespace Interface {

class OrvaneAbout {
public:
	/*! An about box titled `title` ("About Kilnrite") showing the bitmap
		resource `pictureName` ("splashscreen"). With `signature`, the
		picture comes from that program's file, so an add-on running
		inside another program still shows its own; without it, from the
		running program's file. */
							OrvaneAbout(const char* title,
								const char* pictureName,
								const char* signature = nullptr);
	virtual					~OrvaneAbout();

	/*! Opens the box, or brings it to the front when it is open. Without
		the picture the box shows its texts alone. */
	virtual void			Show();
	//! Closes the box when it is open.
	void					Hide();
	//! Whether the box is open.
	bool					IsShowing() const;
	//! The open box's window, or null.
	BWindow*				Window() const;

	const char*				Title() const;
	const char*				PictureName() const;
	const char*				Signature() const;

	/*! The picture the box shows: the resource from the signature's
		program, else from the running program; null when neither has it.
		The caller owns it. */
	BBitmap*				LoadPicture() const;

private:
							OrvaneAbout(const OrvaneAbout&);
	OrvaneAbout&			operator=(const OrvaneAbout&);

	BString					fTitle;
	BString					fPictureName;
	BString					fSignature;
	BMessenger				fWindow;
};

} // namespace Interface
} // namespace Private
} // namespace Orv

#endif // _ORV_ORVANE_ABOUT_H
