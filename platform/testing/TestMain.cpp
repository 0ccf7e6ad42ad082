// The main() of every test program: the run gets a private "/boot" tree and
// a private home, which are removed at the end.

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <string>

void set_test_run_root(const std::string& root);

int
main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	::testing::GTEST_FLAG(death_test_style) = "threadsafe";

	const char* base = getenv("TMPDIR");
	std::string pattern = std::string(base != nullptr ? base : "/tmp")
		+ "/orvane-test.XXXXXX";
	if (mkdtemp(&pattern[0]) == nullptr) {
		perror("mkdtemp");
		return 1;
	}
	set_test_run_root(pattern);

	std::string boot = pattern + "/boot";
	std::string home = pattern + "/home";
	mkdir(boot.c_str(), 0755);
	mkdir(home.c_str(), 0755);
	setenv("ORVANE_ROOT", boot.c_str(), 1);
	setenv("HOME", home.c_str(), 1);
	setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
	setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
	setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
	setenv("XDG_RUNTIME_DIR", (pattern + "/run").c_str(), 1);
	mkdir((pattern + "/run").c_str(), 0700);

	int result = RUN_ALL_TESTS();

	if (getenv("ORVANE_KEEP_TEST_FILES") == nullptr)
		remove_tree(pattern);
	return result;
}
