/*
 * BApplication: the program's application object and its looper.
 *
 * Every program of the suite makes one, with its application signature
 * ("application/x-vnd.Maker-Name"); it is reachable everywhere as `be_app`
 * and `be_app_messenger`. Run() runs the application looper on the calling
 * (main) thread until the application quits: it first delivers the
 * program's arguments (B_ARGV_RECEIVED, when there are any besides the
 * program's name), then B_READY_TO_RUN, then whatever arrives. A program
 * runs without any display.
 */
#ifndef _APPLICATION_H
#define _APPLICATION_H

#include <app/Looper.h>
#include <app/Messenger.h>
#include <support/String.h>

class BMessageRunner;
class BWindow;
struct app_info;

class BApplication : public BLooper {
public:
	/*! An application with `signature`, which must be "application/"
		followed by a subtype. A malformed signature, or a second
		application object, is reported on standard error and by
		InitCheck(); Run() then returns at once. The application becomes
		reachable by other programs (see BRoster); when the program is
		single launch and a copy of it already runs, that copy gets this
		start's arguments and this program ends here, with status 0. */
							BApplication(const char* signature);
	//! The same, with the result also stored in `*error`.
							BApplication(const char* signature,
								status_t* error);
	virtual					~BApplication();

	status_t				InitCheck() const;
	const char*				Signature() const;

	/*! Runs the application looper on the calling thread, which must be
		the one that made the application, until it quits. Returns that
		thread's id, or the error of InitCheck(). The object stays; delete
		it after Run() returns. */
	virtual thread_id		Run();
	/*! Ends Run(). From another thread, which should hold the lock,
		Run() returns once that thread gives the lock up. */
	virtual void			Quit();
	//! Asks every window to quit; true when all agree (or there are none).
	virtual bool			QuitRequested();

	virtual void			DispatchMessage(BMessage* message,
								BHandler* handler);
	virtual void			MessageReceived(BMessage* message);

	// Hooks
	//! Called once, after the arguments and before any other message.
	virtual void			ReadyToRun();
	/*! The program's arguments (argv[0] is the program), or those of a
		B_ARGV_RECEIVED message sent later. */
	virtual void			ArgvReceived(int32 argc, char** argv);
	//! Files to open: B_REFS_RECEIVED with entry_ref fields "refs".
	virtual void			RefsReceived(BMessage* message);
	virtual void			AboutRequested();
	virtual void			AppActivated(bool active);
	//! Called every PulseRate() microseconds while the rate is not 0.
	virtual void			Pulse();

	//! Sets how often Pulse() is called; 0 stops it.
	void					SetPulseRate(bigtime_t rate);
	bigtime_t				PulseRate() const;
	//! True until ReadyToRun() has returned.
	bool					IsLaunching() const;
	//! What the roster knows of this program (signature, team, file).
	status_t				GetAppInfo(app_info* info) const;

	// Windows come with the interface kit; until then there are none.
	int32					CountWindows() const;
	BWindow*				WindowAt(int32 index) const;

private:
	void					_Init(const char* signature, status_t* error);
	//! Posts B_ARGV_RECEIVED when the program got arguments.
	void					_PostArguments();
	void					_DispatchArguments(BMessage* message);
	/*! Asks every window to quit (tells them, when `force`); false when
		one refuses. */
	bool					_QuitAllWindows(bool force);

	BString					fSignature;
	status_t				fInitStatus;
	BMessageRunner*			fPulseRunner;
	bigtime_t				fPulseRate;
	bool					fLaunching;
};

//! The program's application object, or null.
extern BApplication* be_app;
//! A messenger to the application looper (invalid without one).
extern BMessenger be_app_messenger;

#endif // _APPLICATION_H
