/*
 * Installing a package whose payload is a 50 MiB archive, measured beside
 * a plain `unzip -o` of the same archive into the same kind of folder.
 * The package install adds the offset checks, the payload copy with its
 * digest, the entry checks and the uninstall record to what unzip does.
 */
#include "SpackEngine.h"

#include <kernel/OS.h>
#include <storage/Directory.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Empty update and result hooks keep the package build in the fixture silent.
class QuietEngine : public SpackEngine {
protected:
	void SendUpdate(const BString&) override {}
	void SendResult(uint32) override {}
};


int
RemoveOne(const char* path, const struct stat*, int type, struct FTW*)
{
	// FTW_DEPTH makes a folder come up (as FTW_DP) after its contents, so rmdir finds it empty;
	// everything else is unlinked.
	return type == FTW_DP ? rmdir(path) : unlink(path);
}


void
RemoveTree(const std::string& path)
{
	// FTW_PHYS keeps the walk from following symbolic links, and 16 caps the open descriptors it
	// uses.
	nftw(path.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}


int
Run(const std::vector<std::string>& arguments)
{
	std::vector<const char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(argument.c_str());
	argv.push_back(nullptr);
	int null = open("/dev/null", O_WRONLY);
	thread_id team = load_image_etc(int32(arguments.size()), argv.data(),
		nullptr, -1, null, null);
	close(null);
	// Stays -1 when no team could be started (a negative id), so the caller treats that as a
	// failure.
	status_t status = -1;
	if (team >= 0)
		wait_for_thread(team, &status);
	return status;
}


struct Fixture {
	std::string root;
	std::string package;
	std::string archive;
	bool ready = false;

	// The environment points the boot, home and runtime folders inside a fresh temporary root.
	// ready is set only on the last line, so any failed step leaves it false and both benchmarks
	// skip.
	Fixture()
	{
		char pattern[] = "/tmp/orvane-bench.XXXXXX";
		if (mkdtemp(pattern) == nullptr)
			return;
		root = pattern;
		setenv("ORVANE_ROOT", (root + "/boot").c_str(), 1);
		setenv("HOME", (root + "/home").c_str(), 1);
		setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
		mkdir((root + "/run").c_str(), 0700);

		// 56 files of 1 MiB, most incompressible and every fourth
		// text-like, so the archive comes to 50 MiB with real inflating to
		// do.
		std::string staging = root + "/staging/apps/Bench";
		create_directory(staging.c_str(), 0755);
		std::mt19937 random(42);
		std::vector<char> block(1 << 20);
		for (int i = 0; i < 56; i++) {
			for (size_t j = 0; j < block.size(); j++) {
				// Every fourth file (i % 4 == 3) uses 16 letters and compresses; the others are
				// random bytes.
				block[j] = i % 4 == 3 ? char('a' + random() % 16)
					: char(random());
			}
			std::ofstream(staging + "/file" + std::to_string(i),
				std::ios::binary).write(block.data(), block.size());
		}
		std::ofstream(root + "/licence.txt") << "licence";

		QuietEngine engine;
		engine.SetFolderToZip((root + "/staging").c_str());
		engine.SetStubFile(ORVANE_STUB);
		package = root + "/bench.opkg";
		engine.SetOutputFile(package.c_str());
		engine.SetLicenceFile((root + "/licence.txt").c_str());
		engine.SetProductName("Bench");
		if (engine.CreatePackage() != B_OK)
			return;
		fprintf(stderr, "payload: %lld bytes\n",
			(long long)engine.ArchiveSize());

		archive = root + "/payload.zip";
		std::ifstream in(package, std::ios::binary);
		// Copies the package from PackageOffset to its end, so unzip gets the same payload the
		// install reads.
		in.seekg(engine.PackageOffset());
		std::ofstream(archive, std::ios::binary) << in.rdbuf();
		ready = true;
	}

	~Fixture()
	{
		// The whole temporary tree is removed with the fixture, which as a static lives until
		// exit.
		if (!root.empty())
			RemoveTree(root);
	}
};


Fixture&
TheFixture()
{
	// Built on first use and shared, so both benchmarks use one package.
	static Fixture fixture;
	return fixture;
}


void
BM_InstallPackage(benchmark::State& state)
{
	Fixture& fixture = TheFixture();
	if (!fixture.ready) {
		state.SkipWithError("the package could not be built");
		return;
	}
	std::string target = fixture.root + "/target";
	for (auto _ : state) {
		// The old target is removed and recreated outside the timing, so every run installs into
		// an empty folder.
		state.PauseTiming();
		RemoveTree(target);
		mkdir(target.c_str(), 0755);
		state.ResumeTiming();
		if (Run({ fixture.package, target }) != 0)
			state.SkipWithError("the install failed");
	}
}


void
BM_PlainUnzip(benchmark::State& state)
{
	Fixture& fixture = TheFixture();
	if (!fixture.ready) {
		state.SkipWithError("the package could not be built");
		return;
	}
	std::string target = fixture.root + "/target";
	for (auto _ : state) {
		state.PauseTiming();
		RemoveTree(target);
		mkdir(target.c_str(), 0755);
		state.ResumeTiming();
		if (Run({ "unzip", "-o", fixture.archive, "-d", target }) != 0)
			state.SkipWithError("unzip failed");
	}
}

} // namespace

BENCHMARK(BM_InstallPackage)->Unit(benchmark::kMillisecond)->UseRealTime()
	->MinTime(3);
BENCHMARK(BM_PlainUnzip)->Unit(benchmark::kMillisecond)->UseRealTime()
	->MinTime(3);

BENCHMARK_MAIN();
