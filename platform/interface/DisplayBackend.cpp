/*
 * Chooses the program's one display backend on the first call, guarded by call_once so concurrent
 * first calls agree, and returns that same backend on every later call.
 */
#include <interface/DisplayBackend.h>

#include <interface/HeadlessBackend.h>
#include <interface/X11Backend.h>

#include <mutex>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

using namespace BPrivate;


DisplayBackend*
DisplayBackend::Default()
{
	static DisplayBackend* sBackend = nullptr;
	static std::once_flag once;
	std::call_once(once, [] {
		const char* wanted = getenv("ORVANE_DISPLAY");
		const char* display = getenv("DISPLAY");
		bool headless = (wanted != nullptr && strcmp(wanted, "headless") == 0)
			|| display == nullptr || display[0] == '\0';
		if (!headless) {
			sBackend = x11_backend();
			if (sBackend == nullptr) {
				fprintf(stderr, "Cannot open the X display \"%s\"; windows "
					"are not shown.\n", display);
			}
		}
		// Both the headless choice and a failed X connection, after its warning, end with the
		// headless backend.
		if (sBackend == nullptr)
			sBackend = headless_backend();
	});
	return sBackend;
}
