/*
 * Shared by the column list view's tests: a small column and field of the
 * tests' own (a name and a number per cell), rows made from them, a list
 * view in a headless window, and the texts of the debugger's stops.
 */
#ifndef _COLUMN_LIST_TEST_SUPPORT_H
#define _COLUMN_LIST_TEST_SUPPORT_H

#include <toolkit/ColumnListView.h>
#include <toolkit/columnlistview/OutlineView.h>
#include <toolkit/columnlistview/TitleView.h>

#include "InterfaceTestSupport.h"

#include <app/Message.h>
#include <interface/Window.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace clv_test {

using namespace Orv::Experimental::Interface;
using Orv::Experimental::Support::BSafeArray;

//! A cell of the tests: a name to show and a number to sort by.
class NamedField : public BField {
public:
	NamedField(const char* name, int32 number = 0)
		: name(name), number(number) {}

	std::string	name;
	int32		number;
};

//! A field of another kind, which a NamedColumn refuses.
class ForeignField : public BField {
};

//! Sorts NamedFields by their numbers (or names) and draws their names.
class NamedColumn : public BColumn {
public:
	NamedColumn(const char* title, float width = 80, bool byName = false)
		:
		BColumn(width, 10, 300, B_ALIGN_LEFT),
		title(title),
		byName(byName)
	{
	}

	virtual void DrawTitle(BRect rect, BView* view)
	{
		view->DrawString(title.c_str(), BPoint(rect.left + 4,
			rect.bottom - 4));
	}

	virtual void DrawField(BField* field, BRect rect, BView* view)
	{
		NamedField* named = static_cast<NamedField*>(field);
		BString text(named->name.c_str());
		view->TruncateString(&text, B_TRUNCATE_END, rect.Width() - 6);
		view->DrawString(text.String(), BPoint(rect.left + 3,
			rect.bottom - 4));
		drawn++;
	}

	virtual int CompareFields(BField* field1, BField* field2)
	{
		NamedField* a = static_cast<NamedField*>(field1);
		NamedField* b = static_cast<NamedField*>(field2);
		compared++;
		if (byName)
			return a->name.compare(b->name);
		// Large values on purpose: only the sign may count.
		return a->number < b->number ? INT32_MIN
			: a->number > b->number ? INT32_MAX : 0;
	}

	virtual void GetColumnName(BString* into) const
	{
		*into = title.c_str();
	}

	virtual bool AcceptsField(const BField* field) const
	{
		return dynamic_cast<const NamedField*>(field) != nullptr;
	}

	std::string			title;
	bool				byName;
	std::atomic<int32>	drawn { 0 };
	std::atomic<int32>	compared { 0 };
};

//! A row with a NamedField per (name, number) pair, fields 0, 1, ...
inline BRow*
make_row(std::initializer_list<std::pair<const char*, int32>> cells,
	float height = 16)
{
	BRow* row = new BRow(height);
	int32 index = 0;
	for (const auto& cell : cells)
		row->SetField(new NamedField(cell.first, cell.second), index++);
	return row;
}

//! A row named `name` with `number` in field 0.
inline BRow*
make_row(const char* name, int32 number = 0, float height = 16)
{
	return make_row({ { name, number } }, height);
}

//! The name in field 0 of `row`.
inline std::string
name_of(const BRow* row)
{
	if (row == nullptr)
		return "(null)";
	const NamedField* field
		= dynamic_cast<const NamedField*>(row->GetField(0));
	return field != nullptr ? field->name : "?";
}

//! The names of `parent`'s children (the top level for null), in order.
inline std::string
names(BColumnListView* list, BRow* parent = nullptr)
{
	std::string text;
	for (int32 i = 0; i < list->CountRows(parent); i++) {
		if (!text.empty())
			text += " ";
		text += name_of(list->RowAt(i, parent));
	}
	return text;
}

