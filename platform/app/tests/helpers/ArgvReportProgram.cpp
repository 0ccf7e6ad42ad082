// A small program for the application tests: it runs an application and
// writes what reached it, in order, to the file $ORVANE_ARGV_REPORT:
// "ready" for ReadyToRun(), and for ArgvReceived() "argv", the number of
// arguments, each argument in brackets, and "in cwd" or "elsewhere" for
// the folder the arguments came with.

#include <app/Application.h>
#include <app/Message.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class ReportingApp : public BApplication {
public:
	ReportingApp()
		: BApplication("application/x-vnd.Orvane-AppTest") {}

	void ReadyToRun() override
	{
		fLines.push_back("ready");
		Quit();
	}

	void ArgvReceived(int32 argc, char** argv) override
	{
		fTerminated = argv[argc] == nullptr;
		fLines.push_back("argv");
		fLines.push_back(std::to_string(argc));
		for (int32 i = 0; i < argc; i++)
			fLines.push_back("[" + std::string(argv[i]) + "]");
		std::string folder = CurrentMessage() != nullptr
			? CurrentMessage()->GetString("cwd", "") : "";
		char* here = getcwd(nullptr, 0);
		fLines.push_back(here != nullptr && folder == here
			? "in cwd" : "elsewhere");
		free(here);
	}

	const std::vector<std::string>& Lines() const { return fLines; }
	//! Whether the argument vector ended with a null pointer.
	bool Terminated() const { return fTerminated; }

private:
	std::vector<std::string> fLines;
	bool fTerminated = true;
};

} // namespace


int
main()
{
	const char* reportPath = getenv("ORVANE_ARGV_REPORT");
	if (reportPath == nullptr)
		return 2;
	ReportingApp app;
	if (app.InitCheck() != B_OK)
		return 1;
	app.Run();
	if (!app.Terminated())
		return 3;
	std::ofstream report(reportPath);
	for (const std::string& line : app.Lines())
		report << line << "\n";
	return report.good() ? 0 : 1;
}
