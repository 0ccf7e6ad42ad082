// The wait of the X11 event threads.

#include <interface/X11EventWait.h>

#include <poll.h>
#include <stdint.h>
#include <unistd.h>

namespace BPrivate {

x11_wait_result
wait_for_x11_events(int xfd, int stopFD, int wakeFD)
{
	struct pollfd fds[3] = { { xfd, POLLIN, 0 }, { stopFD, POLLIN, 0 },
		{ wakeFD, POLLIN, 0 } };
	if (poll(fds, 3, -1) < 0)
		return kX11WaitEvents;
	if ((fds[1].revents & POLLIN) != 0)
		return kX11WaitStop;
	if ((fds[2].revents & POLLIN) != 0) {
		uint64_t count;
		if (read(wakeFD, &count, sizeof(count)) < 0) {
			// Someone else took the count.
		}
	}
	// Xlib would end the program on the next read from a closed
	// connection, so the caller goes quiet instead.
	if ((fds[0].revents & (POLLHUP | POLLERR)) != 0)
		return kX11WaitServerGone;
	return kX11WaitEvents;
}

} // namespace BPrivate
