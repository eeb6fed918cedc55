#pragma once
#include <string>

// Fewest decimals that read back as the same float, never in exponent form:
// 0.1 -> "0.1", 2 -> "2", 0.00001 -> "0.00001". Portable to every target
// (some standard libraries lack floating-point to_chars).
std::string PlainDecimal(float value);
