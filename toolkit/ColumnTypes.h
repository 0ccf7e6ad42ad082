/*
 * The ready-made columns and fields of the column list view: a titled base
 * column and text, date, size, integer, percentage-bar and bitmap columns
 * with the fields they show.
 *
 *	column			field			cell
 *	BStringColumn	BStringField	the text, truncated by the column's mode
 *	BDateColumn		BDateField		the longest date format that fits
 *	BSizeColumn		BSizeField		bytes, or KB, MB, GB, TB
 *	BIntegerColumn	BIntegerField	the number
 *	BGraphColumn	BIntegerField	a percentage bar with "n%"
 *	BBitmapColumn	BBitmapField	the bitmap
 *
 * The string and bitmap columns take only their own fields into a row; the
 * others take any field, draw only their own and sort the others after
 * them.
 */
#ifndef _TOOLKIT_COLUMN_TYPES_H
#define _TOOLKIT_COLUMN_TYPES_H

#include <toolkit/columntypes/BitmapColumn.h>
#include <toolkit/columntypes/BitmapField.h>
#include <toolkit/columntypes/DateColumn.h>
#include <toolkit/columntypes/DateField.h>
#include <toolkit/columntypes/GraphColumn.h>
#include <toolkit/columntypes/IntegerColumn.h>
#include <toolkit/columntypes/IntegerField.h>
#include <toolkit/columntypes/SizeColumn.h>
#include <toolkit/columntypes/SizeField.h>
#include <toolkit/columntypes/StringColumn.h>
#include <toolkit/columntypes/StringField.h>
#include <toolkit/columntypes/TitledColumn.h>

#endif // _TOOLKIT_COLUMN_TYPES_H
