/*
 * BLocale: the user's language for the texts programs show. Every text
 * passes through GetString() with its English text as the key; the answer
 * is the translation from a loaded dictionary, or the key itself.
 *
 * The one locale object of a program is `be_locale`. It is made when the
 * platform library starts, before any program or add-on linked to it runs
 * its own start-up code, and is never destroyed, so threads still running
 * at exit can use it. All calls are safe from any thread.
 */
#ifndef _ORV_LOCALE_H
#define _ORV_LOCALE_H

#include <orvane/Paramable.h>
#include <support/String.h>

namespace Orv {
namespace Locale {

class LocaleData;

class BLocale {
public:
	//! A locale in the user's language, with no dictionary loaded.
							BLocale();
							~BLocale();

							BLocale(const BLocale&) = delete;
	BLocale&				operator=(const BLocale&) = delete;

	/*! The translation of `key`, or `key` itself when there is none (or
		"" for a null key). A translation stays valid for the life of this
		locale, even when dictionaries are loaded again. */
	const char*				GetString(const char* key);
	//! GetString() as a text whose numbered parameters "%1", "%2"... are
	//! filled with operator<<.
	BParamable				GetParamStr(const char* key);

	/*! Loads a program's dictionary (the format is described in
		LanguageFileFormat.txt): `path` + "." + the language when that file
		exists, else `path` itself. Loading the same `path` again replaces
		what it loaded before; dictionaries of other paths stay, and the one
		loaded last is asked first. When the language needs no translation
		(English), nothing is loaded and any earlier dictionary of `path` is
		dropped. Returns B_OK, B_ENTRY_NOT_FOUND when neither file exists
		(keys then come back untranslated), or the error reading the file;
		lines that cannot be read are skipped. */
	status_t				LoadLanguageFile(const char* path);

	/*! The language as two lower-case letters ("de"), or "" when texts are
		shown untranslated. It comes from the first of LANGUAGE, LC_ALL,
		LC_MESSAGES and LANG that is set and not empty; "C", "POSIX" and
		"en" mean no translation, and so does anything that does not start
		with two letters. */
	BString					Language();
	/*! Chooses the language for later loads ("" for none); null goes back
		to the user's choice from the environment. Returns B_BAD_VALUE for
		anything but two letters, "" or null. */
	status_t				SetLanguage(const char* language);

	//! The language the environment asks for, by the rules of Language().
	static BString			LanguageFromEnvironment();

private:
	LocaleData*				fData;
};

} // namespace Locale
} // namespace Orv

//! The program's locale.
extern Orv::Locale::BLocale* const be_locale;

#endif // _ORV_LOCALE_H
