#pragma once

#include <functional>

/// A benchmark times our code and a reference in the same run, and their ratio must stay under a limit:
///
///     ZT_BENCHMARK(dataset_post, 2) {
///         ...make the data...
///         return zt::bench::compare([&] { ours(); }, [&] { bare(); });
///     }
///
/// Start the line with the macro: ./bench.sh finds benchmarks by it. Databases are as durable as real ones here.
#define ZT_BENCHMARK(name, limit)                                                                                      \
    static zt::bench::Timing benchmark_##name();                                                                       \
    static const bool registered_##name = zt::bench::add(#name, limit, benchmark_##name);                              \
    static zt::bench::Timing benchmark_##name()

namespace zt::bench {

struct Timing {
    double seconds = 0;
    double reference_seconds = 0;

    double ratio() const { return seconds / reference_seconds; }
};

/// How long `work` takes.
double seconds(const std::function<void()>& work);

/// Runs both in turn, `rounds` times, and takes the best time of each.
Timing compare(const std::function<void()>& work, const std::function<void()>& reference, int rounds = 3);

/// The one with the worse ratio.
Timing slower(Timing one, Timing other);

/// The bytes of heap in use: read it before and after to weigh something.
double heap_bytes();
/// The most memory that the process has held.
double peak_memory_bytes();

/// Prints a further figure of the running benchmark, "NAME what=V limit=L", and fails it when over the limit.
void check(const char* what, double value, double limit);

bool add(const char* name, double limit, Timing (*run)());

} // namespace zt::bench
