#!/bin/sh
# Runs the AVI fuzz target for a bounded time on seeds made with ffmpeg.
# usage: run-fuzz.sh FUZZER DICTIONARY [SECONDS]
set -eu
fuzzer=$1
dict=$2
seconds=${3:-20}
work=$(mktemp -d "${TMPDIR:-/tmp}/tessaly-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
ff="ffmpeg -hide_banner -loglevel error -y"
if command -v ffmpeg >/dev/null 2>&1; then
	$ff -f lavfi -i testsrc=size=16x16:rate=5 -f lavfi \
		-i sine=frequency=440:sample_rate=8000 -t 0.6 -c:v mjpeg -q:v 20 \
		-c:a pcm_u8 -ac 1 "$work/corpus/mjpeg.avi"
	$ff -f lavfi -i testsrc=size=16x16:rate=5 -f lavfi \
		-i sine=frequency=440:sample_rate=8000 -t 0.6 -c:v mpeg4 -g 2 \
		-c:a libmp3lame -b:a 32k -ac 1 "$work/corpus/mpeg4.avi"
	$ff -f lavfi -i sine=frequency=440:sample_rate=8000 -t 0.3 \
		-c:a adpcm_ms "$work/corpus/adpcm.avi"
fi
cd "$work"
exec "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=1024 \
	-malloc_limit_mb=64 -max_len=65536 -dict="$dict" -print_final_stats=1 \
	corpus
