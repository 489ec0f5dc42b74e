/*
 * Routes SIGINT and SIGTERM to a handler that only stores the signal's number for caught() to
 * return, and puts the saved dispositions back on destruction.
 */
#include "app/replay/stop_signals.h"

namespace ps {

namespace {

volatile std::sig_atomic_t g_caught = 0;

void on_stop_signal(int signal) {
  g_caught = signal;
}

}  // namespace

StopSignals::StopSignals() {
  // Forgets a signal caught by an earlier instance.
  g_caught = 0;
  struct sigaction act {};
  act.sa_handler = on_stop_signal;
  sigemptyset(&act.sa_mask);
  sigaction(SIGINT, &act, &old_int_);
  sigaction(SIGTERM, &act, &old_term_);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &old_int_, nullptr);
  sigaction(SIGTERM, &old_term_, nullptr);
}

int StopSignals::caught() {
  return g_caught;
}

const char* stop_signal_name(int signal) {
  return signal == SIGINT ? "SIGINT" : "SIGTERM";
}

}  // namespace ps
