/*
 * Keeps the link table as two parallel lists, fHeaders and fLibraries, where entry i of one
 * belongs with entry i of the other. AddLines splits each line at its first "->" and passes the
 * pair to AddLink, which keeps the first library given for a header. IsHeaderFound walks the
 * headers for an include name. SelectLibraries turns each hit's library into a check-box label
 * through LabelFor and adds it to the caller's ticked list.
 */
#include "core/makefile/LinkTable.h"

#include <support/BootPath.h>
#include <support/Errors.h>

// AddLink never treats this header as a duplicate, and IsHeaderFound skips it, so these libraries
// are listed but never ticked by a header.
static const char* const kNoHeader = ":nil:";


BString
default_link_table_path()
{
	BString path = installed_data_folder();
	path << "/Forgewright/settings/link2libs";
	return path;
}


status_t
LinkTable::LoadFromFile(const char* path)
{
	BString text;
	status_t status = text.LoadFromFile(path);
	if (status != B_OK)
		return status;
	AddLines(text);
	return B_OK;
}


void
LinkTable::AddLines(const BString& text)
{
	BStringList lines;
	lines.SplitString(text, "\n");
	for (uint32 i = 0; i < lines.CountItems(); i++) {
		BString line = lines.ItemAt(i);
		// A file written on another system may end its lines in "\r\n".
		if (line.EndsWith("\r"))
			line.Truncate(line.Length() - 1);
		if (line.IsEmpty())
			continue;
		int32 arrow = line.FindFirst("->");
		// Covers both a missing arrow (-1) and one at the start (0); the whole line, arrow
		// included, is kept as the library.
		if (arrow <= 0) {
			AddLink(BString(kNoHeader), line);
			continue;
		}
		BString header(line.String(), arrow);
		// The +2 steps over "->", and neither side is trimmed: "Window.h -> be" gives header
		// "Window.h " and library " be", whose label LabelFor makes "be".
		BString library(line.String() + arrow + 2);
		AddLink(header, library);
	}
}


void
LinkTable::AddLink(const BString& header, const BString& library)
{
	if (header != kNoHeader && fHeaders.HasItem(header))
		return;
	fHeaders.AddItem(header);
	fLibraries.AddItem(library);
}


BString
LinkTable::LabelFor(const BString& library)
{
	BString label(library);
	label.RemoveSet(" \t");
	return label;
}


BStringList
LinkTable::LibraryLabels() const
{
	BStringList labels;
	for (uint32 i = 0; i < fLibraries.CountItems(); i++) {
		BString label = LabelFor(fLibraries.ItemAt(i));
		if (!label.IsEmpty() && !labels.HasItem(label))
			labels.AddItem(label);
	}
	return labels;
}


bool
LinkTable::IsHeaderFound(const BString& header, int32& index) const
{
	index = -1;
	if (header.IsEmpty())
		return false;
	BString tail("/");
	tail << header;
	for (uint32 i = 0; i < fHeaders.CountItems(); i++) {
		const BString& entry = fHeaders.ItemAt(i);
		if (entry == kNoHeader)
			continue;
		if (entry == header || entry.EndsWith(tail.String())) {
			index = (int32)i;
			return true;
		}
	}
	return false;
}


bool
LinkTable::SelectLibraries(const BStringList& headers,
	BStringList& ticked) const
{
	bool changed = false;
	for (uint32 i = 0; i < headers.CountItems(); i++) {
		int32 index;
		if (!IsHeaderFound(headers.ItemAt(i), index))
			continue;
		// The index is valid for fLibraries because AddLink always appends to both lists together.
		BString label = LabelFor(fLibraries.ItemAt(index));
		if (label.IsEmpty() || ticked.HasItem(label))
			continue;
		ticked.AddItem(label);
		changed = true;
	}
	return changed;
}
