/*
 * The interface demo's page of controls: one of every standard control and
 * of the maker's widgets, live, with a line that says what the last one
 * sent.
 */
#ifndef _INTERFACE_DEMO_CONTROLS_PAGE_H
#define _INTERFACE_DEMO_CONTROLS_PAGE_H

#include <interface/View.h>

#include <memory>
#include <vector>

class BListItem;
class BStringView;

class ControlsPage : public BView {
public:
	//! A page filling `frame`; its controls send to this page.
	explicit				ControlsPage(BRect frame);
	virtual					~ControlsPage();

	//! Points every control of the page at the page.
	virtual void			AllAttached();
	virtual void			MessageReceived(BMessage* message);

	//! The commands of the page's controls.
	enum {
		kButton = 'dbtn',
		kCheckBox = 'dchk',
		kRadio = 'drad',
		kText = 'dtxt',
		kSlider = 'dsld',
		kList = 'dlst',
		kMenu = 'dmnu',
		kAlert = 'dalr',
		kAlertAnswer = 'dans',
		kProgress = 'dprg'
	};

private:
			void			_BuildLeftColumn();
			void			_BuildRightColumn();
			//! An item for one of the page's lists, kept by the page.
			BListItem*		_Item(const char* text);
			void			_TargetAll(BView* parent);
			void			_Report(const char* what);

	BStringView*			fReport;
	// Lists own none of their items; the page keeps them for its lists.
	std::vector<std::unique_ptr<BListItem>> fItems;
};

#endif // _INTERFACE_DEMO_CONTROLS_PAGE_H
