// Listeners whose lifetime is an object: connecting a handler gives a Connection, and dropping the
// Connection detaches the handler. Either side may go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ps {

namespace signal_detail {

struct SlotsBase {
  virtual ~SlotsBase() = default;
  virtual void remove(std::uint64_t id) = 0;
};

}  // namespace signal_detail

class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<signal_detail::SlotsBase> slots, std::uint64_t id)
      : slots_(std::move(slots)), id_(id) {}
  Connection(Connection&& o) noexcept : slots_(std::move(o.slots_)), id_(std::exchange(o.id_, 0)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      disconnect();
      slots_ = std::move(o.slots_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  bool connected() const { return id_ != 0 && !slots_.expired(); }
  void disconnect() {
    if (auto s = slots_.lock()) s->remove(id_);
    slots_.reset();
    id_ = 0;
  }

 private:
  std::weak_ptr<signal_detail::SlotsBase> slots_;
  std::uint64_t id_ = 0;
};

// Handlers run in connect order. One connected while the signal emits waits for the next emit; one
// disconnected while it emits is not called again, even later in that emit.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(const Args&...)>;

  Signal() = default;
  Signal(Signal&&) noexcept = default;
  Signal& operator=(Signal&&) noexcept = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  Connection connect(Handler h) {
    const std::uint64_t id = ++slots_->next_id;
    slots_->handlers.push_back(std::make_unique<Slot>(Slot{id, std::move(h), true}));
    return Connection(slots_, id);
  }
  std::size_t size() const { return slots_->handlers.size() - slots_->dead; }

  void emit(const Args&... args) const {
    emit_until([] { return false; }, args...);
  }
  // As emit, but stops after the handler that makes `stop()` true.
  template <class Stop>
  void emit_until(Stop&& stop, const Args&... args) const {
    Slots& s = *slots_;
    ++s.emitting;
    // By index over the handlers there were at the start: a handler may connect more (they wait) or
    // disconnect any (marked dead, removed once no emit runs).
    const std::size_t n = s.handlers.size();
    try {
      for (std::size_t i = 0; i < n; ++i)
        if (Slot& slot = *s.handlers[i]; slot.live) {
          slot.fn(args...);
          if (stop()) break;
        }
    } catch (...) {
      s.done_emitting();
      throw;
    }
    s.done_emitting();
  }

 private:
  struct Slot {
    std::uint64_t id;
    Handler fn;
    bool live;
  };
  struct Slots : signal_detail::SlotsBase {
    std::uint64_t next_id = 0;
    std::vector<std::unique_ptr<Slot>> handlers;  // each in place while it runs
    int emitting = 0;
    std::size_t dead = 0;
    void remove(std::uint64_t id) override {
      for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        if ((*it)->id != id || !(*it)->live) continue;
        if (emitting) {
          (*it)->live = false;
          ++dead;
        } else {
          handlers.erase(it);
        }
        return;
      }
    }
    void done_emitting() {
      if (--emitting > 0 || dead == 0) return;
      std::erase_if(handlers, [](const std::unique_ptr<Slot>& h) { return !h->live; });
      dead = 0;
    }
  };
  std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace ps
