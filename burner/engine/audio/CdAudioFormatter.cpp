// Formatting decoded audio as CD audio.

#include "engine/audio/CdAudioFormatter.h"

#include <math.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <soxr.h>

namespace {

void
append_cd_samples(const float* samples, size_t count,
	std::vector<int16>& output)
{
	size_t start = output.size();
	output.resize(start + count);
	int16* target = output.data() + start;
	size_t i = 0;
#ifdef __SSE2__
	// Rounded to nearest by the conversion, clipped by the saturating pack
	const __m128 scale = _mm_set1_ps(32768.0f);
	// Eight samples are handled per pass: products are rounded to int32, then packed to int16 with
	// saturation, so 1.0 becomes 32768 and saturates to 32767. The last count % 8 samples go
	// through the loop below.
	for (; i + 8 <= count; i += 8) {
		__m128i low = _mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(samples + i),
			scale));
		__m128i high = _mm_cvtps_epi32(_mm_mul_ps(
			_mm_loadu_ps(samples + i + 4), scale));
		_mm_storeu_si128((__m128i*)(target + i), _mm_packs_epi32(low, high));
	}
#endif
	for (; i < count; i++) {
		float value = samples[i] * 32768.0f;
		// Clamping before rounding keeps lrintf within int16: 1.0 gives 32767, -1.0 gives -32768
		// and 0.5 gives 16384.
		if (value > 32767.0f)
			value = 32767.0f;
		else if (value < -32768.0f)
			value = -32768.0f;
		target[i] = (int16)lrintf(value);
	}
}

} // namespace


CdAudioFormatter::CdAudioFormatter(double rate, uint32 channels)
	:
	fStatus(B_OK),
	fChannels(channels),
	fResampler(nullptr)
{
	// Written as !(in range), so a NaN rate, which fails both comparisons, is refused too. A
	// refused format makes every later Process and Flush return it.
	if (channels == 0 || !(rate >= 1.0 && rate <= 1e6)) {
		fStatus = B_MEDIA_BAD_FORMAT;
		return;
	}
	if (rate != kRate) {
		soxr_error_t error = nullptr;
		soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
		soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
		// The resampler is built for kChannels rather than channels, because Process turns every
		// input into stereo first. At kRate no resampler is made and samples pass straight
		// through.
		fResampler = soxr_create(rate, kRate, kChannels, &error, &io,
			&quality, nullptr);
		if (error != nullptr || fResampler == nullptr)
			fStatus = B_MEDIA_BAD_FORMAT;
	}
}


CdAudioFormatter::~CdAudioFormatter()
{
	if (fResampler != nullptr)
		soxr_delete((soxr_t)fResampler);
}


status_t
CdAudioFormatter::Process(const float* frames, int64 frameCount,
	std::vector<int16>& output)
{
	if (fStatus != B_OK)
		return fStatus;
	if (frameCount <= 0)
		return B_OK;
	const float* stereo = frames;
	// Mono is copied into both sides, and wider input keeps only its first two channels: mono
	// frames a, b become a a b b. fStereo is a member, so its storage is reused across calls.
	if (fChannels != kChannels) {
		fStereo.resize(frameCount * kChannels);
		for (int64 frame = 0; frame < frameCount; frame++) {
			const float* source = frames + frame * fChannels;
			fStereo[frame * 2] = source[0];
			fStereo[frame * 2 + 1] = fChannels == 1 ? source[0] : source[1];
		}
		stereo = fStereo.data();
	}
	if (fResampler == nullptr) {
		append_cd_samples(stereo, frameCount * kChannels, output);
		return B_OK;
	}
	return _Resample(stereo, frameCount, output);
}


status_t
CdAudioFormatter::Flush(std::vector<int16>& output)
{
	if (fStatus != B_OK)
		return fStatus;
	if (fResampler == nullptr)
		return B_OK;
	return _Resample(nullptr, 0, output);
}


status_t
CdAudioFormatter::_Resample(const float* stereo, int64 frameCount,
	std::vector<int16>& output)
{
	soxr_t resampler = (soxr_t)fResampler;
	// room holds all the output of one call when the input rate is at least 8000; at lower rates
	// the loop takes more passes.
	size_t room = (size_t)(frameCount * (double)kRate / 8000.0) + 4096;
	fResampled.resize(room * kChannels);
	size_t consumed = 0;
	do {
		size_t inputDone = 0;
		size_t outputDone = 0;
		soxr_error_t error = soxr_process(resampler,
			stereo != nullptr ? stereo + consumed * kChannels : nullptr,
			stereo != nullptr ? frameCount - consumed : 0, &inputDone,
			fResampled.data(), room, &outputDone);
		// The error is also stored in fStatus, so every later Process or Flush fails with it.
		if (error != nullptr)
			return fStatus = B_ERROR;
		consumed += inputDone;
		append_cd_samples(fResampled.data(), outputDone * kChannels, output);
		// At the end the resampler is drained until it gives no more
		if (stereo == nullptr && outputDone == 0)
			break;
		// A pass that takes no input and gives no output ends the loop while input remains, so it
		// does not repeat forever.
		if (stereo != nullptr && inputDone == 0 && outputDone == 0)
			break;
	} while (stereo == nullptr || consumed < (size_t)frameCount);
	return B_OK;
}
