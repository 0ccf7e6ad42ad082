// BPrivate::Extractor: the defaults of the add-on interface.

#include "media/MediaExtractor.h"

namespace BPrivate {

// The source stays null until the host calls SetSource before Sniff.
Extractor::Extractor()
	:
	fSource(nullptr)
{
}


Extractor::~Extractor()
{
}


const char*
Extractor::Copyright()
{
	return nullptr;
}


status_t
Extractor::SniffFormat(const media_format*, int32*, int32*)
{
	return B_NOT_SUPPORTED;
}


status_t
Extractor::Perform(perform_code, void*)
{
	return B_NOT_SUPPORTED;
}


status_t
Extractor::ControlFile(int32, void*, size_t)
{
	return B_NOT_SUPPORTED;
}


// Reserved virtual slots with empty bodies.
void Extractor::_ReservedExtractor1() {}
void Extractor::_ReservedExtractor2() {}
void Extractor::_ReservedExtractor3() {}
void Extractor::_ReservedExtractor4() {}

} // namespace BPrivate
