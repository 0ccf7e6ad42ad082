// BLocale and BParamable: parameter filling, language files, the user's
// language, and use from many threads.

#include <orvane/LanguageFile.h>
#include <orvane/Locale.h>

#include "support/tests/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using Orv::Locale::BLocale;
using Orv::Locale::BParamable;


// Each value fills the lowest-numbered parameter still open, at every place it occurs, and a value
// with no open parameter left is appended. For example, "%10 %2" with "a" then "b": 2 is lowest,
// so "a" gives "%10 a", then "b" fills %10, giving "b a". Parameters that get no value stay as
// written, as in "a %2".
TEST(Paramable, FillsParametersInAscendingOrder)
{
	struct Case {
		const char* text;
		std::vector<const char*> values;
		const char* result;
	};
	const Case kCases[] = {
		{ "%1 of %2", { "3", "10" }, "3 of 10" },
		{ "%2 before %1", { "one", "two" }, "two before one" },
		{ "%1 and %1 again", { "x" }, "x and x again" },
		{ "Done", { "!" }, "Done!" },
		{ "%1", { "a", "b", "c" }, "abc" },
		{ "%1 %2", { "a" }, "a %2" },
		{ "", { "only" }, "only" },
		// A filled-in value is never read as a parameter.
		{ "%1 %2", { "50%2", "x" }, "50%2 x" },
		{ "%1|%2", { "%1", "%1" }, "%1|%1" },
		// Numbers compare as numbers, not as text.
		{ "%10 %2", { "a", "b" }, "b a" },
		// A percent sign without a number, or with 0, is text.
		{ "100% sure, %1", { "yes" }, "100% sure, yes" },
		{ "%0 %1 %", { "x" }, "%0 x %" },
		{ "%99999999999 %1", { "x" }, "%99999999999 x" },
	};
	// The trace names the template, so a failing case can be told apart among the many.
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.text);
		BParamable text(test.text);
		for (const char* value : test.values)
			text << value;
		EXPECT_STREQ(test.result, text.String());
	}
}


// Numbers and characters stream in like text. The float 699.5 prints with two decimals as "699.50"
// and the double 0.25 as "0.25". Once 'Q' fills %4, -5 and 7u find no parameter and are appended,
// giving "Q-57".
TEST(Paramable, NumbersAndCharacters)
{
	BParamable text("%1 tracks, %2 MB, %3%, %4");
	text << 12 << 699.5f << 0.25 << 'Q' << (long long)-5 << 7u;
	EXPECT_STREQ("12 tracks, 699.50 MB, 0.25%, Q-57", text.String());
	EXPECT_EQ(0, text.CountOpenParameters());
	// Open parameters are counted by number, not by occurrence, so "%1 %2 %1" has 2.
	EXPECT_EQ(2, BParamable("%1 %2 %1").CountOpenParameters());
}


namespace {

// Takes a plain C string, so passing a BParamable checks that it converts to const char* on its
// own.
std::string
TakesCString(const char* text)
{
	return text;
}


// Takes a BString reference, so passing a BParamable checks that it converts to BString.
std::string
TakesString(const BString& text)
{
	return text.String();
}

} // namespace


// Every route from a filled BParamable to text yields the same string: implicit conversions, copy
// and direct construction, streaming into a BString, and comparison with a C string.
TEST(Paramable, ConvertsToStrings)
{
	BParamable text("%1 files");
	text << 3;
	EXPECT_EQ("3 files", TakesCString(text));
	EXPECT_EQ("3 files", TakesString(text));
	BString copied = text;
	BString direct(text);
	BString streamed;
	streamed << text << "!";
	EXPECT_STREQ("3 files", copied.String());
	EXPECT_STREQ("3 files", direct.String());
	EXPECT_STREQ("3 files!", streamed.String());
	EXPECT_TRUE(text == "3 files");
	// A temporary filled in one expression converts before it is destroyed, so the chained form
	// can be passed straight to a function.
	EXPECT_EQ("2 of 5", TakesCString(BParamable("%1 of %2") << 2 << 5));
}


namespace {

// A locale of its own for each test, in a language the test chooses, with
// language files in a temporary folder.
class LocaleTest : public testing::Test {
protected:
	// A fixed language makes each test load the ".de" files, whatever the environment of the run
	// says.
	void SetUp() override
	{
		ASSERT_EQ(B_OK, fLocale.SetLanguage("de"));
	}

	// Returns the full path even when writing fails, so callers go on, and the failed EXPECT
	// reports the cause.
	std::string Write(const char* name, const std::string& content)
	{
		std::string path = fFolder / name;
		EXPECT_TRUE(write_test_file(path, content));
		return path;
	}

	TempFolder fFolder;
	BLocale fLocale;
};

} // namespace


