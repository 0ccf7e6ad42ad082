/*
 * $FILE$: the main window of $NAME$ and the view it shows.
 *
 * Created $DATE$. Copyright (c) $YEAR$.
 */
#include "$NAME$Window.h"

#include <app/AppDefs.h>
#include <app/Application.h>
#include <interface/View.h>

namespace {

class GreetingView : public BView {
public:
	GreetingView(BRect frame)
		:
		BView(frame, "greeting", B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS)
	{
		SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	}

	void Draw(BRect) override
	{
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		DrawString("Hello from $NAME$!", BPoint(20, 40));
	}

	void FrameResized(float, float) override
	{
		Invalidate();
	}
};

} // namespace

MainWindow::MainWindow()
	:
	BWindow(BRect(100, 100, 499, 299), "$NAME$", B_TITLED_WINDOW,
		0)
{
	AddChild(new GreetingView(Bounds()));
}

bool
MainWindow::QuitRequested()
{
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}
