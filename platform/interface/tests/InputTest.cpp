/*
 * Checks that synthetic pointer, button, wheel and key input from the headless display reaches the
 * right views of shown windows, in the right coordinates and order. Each test builds windows of
 * RecordingViews that all write into one EventLog, drives input through HeadlessDisplay, then
 * calls Sync on a ShownWindow so the window handles what is queued before the log is read. Results
 * are compared as Summary strings of "view:detail". The log is declared before the windows, so it
 * outlives them: ShownWindow quits each window when the test's scope ends, while the views still
 * point at the log.
 */
#include "InterfaceTestSupport.h"

#include <interface/Cursor.h>
#include <interface/WindowList.h>
#include <kernel/OS.h>

#include <atomic>

namespace {

//! Two recording views side by side in a 200×100 window at (100, 100).
struct TwoViews {
	// The comma expression adds both children before ShownWindow shows the window. This relies on
	// members being built in declaration order (window, left, right, shown), so reordering the
	// fields would show an empty window.
	TwoViews(EventLog* log, const char* title = "input")
		:
		window(new BWindow(BRect(100, 100, 299, 199), title, B_TITLED_WINDOW,
			0)),
		left(new RecordingView(BRect(0, 0, 99, 99), "left", log)),
		right(new RecordingView(BRect(100, 0, 199, 99), "right", log)),
		shown((window->AddChild(left), window->AddChild(right), window))
	{
	}

	BWindow*		window;
	RecordingView*	left;
	RecordingView*	right;
	// Declared last so it is built after the children are added and destroyed first, quitting the
	// window while the log still exists.
	ShownWindow		shown;
};

} // namespace


TEST(InterfaceInput, PointerCrossingViewsGivesTheTransitSequence)
{
	EventLog log;
	TwoViews views(&log);
	// The window spans screen x 100–299 and the left view x 100–199. So 120 enters left, 130 stays
	// inside, 220 leaves left and enters right, and 500 leaves right. That yields details 0, 1, 2
	// for left and 0, 2 for right.
	HeadlessDisplay::MovePointer(BPoint(120, 150));
	HeadlessDisplay::MovePointer(BPoint(130, 150));
	HeadlessDisplay::MovePointer(BPoint(220, 150));
	HeadlessDisplay::MovePointer(BPoint(500, 500));
	views.shown.Sync();
	EXPECT_EQ(log.Summary("moved"), "left:0 left:1 left:2 right:0 right:2");

	std::vector<ViewEvent> moves;
	for (const ViewEvent& event : log.Take()) {
		if (event.what == "moved")
			moves.push_back(event);
	}
	// moves[1] is the move to (130, 150): minus the window origin (100, 100) and the left view's
	// origin (0, 0), that gives (30, 50).
	ASSERT_GE(moves.size(), 2u);
	// Points arrive in the receiving view's coordinates.
	EXPECT_EQ(moves[1].where, BPoint(30, 50));
}


TEST(InterfaceInput, ClicksCountAndGoToTheViewUnderThePointer)
{
	EventLog log;
	TwoViews views(&log);
	// (250, 160) is window point (150, 60), or (50, 60) in the right view, which starts at x 100.
	// The next click, one pixel over, counts as 2; the click on the left view logs 1.
	HeadlessDisplay::Click(BPoint(250, 160));
	HeadlessDisplay::Click(BPoint(251, 160));
	HeadlessDisplay::Click(BPoint(120, 120));
	views.shown.Sync();
	EXPECT_EQ(log.Summary("down"), "right:1 right:2 left:1");
	std::vector<ViewEvent> events = log.Take();
	for (const ViewEvent& event : events) {
		if (event.what == "down" && event.view == "right") {
			EXPECT_GE(event.where.x, 50);
			EXPECT_LE(event.where.x, 51);
			EXPECT_EQ(event.where.y, 60);
		}
	}
	// Clicking also makes the window active.
	EXPECT_EQ(HeadlessDisplay::ActiveWindow(), views.window);
}


TEST(InterfaceInput, PointerMaskKeepsEventsWithThePressedView)
{
	class Grabbing : public RecordingView {
	public:
		using RecordingView::RecordingView;
		virtual void MouseDown(BPoint where)
		{
			RecordingView::MouseDown(where);
			// After this call the pressed view keeps getting pointer events while the button is
			// held. At (260, 150) it logs detail 3, even though the pointer is over "other", and
			// it receives the MouseUp there. After the release, only "other" gets moves.
			SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
		}
	};
	EventLog log;
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "mask",
		B_TITLED_WINDOW, 0);
	window->AddChild(new Grabbing(BRect(0, 0, 99, 99), "grab", &log));
	window->AddChild(new RecordingView(BRect(100, 0, 199, 99), "other",
		&log));
	ShownWindow shown(window);

	HeadlessDisplay::MovePointer(BPoint(150, 150));
	HeadlessDisplay::PressButtons();
	HeadlessDisplay::MovePointer(BPoint(250, 150));
	HeadlessDisplay::MovePointer(BPoint(260, 150));
	HeadlessDisplay::ReleaseButtons();
	HeadlessDisplay::MovePointer(BPoint(270, 150));
	shown.Sync();
	EXPECT_EQ(log.Summary("moved"),
		"grab:0 grab:2 other:0 other:1 grab:3 other:1");
	EXPECT_EQ(log.Summary("up"), "grab:0");
}


