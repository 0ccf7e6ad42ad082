/*
 * PipeMgr: the argument list of a child program and the launcher that
 * starts it with its output on pipes.
 *
 * The list owns a copy of every argument; item 0 is the program (looked up
 * on PATH when it has no slash). The pipes are handed to the child when it
 * starts, so this program's own standard output and error are never
 * touched and launches from several threads cannot mix their outputs. The
 * child reads its standard input from /dev/null: a tool started from the
 * desktop never waits for typing on the terminal.
 *
 * After a launch the caller reads the read end(s) to the end, closes them
 * and reaps the child with wait_for_thread(), which gives its exit status.
 */
#ifndef _PIPE_MGR_H
#define _PIPE_MGR_H

#include <kernel/OS.h>
#include <support/List.h>
#include <support/String.h>

class PipeMgr : public BList {
public:
	//! An empty argument list.
							PipeMgr();
	//! Frees every stored argument.
	virtual					~PipeMgr();

							PipeMgr(const PipeMgr&) = delete;
	PipeMgr&				operator=(const PipeMgr&) = delete;

	//! Frees every stored argument and empties the list.
	void					FlushArgs();
	/*! Appends a copy of `arg` (null counts as ""); 0 when stored, -1 when
		the list cannot grow. */
	status_t				AddArg(const char* arg);
	PipeMgr&				operator<<(const char* arg);
	//! An empty string adds the empty argument "".
	PipeMgr&				operator<<(const BString& arg);

	/*! A new null-terminated array of the stored argument pointers (not
		copies); `count` receives the number of arguments. The caller frees
		the array with delete[], never the strings. */
	char**					Argv(int32& count) const;

	/*! Starts the child with standard output and standard error on one
		pipe: `fds[0]` is the read end for the caller, whose copy of the
		write end `fds[1]` is already closed (it is -1). Returns the
		child's team id, or a negative status when it could not be started
		(both ends are then closed and -1). */
	thread_id				PipeAll(int* fds) const;
	/*! The same with standard output on `outFds` and standard error on
		`errFds`. */
	thread_id				Pipe(int* outFds, int* errFds) const;
	//! Standard output on a pipe, standard error discarded.
	thread_id				Pipe(int* outFds) const;
	/*! Runs the child to its end with all its output discarded; gives its
		exit status, or a negative status when it could not be started. */
	int						Pipe() const;

	/*! Prints every argument followed by one blank, then a line break, to
		standard output. */
	void					PrintToStream() const;

	//! The argument at `index`, or null.
	const char*				ArgAt(int32 index) const;

private:
	thread_id				_Launch(int outputFD, int errorFD) const;
};

#endif // _PIPE_MGR_H
