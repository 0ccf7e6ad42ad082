/*
 * Shared by Rolodeck's tests: People files with real attributes in the
 * test's home, and stand-in programs registered for the types Rolodeck
 * launches by.
 */
#ifndef _PEOPLE_TEST_SUPPORT_H
#define _PEOPLE_TEST_SUPPORT_H

#include <app/AppRecord.h>
#include <kernel/OS.h>
#include <storage/Directory.h>
#include <storage/FindDirectory.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <storage/Path.h>
#include <testing/TempFolder.h>
#include <testing/WaitUntil.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace people_test {

const bigtime_t kPatience = kTestPatience;

inline bool
WaitUntil(const std::function<bool()>& condition,
	bigtime_t patience = kPatience)
{
	return wait_until(condition, patience, 20000);
}


//! The people folder of the test's home, made when missing.
inline std::string
PeopleFolder()
{
	BPath home;
	EXPECT_EQ(find_directory(B_USER_DIRECTORY, &home), B_OK);
	std::string folder = std::string(home.Path()) + "/people";
	create_directory(folder.c_str(), 0755);
	return folder;
}


//! Writes a People file; a null value leaves that attribute out.
inline std::string
MakePerson(const std::string& fileName, const char* name, const char* email,
	const char* group)
{
	std::string path = PeopleFolder() + "/" + fileName;
	EXPECT_TRUE(write_test_file(path, ""));
	BNode node(path.c_str());
	EXPECT_EQ(node.InitCheck(), B_OK);
	const std::pair<const char*, const char*> attributes[] = {
		{ "META:name", name }, { "META:email", email },
		{ "META:group", group } };
	for (const auto& attribute : attributes) {
		if (attribute.second == nullptr)
			continue;
		BString value(attribute.second);
		EXPECT_EQ(node.WriteAttrString(attribute.first, &value), B_OK);
	}
	return path;
}


/*! The stand-in handler program registered under `signature` as the
	preferred program of `type`; it logs into `LogPath()`. */
class StandIn {
public:
	StandIn(const TempFolder& folder, const char* name, const char* signature,
		const char* type)
		:
		fLog(folder / (std::string(name) + ".log"))
	{
		setenv("PEOPLE_TEST_LOG_DIR", folder.Path().c_str(), 1);
		// The stand-in tells its roles apart by the name it runs under.
		std::string program = folder / name;
		EXPECT_EQ(symlink(PEOPLE_TEST_HANDLER, program.c_str()), 0);
		std::string registry
			= BPrivate::installed_app_registry_folder().String();
		create_directory(registry.c_str(), 0755);
		std::string record = std::string("signature ") + signature + "\n"
			+ "path " + program + "\n" + "flags multiple-launch\n";
		EXPECT_TRUE(write_test_file(registry + "/"
			+ BPrivate::app_record_file_name(signature).String(), record));
		BMimeType mimeType(type);
		mimeType.Install();
		EXPECT_EQ(mimeType.SetPreferredApp(signature), B_OK);
	}

	const std::string& LogPath() const { return fLog; }
	std::string Log() const { return read_test_file(fLog); }

	//! Waits until the log holds `text` exactly.
	bool Logged(const std::string& text) const
	{
		return WaitUntil([&] { return Log() == text; });
	}

private:
	std::string fLog;
};

} // namespace people_test

#endif // _PEOPLE_TEST_SUPPORT_H
