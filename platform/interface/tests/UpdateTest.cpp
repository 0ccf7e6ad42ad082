/*
 * Checks how a shown window redraws its views: which views and rectangles get Draw() calls after
 * Invalidate(), how nested view transactions keep changes off screen until the outermost one ends,
 * that UpdateIfNeeded() draws before the calling handler goes on, and that a UI colour change
 * reaches nested views. Each test builds a window, hands it to ShownWindow and reads back the
 * EventLog that RecordingView fills. Views are changed only with the window locked. Sync() is
 * called before the log or a captured bitmap is checked.
 */
#include "InterfaceTestSupport.h"

#include <app/Messenger.h>

namespace {

// Takes every event recorded so far out of the log and returns only the "draw" ones, in logged
// order; the other events taken are dropped, so the next check starts from what happens after this
// call.
std::vector<ViewEvent>
draws(EventLog& log)
{
	std::vector<ViewEvent> result;
	for (const ViewEvent& event : log.Take()) {
		if (event.what == "draw")
			result.push_back(event);
	}
	return result;
}

} // namespace


TEST(InterfaceUpdate, OnlyWhatWasInvalidatedIsRedrawn)
{
	EventLog log;
	BWindow* window = new BWindow(BRect(0, 0, 199, 99), "update",
		B_TITLED_WINDOW, 0);
	RecordingView* left = new RecordingView(BRect(0, 0, 99, 99), "left",
		&log);
	RecordingView* right = new RecordingView(BRect(100, 0, 199, 99), "right",
		&log);
	RecordingView* child = new RecordingView(BRect(10, 10, 29, 29), "child",
		&log);
	window->AddChild(left);
	window->AddChild(right);
	right->AddChild(child);
	// All three views are attached before the window is shown, so the first pass draws each view
	// once, which gives the count of 3 asserted below.
	ShownWindow shown(window);

	// Showing draws everything once.
	std::vector<ViewEvent> first = draws(log);
	ASSERT_EQ(first.size(), 3u);

	ASSERT_TRUE(window->Lock());
	// The rect is in left's own coordinates, and left sits at the window origin, so its Draw()
	// receives exactly this rect.
	left->Invalidate(BRect(5, 6, 14, 20));
	window->Unlock();
	shown.Sync();
	std::vector<ViewEvent> second = draws(log);
	ASSERT_EQ(second.size(), 1u);
	EXPECT_EQ(second[0].view, "left");
	EXPECT_EQ(second[0].rect, BRect(5, 6, 14, 20));

	// A rect of the right view that misses its child leaves the child be;
	// one across it redraws the child's part, in the child's coordinates.
	ASSERT_TRUE(window->Lock());
	// (50,50)-(60,60) in right's coordinates lies outside the child's frame (10,10)-(29,29), so
	// only right draws.
	right->Invalidate(BRect(50, 50, 60, 60));
	window->Unlock();
	shown.Sync();
	std::vector<ViewEvent> third = draws(log);
	ASSERT_EQ(third.size(), 1u);
	EXPECT_EQ(third[0].view, "right");

	ASSERT_TRUE(window->Lock());
	// (0,0)-(14,14) overlaps the child's frame in (10,10)-(14,14); shifted by the child's origin
	// (10,10) that is (0,0)-(4,4), the rect checked for the second draw, which comes after the
	// parent's.
	right->Invalidate(BRect(0, 0, 14, 14));
	window->Unlock();
	shown.Sync();
	std::vector<ViewEvent> fourth = draws(log);
	ASSERT_EQ(fourth.size(), 2u);
	EXPECT_EQ(fourth[1].view, "child");
	EXPECT_EQ(fourth[1].rect, BRect(0, 0, 4, 4));

	// Hidden views are not drawn; invalidating them does nothing.
	ASSERT_TRUE(window->Lock());
	child->Hide();
	window->Unlock();
	shown.Sync();
	// Throws away whatever Hide() caused to be drawn, so the next check sees only the two
	// invalidations.
	log.Take();
	ASSERT_TRUE(window->Lock());
	child->Invalidate();
	// Invalidating all of right also covers the hidden child's area, yet the child must still not
	// draw.
	right->Invalidate();
	window->Unlock();
	shown.Sync();
	std::vector<ViewEvent> fifth = draws(log);
	ASSERT_EQ(fifth.size(), 1u);
	EXPECT_EQ(fifth[0].view, "right");
}


