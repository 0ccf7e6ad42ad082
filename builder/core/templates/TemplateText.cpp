/*
 * Supplies the three steps of customising a template: the values of one run, the new name of an
 * "_APP_" file, and the placeholders replaced in a file's bytes.
 */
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
	// The date is the day, the full month name and the year, taken once per run.
	values.date = now.Format("%d %B %Y");
	values.year = now.Format("%Y");
	return values;
}

BString
template_file_name(const char* fileName, const char* projectName)
{
	static const char kPrefix[] = "_APP_";
	BString name(fileName);
	// sizeof less one is 5, the prefix without its NUL. "_APP_Window.cpp" with "Paint" gives
	// "PaintWindow.cpp", while "My_APP_x" stays as it is.
	if (strncmp(fileName, kPrefix, sizeof(kPrefix) - 1) == 0)
		name.Remove(0, sizeof(kPrefix) - 1).Prepend(projectName);
	return name;
}

std::string
customise_template_text(const std::string& text, const TemplateValues& values,
	const char* fileName)
{
	// The include guard must stay one identifier whatever the name holds.
	std::string guard;
	for (const char* c = values.name.String(); *c != '\0'; c++) {
		unsigned char byte = (unsigned char)*c;
		// Each byte of 0x80 or above becomes "_", so a two-byte UTF-8 letter gives "__".
		guard += isalnum(byte) && byte < 0x80 ? (char)toupper(byte) : '_';
	}
	// A leading digit gets a "_" in front: "3D View" gives "_3D_VIEW_H". An empty name gives just
	// "_H".
	if (!guard.empty() && isdigit((unsigned char)guard[0]))
		guard.insert(0, "_");
	guard += "_H";

	const struct {
		const char*	placeholder;
		std::string	value;
	} replacements[] = {
		{ "$NAME$", std::string(values.name.String(), values.name.Length()) },
		{ "$SIG$", values.signature.String() },
		{ "$FILE$", fileName != nullptr ? fileName : "" },
		{ "$DATE$", values.date.String() },
		{ "$YEAR$", values.year.String() },
		{ "$APP_DEF$", guard },
	};
	// One pass over the text: a value put in is never read again, so a
	// project named "My$YEAR$" keeps its name.
	std::string result;
	size_t at = 0;
	while (at < text.size()) {
		size_t dollar = text.find('$', at);
		if (dollar == std::string::npos) {
			result.append(text, at, std::string::npos);
			break;
		}
		result.append(text, at, dollar - at);
		at = dollar + 1;
		bool replaced = false;
		for (const auto& replacement : replacements) {
			size_t length = strlen(replacement.placeholder);
			// compare reads at most `length` bytes, so a placeholder cut off by the end of the
			// text does not match.
			if (text.compare(dollar, length, replacement.placeholder) == 0) {
				result += replacement.value;
				at = dollar + length;
				replaced = true;
				break;
			}
		}
		// An unmatched "$" is copied and scanning resumes after it, so "$$NAME$" with name "Paint"
		// gives "$Paint".
		if (!replaced)
			result += '$';
	}
	return result;
}
