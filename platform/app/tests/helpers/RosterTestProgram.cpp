// A small program for the roster's tests: it runs an application with the
// signature in $ROSTER_TEST_SIGNATURE and appends one line per thing it
// receives to the file $ROSTER_TEST_LOG. It answers 'ping' with 'pong'.

#include <app/AppDefs.h>
#include <app/Application.h>
#include <app/Message.h>
#include <support/EntryRef.h>
#include <testing/TestLog.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// Used when ROSTER_TEST_SIGNATURE is unset.
const char* kDefaultSignature = "application/x-vnd.Orvane-RosterTest";

void
Log(const std::string& line)
{
	// Each call adds one line to the file named by the ROSTER_TEST_LOG variable.
	append_test_log_line("ROSTER_TEST_LOG", line);
}


class RosterTestApp : public BApplication {
public:
	explicit RosterTestApp(const char* signature)
		: BApplication(signature) {}

	void ReadyToRun() override
	{
		// The process id lets a test tell which launched instance is ready.
		Log("ready " + std::to_string(getpid()));
	}

	void ArgvReceived(int32 argc, char** argv) override
	{
		std::string line = "argv";
		// argv[0] is skipped; the first argument follows a space and the rest are joined by '|',
		// so {prog, a, b} logs "argv a|b".
		for (int32 i = 1; i < argc; i++)
			line += std::string(i == 1 ? " " : "|") + argv[i];
		Log(line);
	}

	void RefsReceived(BMessage* message) override
	{
		std::string line = "refs";
		entry_ref ref;
		// Refs are joined the same way; the loop stops at the first index FindRef cannot find.
		for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++)
			line += std::string(i == 0 ? " " : "|") + ref.path();
		if (message->GetBool("at:open_new_window", false))
			line += " +window";
		Log(line);
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case 'ping':
			{
				// Logs the text and whether the message came from another process.
				Log(std::string("ping ") + message->GetString("text", "")
					+ (message->IsSourceRemote() ? " remote" : " local"));
				BMessage pong('pong');
				pong.AddInt32("team", getpid());
				pong.AddString("text", message->GetString("text", ""));
				// The reply carries this process's id and echoes the text, so the sender can check
				// who answered.
				message->SendReply(&pong);
				break;
			}
			case B_SILENT_RELAUNCH:
				Log("relaunch");
				break;
			default:
				BApplication::MessageReceived(message);
				break;
		}
	}
};

} // namespace


int
main()
{
	const char* signature = getenv("ROSTER_TEST_SIGNATURE");
	RosterTestApp app(signature != nullptr ? signature : kDefaultSignature);
	if (app.InitCheck() != B_OK)
		return 1;
	app.Run();
	// Logged only after Run() returns, so the log shows a clean exit.
	Log("quit");
	return 0;
}
