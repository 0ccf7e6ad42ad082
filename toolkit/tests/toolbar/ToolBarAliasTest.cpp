// The toolkit's tool bar is the maker's library's, under the toolkit's
// names: the same types and values, so a bar made through one name works
// through the other.

#include <toolkit/ToolBar.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace TK = Orv::Experimental::Interface;
namespace OI = Orv::Interface;

// These asserts stop the build, not just the test, if a toolkit name ever stops naming the very
// same library type; a derived or copied type would fail is_same even if it behaved alike.
static_assert(std::is_same<TK::BToolBar, OI::BToolBar>::value, "BToolBar");
static_assert(std::is_same<TK::BTool, OI::BTool>::value, "BTool");
static_assert(std::is_same<TK::BStringTool, OI::BStringTool>::value,
	"BStringTool");
static_assert(std::is_same<TK::BBitmapTool, OI::BBitmapTool>::value,
	"BBitmapTool");
static_assert(std::is_same<TK::BDividerTool, OI::BDividerTool>::value,
	"BDividerTool");
static_assert(std::is_same<TK::BArrowTool, OI::BArrowTool>::value,
	"BArrowTool");
static_assert(std::is_same<TK::nu_button_style, OI::nu_button_style>::value,
	"nu_button_style");
static_assert(std::is_same<TK::nu_border_style, OI::nu_border_style>::value,
	"nu_border_style");
// The enumerator values are pinned too, so a style kept or passed as a plain number means the same
// under either name.
static_assert(TK::NU_FLAT_BUTTON == 0 && TK::NU_FRAMED_BUTTON == 1,
	"button styles");
static_assert(TK::NU_NO_BORDER == 0 && TK::NU_BORDER == 1, "border styles");


TEST(ToolBarAlias, ABarMadeThroughTheToolkitIsTheLibrarys)
{
	TK::BToolBar bar(BRect(0, 0, 299, 39), "ftoolbar", B_HORIZONTAL,
		TK::NU_BORDER);
	bar.AddTool(new TK::BStringTool("burn", "Burn", nullptr));
	// Tools from both namespaces go into one bar.
	bar.AddTool(new OI::BDividerTool());
	// This converts without a cast only because TK::BToolBar and OI::BToolBar are one type.
	OI::BToolBar* library = &bar;
	EXPECT_EQ(library->CountTools(), 2);
	EXPECT_NE(dynamic_cast<OI::BStringTool*>(library->ToolAt(0)), nullptr);
	EXPECT_EQ(library->BorderStyle(), OI::NU_BORDER);
}