// One German file mixes a UTF-8 byte-order mark, CRLF and LF line ends, blanks and tabs around
// "=", whole-line and trailing comments, the escapes \n \t \" and \\, and a last line without a
// newline. All of it must parse.
TEST_F(LocaleTest, LoadsTheUsersLanguageFileWithEscapes)
{
	Write("Kilnrite.de",
		"\xef\xbb\xbf# Kilnrite, Deutsch\r\n"
		"\"Burn\" = \"Brennen\"\r\n"
		"  \"Cancel\"\t=\t\"Abbrechen\"   # trailing comment\n"
		"\n"
		"   # an indented comment\n"
		"\"Line one\\nLine two\" = \"Zeile eins\\nZeile zwei\"\n"
		"\"Tab\\there\" = \"Tab\\tda\"\n"
		"\"Say \\\"hi\\\"\" = \"Sag \\\"hallo\\\"\"\n"
		"\"Back\\\\slash\" = \"R\xc3\xbc" "ck\\\\strich\"\n"
		"\"%1 of %2 tracks\" = \"Spur %1 von %2\"\n"
		"\"Twice\" = \"first\"\n"
		"\"Twice\" = \"second\"\n"
		"\"Last line\" = \"Letzte Zeile\"");
	// The base has no language suffix; loading finds "Kilnrite.de" because the language is "de".
	std::string base = fFolder / "Kilnrite";
	ASSERT_EQ(B_OK, fLocale.LoadLanguageFile(base.c_str()));

	struct Case {
		const char* key;
		const char* text;
	};
	const Case kCases[] = {
		{ "Burn", "Brennen" },
		{ "Cancel", "Abbrechen" },
		{ "Line one\nLine two", "Zeile eins\nZeile zwei" },
		{ "Tab\there", "Tab\tda" },
		{ "Say \"hi\"", "Sag \"hallo\"" },
		{ "Back\\slash", "R\xc3\xbc" "ck\\strich" },
		{ "Twice", "second" },
		{ "Last line", "Letzte Zeile" },
		{ "Untranslated", "Untranslated" },
	};
	// "Twice" appears twice in the file and the later line wins, so it reads "second".
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.key);
		EXPECT_STREQ(test.text, fLocale.GetString(test.key));
	}

	// A missing translation is the very key passed in.
	const char* key = "Not in the file";
	// This compares pointers: an untranslated key comes back as the very pointer passed in, not as
	// a copy.
	EXPECT_EQ(key, fLocale.GetString(key));
	// A null key gives an empty string instead of null.
	EXPECT_STREQ("", fLocale.GetString(nullptr));

	// Translations keep their parameters and fill like the English text.
	EXPECT_STREQ("Spur 3 von 10",
		(fLocale.GetParamStr("%1 of %2 tracks") << 3 << 10).String());
	EXPECT_STREQ("Brennen!", (fLocale.GetParamStr("Burn") << "!").String());
}


// The parser is called directly, so the count of rejected lines can be read. Nine of the eleven
// lines are bad and each is skipped alone: the two good lines around them still land in the table.
TEST_F(LocaleTest, BadLinesAreSkippedAndTheRestCounts)
{
	Orv::Locale::LanguageTable table;
	int32 bad = -1;
	Orv::Locale::parse_language_file(
		"\"ok\" = \"gut\"\n"
		"\"no equals\" \"x\"\n"
		"\"unterminated = \"x\"\n"
		"\"bad escape\\q\" = \"x\"\n"
		"\"trailing\" = \"x\" junk\n"
		"\"\" = \"empty key\"\n"
		"\"bad utf8 \xc3\" = \"x\"\n"
		"\"overlong \xc0\xaf\" = \"x\"\n"
		"\"surrogate \xed\xa0\x80\" = \"x\"\n"
		"no quotes at all\n"
		"\"also ok\"=\"auch gut\"\n",
		table, &bad);
	EXPECT_EQ(9, bad);
	ASSERT_EQ(2u, table.size());
	EXPECT_EQ("gut", table["ok"]);
	EXPECT_EQ("auch gut", table["also ok"]);
}


// No "People.de" exists, so the plain name without a language suffix is read.
TEST_F(LocaleTest, FallsBackToThePlainFileName)
{
	std::string base = Write("People", "\"Open\" = \"\xc3\x96" "ffnen\"\n");
	ASSERT_EQ(B_OK, fLocale.LoadLanguageFile(base.c_str()));
	EXPECT_STREQ("\xc3\x96" "ffnen", fLocale.GetString("Open"));
}


