/*
 * Fills in project templates: it gathers the project name, signature and the current date and
 * year, renames template files that begin with "_APP_" after the project, and replaces each $…$
 * placeholder in a template's text with its value, including an upper-cased include-guard name.
 */
#include "TemplateText.h"

#include <orvane/DateTime.h>

#include <cstring>

TemplateValues
template_values_now(const char* name, const char* signature)
{
	TemplateValues values;
	values.name = name;
	values.signature = signature;
	Orv::Support::BDateTime now = Orv::Support::BDateTime::Now();
	values.date = now.Format("%d %B %Y");
	values.year = now.Format("%Y");
	return values;
}

BString
template_file_name(const char* fileName, const char* projectName)
{
	static const char kPrefix[] = "_APP_";
	BString name(fileName);
	// Only a leading "_APP_" is swapped for the project name: "_APP_main.cpp" with project "Foo"
	// becomes "Foomain.cpp", and any other name is returned unchanged.
	if (strncmp(fileName, kPrefix, sizeof(kPrefix) - 1) == 0)
		name.Remove(0, sizeof(kPrefix) - 1).Prepend(projectName);
	return name;
}

namespace {

void
ReplaceAll(std::string& text, const char* placeholder, const BString& value)
{
	const size_t length = strlen(placeholder);
	const std::string replacement(value.String(), value.Length());
	size_t at = 0;
	while ((at = text.find(placeholder, at, length)) != std::string::npos) {
		text.replace(at, length, replacement);
		// The search resumes after the inserted text, so a value that itself contains the
		// placeholder is not replaced again and the loop always ends.
		at += replacement.size();
	}
}

} // namespace

std::string
customise_template_text(const std::string& text, const TemplateValues& values,
	const char* fileName)
{
	std::string result(text);
	BString define(values.name);
	// Upper-cases the project name and adds "_H": "Foo" becomes "FOO_H".
	define.ToUpper() << "_H";
	ReplaceAll(result, "$NAME$", values.name);
	ReplaceAll(result, "$SIG$", values.signature);
	ReplaceAll(result, "$FILE$", BString(fileName));
	ReplaceAll(result, "$DATE$", values.date);
	ReplaceAll(result, "$YEAR$", values.year);
	ReplaceAll(result, "$APP_DEF$", define);
	return result;
}
