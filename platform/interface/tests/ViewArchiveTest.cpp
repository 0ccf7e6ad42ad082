// Archiving views and making them again from their archives.

#include "InterfaceTestSupport.h"

#include <interface/Control.h>
#include <support/Archivable.h>
#include <support/Errors.h>

#include <errno.h>

namespace archive_test {

//! A view of this test program that knows its own archive.
class DialView : public BView {
public:
	// Fixes the name to "dial" and the mode to right plus bottom, so a copy made from the archive
	// can be checked for a non-default resizing mode.
	DialView(BRect frame, int32 value)
		:
		BView(frame, "dial", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, B_WILL_DRAW),
		fValue(value)
	{
	}

	// Rebuilds the BView part from the archive first; an archive without "value" gives -1.
	DialView(BMessage* archive)
		:
		BView(archive),
		fValue(archive->GetInt32("value", -1))
	{
	}

	// Adds "value" only after BView::Archive() succeeded and returns the first failing status.
	status_t Archive(BMessage* into, bool deep = true) const override
	{
		status_t status = BView::Archive(into, deep);
		if (status == B_OK)
			status = into->AddInt32("value", fValue);
		return status;
	}

	// Instantiation function registered by the test below: it returns nullptr for an archive that
	// fails the class name check and a new DialView otherwise.
	static BArchivable* Make(BMessage* archive)
	{
		if (!validate_instantiation(archive, "archive_test::DialView"))
			return nullptr;
		return new DialView(archive);
	}

	// Public so the test can compare the restored value directly.
	int32 fValue;
};

} // namespace archive_test

using archive_test::DialView;


TEST(ViewArchive, AViewComesBackWithItsChildren)
{
	BView parent(BRect(5, 6, 104, 55), "panel", B_FOLLOW_ALL,
		B_WILL_DRAW | B_NAVIGABLE);
	parent.SetViewColor(10, 20, 30);
	parent.AddChild(new BView(BRect(1, 2, 11, 12), "knob",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, 0));

	BMessage archive;
	// The default deep archive, so the "knob" child is included.
	ASSERT_EQ(parent.Archive(&archive), B_OK);
	EXPECT_STREQ(archive.GetString("class", ""), "BView");
	EXPECT_TRUE(validate_instantiation(&archive, "BView"));
	EXPECT_FALSE(validate_instantiation(&archive, "BButton"));
	// The failed class check sets errno to B_MISMATCHED_VALUES.
	EXPECT_EQ(errno, B_MISMATCHED_VALUES);

	std::unique_ptr<BArchivable> object(instantiate_object(&archive));
	BView* copy = dynamic_cast<BView*>(object.get());
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->Name(), "panel");
	EXPECT_EQ(copy->Frame(), BRect(5, 6, 104, 55));
	EXPECT_EQ(copy->ResizingMode(), (uint32)B_FOLLOW_ALL);
	EXPECT_EQ(copy->Flags(), (uint32)(B_WILL_DRAW | B_NAVIGABLE));
	// A tolerance of 0: the view colour must come back exactly.
	EXPECT_TRUE(near_color(copy->ViewColor(), make_color(10, 20, 30), 0));
	ASSERT_EQ(copy->CountChildren(), 1);
	EXPECT_STREQ(copy->ChildAt(0)->Name(), "knob");
	EXPECT_EQ(copy->ChildAt(0)->Frame(), BRect(1, 2, 11, 12));

	// A shallow archive leaves the children out.
	BMessage shallow;
	// Passing false makes the archive shallow.
	ASSERT_EQ(parent.Archive(&shallow, false), B_OK);
	std::unique_ptr<BArchivable> alone(instantiate_object(&shallow));
	ASSERT_NE(dynamic_cast<BView*>(alone.get()), nullptr);
	EXPECT_EQ(static_cast<BView*>(alone.get())->CountChildren(), 0);
}


