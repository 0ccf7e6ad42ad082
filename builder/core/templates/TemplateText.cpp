#include "core/templates/TemplateText.h"

#include <orvane/DateTime.h>

#include <cctype>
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
		at += replacement.size();
	}
}

} // namespace

std::string
customise_template_text(const std::string& text, const TemplateValues& values,
	const char* fileName)
{
	std::string result(text);
	// The include guard must stay one identifier whatever the name holds.
	std::string guard;
	for (const char* c = values.name.String(); *c != '\0'; c++) {
		unsigned char byte = (unsigned char)*c;
		guard += isalnum(byte) && byte < 0x80 ? (char)toupper(byte) : '_';
	}
	if (!guard.empty() && isdigit((unsigned char)guard[0]))
		guard.insert(0, "_");
	BString define(guard.c_str());
	define << "_H";
	ReplaceAll(result, "$NAME$", values.name);
	ReplaceAll(result, "$SIG$", values.signature);
	ReplaceAll(result, "$FILE$", BString(fileName));
	ReplaceAll(result, "$DATE$", values.date);
	ReplaceAll(result, "$YEAR$", values.year);
	ReplaceAll(result, "$APP_DEF$", define);
	return result;
}
