// Prints the balance table of the levels: balance [CONTENT_DIR] (default: content).
#include <cstdio>
#include <exception>

#include "app/bot/balance.h"

int main(int argc, char** argv) {
  try {
    ps::print_balance(argc > 1 ? argv[1] : "content", stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "balance: %s\n", e.what());
    return 1;
  }
  return 0;
}
