/*
 * BMenuField: a label and, right of the divider, a button that opens a
 * menu (usually a BPopUpMenu) and shows its marked item's label.
 */
#ifndef _MENU_FIELD_H
#define _MENU_FIELD_H

#include <interface/View.h>
#include <support/String.h>

class BMenu;
class BMenuBar;
class BMenuItem;

class BMenuField : public BView {
public:
	/*! A field labelled `label` opening `menu` (taken over); the button
		shows the menu's marked label when the menu takes its label from
		the marked item, its name otherwise. */
							BMenuField(BRect frame, const char* name,
								const char* label, BMenu* menu,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual					~BMenuField();

	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	virtual void			FrameResized(float width, float height);

	BMenu*					Menu() const;
	//! The item of the button, whose label the field shows.
	BMenuItem*				MenuItem() const;
	//! The inner bar holding the button.
	BMenuBar*				MenuBar() const;

	void					SetLabel(const char* label);
	const char*				Label() const;
	void					SetEnabled(bool enabled);
	bool					IsEnabled() const;
	//! Where the label ends and the button begins.
	void					SetDivider(float position);
	float					Divider() const;

private:
			void			_PlaceBar();

	BString					fLabel;
	BMenuBar*				fBar;
	BMenu*					fMenu;
	float					fDivider;
	bool					fEnabled;
};

#endif // _MENU_FIELD_H
