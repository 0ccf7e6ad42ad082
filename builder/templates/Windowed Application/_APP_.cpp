/*
 * $FILE$: the application object of $NAME$.
 *
 * Created $DATE$. Copyright (c) $YEAR$.
 */
#include "$NAME$Window.h"

#include <app/Application.h>

static const char* kSignature = "$SIG$";

class App : public BApplication {
public:
	App()
		:
		BApplication(kSignature)
	{
	}

	void ReadyToRun() override
	{
		MainWindow* window = new MainWindow();
		window->Show();
	}
};

int
main()
{
	App app;
	app.Run();
	return 0;
}
