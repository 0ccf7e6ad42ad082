// The exports of the AVI extractor add-on.

#include "AVIExtractor.h"

extern "C" {

__attribute__((visibility("default"))) BPrivate::Extractor*
instantiate_extractor()
{
	return new AVIExtractor;
}

__attribute__((visibility("default"))) const char* mime_type_sniffer
	= "video/avi";

}
