// Script conditions read against the running game, with what was found when one does not hold.
#pragma once

#include <string>

#include "app/script/script.h"

namespace ps {

class Runtime;

struct Outcome {
  bool holds = false;
  std::string found;  // what the game shows instead, for messages
};

// Throws ScriptError when the condition names a component type or field that does not exist.
Outcome evaluate(const Condition& condition, Runtime& runtime);

// Numbers compare equal within 0.001.
bool compare_numbers(double actual, Compare op, double expected);

}  // namespace ps
