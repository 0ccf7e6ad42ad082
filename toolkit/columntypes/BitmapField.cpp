/*
 * Holds a bitmap pointer for one cell. SetBitmap and Bitmap only store and return it, and the
 * destructor frees nothing.
 */
#include "BitmapField.h"

namespace Orv {
namespace Experimental {
namespace Interface {

BBitmapField::BBitmapField(BBitmap* bitmap)
	:
	fBitmap(bitmap)
{
}


BBitmapField::~BBitmapField()
{
}


void
BBitmapField::SetBitmap(BBitmap* bitmap)
{
	fBitmap = bitmap;
}


const BBitmap*
BBitmapField::Bitmap() const
{
	return fBitmap;
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
