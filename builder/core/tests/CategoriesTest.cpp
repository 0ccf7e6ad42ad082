// The one table of package categories: the makefile's install folder and
// the package builder's application folder come from it, and a program
// may use both.

#include "core/makefile/MakefileGenerator.h"
#include "core/project/ProjectRecords.h"

#include "PackageCategories.h"

#include <gtest/gtest.h>

namespace {

BString
MakefileValue(int32 category, const char* placeholder)
{
	MakefileInputs inputs;
	inputs.package.AddInt8("cat", category);
	inputs.package.AddBool("iisd", false);
	return MakefileGenerator(inputs).Value(placeholder);
}

} // namespace


TEST(Categories, TheMakefileAndThePackageShareOneTable)
{
	ASSERT_EQ(14, kCategoryCount);
	EXPECT_STREQ("CDTools", kMakeFileCategory[0]);
	EXPECT_STREQ("Demos", kMakeFileCategory[kDemosCategory]);
	EXPECT_STREQ("Custom", kMakeFileCategory[13]);

	for (int32 category = 0; category < kCategoryCount; category++) {
		SCOPED_TRACE(category);
		const char* folder = category_app_folder(category);
		ASSERT_NE(nullptr, folder);
		EXPECT_STREQ(folder, category_name(category));
		EXPECT_STREQ(folder,
			MakefileValue(category, "$ORVANE_CATEGORY").String());
		EXPECT_EQ(BString("apps/") << folder << "/",
			MakefileValue(category, "$BOOTREL_INSTALL_DIR"));
	}

	// The category menu's own "Custom" item and no category name nothing.
	for (int32 category : { kCustomCategory, -1 }) {
		SCOPED_TRACE(category);
		EXPECT_EQ(nullptr, category_app_folder(category));
		EXPECT_STREQ("", category_menu_folder(category));
		EXPECT_STREQ("", category_name(category));
		EXPECT_STREQ("", MakefileValue(category, "$ORVANE_CATEGORY").String());
	}
	EXPECT_STREQ("apps/",
		MakefileValue(kCustomCategory, "$BOOTREL_INSTALL_DIR").String());
	EXPECT_STREQ("", MakefileValue(-1, "$BOOTREL_INSTALL_DIR").String());
}
