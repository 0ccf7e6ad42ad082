/*
 * Tests boot_path, which maps a /boot path to a host path, and boot_tree_is_private. Each test
 * pins the environment variables it depends on with ScopedEnvironment, which restores them when
 * the test ends, so no setting leaks into other tests. The cases cover a private root under
 * ORVANE_ROOT, the default mapping onto HOME and XDG folders, and the temporary folder.
 */
#include <support/BootPath.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
	ScopedEnvironment(const char* name, const char* value)
		:
		fName(name)
	{
		// The old value is copied at once, since the pointer from getenv may not stay valid after
		// setenv or unsetenv.
		const char* old = getenv(name);
		fHadValue = old != nullptr;
		if (fHadValue)
			fOld = old;
		// A null value means the variable is unset for the test, not set to an empty string.
		if (value != nullptr)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}

	~ScopedEnvironment()
	{
		// Puts the variable back as it was before construction: the saved value, or absent.
		if (fHadValue)
			setenv(fName.c_str(), fOld.c_str(), 1);
		else
			unsetenv(fName.c_str());
	}

private:
	std::string fName;
	std::string fOld;
	bool fHadValue;
};

} // namespace


TEST(BootPath, PrivateRootHoldsTheWholeTree)
{
	// The trailing slash is dropped, so /boot maps to the root itself.
	ScopedEnvironment root("ORVANE_ROOT", "/tmp/some/root/");
	EXPECT_STREQ("/tmp/some/root", boot_path("/boot").String());
	EXPECT_STREQ("/tmp/some/root/home/config/settings/Kilnrite",
		boot_path("/boot/home/config/settings/Kilnrite").String());
	EXPECT_STREQ("/tmp/some/root/beos/etc/icons/svg/a.svg",
		boot_path("/boot/beos/etc/icons/svg/a.svg").String());
	EXPECT_TRUE(boot_tree_is_private());
}


TEST(BootPath, DefaultMappingUsesHomeAndXdgFolders)
{
	ScopedEnvironment root("ORVANE_ROOT", nullptr);
	ScopedEnvironment home("HOME", "/home/ada");
	ScopedEnvironment config("XDG_CONFIG_HOME", "/home/ada/.cfg");
	// XDG_DATA_HOME is unset, so data falls back to HOME/.local/share, as the add-ons, apps and
	// /boot cases expect.
	ScopedEnvironment data("XDG_DATA_HOME", nullptr);
	ScopedEnvironment installed("ORVANE_DATA_DIR", "/opt/orvane/share");

	struct Case {
		const char* boot;
		const char* linux;
	};
	// /boot/homework shows that a match needs a whole path component, not just a prefix.
	const Case kCases[] = {
		{ "/boot/home", "/home/ada" },
		{ "/boot/home/people/Ada", "/home/ada/people/Ada" },
		{ "/boot/home/config/settings", "/home/ada/.cfg/orvane" },
		{ "/boot/home/config/settings/Kilnrite/settings",
			"/home/ada/.cfg/orvane/Kilnrite/settings" },
		{ "/boot/home/config/add-ons",
			"/home/ada/.local/share/orvane/config/add-ons" },
		{ "/boot/beos/etc/icons", "/opt/orvane/share/etc/icons" },
		{ "/boot/apps/Kilnrite", "/home/ada/.local/share/orvane/apps/Kilnrite" },
		{ "/boot", "/home/ada/.local/share/orvane" },
		// Outside the tree, or only alike by prefix: unchanged.
		{ "/bootstrap/x", "/bootstrap/x" },
		{ "/usr/bin/cdrecord", "/usr/bin/cdrecord" },
		{ "relative/boot", "relative/boot" },
		{ "/boot/homework", "/home/ada/.local/share/orvane/homework" },
	};
	for (const Case& test : kCases)
		EXPECT_STREQ(test.linux, boot_path(test.boot).String()) << test.boot;
	EXPECT_FALSE(boot_tree_is_private());
}


TEST(BootPath, TemporaryFolderIsPrivateToTheUser)
{
	ScopedEnvironment root("ORVANE_ROOT", nullptr);
	BString folder = boot_path("/boot/var/tmp");
	struct stat info;
	// ASSERT stops the test here when the folder is missing, so the later checks never read an
	// unfilled stat.
	ASSERT_EQ(0, stat(folder.String(), &info)) << folder.String();
	EXPECT_TRUE(S_ISDIR(info.st_mode));
	// Only the permission bits are compared: 0700 gives the owner full access and others none.
	EXPECT_EQ(0700u, info.st_mode & 0777);
	EXPECT_EQ(getuid(), info.st_uid);
	EXPECT_STREQ((BString(folder) << "/x.iso").String(),
		boot_path("/boot/var/tmp/x.iso").String());
}
