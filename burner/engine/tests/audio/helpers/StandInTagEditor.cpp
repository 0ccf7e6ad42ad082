// A stand-in for the tag editor Tunemark, for the CD-TEXT hand-off tests.
// It runs under the tag editor's signature; given tracks with
// "at:notify_kilnrite", it writes a small cdrdao table of contents with
// CD-TEXT titles into $TAG_EDITOR_TOC_FOLDER, answers Kilnrite with 'MEDF'
// ("at:toc_file", "refs") and quits. Every launch it takes is logged, one
// line of paths joined by '|', to $TAG_EDITOR_LOG.

#include <app/Application.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <support/AtomicFile.h>
#include <support/EntryRef.h>
#include <support/String.h>
#include <testing/TestLog.h>

#include <stdlib.h>

#include <string>
#include <vector>

namespace {

const char* kTunemarkSignature = "application/x-vnd.Bw-Tunemark";
const char* kKilnriteSignature = "application/x-vnd.Bw-Kilnrite";


void
Log(const std::string& line)
{
	append_test_log_line("TAG_EDITOR_LOG", line);
}


// cdrdao's table-of-contents syntax: strings in double quotes with
// backslash escapes.
std::string
TocString(const char* text)
{
	std::string quoted = "\"";
	for (const char* c = text; *c != '\0'; c++) {
		if (*c == '"' || *c == '\\')
			quoted += '\\';
		quoted += *c;
	}
	return quoted + "\"";
}


class StandInTagEditor : public BApplication {
public:
	StandInTagEditor() : BApplication(kTunemarkSignature) {}

	void RefsReceived(BMessage* message) override
	{
		std::vector<entry_ref> tracks;
		entry_ref ref;
		std::string line = "refs";
		for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
			tracks.push_back(ref);
			line += std::string(i == 0 ? " " : "|") + ref.path();
		}
		Log(line);
		if (!message->GetBool("at:notify_kilnrite", false))
			return;

		std::string toc = "CD_DA\n";
		for (const entry_ref& track : tracks) {
			toc += "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE "
				+ TocString(track.name) + "\n  }\n}\nFILE "
				+ TocString(track.path()) + " 0\n";
		}
		const char* folder = getenv("TAG_EDITOR_TOC_FOLDER");
		std::string tocPath = std::string(folder != nullptr ? folder : ".")
			+ "/cdtext.toc";
		if (save_file_atomically(tocPath.c_str(), toc.data(), toc.size())
				!= B_OK) {
			Log("toc not written");
			return;
		}

		BMessage done('MEDF');
		done.AddString("at:toc_file", tocPath.c_str());
		for (const entry_ref& track : tracks)
			done.AddRef("refs", &track);
		BMessenger kilnrite(kKilnriteSignature);
		status_t status = kilnrite.SendMessage(&done);
		Log(status == B_OK ? "answered" : "no answer");
		PostMessage(B_QUIT_REQUESTED);
	}
};

} // namespace


int
main()
{
	StandInTagEditor app;
	if (app.InitCheck() != B_OK)
		return 1;
	app.Run();
	return 0;
}
