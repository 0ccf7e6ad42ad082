/*
 * Shared by the tab view's tests: pages and tabs that say what happened
 * to them, a tab view with labelled tabs, and the texts of the debugger's
 * stops.
 */
#ifndef _TAB_VIEW_TEST_SUPPORT_H
#define _TAB_VIEW_TEST_SUPPORT_H

#include <toolkit/TabView.h>
#include <toolkit/tabview/TabHeader.h>

#include <app/Message.h>
#include <interface/Bitmap.h>
#include <interface/View.h>

#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

namespace tabview_test {

using namespace Orv::Experimental::Interface;

//! A page that says when it is deleted.
class Page : public BView {
public:
	Page(const char* name, std::atomic<int32>* deleted = nullptr)
		:
		BView(BRect(0, 0, 49, 49), name, B_FOLLOW_ALL, B_WILL_DRAW),
		fDeleted(deleted)
	{
		SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	}

	~Page()
	{
		if (fDeleted != nullptr)
			(*fDeleted)++;
	}

private:
	std::atomic<int32>* fDeleted;
};


//! A string tab that counts how often it measured its content.
class CountingTab : public BStringTab {
public:
	CountingTab(const char* label, BView* page)
		:
		BStringTab(label, page)
	{
	}

	virtual void GetContentSize(const BView& view, BRect& size)
	{
		measured++;
		BStringTab::GetContentSize(view, size);
	}
	using BTab::GetContentSize;

	int32 measured = 0;
};


//! A tab view with a string tab (and a page named after it) per label.
inline BTabView*
make_tab_view(BRect frame, tab_orientation orientation,
	std::initializer_list<const char*> labels, uint32 what = 'tich')
{
	BTabView* view = new BTabView(frame, "tabs", B_FOLLOW_ALL, B_WILL_DRAW,
		what != 0 ? new BMessage(what) : nullptr, orientation);
	for (const char* label : labels)
		view->AddTab(new BStringTab(label, new Page(label)));
	return view;
}


//! The header of `view` (its second child).
inline Private::BTabHeader*
header_of(BTabView* view)
{
	return dynamic_cast<Private::BTabHeader*>(view->ChildAt(1));
}


//! A square bitmap of `size` pixels in `color`.
inline BBitmap*
square_bitmap(int32 size, rgb_color color)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, size - 1, size - 1), B_RGBA32);
	for (int32 y = 0; y < size; y++) {
		for (int32 x = 0; x < size; x++)
			bitmap->SetColorAt(x, y, color);
	}
	return bitmap;
}


//! What debugger() writes for `text`.
inline std::string
stop(const std::string& text)
{
	return "debugger() called: " + text + "\n";
}


//! What the index checks write for `index`.
inline std::string
index_stop(uint32 index)
{
	return stop("\n\n\tList index out of bounds: " + std::to_string(index)
		+ "\n\n");
}


//! The labels of `view`'s tabs, joined by blanks.
inline std::string
labels_of(BTabView* view)
{
	std::string labels;
	for (uint32 i = 0; i < view->CountTabs(); i++) {
		BStringTab* tab = dynamic_cast<BStringTab*>(view->TabAt(i));
		if (!labels.empty())
			labels += " ";
		labels += tab != nullptr ? tab->GetLabel().String() : "?";
	}
	return labels;
}

const uint32 kNone = (uint32)-1;

} // namespace tabview_test

#endif // _TAB_VIEW_TEST_SUPPORT_H
