#include "bench/kit/benchmark.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <sys/resource.h>

namespace zt::bench {
namespace {

struct Benchmark {
    double limit;
    Timing (*run)();
};

std::map<std::string, Benchmark>& benchmarks() {
    static std::map<std::string, Benchmark> all;
    return all;
}

const char* running = "";
bool limits_met = true;

} // namespace

bool add(const char* name, double limit, Timing (*run)()) {
    return benchmarks().emplace(name, Benchmark{limit, run}).second;
}

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Timing compare(const std::function<void()>& work, const std::function<void()>& reference, int rounds) {
    Timing best{INFINITY, INFINITY};
    for (int round = 0; round < rounds; ++round) {
        best.reference_seconds = std::min(best.reference_seconds, seconds(reference));
        best.seconds = std::min(best.seconds, seconds(work));
    }
    return best;
}

Timing slower(Timing one, Timing other) {
    return one.ratio() > other.ratio() ? one : other;
}

double heap_bytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

double peak_memory_bytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

void check(const char* what, double value, double limit) {
    std::printf("%s %s=%.2f limit=%g\n", running, what, value, limit);
    limits_met &= value <= limit;
}

} // namespace zt::bench

int main(int argc, char** argv) {
    using namespace zt::bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir runtime_folder;
    qputenv("XDG_RUNTIME_DIR", runtime_folder.path().toUtf8());
    const QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 2 || !benchmarks().contains(argv[1])) {
        std::fprintf(stderr, "usage: %s BENCHMARK\n", argv[0]);
        return 2;
    }
    running = argv[1];
    const Benchmark& benchmark = benchmarks().at(running);
    const Timing timing = benchmark.run();
    std::printf("%s seconds=%.4f ratio=%.2f limit=%g\n", running, timing.seconds, timing.ratio(), benchmark.limit);
    return limits_met && timing.ratio() <= benchmark.limit ? 0 : 1;
}
