#include <orvane/Locale.h>

#include <orvane/LanguageFile.h>

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace Orv {
namespace Locale {

namespace {

struct Dictionary {
	std::string path;
	LanguageTable entries;
};

typedef std::shared_ptr<const Dictionary> DictionaryRef;


// "de" from "de_DE.UTF-8", "de:fr" or "de"; "" for "C", "POSIX", "en..."
// and anything that does not start with two letters followed by the end or
// a non-letter.
BString
LanguageCode(const char* value)
{
	if (value == nullptr || !isalpha((unsigned char)value[0])
		|| !isalpha((unsigned char)value[1])
		|| isalpha((unsigned char)value[2]))
		return BString();
	BString code(value, 2);
	code.ToLower();
	if (code == "en")
		return BString();
	return code;
}

} // namespace


class LocaleData {
public:
	std::shared_mutex		lock;
	// Asked from the back (loaded last) to the front.
	std::vector<DictionaryRef> active;
	// Dictionaries that were replaced: their texts may still be in use.
	std::vector<DictionaryRef> retired;
	bool					languageChosen = false;
	BString					language;
};


BLocale::BLocale()
	:
	fData(new LocaleData)
{
}


BLocale::~BLocale()
{
	delete fData;
}


const char*
BLocale::GetString(const char* key)
{
	if (key == nullptr)
		return "";
	std::string wanted(key);
	std::shared_lock<std::shared_mutex> guard(fData->lock);
	for (auto dictionary = fData->active.rbegin();
			dictionary != fData->active.rend(); dictionary++) {
		auto found = (*dictionary)->entries.find(wanted);
		if (found != (*dictionary)->entries.end())
			return found->second.c_str();
	}
	return key;
}


BParamable
BLocale::GetParamStr(const char* key)
{
	return BParamable(GetString(key));
}


status_t
BLocale::LoadLanguageFile(const char* path)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;

	BString language = Language();
	auto loaded = std::make_shared<Dictionary>();
	loaded->path = path;
	status_t status = B_OK;
	if (!language.IsEmpty()) {
		BString translated(path);
		translated << "." << language;
		status = read_language_file(translated.String(), loaded->entries);
		if (status == B_ENTRY_NOT_FOUND)
			status = read_language_file(path, loaded->entries);
	}

	std::unique_lock<std::shared_mutex> guard(fData->lock);
	for (auto entry = fData->active.begin(); entry != fData->active.end();
			entry++) {
		if ((*entry)->path != loaded->path)
			continue;
		// The same words again (a program reloading on every start of a
		// view) need not pile up.
		if (status == B_OK && !language.IsEmpty()
			&& (*entry)->entries == loaded->entries) {
			DictionaryRef same = *entry;
			fData->active.erase(entry);
			fData->active.push_back(same);
			return B_OK;
		}
		fData->retired.push_back(*entry);
		fData->active.erase(entry);
		break;
	}
	if (status == B_OK && !language.IsEmpty())
		fData->active.push_back(loaded);
	return status;
}


BString
BLocale::Language()
{
	{
		std::shared_lock<std::shared_mutex> guard(fData->lock);
		if (fData->languageChosen)
			return fData->language;
	}
	return LanguageFromEnvironment();
}


status_t
BLocale::SetLanguage(const char* language)
{
	BString code;
	if (language != nullptr && language[0] != '\0') {
		if (strlen(language) != 2 || !isalpha((unsigned char)language[0])
			|| !isalpha((unsigned char)language[1]))
			return B_BAD_VALUE;
		code = LanguageCode(language);
	}
	std::unique_lock<std::shared_mutex> guard(fData->lock);
	fData->languageChosen = language != nullptr;
	fData->language = code;
	return B_OK;
}


BString
BLocale::LanguageFromEnvironment()
{
	static const char* const kVariables[]
		= { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" };
	for (const char* variable : kVariables) {
		const char* value = getenv(variable);
		if (value != nullptr && value[0] != '\0')
			return LanguageCode(value);
	}
	return BString();
}

} // namespace Locale
} // namespace Orv


// Made while the platform library starts, which is before any program or
// add-on linked to it starts; never deleted.
Orv::Locale::BLocale* const be_locale = new Orv::Locale::BLocale;
