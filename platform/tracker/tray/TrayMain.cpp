// The tray: the desktop's shelf for replicants that BDeskbar talks to.

#include "TrayApp.h"

int
main()
{
	TrayApp app;
	if (app.InitCheck() != B_OK)
		return 1;
	app.Run();
	return 0;
}