TEST(InterfaceInput, GetMouseLoopEndsOnRelease)
{
	class Tracking : public RecordingView {
	public:
		using RecordingView::RecordingView;
		virtual void MouseDown(BPoint where)
		{
			started = true;
			uint32 buttons = B_PRIMARY_MOUSE_BUTTON;
			// The loop ends on a reported release or after kTestPatience. Because buttons starts
			// non-zero, GetMouse runs at least once.
			bigtime_t end = system_time() + kTestPatience;
			BPoint point = where;
			while (buttons != 0 && system_time() < end) {
				snooze(5000);
				GetMouse(&point, &buttons);
				polls++;
			}
			// Detail 1 means the loop saw the buttons up; 0 means it timed out.
			_Log("released", point, buttons == 0 ? 1 : 0);
		}
		// Atomic because the test thread reads these while the window thread runs MouseDown.
		std::atomic<bool> started { false };
		std::atomic<int32> polls { 0 };
	};
	EventLog log;
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "track",
		B_TITLED_WINDOW, 0);
	Tracking* view = new Tracking(window->Bounds(), "tracking", &log);
	window->AddChild(view);
	ShownWindow shown(window);

	HeadlessDisplay::MovePointer(BPoint(110, 110));
	HeadlessDisplay::PressButtons();
	ASSERT_TRUE(wait_until([&] { return view->started.load(); }));
	// Visits x 110, 130, 150, 170 and 190. The last, (190, 130), is (90, 30) in the view, which
	// fills the window from its origin.
	for (int32 x = 110; x <= 190; x += 20) {
		// Each place is looked at before the pointer moves on.
		int32 polls = view->polls;
		HeadlessDisplay::MovePointer(BPoint(x, 130));
		// Waiting for a new poll makes sure each position is sampled before the next move.
		ASSERT_TRUE(wait_until([&] { return view->polls > polls; }));
	}
	HeadlessDisplay::ReleaseButtons();
	shown.Sync();

	// The loop may see the button up before its message comes (which then
	// reaches MouseUp()), or take that message itself.
	EXPECT_EQ(log.Summary("released"), "tracking:1");
	for (const ViewEvent& event : log.Take()) {
		if (event.what == "released") {
			EXPECT_EQ(event.where, BPoint(90, 30));
		}
	}
	EXPECT_GT(view->polls.load(), 1);
}


TEST(InterfaceInput, WheelGoesUnderThePointerAndUpToParents)
{
	EventLog log;
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "wheel",
		B_TITLED_WINDOW, 0);
	RecordingView* parent = new RecordingView(window->Bounds(), "parent",
		&log);
	// The plain child covers screen 110–149 in both axes. The wheel at (120, 120) is over it, yet
	// "parent" logs 3, so the event reaches the parent. The turn at (250, 180) goes to the parent
	// directly.
	parent->AddChild(new BView(BRect(10, 10, 49, 49), "plain", B_FOLLOW_NONE,
		0));
	window->AddChild(parent);
	ShownWindow shown(window);

	HeadlessDisplay::MovePointer(BPoint(120, 120));
	HeadlessDisplay::TurnWheel(0, 3);
	HeadlessDisplay::MovePointer(BPoint(250, 180));
	HeadlessDisplay::TurnWheel(0, -1);
	shown.Sync();
	EXPECT_EQ(log.Summary("wheel"), "parent:3 parent:-1");
}


