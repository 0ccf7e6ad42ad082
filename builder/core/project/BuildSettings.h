/*
 * The build settings records of a project as plain values: the compiler and
 * makefile flags ('flgs'), the advanced makefile options ('adva') and the
 * custom libraries ('clib'), each with the defaults a missing field takes.
 */
#ifndef _BUILD_SETTINGS_H
#define _BUILD_SETTINGS_H

#include <app/Message.h>
#include <orvane/StringList.h>
#include <support/String.h>

#include <vector>

using Orv::Support::BStringList;

//! The flags record; texts as the user typed them.
struct ProjectFlags {
							ProjectFlags();

	BString					makefileName;	// "makefile" when empty
	BString					libraryPaths;
	BString					systemIncludePaths;
	BString					localIncludePaths;
	int8					optimize;		// 0 FULL, 1 SOME, 2 NONE
	bool					chatty;
	BString					defines;
	BString					warnings;
	BString					symbols;
	BString					debugger;
	BString					compilerFlags;
	BString					linkerFlags;
	BString					flexFlags;
	BString					bisonFlags;
	BString					appVersion;
	BString					driverPath;
	BString					objectFolder;
	BString					targetFolder;
	bool					runInTerminal;

	void					ReadFrom(const BMessage& record);
	//! A 'flgs' record with every field.
	BMessage				Record() const;

	//! Debugging is on exactly when the debugger text is "TRUE".
	bool					IsDebugEnabled() const
								{ return debugger == "TRUE"; }
	void					SetDebugEnabled(bool enabled)
								{ debugger = enabled ? "TRUE" : ""; }
};

//! The advanced makefile options.
struct AdvancedOptions {
							AdvancedOptions();

	bool					useDependencies;
	bool					optional;
	bool					component;
	BString					extraDependencies;
	BString					sharedSourceLibraries;
	BString					staticSourceLibraries;
	BString					packageFile;
	BString					extraBuildSteps;

	void					ReadFrom(const BMessage& record);
	BMessage				Record() const;
};

//! One custom library: its name as typed and whether it is ticked.
struct CustomLibrary {
	BString					name;
	bool					ticked;
};

//! The custom libraries of a 'clib' record, in display order.
class CustomLibraryList {
public:
	//! Reads "clibname": a state character ("N" unticked) and the name.
	void					ReadFrom(const BMessage& record);
	BMessage				Record() const;

	int32					CountLibraries() const
								{ return (int32)fLibraries.size(); }
	const CustomLibrary&	LibraryAt(int32 index) const
								{ return fLibraries[index]; }
	//! The names of the ticked libraries.
	BStringList				TickedNames() const;

	/*! Adds `name` ticked unless it is empty, already a custom library,
		or names a system library (`systemLabels`) directly or as
		"lib" + label + ".so". False when refused. */
	bool					Add(const char* name,
								const BStringList& systemLabels);
	//! Keeps only the ticked libraries; true when any were removed.
	bool					RemoveUnticked();
	void					SetTicked(int32 index, bool ticked);

private:
	std::vector<CustomLibrary> fLibraries;
};

#endif // _BUILD_SETTINGS_H
