// The DSP modules' benchmarks: every model's (tests/dsp/<id>/*Benchmark.cpp)
// in one program.

#include "DspBenchmark.h"

BENCHMARK_MAIN();
