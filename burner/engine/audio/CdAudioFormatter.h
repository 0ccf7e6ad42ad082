/*
 * CdAudioFormatter: turns decoded audio of any frame rate and channel count
 * into CD audio, 44,100 Hz 16-bit stereo. Other rates are resampled with
 * libsoxr; mono is played on both channels; of more channels the first
 * two (front left and right) are kept.
 */
#ifndef _CD_AUDIO_FORMATTER_H
#define _CD_AUDIO_FORMATTER_H

#include <support/SupportDefs.h>

#include <vector>

class CdAudioFormatter {
public:
	static const uint32		kRate = 44100;
	static const uint32		kChannels = 2;

	//! A formatter for interleaved float input of `rate` and `channels`.
							CdAudioFormatter(double rate, uint32 channels);
							~CdAudioFormatter();

	//! B_OK when the input can be formatted.
	status_t				InitCheck() const { return fStatus; }

	/*! Formats `frameCount` input frames; the CD frames made are appended
		to `output` (interleaved 16-bit). */
	status_t				Process(const float* frames, int64 frameCount,
								std::vector<int16>& output);
	//! Appends the frames the resampler still holds, at the end.
	status_t				Flush(std::vector<int16>& output);

private:
	status_t				_Resample(const float* stereo, int64 frameCount,
								std::vector<int16>& output);

	status_t				fStatus;
	uint32					fChannels;
	void*					fResampler;		// soxr_t, when resampling
	std::vector<float>		fStereo;
	std::vector<float>		fResampled;
};

#endif // _CD_AUDIO_FORMATTER_H
