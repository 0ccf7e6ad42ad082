/*
 * MakefileGenerator: fills the makefile template with a project's values
 * and writes the makefile only when its text changed, so that make does
 * not rebuild because the makefile was merely regenerated.
 *
 * The generator works on copies of the records (MakefileInputs), so the
 * window can hand it the views' current records and forget them.
 */
#ifndef _MAKEFILE_GENERATOR_H
#define _MAKEFILE_GENERATOR_H

#include <app/Message.h>
#include <orvane/StringList.h>
#include <support/String.h>

using Orv::Support::BStringList;

class ProjectFile;

//! Everything a makefile is made from.
struct MakefileInputs {
							MakefileInputs();

	BString					baseFolder;
	BMessage				details;		// 'deta'
	BMessage				flags;			// 'flgs'
	BMessage				advanced;		// 'adva'
	BMessage				package;		// 'pakg'
	BMessage				customLibraries;	// 'clib'
	BStringList				systemLibraries;	// ticked, display order
	BStringList				sourceFiles;	// full paths
	BStringList				resourceFiles;
	BStringList				localeFiles;
	bool					internalMode;

	//! The inputs as the project file holds them (lists in pure form).
	static MakefileInputs	FromProject(const ProjectFile& project,
								bool internalMode);
};

class MakefileGenerator {
public:
							MakefileGenerator(const MakefileInputs& inputs);
	virtual					~MakefileGenerator();

	//! The makefile text.
	BString					Text() const;
	//! The value of one placeholder ("$SRCS_FILES", "$WHICH_ENGINE$").
	BString					Value(const char* placeholder) const;

	/*! Writes the makefile into the base folder under `fileName` ("" is
		"makefile"). B_BAD_VALUE without a base folder or for a name that
		is not a plain file name; a failed write is returned. `written`
		tells whether the file was changed. */
	status_t				WriteMakefile(const char* fileName,
								bool* written = nullptr) const;

	/*! Writes `text` to `path` atomically unless the file already holds
		exactly that text; `written` tells which. */
	static status_t			WriteIfChanged(const char* path,
								const BString& text, bool* written);

	/*! The items as a makefile list: joined by tab, tab, tab, backslash,
		newline, tab, tab, the last followed by a newline; "" when empty. */
	static BString			ListText(const BStringList& items);

private:
	BString					_RelativeFiles(const BStringList& files) const;
	void					_ResourceLists(BString& rsrcs,
								BString& rdefs) const;
	BString					_Libraries() const;
	BString					_SharedSourceLibraries() const;
	BString					_StaticSourceLibraries() const;
	BString					_InstallFolder() const;
	BString					_AppMenu() const;
	BString					_EngineInclude() const;
	static void				_AppendBuildSteps(BString& text,
								const BString& steps);

	MakefileInputs			fInputs;
};

#endif // _MAKEFILE_GENERATOR_H