TEST(InterfaceInput, KeysReachTheFocusAndTabMovesIt)
{
	EventLog log;
	BWindow* window = new BWindow(BRect(100, 100, 399, 199), "keys",
		B_TITLED_WINDOW, 0);
	const char* names[] = { "one", "two", "skipped", "three", "hidden" };
	RecordingView* views[5];
	for (int32 i = 0; i < 5; i++) {
		// Index 2 lacks B_NAVIGABLE and index 4 is hidden below, so Tab must skip both.
		uint32 flags = B_WILL_DRAW | (i == 2 ? 0u : (uint32)B_NAVIGABLE);
		views[i] = new RecordingView(BRect(i * 50, 0, i * 50 + 49, 49),
			names[i], &log, B_FOLLOW_NONE, flags);
		window->AddChild(views[i]);
	}
	views[4]->Hide();
	ShownWindow shown(window);
	// The window's thread is running, so focus changes need its lock.
	ASSERT_TRUE(window->Lock());
	views[0]->MakeFocus();
	window->Unlock();

	// KeyDown logs only the first byte of each key. The 'a' logs 97, and the two-byte character
	// logs its lead byte 0xC3, which is 195.
	HeadlessDisplay::TypeText("a\xc3\xa9");
	char tab[2] = { B_TAB, 0 };
	// Each Tab is logged by the focused view before focus moves: one to two, two to three, then
	// three wraps to one. Shift-Tab from one wraps back to three. Each move logs the old view's 0
	// and then the new view's 1.
	HeadlessDisplay::PressKey(tab);
	HeadlessDisplay::PressKey(tab);
	HeadlessDisplay::PressKey(tab);
	HeadlessDisplay::SetModifiers(B_SHIFT_KEY);
	HeadlessDisplay::PressKey(tab);
	HeadlessDisplay::SetModifiers(0);
	shown.Sync();

	EXPECT_EQ(log.Summary("key"), "one:97 one:195 one:9 two:9 three:9 one:9");
	EXPECT_EQ(log.Summary("focus"),
		"one:1 one:0 two:1 two:0 three:1 three:0 one:1 one:0 three:1");
	ASSERT_TRUE(window->Lock());
	EXPECT_EQ(window->CurrentFocus(), views[3]);
	window->Unlock();
}


TEST(InterfaceInput, ShortcutsAndTheDefaultButton)
{
	class Target : public BHandler {
	public:
		Target(EventLog* log) : BHandler("target"), fLog(log) {}
		virtual void MessageReceived(BMessage* message)
		{
			fLog->Add(ViewEvent { "target", "message", BPoint(),
				(int32)message->what, BRect() });
		}
		EventLog* fLog;
	};
	EventLog log;
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "shortcuts",
		B_TITLED_WINDOW, 0);
	RecordingView* field = new RecordingView(BRect(0, 0, 99, 49), "field",
		&log);
	RecordingView* button = new RecordingView(BRect(100, 0, 199, 49),
		"button", &log);
	window->AddChild(field);
	window->AddChild(button);
	Target* target = new Target(&log);
	window->AddHandler(target);
	// Command with Shift and 'S' sends 'SAVA'; Command with 's' sends 'save'. A plain 's' carries
	// no Command, so it reaches the focused field as key 115.
	window->AddShortcut('S', B_SHIFT_KEY, new BMessage('SAVA'), target);
	window->AddShortcut('s', 0, new BMessage('save'), target);
	window->SetDefaultButton(button);
	field->MakeFocus();
	ShownWindow shown(window);

	HeadlessDisplay::SetModifiers(B_COMMAND_KEY);
	HeadlessDisplay::PressKey("s");
	HeadlessDisplay::SetModifiers(B_COMMAND_KEY | B_SHIFT_KEY);
	HeadlessDisplay::PressKey("S");
	HeadlessDisplay::SetModifiers(0);
	HeadlessDisplay::PressKey("s");
	char enter[2] = { B_ENTER, 0 };
	// Enter is logged by the focused field and then by the default button, giving 10 twice.
	HeadlessDisplay::PressKey(enter);
	shown.Sync();

	// to_string of a multi-character constant gives the same int that Target logs from
	// message->what.
	EXPECT_EQ(log.Summary("message"), "target:" + std::to_string('save')
		+ " target:" + std::to_string('SAVA'));
	EXPECT_EQ(log.Summary("key"), "field:115 field:10 button:10");
	ASSERT_TRUE(window->Lock());
	EXPECT_TRUE(window->HasShortcut('s', 0));
	// The handler is taken out of the window under its lock before it is deleted, so the window's
	// handler list never points at freed memory.
	window->RemoveHandler(target);
	delete target;
	window->Unlock();
}


TEST(InterfaceInput, ModalWindowBlocksTheOthers)
{
	EventLog log;
	TwoViews views(&log, "main");
	BWindow* modal = new BWindow(BRect(400, 100, 499, 199), "modal",
		B_MODAL_WINDOW, 0);
	RecordingView* inModal = new RecordingView(modal->Bounds(), "inmodal",
		&log, B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE);
	modal->AddChild(inModal);
	inModal->MakeFocus();
	{
		ShownWindow shownModal(modal);
		EXPECT_EQ(HeadlessDisplay::ActiveWindow(), modal);
		// The click on the main window and the key are blocked from it; the key (120) and the
		// click at (420, 120) reach only the modal's view.
		HeadlessDisplay::Click(BPoint(120, 120));
		HeadlessDisplay::PressKey("x");
		HeadlessDisplay::Click(BPoint(420, 120));
		views.shown.Sync();
		shownModal.Sync();
		EXPECT_EQ(log.Summary("down"), "inmodal:1");
		EXPECT_EQ(log.Summary("key"), "inmodal:120");
		// Clears the log so the check after the modal quits sees only the new click.
		log.Take();
	}
	// With the modal window gone, the main window works again.
	HeadlessDisplay::Click(BPoint(121, 120));
	views.shown.Sync();
	EXPECT_EQ(log.Summary("down"), "left:1");
}


