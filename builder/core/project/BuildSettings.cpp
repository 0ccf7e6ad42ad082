/*
 * Turns the project's build settings records into plain values and back: each ReadFrom fills every
 * member from a BMessage record, using defaults where a field is missing, and each Record writes
 * every member into a new record of the matching what code. ProjectFlags and AdvancedOptions are
 * flat field-for-field copies. CustomLibraryList keeps the libraries in display order and stores
 * each one as a single "clibname" string, a state character followed by the name. It also enforces
 * the list's rules for adding, ticking and pruning.
 */
#include "core/project/BuildSettings.h"

#include "core/project/ProjectRecords.h"


ProjectFlags::ProjectFlags()
	:
	makefileName("makefile"),
	optimize(0),
	chatty(false),
	runInTerminal(false)
{
}


void
ProjectFlags::ReadFrom(const BMessage& record)
{
	// An empty or missing name falls back to "makefile", so a record written with an empty
	// makefileName reads back as "makefile".
	makefileName = record.GetString("f_makfname", "");
	if (makefileName.IsEmpty())
		makefileName = "makefile";
	libraryPaths = record.GetString("f_lpath", "");
	systemIncludePaths = record.GetString("f_syspath", "");
	localIncludePaths = record.GetString("f_locpath", "");
	// Only 0, 1 and 2 are kept; a stored 5 or -1 reads as 0.
	optimize = record.GetInt8("f_opti", 0);
	if (optimize < 0 || optimize > 2)
		optimize = 0;
	chatty = record.GetBool("f_chat", false);
	defines = record.GetString("f_defs", "");
	warnings = record.GetString("f_warns", "");
	symbols = record.GetString("f_sym", "");
	debugger = record.GetString("f_dbg", "");
	compilerFlags = record.GetString("f_compflag", "");
	linkerFlags = record.GetString("f_linkflag", "");
	flexFlags = record.GetString("f_flex", "");
	bisonFlags = record.GetString("f_bisn", "");
	appVersion = record.GetString("f_appv", "");
	driverPath = record.GetString("f_drvp", "");
	objectFolder = record.GetString("f_objd", "");
	targetFolder = record.GetString("f_tard", "");
	runInTerminal = record.GetBool("f_runt", false);
}


BMessage
ProjectFlags::Record() const
{
	BMessage record(kProjectFlagsWhat);
	record.AddString("f_makfname", makefileName);
	record.AddString("f_lpath", libraryPaths);
	record.AddString("f_syspath", systemIncludePaths);
	record.AddString("f_locpath", localIncludePaths);
	record.AddInt8("f_opti", optimize);
	record.AddBool("f_chat", chatty);
	record.AddString("f_defs", defines);
	record.AddString("f_warns", warnings);
	record.AddString("f_sym", symbols);
	record.AddString("f_dbg", debugger);
	record.AddString("f_compflag", compilerFlags);
	record.AddString("f_linkflag", linkerFlags);
	record.AddString("f_flex", flexFlags);
	record.AddString("f_bisn", bisonFlags);
	record.AddString("f_appv", appVersion);
	record.AddString("f_drvp", driverPath);
	record.AddString("f_objd", objectFolder);
	record.AddString("f_tard", targetFolder);
	record.AddBool("f_runt", runInTerminal);
	return record;
}


AdvancedOptions::AdvancedOptions()
	:
	useDependencies(true),
	optional(true),
	component(false)
{
}


void
AdvancedOptions::ReadFrom(const BMessage& record)
{
	// The defaults here match the constructor, and missing strings read as empty BStrings, so a
	// record with no fields reads as a fresh object.
	useDependencies = record.GetBool("dodep", true);
	optional = record.GetBool("opt", true);
	component = record.GetBool("comp", false);
	extraDependencies = record.GetString("xtrdep", "");
	sharedSourceLibraries = record.GetString("shrdlib", "");
	staticSourceLibraries = record.GetString("statlib", "");
	packageFile = record.GetString("pkgzip", "");
	extraBuildSteps = record.GetString("xtrstps", "");
}


BMessage
AdvancedOptions::Record() const
{
	BMessage record(kAdvancedWhat);
	record.AddBool("dodep", useDependencies);
	record.AddBool("opt", optional);
	record.AddBool("comp", component);
	record.AddString("xtrdep", extraDependencies);
	record.AddString("shrdlib", sharedSourceLibraries);
	record.AddString("statlib", staticSourceLibraries);
	record.AddString("pkgzip", packageFile);
	record.AddString("xtrstps", extraBuildSteps);
	return record;
}


void
CustomLibraryList::ReadFrom(const BMessage& record)
{
	// Clearing first makes a read replace the list rather than append to it.
	fLibraries.clear();
	const char* text;
	// The indexed items are read in order until FindString fails, so the list keeps the record's
	// order.
	for (int32 i = 0; record.FindString("clibname", i, &text) == B_OK; i++) {
		// An empty item has no state character and is dropped.
		if (text[0] == '\0')
			continue;
		// Any first character other than 'N' counts as ticked: "Ynet" gives "net" ticked, and
		// "Nfoo" gives "foo" unticked.
		fLibraries.push_back(CustomLibrary{ BString(text + 1),
			text[0] != 'N' });
	}
}


BMessage
CustomLibraryList::Record() const
{
	BMessage record(kCustomLibrariesWhat);
	for (const CustomLibrary& library : fLibraries) {
		// This writes the state character that ReadFrom decodes, so Record and ReadFrom
		// round-trip.
		BString entry(library.ticked ? "Y" : "N");
		entry << library.name;
		record.AddString("clibname", entry);
	}
	return record;
}


BStringList
CustomLibraryList::TickedNames() const
{
	BStringList names;
	for (const CustomLibrary& library : fLibraries) {
		if (library.ticked)
			names.AddItem(library.name);
	}
	return names;
}


bool
CustomLibraryList::Add(const char* name, const BStringList& systemLabels)
{
	BString text(name);
	if (text.IsEmpty())
		return false;
	// Duplicates are found by exact, case-sensitive BString equality.
	for (const CustomLibrary& library : fLibraries) {
		if (library.name == text)
			return false;
	}
	// With the label "network", both "network" and "libnetwork.so" are refused.
	for (uint32 i = 0; i < systemLabels.CountItems(); i++) {
		const BString& label = systemLabels.ItemAt(i);
		BString soName("lib");
		soName << label << ".so";
		if (label == text || soName == text)
			return false;
	}
	// A new library goes to the end of the list and starts ticked.
	fLibraries.push_back(CustomLibrary{ text, true });
	return true;
}


bool
CustomLibraryList::RemoveUnticked()
{
	size_t before = fLibraries.size();
	// Copying into a new vector keeps the survivors in their old order; comparing sizes tells
	// whether anything went.
	std::vector<CustomLibrary> kept;
	for (const CustomLibrary& library : fLibraries) {
		if (library.ticked)
			kept.push_back(library);
	}
	fLibraries.swap(kept);
	return fLibraries.size() != before;
}


void
CustomLibraryList::SetTicked(int32 index, bool ticked)
{
	// An index out of range is ignored without any report.
	if (index >= 0 && index < CountLibraries())
		fLibraries[index].ticked = ticked;
}
