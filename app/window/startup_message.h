// Why the window program could not start, for a player who started it from a menu and reads no stderr.
#pragma once

#include <string>

namespace ps {

// Whether start-up failures also show a message box; off until set (scripted and screenshot runs keep it
// off, so no box waits for a click nobody gives).
void set_failure_box(bool on);
// The box alone, when on: for failures already written to stderr.
void show_failure_box(const std::string& text);
// Writes "pathsprint: TEXT" to stderr and shows the box when on; returns 2, the exit status.
int report_startup_failure(const std::string& text);

}  // namespace ps
