/*
 * Flattening and unflattening a message, measured beside memcpy of the
 * same number of bytes: one message with a single 1 MiB raw field (the
 * shape of a settings record carrying a bitmap) and one with 10,000 small
 * fields (the shape of a large project file).
 */
#include <app/Message.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

BMessage
OneLargeField()
{
	BMessage message('bnch');
	std::vector<char> payload(1 << 20, 'x');
	message.AddData("payload", B_RAW_TYPE, payload.data(), payload.size());
	return message;
}

BMessage
ManySmallFields()
{
	BMessage message('bnch');
	char text[32];
	for (int i = 0; i < 5000; i++) {
		snprintf(text, sizeof(text), "file-%05d.cpp", i);
		message.AddString("path", text);
		message.AddInt32("flags", i);
	}
	return message;
}

void
RoundTrip(benchmark::State& state, const BMessage& message)
{
	const ssize_t size = message.FlattenedSize();
	std::vector<char> buffer(size);
	for (auto _ : state) {
		if (message.Flatten(buffer.data(), size) != B_OK) {
			state.SkipWithError("flatten failed");
			break;
		}
		BMessage copy;
		if (copy.Unflatten(buffer.data(), size) != B_OK) {
			state.SkipWithError("unflatten failed");
			break;
		}
		benchmark::DoNotOptimize(copy.what);
	}
	state.SetBytesProcessed(state.iterations() * size);
}

void
CopyOnly(benchmark::State& state, const BMessage& message)
{
	const ssize_t size = message.FlattenedSize();
	std::vector<char> source(size, 'x');
	std::vector<char> target(size);
	for (auto _ : state) {
		// The peer: the bytes written once and read back once.
		memcpy(target.data(), source.data(), size);
		benchmark::ClobberMemory();
		memcpy(source.data(), target.data(), size);
		benchmark::ClobberMemory();
	}
	state.SetBytesProcessed(state.iterations() * size);
}

void BM_Message_OneMiBField(benchmark::State& state)
{
	static const BMessage message = OneLargeField();
	RoundTrip(state, message);
}

void BM_Memcpy_OneMiBField(benchmark::State& state)
{
	static const BMessage message = OneLargeField();
	CopyOnly(state, message);
}

void BM_Message_TenThousandFields(benchmark::State& state)
{
	static const BMessage message = ManySmallFields();
	RoundTrip(state, message);
}

void BM_Memcpy_TenThousandFields(benchmark::State& state)
{
	static const BMessage message = ManySmallFields();
	CopyOnly(state, message);
}

} // namespace

BENCHMARK(BM_Message_OneMiBField);
BENCHMARK(BM_Memcpy_OneMiBField);
BENCHMARK(BM_Message_TenThousandFields);
BENCHMARK(BM_Memcpy_TenThousandFields);

BENCHMARK_MAIN();
