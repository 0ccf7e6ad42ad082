/*
 * RDKDeskbarView: Rolodeck's replicant in the tray, a 16 × 16 card icon.
 * A click opens the People menu (one item per person, grouped) followed
 * by the commands "Reload the list", "Create a new person", "Open the
 * people folder", "About" and "Quit".
 *
 * The people folder is read when the view is attached and on "Reload the
 * list". Each click builds a new menu from what was read; the open menu
 * deletes itself when it closes, so a reload or the view's end never pulls
 * a menu from under the user.
 */
#ifndef _RDK_DESKBAR_VIEW_H
#define _RDK_DESKBAR_VIEW_H

#include "PersonLauncher.h"

#include <interface/View.h>

#include <memory>

class BBitmap;
class BPopUpMenu;
class EListPerson;

namespace Orv { namespace Private { namespace Interface {
	class OrvaneAbout;
} } }

//! Rolodeck's signature; the tray finds the add-on by it.
extern const char* const kRolodeckSignature;
//! The replicant's name in the tray.
extern const char* const kRolodeckViewName;

//! The commands of the menu.
enum {
	kReloadList		= 'qlst',
	kCreatePerson	= 'qlcr',
	kOpenFolder		= 'qlod',
	kShowAbout		= 'qlab',
	kQuitReplicant	= 'qlqu',
	//! The user switched language.
	kLanguageChanged = '_BLC'
};

class RDKDeskbarView : public BView, private PersonNotifier {
public:
							RDKDeskbarView();
	//! A view from its archive (see Archive()).
							RDKDeskbarView(BMessage* archive);
	virtual					~RDKDeskbarView();

	//! The view's archive with "add_on" = Rolodeck's signature.
	virtual status_t		Archive(BMessage* into, bool deep = true) const;
	//! A view from an archive of class "RDKDeskbarView", else null.
	static	BArchivable*	Instantiate(BMessage* archive);

	virtual void			AttachedToWindow();
	virtual void			DetachedFromWindow();
	virtual void			Draw(BRect updateRect);
	//! Opens the menu one pixel above the pointer.
	virtual void			MouseDown(BPoint where);
	virtual void			MessageReceived(BMessage* message);

	/*! A new menu of the people read last plus the commands, with this
		view as the items' target; the caller owns it. */
	BPopUpMenu*				BuildPopUpList();
	//! Reads the people folder anew.
	void					ReloadPeople();

private:
	virtual void			NoEmailAddress();

			void			_Init();
			void			_LoadLanguageFile();
			void			_CreateNewPerson();
			void			_OpenDirectory();
			void			_ShowAbout();
			void			_RemoveFromDeskbar();

	std::unique_ptr<EListPerson> fPeopleList;
	BBitmap*				fIcon;
	std::unique_ptr<Orv::Private::Interface::OrvaneAbout> fAbout;
	PersonLauncher			fLauncher;
};

#endif // _RDK_DESKBAR_VIEW_H
