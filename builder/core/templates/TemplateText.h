/*
 * Customising a template's files for a new project: the "_APP_" file
 * names and the placeholders inside the files.
 */
#ifndef TEMPLATE_TEXT_H
#define TEMPLATE_TEXT_H

#include <support/String.h>

#include <string>

//! What the placeholders of one template run stand for.
struct TemplateValues {
	BString		name;		// "$NAME$"
	BString		signature;	// "$SIG$"
	BString		date;		// "$DATE$", "%d %B %Y" of the run
	BString		year;		// "$YEAR$", "%Y" of the run
};

/*! The values of a run that starts now: the date and year of this
	moment. */
TemplateValues template_values_now(const char* name, const char* signature);

/*! The name a template file gets in the new project: a name that begins
	with "_APP_" has that first "_APP_" replaced by the project name; any
	other name stays. */
BString template_file_name(const char* fileName, const char* projectName);

/*! Replaces every occurrence of "$NAME$", "$SIG$", "$FILE$" (the file's
	own name), "$DATE$", "$YEAR$" and "$APP_DEF$" (the name in upper case
	followed by "_H", every character that cannot be part of a C identifier
	made "_", so "My App" gives "MY_APP_H"), in one pass: a value that
	holds a placeholder's text keeps it. The text is handled as bytes:
	binary files with NUL bytes come through whole. */
std::string customise_template_text(const std::string& text,
	const TemplateValues& values, const char* fileName);

#endif // TEMPLATE_TEXT_H
