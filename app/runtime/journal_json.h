// The run's journal as JSON lines: one object per log line, fault, analytics event, scene load or ad action.
#pragma once

#include <string>

namespace ps {

struct JournalEntry;

// {"kind":"log","frame":12,"game_time":0.2,"real_time":0.2,"level":"info","text":"..."} without a newline.
std::string journal_json(const JournalEntry& entry);

}  // namespace ps