TEST(InterfaceInput, DraggedMessagesDropOnTheViewUnderThePointer)
{
	class Source : public RecordingView {
	public:
		using RecordingView::RecordingView;
		virtual void MouseDown(BPoint where)
		{
			BMessage message('drag');
			message.AddInt32("value", 42);
			BBitmap* image = new BBitmap(BRect(0, 0, 7, 7), B_RGBA32);
			// The 8×8 image is held at (4, 4) under the pointer while the message is dragged.
			DragMessage(&message, image, BPoint(4, 4));
			RecordingView::MouseDown(where);
		}
	};
	EventLog log;
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "source",
		B_TITLED_WINDOW, 0);
	window->AddChild(new Source(BRect(0, 0, 99, 99), "source", &log));
	ShownWindow shown(window);
	BWindow* other = new BWindow(BRect(400, 100, 499, 199), "target",
		B_TITLED_WINDOW, 0);
	other->AddChild(new RecordingView(other->Bounds(), "target", &log));
	ShownWindow shownOther(other);

	HeadlessDisplay::MovePointer(BPoint(120, 120));
	HeadlessDisplay::PressButtons();
	HeadlessDisplay::MovePointer(BPoint(150, 130));
	// Releasing at (430, 140) over the other window, whose origin is (400, 100), gives the drop
	// point (30, 40) in the target view. The value 42 comes through as the detail.
	HeadlessDisplay::MovePointer(BPoint(430, 140));
	HeadlessDisplay::ReleaseButtons();
	shown.Sync();
	shownOther.Sync();

	EXPECT_NE(log.Summary("dragmoved").find("source:"), std::string::npos);
	EXPECT_EQ(log.Summary("drop"), "target:42");
	for (const ViewEvent& event : log.Take()) {
		if (event.what == "drop") {
			EXPECT_EQ(event.where, BPoint(30, 40));
		}
	}
	// A plain click afterwards drags nothing.
	HeadlessDisplay::Click(BPoint(430, 140));
	shownOther.Sync();
	EXPECT_EQ(log.Summary("drop"), "");
}


TEST(InterfaceInput, ToolTipsAppearAfterARestAndGoOnLeaving)
{
	EventLog log;
	TwoViews views(&log);
	ASSERT_TRUE(views.window->Lock());
	views.left->SetToolTip("Burn the disc");
	views.left->SetViewCursor(B_CURSOR_I_BEAM);
	views.window->Unlock();

	// Finds the tooltip as a registered window named "tooltip"; nullptr while none is shown.
	auto tooltip = []() -> BWindow* {
		for (BWindow* window : BPrivate::registered_windows()) {
			if (strcmp(window->Name(), "tooltip") == 0)
				return window;
		}
		return nullptr;
	};

	// The window waits this long for the pointer to rest.
	const bigtime_t kToolTipDelay = 700000;
	// Taken before the move, so the elapsed time covers the full rest since the pointer arrived.
	bigtime_t rest = system_time();
	HeadlessDisplay::MovePointer(BPoint(130, 130));
	views.shown.Sync();
	EXPECT_EQ(HeadlessDisplay::CurrentCursor(), B_CURSOR_I_BEAM);
	// If the tooltip is already up after Sync, the delay must still have passed.
	if (tooltip() != nullptr) {
		EXPECT_GE(system_time() - rest, kToolTipDelay) << "shown too soon";
	}
	ASSERT_TRUE(wait_until([&] { return tooltip() != nullptr; }));
	EXPECT_GE(system_time() - rest, kToolTipDelay) << "shown too soon";
	BWindow* shownTip = tooltip();
	ASSERT_NE(shownTip, nullptr);
	// The tooltip opens at or to the right of the pointer's x.
	EXPECT_GE(shownTip->Frame().left, 130);
	// The tooltip never takes the keys.
	EXPECT_EQ(HeadlessDisplay::ActiveWindow(), views.window);

	// Moving over the right view, which sets no cursor, closes the tooltip and resets the cursor
	// to nullptr.
	HeadlessDisplay::MovePointer(BPoint(250, 130));
	views.shown.Sync();
	EXPECT_TRUE(wait_until([&] { return tooltip() == nullptr; }));
	EXPECT_EQ(HeadlessDisplay::CurrentCursor(), nullptr);
}