//! The names of the selected rows, as CurrentSelection() gives them.
inline std::string
selection(BColumnListView* list)
{
	std::string text;
	for (BRow* row = list->CurrentSelection(); row != nullptr;
			row = list->CurrentSelection(row)) {
		if (!text.empty())
			text += " ";
		text += name_of(row);
	}
	return text;
}

//! The rows area of `list`.
inline Private::OutlineView*
rows_of(BColumnListView* list)
{
	return static_cast<Private::OutlineView*>(list->ScrollView());
}

//! The header of `list`.
inline Private::TitleView*
header_of(BColumnListView* list)
{
	return static_cast<Private::TitleView*>(list->HeaderView());
}

//! The names of the shown rows, top to bottom, with their depth as dots.
inline std::string
shown(BColumnListView* list)
{
	Private::DisplayedRows& rows = rows_of(list)->Displayed();
	std::string text;
	for (int32 i = 0; i < rows.Count(); i++) {
		if (!text.empty())
			text += " ";
		text += std::string(rows.DepthAt(i), '.') + name_of(rows.RowAt(i));
	}
	return text;
}

//! What debugger() writes for `text`.
inline std::string
stop(const std::string& text)
{
	return "debugger() called: " + text + "\n";
}

//! A list view that counts its hooks.
class CountingList : public BColumnListView {
public:
	CountingList(BRect frame, border_style border = B_NO_BORDER)
		:
		BColumnListView(frame, "list", B_FOLLOW_ALL, B_NAVIGABLE, border,
			true)
	{
	}

	virtual void SelectionChanged()
	{
		selectionChanges++;
		BColumnListView::SelectionChanged();
	}

	virtual void ItemInvoked()
	{
		invoked++;
		BColumnListView::ItemInvoked();
	}

	virtual status_t Invoke(BMessage* message = nullptr)
	{
		invokes++;
		return BColumnListView::Invoke(message);
	}

	virtual bool InitiateDrag(BPoint point, bool wasSelected)
	{
		drags++;
		dragPoint = point;
		dragWasSelected = wasSelected;
		return onDrag ? onDrag(this, point) : false;
	}

	virtual void MessageDropped(BMessage* message, BPoint point)
	{
		dropped.push_back(*message);
		dropPoints.push_back(point);
	}

	std::atomic<int32>		selectionChanges { 0 };
	std::atomic<int32>		invoked { 0 };
	std::atomic<int32>		invokes { 0 };
	std::atomic<int32>		drags { 0 };
	BPoint					dragPoint;
	bool					dragWasSelected = false;
	std::function<bool(CountingList*, BPoint)> onDrag;
	std::vector<BMessage>	dropped;
	std::vector<BPoint>		dropPoints;
};

//! A headless window holding one list view that fills it.
class ListWindow {
public:
	ListWindow(BRect frame = BRect(50, 50, 449, 349),
		border_style border = B_NO_BORDER)
		:
		window(new BWindow(frame, "clv", B_TITLED_WINDOW, 0)),
		list(new CountingList(window->Bounds(), border))
	{
		window->AddChild(list);
	}

	~ListWindow()
	{
		if (shown == nullptr && window->Lock())
			window->Quit();
	}

	ListWindow(const ListWindow&) = delete;
	ListWindow& operator=(const ListWindow&) = delete;

	//! Shows the window and waits until it drew.
	void Show() { shown.reset(new ShownWindow(window)); }

	void Lock() { window->Lock(); }
	void Unlock() { window->Unlock(); }

	//! Waits until no sort runs.
	bool WaitForSort()
	{
		return wait_until([this] {
			window->Lock();
			bool sorting = rows_of(list)->IsSorting();
			window->Unlock();
			return !sorting;
		});
	}

	BWindow*						window;
	CountingList*					list;
	std::unique_ptr<ShownWindow>	shown;
};

} // namespace clv_test

#endif // _COLUMN_LIST_TEST_SUPPORT_H