TEST(ViewArchive, TheMostDerivedClassThatCanBeMadeWins)
{
	DialView dial(BRect(0, 0, 15, 15), 42);
	BMessage archive;
	ASSERT_EQ(dial.Archive(&archive), B_OK);
	// The archive names the class once, however many levels archive.
	EXPECT_STREQ(archive.GetString("class", ""), "archive_test::DialView");
	// Index 1 of "class" is absent: DialView::Archive() calls BView::Archive(), yet only one class
	// name was added.
	EXPECT_EQ(archive.GetString("class", 1, nullptr), nullptr);

	// Unknown here: nothing is made.
	errno = 0;
	// Before registration the class cannot be made, so nothing is returned and errno is set.
	EXPECT_EQ(instantiate_object(&archive), nullptr);
	EXPECT_NE(errno, 0);

	// Registers DialView::Make under the archived class name so instantiate_object() can use it.
	ASSERT_EQ(register_instantiation_func("archive_test::DialView",
		&DialView::Make), B_OK);
	std::unique_ptr<BArchivable> object(instantiate_object(&archive));
	DialView* copy = dynamic_cast<DialView*>(object.get());
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->fValue, 42);
	EXPECT_EQ(copy->ResizingMode(),
		(uint32)(B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM));
	register_instantiation_func("archive_test::DialView", nullptr);

	// A later class name the program knows is the fallback.
	BMessage twoNames;
	twoNames.AddString("class", "NoSuchDial");
	twoNames.AddString("class", "BView");
	twoNames.AddRect("_frame", BRect(0, 0, 9, 9));
	// "NoSuchDial" cannot be made, so the next name, BView, is used with the given "_frame".
	std::unique_ptr<BArchivable> fallback(instantiate_object(&twoNames));
	EXPECT_NE(dynamic_cast<BView*>(fallback.get()), nullptr);
}


TEST(ViewArchive, HostileArchivesMakeNothing)
{
	BMessage empty;
	EXPECT_EQ(instantiate_object(&empty), nullptr);
	// A null archive, like an empty one, yields nullptr rather than failing.
	EXPECT_EQ(instantiate_object(nullptr), nullptr);
	EXPECT_FALSE(validate_instantiation(nullptr, "BView"));

	// An add-on that no program of that signature offers.
	BMessage foreign;
	foreign.AddString("class", "ForeignView");
	foreign.AddString("add_on", "application/x-vnd.Nobody-Here");
	EXPECT_EQ(instantiate_object(&foreign), nullptr);

	// Names that are no C++ class names are not looked up as symbols.
	BMessage odd;
	odd.AddString("class", "::");
	odd.AddString("class", "");
	// Neither "::" nor an empty string is a class name, so nothing is made.
	EXPECT_EQ(instantiate_object(&odd), nullptr);

	EXPECT_LT(load_add_on("/nonexistent/add-on.so"), 0);
	// A file that exists but is no add-on also fails to load with a negative result.
	EXPECT_LT(load_add_on("/etc/hostname"), 0);
}


TEST(ViewArchive, AControlComesBackWithItsLabelValueMessageAndState)
{
	BMessage* message = new BMessage('ctrl');
	message->AddString("name", "volume");
	message->AddInt32("step", 5);
	BControl control(BRect(2, 3, 81, 22), "volumeControl", "Volume:",
		message, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	control.SetValue(7);
	// Value 7 and the disabled state both differ from the defaults, so both must be archived and
	// restored.
	control.SetEnabled(false);

	BMessage archive;
	ASSERT_EQ(control.Archive(&archive), B_OK);
	EXPECT_STREQ(archive.GetString("class", ""), "BControl");
	std::unique_ptr<BArchivable> object(instantiate_object(&archive));
	BControl* copy = dynamic_cast<BControl*>(object.get());
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->Name(), "volumeControl");
	EXPECT_EQ(copy->Frame(), BRect(2, 3, 81, 22));
	EXPECT_STREQ(copy->Label(), "Volume:");
	EXPECT_EQ(copy->Value(), 7);
	EXPECT_FALSE(copy->IsEnabled());
	ASSERT_NE(copy->Message(), nullptr);
	EXPECT_EQ(copy->Message()->what, (uint32)'ctrl');
	EXPECT_STREQ(copy->Message()->GetString("name", ""), "volume");
	EXPECT_EQ(copy->Message()->GetInt32("step", 0), 5);
	// The copy owns a message of its own.
	EXPECT_NE(copy->Message(), control.Message());

	// The defaults leave their fields out and come back as defaults.
	BControl plain(BRect(0, 0, 9, 9), "plain", nullptr, nullptr,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	BMessage plainArchive;
	ASSERT_EQ(plain.Archive(&plainArchive), B_OK);
	// With no label, no message, the default value and enabled state, none of these four fields is
	// written.
	EXPECT_FALSE(plainArchive.HasString("_label"));
	EXPECT_FALSE(plainArchive.HasInt32("_val"));
	EXPECT_FALSE(plainArchive.HasMessage("_msg"));
	EXPECT_FALSE(plainArchive.HasBool("_disable"));
	std::unique_ptr<BArchivable> plainObject(instantiate_object(&plainArchive));
	BControl* plainCopy = dynamic_cast<BControl*>(plainObject.get());
	ASSERT_NE(plainCopy, nullptr);
	// A missing label comes back as an empty string, not nullptr.
	EXPECT_STREQ(plainCopy->Label(), "");
	EXPECT_EQ(plainCopy->Value(), (int32)B_CONTROL_OFF);
	EXPECT_TRUE(plainCopy->IsEnabled());
	EXPECT_EQ(plainCopy->Message(), nullptr);
}