// A failed load returns an error but keeps the locale usable, with keys answered as themselves.
TEST_F(LocaleTest, MissingFileIsReportedButKeysStillWork)
{
	std::string base = fFolder / "Nothing";
	EXPECT_EQ(B_ENTRY_NOT_FOUND, fLocale.LoadLanguageFile(base.c_str()));
	EXPECT_STREQ("Burn", fLocale.GetString("Burn"));
	EXPECT_EQ(B_BAD_VALUE, fLocale.LoadLanguageFile(nullptr));
	EXPECT_EQ(B_BAD_VALUE, fLocale.LoadLanguageFile(""));

	// A folder where the file should be is no dictionary either.
	std::string folder = fFolder / "Folder.de";
	ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
	// A folder named "Folder.de" is found but cannot be read as a dictionary, which gives
	// B_BAD_DATA rather than B_ENTRY_NOT_FOUND.
	EXPECT_EQ(B_BAD_DATA,
		fLocale.LoadLanguageFile((fFolder / "Folder").c_str()));
}


// With English chosen, the language code is empty, and loading then leaves keys untranslated even
// though a plain "Kilnrite" file exists beside the ".de" one.
TEST_F(LocaleTest, EnglishLoadsNothing)
{
	std::string base = Write("Kilnrite.de", "\"Burn\" = \"Brennen\"\n");
	Write("Kilnrite", "\"Burn\" = \"Something else\"\n");
	base = fFolder / "Kilnrite";
	ASSERT_EQ(B_OK, fLocale.LoadLanguageFile(base.c_str()));
	EXPECT_STREQ("Brennen", fLocale.GetString("Burn"));

	// Switching to English and loading again drops the translation.
	ASSERT_EQ(B_OK, fLocale.SetLanguage("en"));
	EXPECT_STREQ("", fLocale.Language().String());
	ASSERT_EQ(B_OK, fLocale.LoadLanguageFile(base.c_str()));
	EXPECT_STREQ("Burn", fLocale.GetString("Burn"));
}


// Dictionaries are kept per base path. Reloading a base replaces that base's entries. A text
// handed out earlier stays readable. A lookup asks the most recently loaded base first and falls
// back to the others.
TEST_F(LocaleTest, ReloadingReplacesAndOldTextsStayValid)
{
	std::string base = fFolder / "App";
	Write("App.de", "\"Quit\" = \"Beenden\"\n\"Open\" = \"\xc3\x96" "ffnen\"\n");
	Write("App.fr", "\"Quit\" = \"Quitter\"\n");
	Write("Lib.de", "\"Quit\" = \"Schlie\xc3\x9f" "en\"\n\"Save\" = \"Sichern\"\n");
	ASSERT_EQ(B_OK, fLocale.LoadLanguageFile(base.c_str()));
	const char* german = fLocale.GetString("Quit");
	EXPECT_STREQ("Beenden", german);

	ASSERT_EQ(B_OK, fLocale.SetLanguage("fr"));
	ASSERT_EQ(B_OK, fLocale.LoadLanguageFile(base.c_str()));
	EXPECT_STREQ("Quitter", fLocale.GetString("Quit"));
	// The German file's other entries are gone...
	EXPECT_STREQ("Open", fLocale.GetString("Open"));
	// ...but a text handed out before is still readable.
	EXPECT_STREQ("Beenden", german);

	// Another path's dictionary stays beside it and is asked first once it
	// is the last loaded.
	ASSERT_EQ(B_OK, fLocale.SetLanguage("de"));
	ASSERT_EQ(B_OK, fLocale.LoadLanguageFile((fFolder / "Lib").c_str()));
	EXPECT_STREQ("Sichern", fLocale.GetString("Save"));
	EXPECT_STREQ("Schlie\xc3\x9f" "en", fLocale.GetString("Quit"));
	// Reloading "App" makes it the latest again, so its "Quit" wins, while "Save" is still found
	// in Lib.
	ASSERT_EQ(B_OK, fLocale.LoadLanguageFile(base.c_str()));
	EXPECT_STREQ("Beenden", fLocale.GetString("Quit"));
	EXPECT_STREQ("Sichern", fLocale.GetString("Save"));
}


// Only two-letter codes are accepted: "deu", "../x" and "d1" are refused and leave "de" in place.
// Codes are lowercased, the empty code is allowed, and null reads the code from the environment.
TEST_F(LocaleTest, ChosenLanguagesAreCheckedAndNullGoesBackToTheUser)
{
	EXPECT_EQ(B_BAD_VALUE, fLocale.SetLanguage("deu"));
	EXPECT_EQ(B_BAD_VALUE, fLocale.SetLanguage("../x"));
	EXPECT_EQ(B_BAD_VALUE, fLocale.SetLanguage("d1"));
	EXPECT_STREQ("de", fLocale.Language().String());
	EXPECT_EQ(B_OK, fLocale.SetLanguage("FR"));
	EXPECT_STREQ("fr", fLocale.Language().String());
	EXPECT_EQ(B_OK, fLocale.SetLanguage(""));
	EXPECT_STREQ("", fLocale.Language().String());

	ScopedEnvironment language("LANGUAGE", "it");
	EXPECT_EQ(B_OK, fLocale.SetLanguage(nullptr));
	EXPECT_STREQ("it", fLocale.Language().String());
}


