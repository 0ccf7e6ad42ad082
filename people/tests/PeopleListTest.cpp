// Reading the people folder: who is a person, and in which order.

#include "PeopleTestSupport.h"

#include <EListPerson.h>
#include <KeyHandlers.h>
#include <MailtoAddress.h>

#include <interface/InterfaceDefs.h>

using namespace people_test;

namespace {

// Flattens each entry to "group/name", so one vector comparison checks both the order and the
// grouping; an entry without a group gives "/name", as in "/Carl Cook".
std::vector<std::string>
Names(const std::vector<PersonEntry>& people)
{
	std::vector<std::string> names;
	for (const PersonEntry& person : people)
		names.push_back(std::string(person.group.String()) + "/"
			+ person.name.String());
	return names;
}

} // namespace


TEST(PeopleList, ReadsPersonsFromTheUsersPeopleFolder)
{
	// Ann is in "Friends" and Bob in "friends", groups that differ only in case; Ann's path is
	// kept to compare with the path her entry reports.
	std::string ann = MakePerson("Ann", "Ann Archer", "ann@example.com",
		"Friends");
	MakePerson("Bob", "Bob Baker", nullptr, "friends");
	MakePerson("Carl", "Carl Cook", "carl@example.com", nullptr);
	// "Notes" has no META:name attribute at all, and "Empty name" has an empty one; the expected
	// list below holds neither.
	MakePerson("Notes", nullptr, "nobody@example.com", "Friends");
	MakePerson("Empty name", "", "empty@example.com", nullptr);
	// The link points at Ann's file, so Ann appearing just once shows that the link gives no
	// second entry.
	ASSERT_EQ(symlink(ann.c_str(), (PeopleFolder() + "/Ann link").c_str()), 0);
	ASSERT_EQ(mkdir((PeopleFolder() + "/Archive").c_str(), 0755), 0);

	EListPerson list;
	ASSERT_EQ(list.InitCheck(), B_OK);
	// Built with no argument, the list reads the people folder in the test's home.
	EXPECT_EQ(std::string(list.Path()), PeopleFolder());
	const std::vector<PersonEntry>& people = list.CreateList();

	// No name, a link and a folder are no persons; no group comes first.
	EXPECT_EQ(Names(people), (std::vector<std::string> { "/Carl Cook",
		"Friends/Ann Archer", "friends/Bob Baker" }));
	// Index 1 is Ann because the order is "/Carl Cook", "Friends/Ann Archer", "friends/Bob Baker".
	ASSERT_EQ(people.size(), 3u);
	EXPECT_EQ(std::string(people[1].path.String()), ann);
	EXPECT_EQ(std::string(people[1].email.String()), "ann@example.com");
	// Bob was written with no META:email attribute; his entry holds an empty string.
	EXPECT_TRUE(people[2].email.IsEmpty());
	EXPECT_TRUE(people[0].group.IsEmpty());

	// Reading again gives the same list, not a longer one.
	EXPECT_EQ(Names(list.CreateList()), Names(people));
	// After ClearList, People() returns an empty list.
	list.ClearList();
	EXPECT_TRUE(list.People().empty());
}


TEST(PeopleList, GroupsThatDifferInCaseNeverInterleave)
{
	// Many persons, so that an unstable sort by group alone would mix the
	// two groups.
	for (int i = 0; i < 12; i++) {
		std::string number = std::to_string(i);
		MakePerson("upper" + number, ("U" + number).c_str(), "u@example.com",
			"Friends");
		MakePerson("lower" + number, ("L" + number).c_str(), "l@example.com",
			"friends");
		MakePerson("work" + number, ("W" + number).c_str(), "w@example.com",
			"work");
	}
	EListPerson list;
	std::vector<std::string> names = Names(list.CreateList());
	ASSERT_EQ(names.size(), 36u);
	std::vector<std::string> expected;
	// The expected order is "Friends", "friends", "work", plain byte order with capitals first;
	// inside each block the names are sorted as strings, so U10 and U11 come between U1 and U2.
	for (const char* group : { "Friends/U", "friends/L", "work/W" }) {
		std::vector<std::string> block;
		for (int i = 0; i < 12; i++)
			block.push_back(group + std::to_string(i));
		std::sort(block.begin(), block.end());
		expected.insert(expected.end(), block.begin(), block.end());
	}
	EXPECT_EQ(names, expected);
}


