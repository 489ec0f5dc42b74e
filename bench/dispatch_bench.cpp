// Behaviour updates through the engine's frame against a flat loop doing the same work, and delayed calls
// by name against direct calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/type_registry.h"

namespace ps::bench {
namespace {

// A typical small behaviour: moves its object a little every frame.
class BenchMover : public Component {
 public:
  static constexpr std::string_view kTypeName = "BenchMover";
  static void reflect(TypeBuilder<BenchMover>&) {}

  void move(float dt) {
    travelled += speed * dt;
    Transform& t = game_object().transform();
    t.set_local_position(t.local_position() + Vec3{0, 0, speed * dt});
  }
  void update() override { move(engine().clock().delta_time()); }

  float speed = 3.0f;
  float travelled = 0;
};

// Calls its own operation every frame, by name through the delayed-call queue or directly.
class BenchCaller : public Component {
 public:
  static constexpr std::string_view kTypeName = "BenchCaller";
  static void reflect(TypeBuilder<BenchCaller>& b) { b.op("tick", &BenchCaller::tick); }

  void tick() { ++ticks; }
  void update() override {
    if (by_name)
      invoke("tick", 0);
    else
      tick();
  }

  bool by_name = false;
  long ticks = 0;
};

template <class T>
std::vector<T*> populate(Engine& e, int count) {
  std::vector<T*> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(&e.create_object("b" + std::to_string(i)).add_component<T>());
  e.step();  // starts everything, so the timed frames are steady ones
  return out;
}

void BM_EngineFrame(benchmark::State& state) {
  Engine e;
  auto movers = populate<BenchMover>(e, static_cast<int>(state.range(0)));
  for (auto _ : state) e.step();
  benchmark::DoNotOptimize(movers.back()->travelled);
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FlatLoop(benchmark::State& state) {
  Engine e;
  auto movers = populate<BenchMover>(e, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    e.clock().advance();
    const float dt = e.clock().delta_time();
    for (BenchMover* m : movers) m->move(dt);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(movers.back()->travelled);
}
BENCHMARK(BM_FlatLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Arg 1: every caller invokes by name; 0: every caller calls directly. 1 000 callers per frame.
void BM_CallsPerFrame(benchmark::State& state) {
  constexpr int kCallers = 1000;
  Engine e;
  auto callers = populate<BenchCaller>(e, kCallers);
  for (BenchCaller* c : callers) c->by_name = state.range(0) == 1;
  e.step();
  const long before = callers.front()->ticks;
  for (auto _ : state) e.step();
  if (callers.front()->ticks - before != static_cast<long>(state.iterations()))
    state.SkipWithError("a call did not run in its frame");
}
BENCHMARK(BM_CallsPerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ps::bench