TEST(InterfaceUpdate, AViewTransactionShowsItsChangesTogether)
{
	EventLog log;
	BWindow* window = new BWindow(BRect(0, 0, 199, 99), "transaction",
		B_TITLED_WINDOW, 0);
	BView* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL,
		B_WILL_DRAW);
	panel->SetViewColor(make_color(255, 255, 255));
	window->AddChild(panel);
	ShownWindow shown(window);

	// Halfway through, the window still shows what was there before.
	ASSERT_TRUE(window->Lock());
	window->BeginViewTransaction();
	// Transactions nest: after two begins, the first EndViewTransaction() still leaves the window
	// inside one, so the added view is not yet on screen.
	window->BeginViewTransaction();
	BView* added = new BView(BRect(10, 10, 49, 49), "added", B_FOLLOW_NONE,
		B_WILL_DRAW);
	added->SetViewColor(make_color(200, 0, 0));
	panel->AddChild(added);
	window->EndViewTransaction();
	EXPECT_TRUE(window->InViewTransaction());
	window->Unlock();
	std::unique_ptr<BBitmap> halfway = shown.Capture();
	// (20,20) is where the red view would be, but the white panel still shows.
	EXPECT_PIXEL(halfway, 20, 20, make_color(255, 255, 255));

	ASSERT_TRUE(window->Lock());
	// The move happens inside the still open outer transaction; once it ends only the final state
	// is shown, so (110,20) is red and (20,20) stays white.
	added->MoveTo(100, 10);
	window->EndViewTransaction();
	EXPECT_FALSE(window->InViewTransaction());
	window->Unlock();
	std::unique_ptr<BBitmap> after = shown.Capture();
	EXPECT_PIXEL(after, 110, 20, make_color(200, 0, 0));
	EXPECT_PIXEL(after, 20, 20, make_color(255, 255, 255));

	// A handler that leaves one open freezes nothing once it is done.
	class Forgetful : public BHandler {
	public:
		// Begins a transaction on its window on 'fget' and never ends it; other messages go to
		// BHandler.
		virtual void MessageReceived(BMessage* message)
		{
			if (message->what == 'fget')
				static_cast<BWindow*>(Looper())->BeginViewTransaction();
			else
				BHandler::MessageReceived(message);
		}
	};
	ASSERT_TRUE(window->Lock());
	Forgetful* forgetful = new Forgetful;
	window->AddHandler(forgetful);
	window->Unlock();
	BMessenger(forgetful).SendMessage('fget');
	shown.Sync();
	ASSERT_TRUE(window->Lock());
	// Once the handler has returned, the window is out of the transaction it left open, so the
	// move below reaches the screen.
	EXPECT_FALSE(window->InViewTransaction());
	added->MoveTo(10, 50);
	window->RemoveHandler(forgetful);
	delete forgetful;
	window->Unlock();
	std::unique_ptr<BBitmap> thawed = shown.Capture();
	// After MoveTo(10, 50) the 40×40 view spans (10,50)-(49,89), which covers (20,60).
	EXPECT_PIXEL(thawed, 20, 60, make_color(200, 0, 0));
}


TEST(InterfaceUpdate, UpdateIfNeededDrawsAtOnce)
{
	EventLog log;
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "now",
		B_TITLED_WINDOW, 0);
	RecordingView* view = new RecordingView(BRect(0, 0, 99, 99), "view",
		&log);
	window->AddChild(view);
	ShownWindow shown(window);
	// Discards the draws from showing, so only the events caused by the poke are counted.
	log.Take();

	// On the window's thread, UpdateIfNeeded() runs the Draw() hooks
	// before the handler goes on.
	class Poker : public BHandler {
	public:
		Poker(BView* view, EventLog* log) : fView(view), fLog(log) {}
		virtual void MessageReceived(BMessage*)
		{
			fView->Invalidate();
			// Runs on the window's thread inside the handler, so the draw it triggers is logged
			// before the "after" marker.
			fView->Window()->UpdateIfNeeded();
			fLog->Add(ViewEvent { "poker", "after", BPoint(), 0, BRect() });
		}
		BView* fView;
		EventLog* fLog;
	};
	ASSERT_TRUE(window->Lock());
	Poker* poker = new Poker(view, &log);
	window->AddHandler(poker);
	// Posted while the window is locked; the handler runs later on the window's thread, and Sync()
	// below follows it.
	window->PostMessage('poke', poker);
	window->Unlock();
	shown.Sync();

	std::vector<ViewEvent> events = log.Take();
	// Exactly two events: the invalidation is drawn once by UpdateIfNeeded(), and no second draw
	// of it follows the marker.
	ASSERT_EQ(events.size(), 2u);
	EXPECT_EQ(events[0].what, "draw");
	EXPECT_EQ(events[1].what, "after");
	ASSERT_TRUE(window->Lock());
	window->RemoveHandler(poker);
	delete poker;
	window->Unlock();
}


TEST(InterfaceUpdate, NamedColourChangesReachEveryView)
{
	class Listening : public RecordingView {
	public:
		using RecordingView::RecordingView;
		// Logs the red channel of the panel text colour, and only when the change message carries
		// that field.
		virtual void UISettingsChanged(const BMessage* changes, uint32)
		{
			rgb_color color;
			if (changes->FindColor(B_UI_PANEL_TEXT_COLOR, &color) == B_OK)
				_Log("colors", BPoint(), color.red);
		}
	};
	EventLog log;
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "colours",
		B_TITLED_WINDOW, 0);
	BView* outer = new Listening(BRect(0, 0, 49, 49), "outer", &log);
	outer->AddChild(new Listening(BRect(0, 0, 9, 9), "inner", &log));
	window->AddChild(outer);
	ShownWindow shown(window);

	rgb_color old = ui_color(B_PANEL_TEXT_COLOR);
	// Red 7 is the value each view is expected to log.
	set_ui_color(B_PANEL_TEXT_COLOR, make_color(7, 8, 9));
	shown.Sync();
	// Both views must log, outer before inner.
	EXPECT_EQ(log.Summary("colors"), "outer:7 inner:7");
	// Puts the old colour back so later tests are not affected.
	set_ui_color(B_PANEL_TEXT_COLOR, old);
}
