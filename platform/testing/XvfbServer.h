/*
 * A private X server (Xvfb) for tests that show real windows.
 *
 * The server runs in a process group of its own. It ends with the test
 * program even when the program dies without stopping it: the kernel
 * sends it SIGTERM when the thread that started it ends, so start it from
 * the program's main thread.
 */
#ifndef _TESTING_XVFB_SERVER_H
#define _TESTING_XVFB_SERVER_H

#include <sys/types.h>

#include <string>

class XvfbServer {
public:
	/*! Starts `program` (an Xvfb) on a display number it picks itself,
		and waits up to the tests' patience until it takes connections. */
	explicit				XvfbServer(const char* program);
	/*! Stops the server with SIGTERM (SIGKILL when it does not end within
		the patience) and removes the socket and lock file it left
		(Xvfb leaves neither when it ends on SIGTERM). */
							~XvfbServer();

							XvfbServer(const XvfbServer&) = delete;
	XvfbServer&				operator=(const XvfbServer&) = delete;

	//! The display name (":3"), or "" when the server did not start.
	const std::string&		Name() const { return fName; }
	//! Why the server did not start, with what it printed; "" when it did.
	const std::string&		Failure() const { return fFailure; }
	pid_t					Process() const { return fProcess; }
	int						Number() const { return fNumber; }

	static std::string		SocketPath(int number);
	static std::string		LockPath(int number);
	//! The process that holds the lock of display `number`, or -1.
	static pid_t			LockHolder(int number);
	//! Whether the socket at `path` is left over: there, with no listener.
	static bool				IsStaleSocket(const std::string& path);

private:
			void			_Start(const char* program);
			void			_Stop();
			std::string		_Printed() const;

	pid_t					fProcess;
	int						fNumber;
	int						fLog;
	std::string				fName;
	std::string				fFailure;
};

#endif // _TESTING_XVFB_SERVER_H
