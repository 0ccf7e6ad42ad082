/*
 * Converting a 10-minute 192 kb/s stereo MP3 to a CD audio WAV: the
 * converter of the burner engine (libmpg123 through the media kit, WAV
 * written by libsndfile) beside `ffmpeg -i in.mp3 -ar 44100 -ac 2 out.wav`.
 * Both write into the same cache folder, so both pay for the same disk.
 */
#include <engine/audio/AudioCodes.h>
#include <engine/audio/MediaConverter.h>
#include <storage/Entry.h>

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string&
TenMinuteMp3()
{
	static std::string path;
	if (!path.empty())
		return path;
	std::string folder = AUDIO_BENCH_CACHE;
	mkdir(folder.c_str(), 0755);
	path = folder + "/ten-minutes.mp3";
	struct stat st;
	if (stat(path.c_str(), &st) != 0) {
		fprintf(stderr, "making %s with ffmpeg and lame...\n", path.c_str());
		// Two tones and noise, so the encoder has real work to keep
		std::string command = "ffmpeg -hide_banner -loglevel error -y"
			" -f lavfi -i 'sine=frequency=440:sample_rate=44100:duration=600'"
			" -f lavfi -i 'anoisesrc=color=pink:sample_rate=44100:"
			"amplitude=0.2:duration=600'"
			" -filter_complex '[0][1]amerge=inputs=2' -ac 2 -f wav - |"
			" lame --quiet -b 192 - '" + path + ".part' && mv '" + path
			+ ".part' '" + path + "'";
		if (system(command.c_str()) != 0) {
			fprintf(stderr, "making the MP3 failed\n");
			exit(1);
		}
	}
	return path;
}


void
BM_MediaConverter(benchmark::State& state)
{
	std::string source = TenMinuteMp3();
	std::string folder = std::string(AUDIO_BENCH_CACHE) + "/converter";
	mkdir(folder.c_str(), 0755);
	MediaConverter converter;
	entry_ref ref;
	get_ref_for_path(source.c_str(), &ref);
	for (auto _ : state) {
		BString output = converter.CreateOutputPath(ref.name, "wav",
			folder.c_str());
		unlink(output.String());
		BMessage request(kConvertFilesMessage);
		request.AddRef("refs", &ref);
		converter.SetDataForConversion(&request, 0);
		if (converter.StartConvert(&request, folder.c_str()) != 0)
			state.SkipWithError("conversion failed");
	}
}


void
BM_Ffmpeg(benchmark::State& state)
{
	std::string source = TenMinuteMp3();
	std::string output = std::string(AUDIO_BENCH_CACHE) + "/ffmpeg.wav";
	std::string command = "ffmpeg -hide_banner -loglevel error -nostdin -y"
		" -i '" + source + "' -ar 44100 -ac 2 '" + output + "'";
	for (auto _ : state) {
		if (system(command.c_str()) != 0)
			state.SkipWithError("ffmpeg failed");
	}
}

} // namespace

BENCHMARK(BM_MediaConverter)->Unit(benchmark::kMillisecond)->UseRealTime()
	->Iterations(5);
BENCHMARK(BM_Ffmpeg)->Unit(benchmark::kMillisecond)->UseRealTime()
	->Iterations(5);

BENCHMARK_MAIN();
