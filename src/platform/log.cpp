/*
 * Info, Warning and Error all go through Write, which stores the entry and may echo it to stderr.
 * Entries, Contains and Count read the same shared state, so they see only what trimming and Clear
 * have left.
 */
#include "platform/log.h"

#include <cstdio>

namespace {
struct LogState {
  std::vector<LogEntry> entries;
  bool echo = true;
  LogLevel echoMinimum = LogLevel::Warning;
};
LogState& State() {
  // Built on first use, so logging works even from another file's static initialiser.
  static LogState state;
  return state;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
// With 10000 entries held, the next write drops the oldest 5000 and leaves 5001.
constexpr size_t kMaxEntries = 10000;
}  // namespace

void Log::Info(const std::string& message) { Write(LogLevel::Info, message); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Log::Error(const std::string& message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, const std::string& message) {
  LogState& s = State();
  // A long session must not grow without bound: drop the oldest half.
  if (s.entries.size() >= kMaxEntries) s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 2);
  s.entries.push_back({level, message});
  // Relies on LogLevel being declared from least to most severe.
  if (s.echo && level >= s.echoMinimum) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

// Refers to the live list: a later write can move or drop entries, so don't hold references across
// logging.
const std::vector<LogEntry>& Log::Entries() { return State().entries; }

bool Log::Contains(LogLevel level, const std::string& fragment) {
  for (const LogEntry& e : State().entries)
    if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
  return false;
}

int Log::Count(LogLevel level) {
  int n = 0;
  for (const LogEntry& e : State().entries) n += e.level == level;
  return n;
}

void Log::Clear() { State().entries.clear(); }

void Log::SetEcho(bool echo, LogLevel minimum) {
  State().echo = echo;
  State().echoMinimum = minimum;
}
