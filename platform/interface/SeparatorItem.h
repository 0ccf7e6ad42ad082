/*
 * BSeparatorItem: a line between groups of items; it cannot be chosen.
 */
#ifndef _SEPARATOR_ITEM_H
#define _SEPARATOR_ITEM_H

#include <interface/MenuItem.h>

class BSeparatorItem : public BMenuItem {
public:
							BSeparatorItem();
	virtual					~BSeparatorItem();

	//! A separator stays disabled.
	virtual void			SetEnabled(bool enabled);

protected:
	virtual void			GetContentSize(float* width, float* height);
	virtual void			Draw();
};

#endif // _SEPARATOR_ITEM_H
