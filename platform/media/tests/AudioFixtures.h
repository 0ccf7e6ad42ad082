/*
 * Audio files for the tests, made with the real encoders (ffmpeg, lame,
 * sox, oggenc), and ffmpeg's decoding of them to compare against.
 */
#ifndef _AUDIO_FIXTURES_H
#define _AUDIO_FIXTURES_H

#include <support/SupportDefs.h>

#include <string>
#include <vector>

enum AudioFixtureKind {
	kCdWave,			// 2 s, 44,100 Hz stereo 16-bit WAV
	kCbrMp3,			// 128 kb/s from the CD WAV
	kVbrMp3,			// lame -V 4 from the CD WAV
	kNoXingMp3,			// lame -t: no Xing/LAME header
	kMono22kMp3,		// 22,050 Hz mono
	kStereoOgg,			// oggenc from the CD WAV
	kMono48kOgg,		// 48,000 Hz mono
	kMono8kWave			// 8,000 Hz mono 16-bit WAV
};

//! Runs a program with its arguments, output discarded; true when it
//! exits with 0.
bool run_program(const std::vector<std::string>& argv);

//! Makes the fixture `kind` as `folder`/`name`; its path, "" on failure.
std::string make_audio_fixture(const std::string& folder,
	const std::string& name, AudioFixtureKind kind);

/*! ffmpeg's decoding of `path` as interleaved float samples; with a rate,
	resampled (by soxr) to it and to `channels` channels. */
std::vector<float> ffmpeg_decode_float(const std::string& path,
	int rate = 0, int channels = 0);
/*! ffmpeg's decoding to 44,100 Hz stereo 16-bit samples; a mono source
	is played at full level on both channels (ffmpeg's own upmix would
	lower it by 3 dB). */
std::vector<int16> ffmpeg_decode_cd(const std::string& path,
	bool mono = false);

//! The largest difference of two sample runs over their common length.
double max_sample_difference(const float* a, const float* b, size_t count);

#endif // _AUDIO_FIXTURES_H