// The code is taken from LANGUAGE, then LC_ALL, then LC_MESSAGES, then LANG, with the first that
// is set and not empty winning. A colon list gives its first entry, so "sv:de" gives "sv". "C",
// "POSIX" and any English locale give "". Other values give their first two letters lowercased,
// and a value that is not a valid code gives "".
TEST(Locale, LanguageComesFromTheEnvironment)
{
	struct Case {
		const char* language;
		const char* all;
		const char* messages;
		const char* lang;
		const char* code;
	};
	const Case kCases[] = {
		{ nullptr, nullptr, nullptr, "de_DE.UTF-8", "de" },
		{ nullptr, nullptr, "fr_FR", "de_DE.UTF-8", "fr" },
		{ nullptr, "nl_NL", "fr_FR", "de_DE", "nl" },
		{ "sv:de", "nl_NL", "fr_FR", "de_DE", "sv" },
		{ "", nullptr, nullptr, "es_ES", "es" },
		{ nullptr, nullptr, nullptr, "C", "" },
		{ nullptr, nullptr, nullptr, "C.UTF-8", "" },
		{ nullptr, nullptr, nullptr, "POSIX", "" },
		{ nullptr, nullptr, nullptr, "en_GB.UTF-8", "" },
		{ nullptr, nullptr, nullptr, "en", "" },
		{ nullptr, nullptr, nullptr, "DE_de", "de" },
		{ nullptr, nullptr, nullptr, "../../etc/passwd", "" },
		{ nullptr, nullptr, nullptr, "d", "" },
		{ nullptr, nullptr, nullptr, nullptr, "" },
	};
	for (const Case& test : kCases) {
		// The trace falls back to "(none)" because LANG is null in the last case.
		SCOPED_TRACE(test.lang != nullptr ? test.lang : "(none)");
		ScopedEnvironment language("LANGUAGE", test.language);
		ScopedEnvironment all("LC_ALL", test.all);
		ScopedEnvironment messages("LC_MESSAGES", test.messages);
		ScopedEnvironment lang("LANG", test.lang);
		EXPECT_STREQ(test.code, BLocale::LanguageFromEnvironment().String());
	}
}


// The global locale exists before any test creates one, and answers untranslated keys with the
// same pointer.
TEST(Locale, TheProgramsLocaleExistsFromTheStart)
{
	ASSERT_NE(nullptr, be_locale);
	const char* key = "A text nobody translates";
	EXPECT_EQ(key, be_locale->GetString(key));
	EXPECT_STREQ("1 + 1 = 2",
		(be_locale->GetParamStr("%1 + %1 = %2") << 1 << 2).String());
}


// Three readers look up "Burn" while this thread switches the language and reloads the same base
// 200 times. Every read must be one of the two whole translations, never a torn or freed text.
TEST_F(LocaleTest, ManyThreadsReadWhileTheDictionaryChanges)
{
	Write("Busy.de", "\"Burn\" = \"Brennen\"\n\"Stop\" = \"Halt\"\n");
	Write("Busy.fr", "\"Burn\" = \"Graver\"\n\"Stop\" = \"Arr\xc3\xaat\"\n");
	std::string base = fFolder / "Busy";
	ASSERT_EQ(B_OK, fLocale.LoadLanguageFile(base.c_str()));

	// Both flags are atomic because the reader threads and this thread touch them at the same
	// time.
	std::atomic<bool> stop(false);
	std::atomic<int> wrong(0);
	std::vector<std::thread> readers;
	for (int i = 0; i < 3; i++) {
		// The lambdas capture by reference, so the threads must be joined before these locals and
		// the fixture go away.
		readers.emplace_back([&] {
			while (!stop) {
				const char* text = fLocale.GetString("Burn");
				if (strcmp(text, "Brennen") != 0 && strcmp(text, "Graver") != 0)
					wrong++;
			}
		});
	}
	for (int round = 0; round < 200; round++) {
		// Even rounds choose French, odd rounds German, so each reload swaps the dictionary the
		// readers are using.
		ASSERT_EQ(B_OK, fLocale.SetLanguage(round % 2 == 0 ? "fr" : "de"));
		ASSERT_EQ(B_OK, fLocale.LoadLanguageFile(base.c_str()));
	}
	// Readers stop only after every reload has finished, and are joined before `wrong` is read, so
	// no count is missed.
	stop = true;
	for (std::thread& reader : readers)
		reader.join();
	EXPECT_EQ(0, wrong.load());
}
