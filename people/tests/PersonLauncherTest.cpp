// What a chosen person leads to, with stand-in programs for the person
// handler and the mail program.

#include "PeopleTestSupport.h"

#include <EListPerson.h>
#include <PersonLauncher.h>

#include <app/Message.h>

using namespace people_test;

namespace {

// Counts NoEmailAddress calls, so a test can check whether the launcher reported a missing
// address.
class CountingNotifier : public PersonNotifier {
public:
	CountingNotifier() : fCount(0) {}
	void NoEmailAddress() override { fCount++; }
	int Count() const { return fCount; }

private:
	int fCount;
};


// Builds a kPersonChosen message with the same fields a menu item carries, plus the chosen action;
// name and group are fixed values.
BMessage
PersonMessage(const std::string& path, const char* email, int16 action)
{
	BMessage message(kPersonChosen);
	message.AddString("path", path.c_str());
	message.AddString("name", "Ann");
	message.AddString("group", "");
	message.AddString("email", email);
	message.AddInt16("action", action);
	return message;
}

} // namespace


TEST(PersonLauncher, OpensThePersonOrWritesToTheAddress)
{
	TempFolder folder;
	StandIn person(folder, "person-handler",
		"application/x-vnd.Orvane-PersonStandIn", "application/x-person");
	StandIn mail(folder, "mail-handler",
		"application/x-vnd.Orvane-MailStandIn", "text/x-email");
	// The file name holds an apostrophe and a space; the logged line shows that the handler got
	// the path whole, as one argument.
	std::string ann = MakePerson("Ann O'Neil", "Ann", "ann@example.com",
		nullptr);

	CountingNotifier notifier;
	PersonLauncher launcher(&notifier);
	// Action 1 passes the file path to the program for application/x-person; action 2 passes a
	// mailto: URL to the program for text/x-email.
	BMessage open = PersonMessage(ann, "ann@example.com", 1);
	EXPECT_EQ(launcher.Launch(&open), B_OK);
	EXPECT_TRUE(person.Logged("argv " + ann + "\n")) << person.Log();

	BMessage write = PersonMessage(ann, "ann@example.com", 2);
	EXPECT_EQ(launcher.Launch(&write), B_OK);
	EXPECT_TRUE(mail.Logged("argv mailto:ann@example.com\n")) << mail.Log();

	// Logged compares the whole log, so this waits for both lines in order: the earlier address,
	// then the one with the escaped "?".
	BMessage sneaky = PersonMessage(ann, "ann@example.com?bcc=eve@example.com",
		2);
	EXPECT_EQ(launcher.Launch(&sneaky), B_OK);
	EXPECT_TRUE(mail.Logged("argv mailto:ann@example.com\n"
		"argv mailto:ann@example.com%3Fbcc=eve@example.com\n")) << mail.Log();
	EXPECT_EQ(notifier.Count(), 0);
}


TEST(PersonLauncher, NoAddressIsReportedAndLaunchesNothing)
{
	TempFolder folder;
	StandIn mail(folder, "mail-handler",
		"application/x-vnd.Orvane-MailStandIn", "text/x-email");
	std::string bob = MakePerson("Bob", "Bob", nullptr, nullptr);

	CountingNotifier notifier;
	PersonLauncher launcher(&notifier);
	// Action 2 with an empty address: Launch fails and the notifier is called once.
	BMessage write = PersonMessage(bob, "", 2);
	EXPECT_NE(launcher.Launch(&write), B_OK);
	EXPECT_EQ(notifier.Count(), 1);

	// Other actions and broken messages do nothing.
	BMessage unknown = PersonMessage(bob, "", 7);
	// Action 7 and a message with no fields both fail, and the count checked later stays 1, so
	// neither one reports a missing address.
	EXPECT_NE(launcher.Launch(&unknown), B_OK);
	BMessage bare(kPersonChosen);
	EXPECT_NE(launcher.Launch(&bare), B_OK);

	// An e-mail that goes out comes last: once its line is in, nothing
	// else was started before it.
	std::string ann = MakePerson("Ann", "Ann", "ann@example.com", nullptr);
	BMessage mailAnn = PersonMessage(ann, "ann@example.com", 2);
	EXPECT_EQ(launcher.Launch(&mailAnn), B_OK);
	EXPECT_TRUE(mail.Logged("argv mailto:ann@example.com\n")) << mail.Log();
	EXPECT_EQ(notifier.Count(), 1);
}
