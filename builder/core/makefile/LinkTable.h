/*
 * LinkTable: the header-to-library table ("link2libs"), which says which
 * library provides a header, and the header lookups the libraries tab makes
 * with it.
 *
 * The file is plain text, one entry a line: a header as written in an
 * include (possibly with a sub-folder, "interface/Window.h"), "->", and
 * its library. A line without "->", or starting with it, names a library
 * no header maps to; it is kept under the header ":nil:".
 */
#ifndef _LINK_TABLE_H
#define _LINK_TABLE_H

#include <orvane/StringList.h>
#include <support/String.h>

using Orv::Support::BStringList;

/*! The table that comes with Forgewright, in its "settings" data folder
	(installed with the suite). */
BString default_link_table_path();

class LinkTable {
public:
	//! Reads the table file; B_ENTRY_NOT_FOUND when it is missing.
	status_t				LoadFromFile(const char* path);
	//! Adds every line of `text` as described above.
	void					AddLines(const BString& text);
	/*! Adds one mapping; a header already in the table is ignored (the
		first line wins), ":nil:" entries are always taken. */
	void					AddLink(const BString& header,
								const BString& library);

	int32					CountLinks() const
								{ return (int32)fHeaders.CountItems(); }
	const BStringList&		Headers() const { return fHeaders; }
	const BStringList&		Libraries() const { return fLibraries; }

	/*! The labels of the libraries' check boxes in table order: each
		library without blanks and tabs, every label once. */
	BStringList				LibraryLabels() const;

	/*! Finds `header` in the table: an entry matches when it is the
		header or ends in "/" + header (whole path components, so
		"Window.h" finds "interface/Window.h" but not
		"interface/MyWindow.h"). Gives the first match's index, or -1. */
	bool					IsHeaderFound(const BString& header,
								int32& index) const;

	/*! Ticks, in `ticked`, the label of every library that provides one of
		`headers`, in first-found order; labels already ticked stay and
		none is removed. True when anything was added. */
	bool					SelectLibraries(const BStringList& headers,
								BStringList& ticked) const;

	//! A library name as its check box shows it: blanks and tabs removed.
	static BString			LabelFor(const BString& library);

private:
	BStringList				fHeaders;
	BStringList				fLibraries;
};

#endif // _LINK_TABLE_H
