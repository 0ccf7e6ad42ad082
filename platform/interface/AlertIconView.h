/*
 * Private to the interface kit: the picture beside an alert's text.
 */
#ifndef _INTERFACE_ALERT_ICON_VIEW_H
#define _INTERFACE_ALERT_ICON_VIEW_H

#include <interface/Alert.h>
#include <interface/View.h>

namespace BPrivate {

//! Draws the badge of an alert type: a round "i", a bulb-like "!" ...
class AlertIconView : public BView {
public:
							AlertIconView(BRect frame, alert_type type);

	virtual void			Draw(BRect updateRect);

private:
	alert_type				fType;
};

} // namespace BPrivate

#endif // _INTERFACE_ALERT_ICON_VIEW_H
