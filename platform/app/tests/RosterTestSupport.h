/*
 * Shared pieces of the roster's tests: registering the test program,
 * reading what it logged, and making sure no program a test started
 * outlives it.
 */
#ifndef _ROSTER_TEST_SUPPORT_H
#define _ROSTER_TEST_SUPPORT_H

#include <app/AppRecord.h>
#include <app/Roster.h>
#include <app/TeamSocket.h>
#include <kernel/OS.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <testing/TempFolder.h>
#include <testing/WaitUntil.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace roster_test {

const bigtime_t kPatience = kTestPatience;

//! Waits until `condition` holds; false when it does not within kPatience.
inline bool
WaitUntil(const std::function<bool()>& condition,
	bigtime_t patience = kPatience)
{
	return wait_until(condition, patience);
}


//! The lines of a file (without their line ends).
inline std::vector<std::string>
ReadLines(const std::string& path)
{
	std::vector<std::string> lines;
	std::string text = read_test_file(path);
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		lines.push_back(text.substr(start, end - start));
		start = end + 1;
	}
	return lines;
}


inline bool
HasLine(const std::string& path, const std::string& line)
{
	for (const std::string& candidate : ReadLines(path)) {
		if (candidate == line)
			return true;
	}
	return false;
}


/*! Runs the roster test program under `signature`: writes the record
	that the suite would install for it, logs to a file of the test's own,
	and ends every copy that still runs when the test ends. */
class TestProgram {
public:
	TestProgram(const char* signature, const char* flags)
		:
		fSignature(signature)
	{
		fLog = fFolder / "received.log";
		setenv("ROSTER_TEST_LOG", fLog.c_str(), 1);
		setenv("ROSTER_TEST_SIGNATURE", signature, 1);
		std::string registry = BPrivate::installed_app_registry_folder()
			.String();
		create_directory(registry.c_str(), 0755);
		std::string record = std::string("signature ") + signature + "\n"
			+ "path " + ROSTER_TEST_PROGRAM + "\n"
			+ "flags " + flags + "\n";
		write_test_file(registry + "/"
			+ BPrivate::app_record_file_name(signature).String(), record);
	}

	~TestProgram()
	{
		// Everything of ours that runs: the copies the roster knows and
		// the teams the test noted.
		BPrivate::AppRecord record;
		while (BPrivate::find_running_app(fSignature.c_str(), -1, &record)
				== B_OK) {
			fTeams.insert(record.team);
			kill_team(record.team);
			WaitUntil([&] { return !BPrivate::team_is_alive(record.team); });
			BPrivate::remove_team_leftovers(record.team);
		}
		for (team_id team : fTeams) {
			kill_team(team);
			EXPECT_TRUE(WaitUntil([&] {
				return !BPrivate::team_is_alive(team);
			})) << "team " << team << " outlived its test";
		}
	}

	//! Notes a team to end with the test.
	void Adopt(team_id team) { if (team > 0) fTeams.insert(team); }

	const std::string& Log() const { return fLog; }
	const char* Signature() const { return fSignature.c_str(); }
	std::string Folder() const { return fFolder.Path(); }

private:
	TempFolder				fFolder;
	std::string				fSignature;
	std::string				fLog;
	std::set<team_id>		fTeams;
};

} // namespace roster_test

#endif // _ROSTER_TEST_SUPPORT_H
