// Listeners that end with their connection: what a handler hears once its connection is dropped, moved or
// outlived, and while other handlers connect and disconnect during an emit.
#include "engine/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ps {
namespace {

TEST(Signal, AHandlerHearsOnlyWhileItsConnectionIsKept) {
  Signal<int> s;
  std::vector<std::string> heard;
  Connection a = s.connect([&](int v) { heard.push_back("a" + std::to_string(v)); });
  {
    Connection b = s.connect([&](int v) { heard.push_back("b" + std::to_string(v)); });
    s.emit(1);
  }
  s.emit(2);
  Connection moved = std::move(a);
  s.emit(3);
  moved = Connection();
  s.emit(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
  EXPECT_EQ(s.size(), 0u);
}

TEST(Signal, AConnectionMayOutliveItsSignal) {
  auto s = std::make_unique<Signal<>>();
  Connection c = s->connect([] {});
  s.reset();
  c.disconnect();  // nothing left to detach from: no crash, no sanitizer report
}

TEST(Signal, DuringAnEmitANewHandlerWaitsAndADroppedOneIsNotCalledAgain) {
  Signal<> s;
  std::vector<std::string> heard;
  Connection late, second, self;
  Connection first = s.connect([&] {
    heard.push_back("first");
    second.disconnect();
    if (!late.connected()) late = s.connect([&] { heard.push_back("late"); });
  });
  second = s.connect([&] { heard.push_back("second"); });
  self = s.connect([&] {
    heard.push_back("self");
    self.disconnect();  // its own handler, while it runs
  });
  s.emit();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "self"}));
  heard.clear();
  s.emit();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
}

TEST(Signal, EmitUntilStopsAfterTheHandlerThatEndsIt) {
  Signal<> s;
  int calls = 0;
  bool done = false;
  Connection a = s.connect([&] { ++calls; });
  Connection b = s.connect([&] {
    ++calls;
    done = true;
  });
  Connection c = s.connect([&] { ++calls; });
  s.emit_until([&] { return done; });
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace ps
