#pragma once
#include <exception>
#include <string>
#include <utility>

#include "platform/log.h"

// The exception boundary: every engine callback into game code runs through
// here, so a failing call is logged as an error and the frame goes on.
template <class F>
bool Guarded(const char* where, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(e.what()) + " (in " + where + ")");
  } catch (...) {
    Log::Error(std::string("unknown exception (in ") + where + ")");
  }
  return false;
}

inline void LogRoutineError(const std::exception_ptr& error, const char* where) {
  Guarded(where, [&] { std::rethrow_exception(error); });
}
