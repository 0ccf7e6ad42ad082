// Audio fixtures made with the real encoders.

#include "AudioFixtures.h"

#include "kernel/OS.h"
#include "testing/TempFolder.h"

#include <fcntl.h>
#include <math.h>
#include <string.h>
#include <unistd.h>

namespace {

// Keeps ffmpeg's output to errors only, stops it reading stdin, and lets it overwrite an existing
// output.
const char* const kFfmpeg[] = { "ffmpeg", "-hide_banner", "-loglevel",
	"error", "-nostdin", "-y" };


// The common flags go first, then the given arguments, so every call's output path ends up last.
std::vector<std::string>
ffmpeg(std::initializer_list<std::string> arguments)
{
	std::vector<std::string> argv(std::begin(kFfmpeg), std::end(kFfmpeg));
	argv.insert(argv.end(), arguments);
	return argv;
}


// Writes a 2-second 440 Hz sine at 80 % volume as 16-bit little-endian PCM. Returns the path, or
// "" if ffmpeg failed.
std::string
make_tone_wave(const std::string& path, int rate, int channels)
{
	std::string source = "sine=frequency=440:sample_rate="
		+ std::to_string(rate) + ":duration=2";
	if (!run_program(ffmpeg({ "-f", "lavfi", "-i", source, "-af",
			"volume=0.8", "-ac", std::to_string(channels), "-c:a",
			"pcm_s16le", path }))) {
		return "";
	}
	return path;
}


std::vector<char>
read_all(const std::string& path)
{
	std::string content = read_test_file(path);
	return std::vector<char>(content.begin(), content.end());
}

} // namespace


// Starts the program with stdin, stdout and stderr all on /dev/null, then waits for it. It
// succeeds only if launching, waiting and the exit code 0 all succeed.
bool
run_program(const std::vector<std::string>& argv)
{
	std::vector<const char*> args;
	for (const std::string& arg : argv)
		args.push_back(arg.c_str());
	args.push_back(nullptr);
	int null = open("/dev/null", O_RDWR | O_CLOEXEC);
	thread_id team = load_image_etc((int32)argv.size(), args.data(), nullptr,
		null, null, null);
	// The child already holds its own copies of the descriptor, and O_CLOEXEC keeps it out of any
	// other program started later, so this copy can be closed at once.
	close(null);
	if (team < 0)
		return false;
	status_t exitStatus = -1;
	// The thread id returned by load_image_etc is the new team's main thread, so waiting on it
	// yields the program's exit status.
	if (wait_for_thread(team, &exitStatus) != B_OK)
		return false;
	return exitStatus == 0;
}


std::string
make_audio_fixture(const std::string& folder, const std::string& name,
	AudioFixtureKind kind)
{
	std::string path = folder + "/" + name;
	// A hidden temporary WAV named after the fixture, used as encoder input. Distinct fixture
	// names in one folder cannot share it.
	std::string tone = folder + "/.tone-" + name + ".wav";
	bool made = false;
	switch (kind) {
		// The WAV kinds write the fixture directly and return, so no temporary tone is made.
		case kCdWave:
			return make_tone_wave(path, 44100, 2);
		case kMono8kWave:
			return make_tone_wave(path, 8000, 1);
		case kCbrMp3:
			made = !make_tone_wave(tone, 44100, 2).empty()
				&& run_program({ "lame", "--quiet", "-b", "128", tone, path });
			break;
		case kVbrMp3:
			made = !make_tone_wave(tone, 44100, 2).empty()
				&& run_program({ "lame", "--quiet", "-V", "4", tone, path });
			break;
		case kNoXingMp3:
			made = !make_tone_wave(tone, 44100, 2).empty()
				&& run_program({ "lame", "--quiet", "-t", "-b", "128", tone,
					path });
			break;
		case kMono22kMp3:
			made = run_program(ffmpeg({ "-f", "lavfi", "-i",
				"sine=frequency=440:sample_rate=22050:duration=2", "-ac", "1",
				"-c:a", "libmp3lame", "-b:a", "32k", path }));
			break;
		case kStereoOgg:
			made = !make_tone_wave(tone, 44100, 2).empty()
				&& run_program({ "oggenc", "-Q", "-q", "2", "-o", path, tone });
			break;
		case kMono48kOgg:
			made = run_program(ffmpeg({ "-f", "lavfi", "-i",
				"sine=frequency=440:sample_rate=48000:duration=2", "-ac", "1",
				"-c:a", "libvorbis", "-q:a", "2", path }));
			break;
	}
	// Removes the temporary tone in every case that reaches here. For kinds that made none, unlink
	// simply fails.
	unlink(tone.c_str());
	return made ? path : "";
}


std::vector<float>
ffmpeg_decode_float(const std::string& path, int rate, int channels)
{
	std::string raw = path + ".ffmpeg.f32";
	std::vector<std::string> argv = ffmpeg({ "-i", path });
	// Without a rate, ffmpeg keeps the file's own rate and channels. With a rate, it resamples
	// through soxr and remixes to the given channel count.
	if (rate > 0) {
		argv.insert(argv.end(), { "-af", "aresample=resampler=soxr", "-ar",
			std::to_string(rate), "-ac", std::to_string(channels) });
	}
	argv.insert(argv.end(), { "-f", "f32le", raw });
	std::vector<float> samples;
	if (!run_program(argv))
		return samples;
	std::vector<char> bytes = read_all(raw);
	unlink(raw.c_str());
	// A trailing partial sample is dropped, because the byte count is divided down to whole
	// floats.
	samples.resize(bytes.size() / sizeof(float));
	memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
	return samples;
}


std::vector<int16>
ffmpeg_decode_cd(const std::string& path, bool mono)
{
	std::string raw = path + ".ffmpeg.s16";
	std::vector<int16> samples;
	std::string filter = "aresample=resampler=soxr";
	// Copies the single input channel to both outputs at full level, instead of letting ffmpeg
	// upmix.
	if (mono)
		filter += ",pan=stereo|c0=c0|c1=c0";
	if (!run_program(ffmpeg({ "-i", path, "-af", filter, "-ar", "44100",
			"-ac", "2", "-f", "s16le", raw }))) {
		return samples;
	}
	std::vector<char> bytes = read_all(raw);
	unlink(raw.c_str());
	samples.resize(bytes.size() / sizeof(int16));
	memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16));
	return samples;
}


// Returns 0 for a zero count. The samples are compared as doubles, so float rounding does not hide
// a difference.
double
max_sample_difference(const float* a, const float* b, size_t count)
{
	double worst = 0;
	for (size_t i = 0; i < count; i++)
		worst = fmax(worst, fabs((double)a[i] - (double)b[i]));
	return worst;
}
