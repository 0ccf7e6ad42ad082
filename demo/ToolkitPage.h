/*
 * The interface demo's toolkit page: the shared toolkit's frame widgets,
 * live. A tool bar across the top (icon tools, a tool with a drop menu, a
 * divider, a text tool), and tabs along the left whose pages hold a split
 * pane, wrapped texts with links and text fields, the bitmap tools' scaled
 * and converted icons, and tab views with their tabs on the top and the
 * bottom. A line at the bottom says what the last widget sent.
 */
#ifndef _DEMO_TOOLKIT_PAGE_H
#define _DEMO_TOOLKIT_PAGE_H

#include <interface/View.h>
#include <toolkit/TabView.h>
#include <toolkit/ToolBar.h>

class BStringView;

class ToolkitPage : public BView {
public:
	//! A page filling `frame`; its widgets send to this page.
	explicit				ToolkitPage(BRect frame);
	virtual					~ToolkitPage();

	//! Points the widgets of the page at the page.
	virtual void			AllAttached();
	virtual void			MessageReceived(BMessage* message);

	//! The commands of the page's widgets.
	enum {
		kTool = 'dtol',
		kTabChosen = 'dtab',
		kLink = 'dlnk'
	};

	Orv::Experimental::Interface::BToolBar*	ToolBar() const { return fToolBar; }
	Orv::Experimental::Interface::BTabView*	TabView() const { return fTabs; }

private:
			void			_BuildToolBar();
			void			_BuildTabs(BRect frame);
			BView*			_SplitPage(BRect frame);
			BView*			_TextPage(BRect frame);
			BView*			_BitmapPage(BRect frame);
			BView*			_TabsPage(BRect frame);
			void			_Report(const char* what);

	Orv::Experimental::Interface::BToolBar*	fToolBar;
	Orv::Experimental::Interface::BTabView*	fTabs;
	::BStringView*			fReport;
};

#endif // _DEMO_TOOLKIT_PAGE_H
