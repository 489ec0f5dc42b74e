#include "bench/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace ps::bench {

ChildResult run_child(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extra_env, const std::filesystem::path& output_file) {
  std::vector<std::string> argv_text{program.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text(extra_env);
  const std::string output = output_file.empty() ? "/dev/null" : output_file.string();

  ChildResult result;
  const auto start = std::chrono::steady_clock::now();
  // Closed by a successful exec: until then the child's memory is a copy of ours.
  int exec_done[2];
  if (pipe2(exec_done, O_CLOEXEC) != 0) return result;
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    close(exec_done[0]);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    for (auto& e : env_text) putenv(e.data());
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(exec_done[1]);
  char ignored;
  while (read(exec_done[0], &ignored, 1) < 0 && errno == EINTR) {
  }
  close(exec_done[0]);
  // The peak is sampled from the child's own high-water mark while it runs: the kernel's ru_maxrss would
  // also count the pages the child shared with this (much bigger) process between fork and exec.
  int status = 0;
  double peak_kb = 0;
  const std::string status_file = "/proc/" + std::to_string(pid) + "/status";
  while (waitpid(pid, &status, WNOHANG) == 0) {
    std::ifstream in(status_file);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("VmHWM:", 0) == 0) peak_kb = std::max(peak_kb, std::strtod(line.c_str() + 6, nullptr));
    usleep(2000);
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peak_mb = peak_kb / 1024.0;
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  return result;
}

}  // namespace ps::bench
