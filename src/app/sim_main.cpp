// td_sim: plays whole runs headless with a scripted player and prints one
// line of JSON per run and a summary line per level. Exits with 1 when a
// run could not be played or a wave never ended.
//   td_sim [--level L[,L...]] [--seed N] [--runs N] [--max-waves N] [--speed 1|2|4] [--content DIR] [--trace]
//          [--soak N] [--gems]
// --soak N prints a line of the process's memory to stderr after every N-th
// run (counted over all levels), so a long soak shows whether memory grows.
// --gems adds the gems each run paid to its line.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "tools/autoplay_player.h"
#include "tools/process_memory.h"
#include "tools/run_tally.h"

namespace {
struct Options {
  std::vector<int> levels{0};
  uint32_t seed = 1;
  int runs = 1;
  int maxWaves = 0;
  int speed = 4;
  std::string content = "content";
  bool trace = false;
  int soakEvery = 0;  // 0: no memory lines
  bool gems = false;  // also print the gems each run pays
};

int NonNegative(const std::string& arg, const std::string& value) {
  size_t used = 0;
  long v = std::stol(value, &used);
  if (used != value.size() || v < 0) throw std::runtime_error(arg + " needs a whole number of 0 or more");
  return static_cast<int>(v);
}

std::vector<int> Levels(const std::string& value) {
  std::vector<int> out;
  std::stringstream in(value);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item != "0" && item != "1" && item != "2") throw std::runtime_error("--level takes 0, 1 or 2 (or a list: 0,2)");
    out.push_back(item[0] - '0');
  }
  if (out.empty()) throw std::runtime_error("--level needs a value");
  return out;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--level") o.levels = Levels(value());
    else if (arg == "--seed") o.seed = static_cast<uint32_t>(NonNegative(arg, value()));
    else if (arg == "--runs") o.runs = std::max(1, NonNegative(arg, value()));
    else if (arg == "--max-waves") o.maxWaves = NonNegative(arg, value());
    else if (arg == "--speed") {
      o.speed = NonNegative(arg, value());
      if (o.speed != 1 && o.speed != 2 && o.speed != 4) throw std::runtime_error("--speed takes 1, 2 or 4");
    }
    else if (arg == "--content") o.content = value();
    else if (arg == "--trace") o.trace = true;
    else if (arg == "--soak") o.soakEvery = NonNegative(arg, value());
    else if (arg == "--gems") o.gems = true;
    else throw std::runtime_error("unknown option " + arg);
  }
  return o;
}

// The log's distinct error messages, for the run's report.
std::vector<std::string> LoggedErrors() {
  std::set<std::string> seen;
  std::vector<std::string> out;
  for (const LogEntry& e : Log::Entries())
    if (e.level == LogLevel::Error && seen.insert(e.message).second && out.size() < 10) out.push_back(e.message);
  return out;
}

nlohmann::json Leaked(const std::map<char, int>& byLetter) {
  nlohmann::json out = nlohmann::json::object();
  for (auto [letter, count] : byLetter) out[std::string(1, letter)] = count;
  return out;
}

nlohmann::json PlayOne(const Options& o, int level, uint32_t seed) {
  Log::Clear();
  // Every level is open, as for a player who has cleared Easy and Normal.
  auto store = std::make_unique<MemoryStore>();
  store->SetInt("LodClear", 2);
  GameHost host(GameHost::Options{o.content, seed}, std::move(store));
  Engine& engine = host.GetEngine();
  engine.LoadSceneNow("MainGame");

  AutoplayPlayer::Options po;
  po.level = level;
  po.maxWaves = o.maxWaves;
  po.speed = o.speed;
  if (o.trace) po.trace = [](const std::string& line) { std::cerr << line << "\n"; };
  AutoplayPlayer player(engine, host.Content(), po);
  auto start = std::chrono::steady_clock::now();
  AutoplayPlayer::Result r = player.Play();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<std::string> problems = r.problems;
  for (const std::string& e : LoggedErrors()) problems.push_back("error: " + e);
  nlohmann::json run = {{"level", level},
                        {"seed", seed},
                        {"speed", o.speed},
                        {"outcome", r.outcome},
                        {"wave", r.wave},
                        {"kills", r.kills},
                        {"leaks", r.leaks},
                        {"firstLeakWave", r.firstLeakWave},
                        {"leaked", Leaked(r.leaked)},
                        {"health", r.health},
                        {"turrets", r.turrets},
                        {"buildings", r.buildings},
                        {"roadTiles", r.roadTiles},
                        {"frames", r.frames},
                        {"gameSeconds", std::round(r.gameSeconds * 10) / 10},
                        {"realSeconds", std::round(wall * 100) / 100},
                        {"speedRatio", wall > 0 ? std::round(r.gameSeconds / wall * 10) / 10 : 0.0},
                        {"problems", problems}};
  // What the run paid in gems (the shop's currency): a fresh profile starts at 0.
  if (o.gems) run["gems"] = engine.Store().GetInt("GEM", 0);
  return run;
}

void PrintMemory(int run) {
  ProcessMemory::Figures m = ProcessMemory::Now();
  nlohmann::json line = {{"soak", true},
                         {"run", run},
                         {"rssKB", m.residentKB},
                         {"heapInUseKB", m.heapInUseKB},
                         {"heapHeldKB", m.heapHeldKB}};
  std::cerr << line.dump() << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    o = ParseOptions(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "td_sim: " << e.what() << "\n"
              << "usage: td_sim [--level 0|1|2[,..]] [--seed N] [--runs N] [--max-waves N] [--speed 1|2|4]"
                 " [--content DIR] [--trace] [--soak N] [--gems]"
              << std::endl;
    return 2;
  }
  Log::SetEcho(false);
  // A run that could not be played or whose wave never ended fails the tool.
  bool broken = false;
  int played = 0;
  for (int level : o.levels) {
    RunTally tally;
    for (int i = 0; i < o.runs; ++i) {
      uint32_t seed = o.seed + static_cast<uint32_t>(i);
      nlohmann::json run;
      try {
        run = PlayOne(o, level, seed);
      } catch (const std::exception& e) {
        std::cerr << "td_sim: " << e.what() << std::endl;
        return 2;
      }
      // The run's game is gone: give its pages back. glibc only returns the
      // top of the heap by itself, so without this a long batch keeps the
      // largest run's peak mapped and reads as growing.
      ProcessMemory::TrimHeap();
      std::cout << run.dump() << std::endl;
      const std::string outcome = run["outcome"];
      tally.Add(outcome, run["wave"], run["health"]);
      broken = broken || outcome == "error" || outcome == "stuck";
      if (o.soakEvery > 0 && ++played % o.soakEvery == 0) PrintMemory(played);
    }
    nlohmann::json summary = tally.Summary(level);
    summary["speed"] = o.speed;
    std::cout << summary.dump() << std::endl;
  }
  return broken ? 1 : 0;
}
