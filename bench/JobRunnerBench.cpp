/*
 * The job runner reading a tool that prints 1,000,000 progress lines in
 * cdrecord's format, through ExecuteCommand() with the burn interpreter
 * (every line matches its "MB written" pattern and is echoed to the log),
 * beside cat reading the same tool's output into /dev/null.
 *
 * The tool is the same in both: awk formatting the lines one by one, as a
 * real tool would. The job has no messenger, so the progress replies go
 * nowhere; the reading, echoing and matching are what is measured.
 */
#include "engine/jobs/MediaLooper.h"

#include <toolkit/PipeMgr.h>

#include <benchmark/benchmark.h>

#include <stdio.h>

namespace {

const char* kTool = "awk 'BEGIN { for (i = 0; i < 1000000; i++) "
	"printf \"Track 01: %4d of  300 MB written (fifo 100%%) [buf  99%%]"
	"  4.1x.\\n\", i % 300 }'";


void
BM_ExecuteCommand(benchmark::State& state)
{
	MediaLooper* looper = new MediaLooper;
	FILE* log = fopen("/dev/null", "w");
	looper->SetLog(log);
	for (auto _ : state) {
		BString command(kTool);
		int32 result = looper->ExecuteCommand(&command,
			MediaLooper::kBurnCdSelector, nullptr);
		benchmark::DoNotOptimize(result);
	}
	state.SetItemsProcessed(state.iterations() * 1000000);
	looper->Quit();
	fclose(log);
}


void
BM_CatToDevNull(benchmark::State& state)
{
	PipeMgr pipe;
	BString command(kTool);
	command << " | cat > /dev/null";
	pipe << "/bin/sh" << "-c" << command;
	for (auto _ : state) {
		int status = pipe.Pipe();
		benchmark::DoNotOptimize(status);
	}
	state.SetItemsProcessed(state.iterations() * 1000000);
}

} // namespace


BENCHMARK(BM_ExecuteCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CatToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
