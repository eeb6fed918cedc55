/*
 * Tries 0 to 12 decimals until strtof reads back the same float: 0.25 fails as "0" and "0.2", then
 * passes as "0.25".
 */
#include "platform/number_format.h"

#include <cstdio>
#include <cstdlib>

std::string PlainDecimal(float value) {
  char buf[64];
  for (int decimals = 0; decimals <= 12; ++decimals) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) return buf;
  }
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  return buf;
}