// A folder that does not exist is no error: InitCheck is still B_OK and the list is empty.
TEST(PeopleList, AMissingFolderGivesAnEmptyList)
{
	EListPerson list((test_run_root() + "/nowhere/people").c_str());
	EXPECT_EQ(list.InitCheck(), B_OK);
	EXPECT_TRUE(list.CreateList().empty());
}


TEST(PeopleList, LongValuesAreCutAt255Bytes)
{
	// The name is 400 bytes long; the entry keeps the first 255.
	std::string longName(400, 'n');
	MakePerson("Long", longName.c_str(), nullptr, nullptr);
	EListPerson list;
	ASSERT_EQ(list.CreateList().size(), 1u);
	EXPECT_EQ(std::string(list.People()[0].name.String()),
		std::string(255, 'n'));
}


TEST(PeopleKeys, ModifiersChooseTheAction)
{
	// Each row pairs a set of modifier keys with the action number expected and the MIME type of
	// that action's handler; Control alone changes nothing, and Control with Command acts like
	// Command.
	const struct {
		uint32	modifiers;
		int16	action;
		const char*	type;
	} cases[] = {
		{ 0, 1, "application/x-person" },
		{ B_SHIFT_KEY, 2, "text/x-email" },
		{ B_COMMAND_KEY, 3, "application/x-vnd.x_ambrel.sample_im_client" },
		// Shift comes first in the table.
		{ B_SHIFT_KEY | B_COMMAND_KEY, 2, "text/x-email" },
		{ B_CONTROL_KEY, 1, "application/x-person" },
		{ B_CONTROL_KEY | B_COMMAND_KEY, 3,
			"application/x-vnd.x_ambrel.sample_im_client" },
	};
	for (const auto& test : cases) {
		// Each row checks both steps: the modifiers give the action, and the action gives the
		// handler's type.
		int16 action = action_for_modifiers(test.modifiers);
		EXPECT_EQ(action, test.action) << "modifiers " << test.modifiers;
		EXPECT_STREQ(key_handler_for_action(action).mimeType, test.type);
	}
	// An unknown action falls back to the first row.
	EXPECT_STREQ(key_handler_for_action(9).mimeType, "application/x-person");
}


TEST(PeopleKeys, MailtoAddressesAreEscaped)
{
	// Letters, digits and the characters . ' + @ = : pass unchanged; ? , space & # % and newline
	// become %3F %2C %20 %26 %23 %25 %0A, and each byte above 0x7F becomes % with two uppercase
	// hex digits.
	const struct {
		const char*	address;
		const char*	mailto;
	} cases[] = {
		{ "ann@example.com", "mailto:ann@example.com" },
		{ "ann.o'neil+news@example.com", "mailto:ann.o'neil+news@example.com" },
		// Nothing smuggles a second recipient, a header or a fragment.
		{ "ann@example.com?bcc=eve@example.com",
			"mailto:ann@example.com%3Fbcc=eve@example.com" },
		{ "ann@example.com,eve@example.com",
			"mailto:ann@example.com%2Ceve@example.com" },
		{ "a b&c#d%e@example.com", "mailto:a%20b%26c%23d%25e@example.com" },
		{ "ann@example.com\nBcc: eve", "mailto:ann@example.com%0ABcc:%20eve" },
		{ "j\xc3\xb6rg@example.com", "mailto:j%C3%B6rg@example.com" },
	};
	for (const auto& test : cases)
		EXPECT_STREQ(mailto_address(test.address).String(), test.mailto);
}
