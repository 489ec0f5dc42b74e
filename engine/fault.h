// Faults: the errors a handler may raise, and checked access to references and lists.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace ps {

// A runtime fault inside a handler; the dispatcher logs it and the frame goes on.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct MissingReference : Fault {
  using Fault::Fault;
};

struct IndexOutOfRange : Fault {
  using Fault::Fault;
};

template <class List>
auto& at(List& list, long long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    throw IndexOutOfRange("index " + std::to_string(index) + " is outside a list of " +
                          std::to_string(list.size()));
  return list[static_cast<std::size_t>(index)];
}

}  // namespace ps
