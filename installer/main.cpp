// OrvanePackage: the installer at the front of every package file.

#include "StubApp.h"

int
main()
{
	Orv::Private::StubApp application;
	application.Run();
	return application.ExitStatus();
}
