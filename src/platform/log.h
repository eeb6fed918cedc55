#pragma once
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

// Engine-wide log. Every entry is kept in memory so tests and tools can read
// what happened; entries at or above the echo level also go to stderr.
class Log {
 public:
  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Write(LogLevel level, const std::string& message);

  static const std::vector<LogEntry>& Entries();
  static bool Contains(LogLevel level, const std::string& fragment);
  static int Count(LogLevel level);
  static void Clear();
  static void SetEcho(bool echo, LogLevel minimum = LogLevel::Warning);
};
