// A libFuzzer mutation that aims at the edges of numbers. What a fuzz input
// means to the game is mostly its numbers (store values, command arguments,
// content values) and the faults sit at their limits, which byte flips and
// digit tweaks reach only by luck. One mutation in four swaps a number of the
// input for an edge value; the rest are libFuzzer's own. Linked into the
// libFuzzer programs only: the replays run inputs as they are.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {
constexpr std::string_view kEdges[] = {"2147483647", "-2147483648", "2147483648", "-2147483649", "4294967296",
                                       "-1",         "0",           "1e9",        "3e9",         "-3e9",
                                       "1e38",       "1e39",        "nan",        "inf",         "-inf",
                                       "0.5",        "-0.0",        "65536",      "1000000"};

bool StartsNumber(const uint8_t* data, size_t size, size_t i) {
  bool digit = std::isdigit(data[i]) || (data[i] == '-' && i + 1 < size && std::isdigit(data[i + 1]));
  if (!digit) return false;
  // A digit inside a word ("Gold0", "type0_2") is part of a name.
  return i == 0 || std::strchr(" \t\n[,:", data[i - 1]) != nullptr;
}

// The [begin, end) spans of the numbers in the input.
std::vector<std::pair<size_t, size_t>> Numbers(const uint8_t* data, size_t size) {
  std::vector<std::pair<size_t, size_t>> spans;
  for (size_t i = 0; i < size; ++i) {
    if (!StartsNumber(data, size, i)) continue;
    size_t end = i + 1;
    while (end < size && std::strchr("0123456789.eE+-", data[end]) && data[end] != '\0') ++end;
    spans.emplace_back(i, end);
    i = end;
  }
  return spans;
}
}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::minstd_rand random(seed);
  if (random() % 4 != 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<std::pair<size_t, size_t>> spans = Numbers(data, size);
  if (spans.empty()) return LLVMFuzzerMutate(data, size, maxSize);
  auto [begin, end] = spans[random() % spans.size()];
  std::string_view edge = kEdges[random() % std::size(kEdges)];
  size_t newSize = size - (end - begin) + edge.size();
  if (newSize > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memmove(data + begin + edge.size(), data + end, size - end);
  std::memcpy(data + begin, edge.data(), edge.size());
  return newSize;
}
