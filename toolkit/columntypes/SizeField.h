/*
 * BSizeField: a size in bytes as a cell value, shown by BSizeColumn.
 */
#ifndef _TOOLKIT_SIZE_FIELD_H
#define _TOOLKIT_SIZE_FIELD_H

#include <toolkit/columnlistview/Field.h>

#include <sys/types.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BSizeField : public BField {
public:
	explicit				BSizeField(off_t size);

	//! Changes the size; the row shows it once it is updated.
	void					SetSize(off_t size);
	off_t					Size() const;

private:
	off_t					fSize;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_SIZE_FIELD_H
