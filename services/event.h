// A multicast event: handlers attached with +=, called in attach order; nothing detaches them.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace ps {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(const Args&...)>;

  void operator+=(Handler h) { handlers_.push_back(std::move(h)); }
  std::size_t size() const { return handlers_.size(); }

  // A handler may attach more handlers while it runs; those wait for the next emit.
  void emit(const Args&... args) const {
    const std::size_t n = handlers_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Handler h = handlers_[i];  // a copy: attaching may move the vector under a running handler
      h(args...);
    }
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace ps
