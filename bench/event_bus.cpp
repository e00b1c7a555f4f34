// Cost of one raise of the game's signal bus against a plain loop over std::function, the same loop over a
// per-raise copy of the list (the naive way to raise over the list as it stood), and Boost.Signals2 (left
// out where Boost is not installed). The "allocs_per_raise" counter counts global operator new calls during
// the timed loop.

#include <benchmark/benchmark.h>

#ifdef CURBSIDE_HAVE_BOOST
#include <boost/signals2.hpp>
#endif
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "game/core/Signal.h"

namespace {

// The benchmarks run on one thread.
std::size_t allocations = 0;

}  // namespace

// GCC matches the free below against the new expressions that reach this replacement and takes them for
// a mismatch; the pair malloc/free is what a replacement of the global operators is meant to use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

// Every variant ends in the same out-of-line member call, so only the dispatch differs.
struct Receiver {
    [[gnu::noinline]] void Tick() { ++ticks; }
    std::uint64_t ticks = 0;
};

template <class RaiseOnce>
void measure(benchmark::State& state, RaiseOnce&& raiseOnce) {
    const std::size_t before = allocations;
    for (auto _ : state) {
        raiseOnce();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

void raiseBus(benchmark::State& state, int handlerCount) {
    std::vector<Receiver> receivers(static_cast<std::size_t>(handlerCount));
    game::Signal<> signal;
    for (auto& receiver : receivers) {
        signal.Subscribe(&receiver, &Receiver::Tick);
    }
    measure(state, [&] { signal.Raise(); });
}

std::vector<std::function<void()>> functionsFor(std::vector<Receiver>& receivers) {
    std::vector<std::function<void()>> handlers;
    for (auto& receiver : receivers) {
        Receiver* target = &receiver;
        handlers.emplace_back([target] { target->Tick(); });
    }
    return handlers;
}

void raiseFunctionVector(benchmark::State& state, int handlerCount) {
    std::vector<Receiver> receivers(static_cast<std::size_t>(handlerCount));
    const auto handlers = functionsFor(receivers);
    measure(state, [&] {
        for (const auto& handler : handlers) {
            handler();
        }
    });
}

void raiseFunctionVectorCopy(benchmark::State& state, int handlerCount) {
    std::vector<Receiver> receivers(static_cast<std::size_t>(handlerCount));
    const auto handlers = functionsFor(receivers);
    measure(state, [&] {
        const auto snapshot = handlers;
        for (const auto& handler : snapshot) {
            handler();
        }
    });
}

#ifdef CURBSIDE_HAVE_BOOST
void raiseBoostSignals2(benchmark::State& state, int handlerCount) {
    std::vector<Receiver> receivers(static_cast<std::size_t>(handlerCount));
    boost::signals2::signal<void()> signal;
    for (auto& receiver : receivers) {
        Receiver* target = &receiver;
        signal.connect([target] { target->Tick(); });
    }
    measure(state, [&] { signal(); });
}
#endif

struct Variant {
    const char* name;
    void (*run)(benchmark::State&, int);
};

constexpr Variant kVariants[] = {
    {"bus", raiseBus},
    {"function_vector", raiseFunctionVector},
    {"function_vector_copy", raiseFunctionVectorCopy},
#ifdef CURBSIDE_HAVE_BOOST
    {"boost_signals2", raiseBoostSignals2},
#endif
};

// A repeating delayed call that is due at every scheduler run: the firing path alone is timed.
void fireDelayedCall(benchmark::State& state) {
    engine::Time time;
    engine::Scheduler scheduler(time);
    Receiver receiver;
    scheduler.schedule(
        nullptr, [&receiver] { receiver.Tick(); }, 0.0f, 0.0f);
    const std::size_t before = allocations;
    for (auto _ : state) {
        time.time += 1.0 / 60.0;
        ++time.frameCount;
        scheduler.run();
    }
    state.counters["allocs_per_fire"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

engine::Routine everyFrame(Receiver& receiver) {
    for (;;) {
        receiver.Tick();
        co_await engine::NextFrame{};
    }
}

engine::Routine everyTick(Receiver& receiver) {
    for (;;) {
        receiver.Tick();
        co_await engine::WaitSeconds{0.0f};
    }
}

// A routine resumed at every scheduler run, waiting for the next frame or for a timed wait.
void resumeRoutine(benchmark::State& state, bool timedWait) {
    engine::Time time;
    engine::Scheduler scheduler(time);
    Receiver receiver;
    scheduler.startRoutine(nullptr, timedWait ? everyTick(receiver) : everyFrame(receiver));
    for (int warmUp = 0; warmUp < 4; ++warmUp) {
        time.time += 1.0 / 60.0;
        ++time.frameCount;
        scheduler.run();
    }
    const std::size_t before = allocations;
    for (auto _ : state) {
        time.time += 1.0 / 60.0;
        ++time.frameCount;
        scheduler.run();
    }
    state.counters["allocs_per_resume"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Scheduler/delayed_call_fires", fireDelayedCall);
    benchmark::RegisterBenchmark("Scheduler/routine_resumes_next_frame", resumeRoutine, false);
    benchmark::RegisterBenchmark("Scheduler/routine_resumes_after_wait", resumeRoutine, true);
    for (int handlerCount : {0, 1, 4, 16}) {
        for (const Variant& variant : kVariants) {
            const std::string name = "Raise/" + std::to_string(handlerCount) + "/" + variant.name;
            benchmark::RegisterBenchmark(name.c_str(), variant.run, handlerCount);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
