#pragma once
// The standard header where the library has it; the coroutines TS header
// on toolchains whose library predates C++20 coroutines (emscripten's libc++).
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
