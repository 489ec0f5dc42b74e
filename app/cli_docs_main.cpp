// cli_docs VERSION EXAMPLES_DIR MAN_FILE COMPLETION_FILE: writes the manual page and the bash completion.
#include <cstdio>
#include <fstream>
#include <string>

#include "app/cli_docs.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: cli_docs VERSION EXAMPLES_DIR MAN_FILE COMPLETION_FILE\n");
    return 2;
  }
  std::ofstream man(argv[3]), completion(argv[4]);
  man << ps::man_page(argv[1], argv[2]);
  completion << ps::bash_completion();
  if (!man.flush() || !completion.flush()) {
    std::fprintf(stderr, "cli_docs: cannot write %s or %s\n", argv[3], argv[4]);
    return 1;
  }
  return 0;
}
