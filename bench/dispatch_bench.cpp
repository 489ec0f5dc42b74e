// Behaviour updates through the engine's frame against a flat loop doing the same work, and delayed calls
// by name against direct calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/contest.h"
#include "engine/engine.h"
#include "engine/type_registry.h"

namespace ps::bench {
namespace {

// The lightest behaviour there is: one step forward a frame. Engine overhead shows at its worst here.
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

// What the track's spinning props do every frame: turn about their own axis.
class BenchSpinner : public Component {
 public:
  static constexpr std::string_view kTypeName = "BenchSpinner";
  static void reflect(TypeBuilder<BenchSpinner>&) {}

  void move(float dt) { game_object().transform().rotate_by({0, degrees_per_second * dt, 0}); }
  void update() override { move(engine().clock().delta_time()); }

  float degrees_per_second = 90;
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

// The engine's frame against a loop calling the same update of the same behaviours directly, so the body
// (its clock read included) is the same on both sides and only the dispatch differs.
template <class T>
void dispatch(benchmark::State& state) {
  Engine e;
  auto behaviours = populate<T>(e, static_cast<int>(state.range(0)));
  Contest contest({{"engine", [&] { e.step(); }}, {"flat", [&] {
                                                     for (T* b : behaviours) b->T::update();
                                                     benchmark::ClobberMemory();
                                                   }}});
  for (auto _ : state) contest.round();
  contest.report(state);
}
void BM_Dispatch(benchmark::State& s) {
  dispatch<BenchMover>(s);
}
void BM_DispatchSpin(benchmark::State& s) {
  dispatch<BenchSpinner>(s);
}
BENCHMARK(BM_Dispatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DispatchSpin)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1 000 behaviours calling their own operation every frame: by name through the delayed-call queue, or
// directly. Two games side by side.
void BM_Calls(benchmark::State& state) {
  constexpr int kCallers = 1000;
  Engine direct_game;
  auto direct = populate<BenchCaller>(direct_game, kCallers);
  Engine named_game;
  auto named = populate<BenchCaller>(named_game, kCallers);
  for (BenchCaller* c : named) c->by_name = true;
  named_game.step();
  const long before = named.front()->ticks;
  Contest contest({{"direct", [&] { direct_game.step(); }}, {"by_name", [&] { named_game.step(); }}});
  for (auto _ : state) contest.round();
  contest.report(state);
  if (named.front()->ticks - before != static_cast<long>(state.iterations()))
    state.SkipWithError("a delayed call did not run in its frame");
}
BENCHMARK(BM_Calls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ps::bench
