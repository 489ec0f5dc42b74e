// SIGINT and SIGTERM as a request to end the run at the next frame, so that what the run made for itself
// (a replay's temporary data folder) is removed on the way out instead of left behind.
#pragma once

#include <csignal>

namespace ps {

// Catches both signals while it lives; the dispositions before it come back when it goes.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that came (SIGINT or SIGTERM), or 0.
  static int caught();

 private:
  struct sigaction old_int_ {};
  struct sigaction old_term_ {};
};

// "SIGINT" or "SIGTERM".
const char* stop_signal_name(int signal);

}  // namespace ps
