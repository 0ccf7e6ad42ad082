// Pulses: views with B_PULSE_NEEDED are called at their window's pulse
// rate while the window is shown, and nothing pulses for a window that
// has no such view. Timing is judged over many pulses; "nothing arrives"
// is judged against a second window's pulses, never a fixed sleep.

#include "InterfaceTestSupport.h"

#include <app/AppDefs.h>

#include <atomic>

namespace {

//! A view that counts its pulses and notes when each came.
class PulseView : public BView {
public:
	PulseView(const char* name, uint32 flags = B_PULSE_NEEDED)
		:
		BView(BRect(0, 0, 9, 9), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, flags)
	{
	}

	void Pulse() override
	{
		std::lock_guard<std::mutex> guard(fLock);
		fTimes.push_back(system_time());
	}

	int32 Count()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return (int32)fTimes.size();
	}

	//! The mean time between the pulses from the `first`th on.
	bigtime_t MeanInterval(int32 first)
	{
		std::lock_guard<std::mutex> guard(fLock);
		int32 last = (int32)fTimes.size() - 1;
		if (last <= first)
			return 0;
		return (fTimes[last] - fTimes[first]) / (last - first);
	}

private:
	std::mutex				fLock;
	std::vector<bigtime_t>	fTimes;
};


//! A window that counts the B_PULSE messages that reach it.
class CountingWindow : public BWindow {
public:
	CountingWindow(const char* title)
		:
		BWindow(BRect(0, 0, 49, 49), title, B_TITLED_WINDOW, 0)
	{
	}

	void DispatchMessage(BMessage* message, BHandler* handler) override
	{
		if (message->what == B_PULSE)
			fPulses++;
		BWindow::DispatchMessage(message, handler);
	}

	std::atomic<int32>	fPulses { 0 };
};


//! Runs `action` with `window` locked.
template<typename Action>
void
locked(BWindow* window, Action action)
{
	ASSERT_TRUE(window->Lock());
	action();
	window->Unlock();
}


//! Waits until `view` has had `more` pulses beyond `since`.
bool
wait_for_pulses(PulseView* view, int32 since, int32 more)
{
	return wait_until([&] { return view->Count() >= since + more; });
}

} // namespace


TEST(InterfacePulse, ViewsPulseAtTheWindowsRate)
{
	CountingWindow* window = new CountingWindow("pulse rate");
	EXPECT_EQ(window->PulseRate(), 500000);
	PulseView* view = new PulseView("pulsing");
	PulseView* quiet = new PulseView("quiet", B_WILL_DRAW);
	window->AddChild(view);
	window->AddChild(quiet);
	window->SetPulseRate(100000);
	ShownWindow shown(window);

	ASSERT_TRUE(wait_for_pulses(view, 0, 6));
	// Never faster than asked; slower only as far as a loaded machine
	// makes it.
	bigtime_t slow = view->MeanInterval(1);
	EXPECT_GE(slow, 90000);
	EXPECT_LT(slow, 1000000);

	int32 before = 0;
	locked(window, [&] {
		window->SetPulseRate(10000);
		before = view->Count();
	});
	EXPECT_EQ(window->PulseRate(), 10000);
	ASSERT_TRUE(wait_for_pulses(view, before, 21));
	bigtime_t fast = view->MeanInterval(before + 1);
	EXPECT_GE(fast, 9000);
	EXPECT_LT(fast, slow / 2);
	EXPECT_EQ(quiet->Count(), 0);

	// Rate 0 stops the pulse; a negative rate is taken as 0.
	locked(window, [&] { window->SetPulseRate(-5); });
	EXPECT_EQ(window->PulseRate(), 0);
}


TEST(InterfacePulse, PulsesFollowTheFlagTheTreeAndTheWindow)
{
	// The clock: a window that keeps pulsing whatever the other does.
	CountingWindow* clockWindow = new CountingWindow("clock");
	PulseView* clock = new PulseView("clock");
	clockWindow->AddChild(clock);
	clockWindow->SetPulseRate(10000);
	ShownWindow shownClock(clockWindow);

	CountingWindow* window = new CountingWindow("pulses");
	PulseView* view = new PulseView("view", B_WILL_DRAW);
	window->AddChild(view);
	window->SetPulseRate(10000);
	ShownWindow shown(window);

	// Without a view that asks, no pulse reaches the window at all.
	int32 tick = clock->Count();
	ASSERT_TRUE(wait_for_pulses(clock, tick, 20));
	EXPECT_EQ(window->fPulses.load(), 0);

	// Gaining the flag starts pulses; losing it stops them (one already
	// on its way may still come).
	locked(window, [&] { view->SetFlags(B_WILL_DRAW | B_PULSE_NEEDED); });
	ASSERT_TRUE(wait_for_pulses(view, 0, 3));
	int32 stopped = 0;
	locked(window, [&] {
		view->SetFlags(B_WILL_DRAW);
		stopped = view->Count();
	});
	int32 messages = window->fPulses.load();
	tick = clock->Count();
	ASSERT_TRUE(wait_for_pulses(clock, tick, 20));
	EXPECT_EQ(view->Count(), stopped);
	EXPECT_LE(window->fPulses.load(), messages + 1);

	// A pulsing view added later pulses; removed, it stops, and so does
	// the window's pulse.
	PulseView* added = new PulseView("added");
	locked(window, [&] { window->AddChild(added); });
	ASSERT_TRUE(wait_for_pulses(added, 0, 3));
	locked(window, [&] {
		window->RemoveChild(added);
		stopped = added->Count();
	});
	messages = window->fPulses.load();
	tick = clock->Count();
	ASSERT_TRUE(wait_for_pulses(clock, tick, 20));
	EXPECT_EQ(added->Count(), stopped);
	EXPECT_LE(window->fPulses.load(), messages + 1);

	// A child deep inside a view that joins the window counts too.
	PulseView* holder = new PulseView("holder", 0);
	PulseView* inner = new PulseView("inner");
	holder->AddChild(inner);
	locked(window, [&] { window->AddChild(holder); });
	ASSERT_TRUE(wait_for_pulses(inner, 0, 3));
	EXPECT_EQ(holder->Count(), 0);

	// A hidden window does not pulse; shown again, it does.
	locked(window, [&] {
		window->Hide();
		stopped = inner->Count();
	});
	tick = clock->Count();
	ASSERT_TRUE(wait_for_pulses(clock, tick, 20));
	EXPECT_EQ(inner->Count(), stopped);
	locked(window, [&] {
		stopped = inner->Count();
		window->Show();
	});
	ASSERT_TRUE(wait_for_pulses(inner, stopped, 3));

	// Rate 0 stops it too.
	locked(window, [&] {
		window->SetPulseRate(0);
		stopped = inner->Count();
	});
	tick = clock->Count();
	ASSERT_TRUE(wait_for_pulses(clock, tick, 20));
	EXPECT_LE(inner->Count(), stopped + 1);

	delete added;
}
