/*
 * The window's pulse: one message runner that sends B_PULSE to the window
 * at its pulse rate, which hands it to every view with B_PULSE_NEEDED.
 * The runner exists only while the window is shown, the rate is not 0 and
 * at least one attached view asks for pulses, so a window of plain views
 * costs the timer thread nothing.
 */
#include <interface/Window.h>

#include <app/AppDefs.h>
#include <app/Message.h>
#include <app/MessageRunner.h>
#include <app/Messenger.h>

#include <vector>


void
BWindow::SetPulseRate(bigtime_t rate)
{
	if (rate < 0)
		rate = 0;
	if (rate == fPulseRate)
		return;
	fPulseRate = rate;
	// The next pulse comes one new interval from now.
	delete fPulseRunner;
	fPulseRunner = nullptr;
	_UpdatePulse();
}


bigtime_t
BWindow::PulseRate() const
{
	return fPulseRate;
}


void
BWindow::_PulseViewsChanged(int32 delta)
{
	fPulseViews += delta;
	if (fPulseViews < 0)
		fPulseViews = 0;
	_UpdatePulse();
}


void
BWindow::_UpdatePulse()
{
	bool wanted = fPulseViews > 0 && fPulseRate > 0 && !IsHidden();
	if (!wanted) {
		delete fPulseRunner;
		fPulseRunner = nullptr;
		return;
	}
	if (fPulseRunner != nullptr)
		return;
	BMessage pulse(B_PULSE);
	fPulseRunner = new BMessageRunner(BMessenger(this), &pulse, fPulseRate);
	if (fPulseRunner->InitCheck() != B_OK) {
		delete fPulseRunner;
		fPulseRunner = nullptr;
	}
}


void
BWindow::_Pulse()
{
	// A pulse already on its way when the window hid finds nobody.
	if (IsHidden())
		return;
	// Gather first: a Pulse() may add, remove or delete views. A view is
	// only called while it is still one of this window's handlers.
	std::vector<BView*> views;
	std::vector<BView*> pending(1, fTopView);
	while (!pending.empty()) {
		BView* view = pending.back();
		pending.pop_back();
		if ((view->Flags() & B_PULSE_NEEDED) != 0)
			views.push_back(view);
		for (int32 i = view->CountChildren() - 1; i >= 0; i--)
			pending.push_back(view->ChildAt(i));
	}
	for (BView* view : views) {
		if (IndexOf(view) >= 0 && (view->Flags() & B_PULSE_NEEDED) != 0)
			view->Pulse();
	}
}
