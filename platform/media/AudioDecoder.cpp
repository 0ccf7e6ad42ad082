// The built-in audio readers' shared parts: the order they are tried in and
// the sample conversion.

#include "media/AudioDecoder.h"

#include <math.h>
#include <string.h>

namespace BPrivate {

// The openers are tried in order until one returns a decoder; nullptr ends each list.
const audio_decoder_opener kAudioOpenersFirst[] = {
	open_sndfile_decoder,
	open_vorbis_decoder,
	nullptr
};

const audio_decoder_opener kAudioOpenersLast[] = {
	open_mpg123_decoder,
	nullptr
};


// The destructor is defined once here, so deleting a decoder through this base runs the derived
// destructor.
AudioDecoder::~AudioDecoder()
{
}


namespace {

// Scales, clamps and rounds to nearest; for example 1.0 times 32768 is 32768, which clamps to
// 32767, and -1.0 gives -32768.
template<typename Sample>
void
scale_to(const float* from, Sample* to, size_t count, float scale,
	float low, float high)
{
	for (size_t i = 0; i < count; i++) {
		float value = from[i] * scale;
		// Rounded to nearest; full-scale peaks clip rather than wrap
		if (value > high)
			value = high;
		else if (value < low)
			value = low;
		to[i] = (Sample)lrintf(value);
	}
}

} // namespace


// strncpy leaves no terminator when text fills size - 1 bytes, so the last byte is set; size must
// be at least 1.
void
set_format_text(char* target, size_t size, const char* text)
{
	strncpy(target, text, size - 1);
	target[size - 1] = '\0';
}


void
convert_float_samples(const float* from, void* to, size_t count,
	uint32 sampleFormat)
{
	// Any other sampleFormat leaves `to` untouched.
	switch (sampleFormat) {
		case B_AUDIO_FLOAT:
			// memmove allows from and to to overlap; when they are the same buffer, nothing is
			// copied.
			if (from != to)
				memmove(to, from, count * sizeof(float));
			break;
		case B_AUDIO_SHORT:
			scale_to(from, (int16*)to, count, 32768.0f, -32768.0f, 32767.0f);
			break;
		case B_AUDIO_INT:
			for (size_t i = 0; i < count; i++) {
				// The math is done in double, whose range takes the clamp bounds exactly; 1.0
				// gives 2147483648, which clamps to 2147483647.
				double value = (double)from[i] * 2147483648.0;
				if (value > 2147483647.0)
					value = 2147483647.0;
				else if (value < -2147483648.0)
					value = -2147483648.0;
				((int32*)to)[i] = (int32)lrint(value);
			}
			break;
		case B_AUDIO_CHAR:
			scale_to(from, (int8*)to, count, 128.0f, -128.0f, 127.0f);
			break;
		case B_AUDIO_UCHAR:
			for (size_t i = 0; i < count; i++) {
				// Unsigned 8-bit samples are offset by 128: 0.0 gives 128, -1.0 gives 0, and 1.0
				// gives 256, which clamps to 255.
				float value = from[i] * 128.0f + 128.0f;
				if (value > 255.0f)
					value = 255.0f;
				else if (value < 0.0f)
					value = 0.0f;
				((uint8*)to)[i] = (uint8)lrintf(value);
			}
			break;
	}
}

} // namespace BPrivate
