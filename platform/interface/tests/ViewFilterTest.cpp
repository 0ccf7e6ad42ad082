// A view's own message filters see the input that reaches the view — the
// pointer, the keys, the wheel and drops — before its hooks do: they may
// let it through, keep it, or hand it to another view of the window. The
// window's filters still see it first.
#include "InterfaceTestSupport.h"

#include <app/MessageFilter.h>

#include <string>

namespace {

//! Notes every message it sees and answers as it is told.
class NotingFilter : public BMessageFilter {
public:
	NotingFilter(std::string name, std::string* notes,
		filter_result result = B_DISPATCH_MESSAGE, BHandler* handTo = nullptr)
		:
		BMessageFilter(B_ANY_DELIVERY, B_ANY_SOURCE),
		fName(name),
		fNotes(notes),
		fResult(result),
		fHandTo(handTo)
	{
	}

	virtual filter_result Filter(BMessage* message, BHandler** target)
	{
		const char* kind = nullptr;
		switch (message->what) {
			case B_MOUSE_DOWN: kind = "down"; break;
			case B_MOUSE_UP: kind = "up"; break;
			case B_KEY_DOWN: kind = "key"; break;
			case B_MOUSE_WHEEL_CHANGED: kind = "wheel"; break;
			default:
				if (message->WasDropped()) {
					kind = "drop";
					message->FindPoint("_drop_point_", &dropPoint);
				}
				break;
		}
		if (kind == nullptr)
			return B_DISPATCH_MESSAGE;
		if (!fNotes->empty())
			*fNotes += " ";
		*fNotes += fName + ":" + kind;
		if (fHandTo != nullptr)
			*target = fHandTo;
		return fResult;
	}

	//! Where the last drop it saw says it landed (screen coordinates).
	BPoint			dropPoint = BPoint(-1, -1);

private:
	std::string		fName;
	std::string*	fNotes;
	filter_result	fResult;
	BHandler*		fHandTo;
};


struct FilteredWindow {
	FilteredWindow(EventLog* log)
		:
		window(new BWindow(BRect(100, 100, 299, 199), "filters",
			B_TITLED_WINDOW, 0)),
		left(new RecordingView(BRect(0, 0, 99, 99), "left", log,
			B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE)),
		right(new RecordingView(BRect(100, 0, 199, 99), "right", log))
	{
		window->AddChild(left);
		window->AddChild(right);
	}

	BWindow*		window;
	RecordingView*	left;
	RecordingView*	right;
};

} // namespace


TEST(InterfaceViewFilters, SeeEveryKindOfInputAfterTheWindowsOwn)
{
	EventLog log;
	std::string notes;
	FilteredWindow views(&log);
	views.window->AddFilter(new NotingFilter("window", &notes));
	views.left->AddFilter(new NotingFilter("view", &notes));
	ShownWindow shown(views.window);
	ASSERT_TRUE(views.window->Lock());
	views.left->MakeFocus();
	views.window->Unlock();

	HeadlessDisplay::Click(BPoint(120, 120));
	HeadlessDisplay::PressKey("x");
	HeadlessDisplay::MovePointer(BPoint(130, 130));
	HeadlessDisplay::TurnWheel(0, 2);
	shown.Sync();

	EXPECT_EQ(notes, "window:down view:down window:up view:up window:key "
		"view:key window:wheel view:wheel");
	EXPECT_EQ(log.Summary("down"), "left:1");
	EXPECT_EQ(log.Summary("key"), "left:120");
	EXPECT_EQ(log.Summary("wheel"), "left:2");

	// Input for the other view passes the first view's filter by.
	notes.clear();
	HeadlessDisplay::Click(BPoint(250, 120));
	shown.Sync();
	EXPECT_EQ(notes, "window:down window:up");
}


TEST(InterfaceViewFilters, KeepOrHandInputOnToAnotherView)
{
	EventLog log;
	std::string notes;
	FilteredWindow views(&log);
	NotingFilter* keeper = new NotingFilter("keeper", &notes,
		B_SKIP_MESSAGE);
	views.left->AddFilter(keeper);
	ShownWindow shown(views.window);

	HeadlessDisplay::Click(BPoint(120, 120));
	shown.Sync();
	EXPECT_EQ(notes, "keeper:down keeper:up");
	EXPECT_EQ(log.Summary("down"), "");
	EXPECT_EQ(log.Summary("up"), "");

	ASSERT_TRUE(views.window->Lock());
	views.left->RemoveFilter(keeper);
	delete keeper;
	views.left->AddFilter(new NotingFilter("mover", &notes,
		B_DISPATCH_MESSAGE, views.right));
	views.window->Unlock();
	notes.clear();
	HeadlessDisplay::Click(BPoint(120, 130));
	shown.Sync();
	EXPECT_EQ(notes, "mover:down mover:up");
	// The other view gets the press in its own coordinates.
	EXPECT_EQ(log.Summary("down"), "right:1");
	for (const ViewEvent& event : log.Take()) {
		if (event.what == "down") {
			EXPECT_EQ(event.where, BPoint(-80, 30));
		}
	}
}


TEST(InterfaceViewFilters, SeeMessagesDroppedOnTheirView)
{
	class Source : public RecordingView {
	public:
		using RecordingView::RecordingView;
		virtual void MouseDown(BPoint where)
		{
			BMessage message('drag');
			message.AddInt32("value", 7);
			DragMessage(&message, BRect(0, 0, 9, 9));
			RecordingView::MouseDown(where);
		}
	};
	EventLog log;
	std::string notes;
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "drops",
		B_TITLED_WINDOW, 0);
	window->AddChild(new Source(BRect(0, 0, 99, 99), "source", &log));
	RecordingView* target = new RecordingView(BRect(100, 0, 199, 99),
		"target", &log);
	NotingFilter* filter = new NotingFilter("target", &notes);
	target->AddFilter(filter);
	window->AddChild(target);
	ShownWindow shown(window);

	HeadlessDisplay::MovePointer(BPoint(120, 120));
	HeadlessDisplay::PressButtons();
	HeadlessDisplay::MovePointer(BPoint(160, 130));
	HeadlessDisplay::MovePointer(BPoint(250, 140));
	HeadlessDisplay::ReleaseButtons();
	shown.Sync();
	shown.Sync();

	EXPECT_NE(notes.find("target:drop"), std::string::npos) << notes;
	EXPECT_EQ(log.Summary("drop"), "target:7");
	// The drop says where it landed, as drops from the desktop do.
	EXPECT_EQ(filter->dropPoint, BPoint(250, 140));
}
