// td_sim: plays whole runs headless with a scripted player and prints one
// line of JSON per run and a summary line per level. Exits with 1 when a
// run could not be played or a wave never ended.
//   td_sim [--level L[,L...]] [--seed N] [--runs N] [--max-waves N] [--speed 1|2|4] [--content DIR] [--trace]
//          [--soak N] [--gems] [--profile fresh|spent:N] [--jobs N] [--report DIR]
// --soak N prints a line of the process's memory to stderr after every N-th
// run (counted over all levels), so a long soak shows whether memory grows.
// --gems adds the gems each run paid to its line.
// --profile spent:N starts every run from a profile that spent the gems of N
// earlier cleared runs (tools/profile_spender.h has the strategy).
// --jobs N plays the runs in N processes; the lines come out in the same
// order with the same results as with one.
// --report DIR also writes DIR/index.html (charts) and DIR/report.json.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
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
#include "scene/content/content_loader.h"
#include "tools/autoplay_player.h"
#include "tools/balance_report.h"
#include "tools/process_memory.h"
#include "tools/profile_spender.h"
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
  std::string profile = "fresh";
  int clears = 0;  // earlier cleared runs whose gems the profile spent
  int jobs = 1;
  std::string report;  // folder of the report, when one is wanted
  ProfileSpender::Plan plan;  // what the profile bought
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
    else if (arg == "--profile") {
      o.profile = value();
      o.clears = ProfileSpender::ClearsOf(o.profile);
    } else if (arg == "--jobs") o.jobs = std::clamp(NonNegative(arg, value()), 1, 64);
    else if (arg == "--report") o.report = value();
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

// What the report needs of a run beyond its line.
nlohmann::json Detail(const AutoplayPlayer::Result& r) {
  nlohmann::json timeline = nlohmann::json::array();
  for (const auto& w : r.timeline)
    timeline.push_back({w.wave, w.health, w.gold, w.mineral, w.gas, w.supply, w.maxSupply, w.incGold});
  nlohmann::json byWave = nlohmann::json::object();
  for (const auto& [wave, letters] : r.leakedByWave) byWave[std::to_string(wave)] = Leaked(letters);
  auto counts = [](const std::map<int, int>& m) {
    nlohmann::json out = nlohmann::json::object();
    for (auto [i, n] : m) out[std::to_string(i)] = n;
    return out;
  };
  nlohmann::json turrets = nlohmann::json::object(), buildings = nlohmann::json::object();
  for (const auto& [i, g] : r.turretGains)
    turrets[std::to_string(i)] = {
        {"damage", g.damage}, {"held", g.held},         {"kills", g.kills},
        {"gold", g.gold},     {"standing", g.standing}, {"waves", g.waves}};
  for (const auto& [i, g] : r.buildingGains)
    buildings[std::to_string(i)] = {{"gold", g.gold},       {"resources", g.resources}, {"health", g.health},
                                    {"supply", g.supply},   {"boosts", g.boosts},       {"storage", g.storage},
                                    {"ground", g.ground},   {"kept", g.kept},           {"trades", g.trades},
                                    {"standing", g.standing}};
  auto costs = [](const std::map<int, AutoplayPlayer::Result::Cost>& m) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [i, c] : m)
      out[std::to_string(i)] = {{"builds", c.builds}, {"buildGold", c.buildGold}, {"paidGold", c.paidGold},
                                {"mineral", c.mineral}, {"gas", c.gas}};
    return out;
  };
  return {{"timeline", timeline},         {"leakedByWave", byWave},    {"builtTurrets", counts(r.builtTurrets)},
          {"builtBuildings", counts(r.builtBuildings)}, {"turretGains", turrets}, {"buildingGains", buildings},
          {"turretCosts", costs(r.turretCosts)}, {"buildingCosts", costs(r.buildingCosts)}, {"trades", r.trades}};
}

// The turret and building names by template index, for the report.
nlohmann::json Names(const nlohmann::json& content) {
  nlohmann::json out = {{"turrets", nlohmann::json::array()}, {"buildings", nlohmann::json::array()}};
  for (const char* kind : {"turrets", "buildings"})
    if (content.contains(kind) && content[kind].contains(kind))
      for (const nlohmann::json& t : content[kind][kind]) out[kind].push_back(t.value("name", std::string("?")));
  // The fire mode of each turret, by the game's order of precedence, and the
  // kind of each building, with what the ledger needs of its values.
  auto flag = [](const nlohmann::json& t, const char* k) { return t.value(k, false); };
  out["turretModes"] = out["buildingKinds"] = out["buildingInfo"] = nlohmann::json::array();
  if (content.contains("turrets") && content["turrets"].contains("turrets"))
    for (const nlohmann::json& t : content["turrets"]["turrets"])
      out["turretModes"].push_back(flag(t, "isAuto")        ? "burst"
                                   : flag(t, "isMulty")     ? "multi-target"
                                   : flag(t, "isAllTarget") ? "all targets"
                                   : flag(t, "isPenetration") ? "line shot"
                                                              : "single shot");
  const char* kinds[] = {"groundExp", "supply", "armory", "lab", "goldInc", "randResourse", "blackMarket", "storage", "hospital"};
  if (content.contains("buildings") && content["buildings"].contains("buildings"))
    for (const nlohmann::json& b : content["buildings"]["buildings"]) {
      std::string kind = "?";
      for (const char* k : kinds)
        if (flag(b, k)) {
          kind = k;
          break;
        }
      double boost = flag(b, "armory") ? b.value("incFireRate", 1.5) - 1 : flag(b, "lab") ? b.value("incLabRate", 1.5) - 1 : 0;
      out["buildingKinds"].push_back(kind);
      out["buildingInfo"].push_back({{"boost", boost}, {"supply", flag(b, "supply") ? b.value("maxIncValue", 2) : 0}});
    }
  return out;
}

nlohmann::json PlayOne(const Options& o, int level, uint32_t seed) {
  Log::Clear();
  // Every level is open, as for a player who has cleared Easy and Normal.
  auto store = std::make_unique<MemoryStore>();
  store->SetInt("LodClear", 2);
  // The profile is in the store before the scene starts, as for a player
  // opening the game.
  if (o.clears > 0) ProfileSpender::Apply(o.plan, *store);
  int gemsBefore = store->GetInt("GEM", 0);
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
  // What the run paid in gems (the shop's currency).
  if (o.gems) run["gems"] = engine.Store().GetInt("GEM", 0) - gemsBefore;
  if (o.clears > 0) run["profile"] = o.profile;
  if (!o.report.empty()) run["detail"] = Detail(r);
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


struct Job {
  int level;
  uint32_t seed;
};

// Plays one job; a run the game could not set up ends the tool.
nlohmann::json PlayJob(const Options& o, const Job& j) {
  nlohmann::json run = PlayOne(o, j.level, j.seed);
  // The run's game is gone: give its pages back. glibc only returns the top
  // of the heap by itself, so without this a long batch keeps the largest
  // run's peak mapped and reads as growing.
  ProcessMemory::TrimHeap();
  return run;
}

// Plays the jobs over `workers` processes, each taking every workers-th job
// and writing "position json" lines to a file of its own. Every run builds
// its own game from the seed, so the results do not depend on which process
// played it. Throws when a worker failed.
std::vector<nlohmann::json> PlayInWorkers(const Options& o, const std::vector<Job>& jobs, int workers) {
  std::vector<nlohmann::json> results(jobs.size());
  std::vector<std::string> files;
  std::vector<pid_t> pids;
  std::cout.flush();
  for (int w = 0; w < workers; ++w) {
    char name[] = "/tmp/td_sim_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("cannot make a file for a worker");
    close(fd);
    files.push_back(name);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a worker process");
    if (pid == 0) {
      int code = 0;
      {
        std::ofstream out(name);
        try {
          for (size_t i = w; i < jobs.size(); i += workers) out << i << " " << PlayJob(o, jobs[i]).dump() << "\n";
        } catch (const std::exception& e) {
          std::cerr << "td_sim: " << e.what() << std::endl;
          code = 2;
        }
      }
      std::_Exit(code);
    }
    pids.push_back(pid);
  }
  bool failed = false;
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  for (const std::string& f : files) {
    std::ifstream in(f);
    size_t i;
    std::string line;
    while (in >> i && std::getline(in, line))
      if (i < results.size()) results[i] = nlohmann::json::parse(line);
    std::remove(f.c_str());
  }
  for (const nlohmann::json& r : results) failed = failed || r.is_null();
  if (failed) throw std::runtime_error("a worker process failed");
  return results;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  nlohmann::json names;
  try {
    o = ParseOptions(argc, argv);
    nlohmann::json content = LoadContent(o.content);
    if (o.clears > 0) o.plan = ProfileSpender::Spend(content, o.clears * ProfileSpender::kGemsPerClear);
    names = Names(content);
  } catch (const std::exception& e) {
    std::cerr << "td_sim: " << e.what() << "\n"
              << "usage: td_sim [--level 0|1|2[,..]] [--seed N] [--runs N] [--max-waves N] [--speed 1|2|4]"
                 " [--content DIR] [--trace] [--soak N] [--gems] [--profile fresh|spent:N] [--jobs N]"
                 " [--report DIR]"
              << std::endl;
    return 2;
  }
  Log::SetEcho(false);
  std::vector<Job> jobs;
  for (int level : o.levels)
    for (int i = 0; i < o.runs; ++i) jobs.push_back({level, o.seed + static_cast<uint32_t>(i)});
  std::vector<nlohmann::json> played;
  if (o.jobs > 1) {
    try {
      played = PlayInWorkers(o, jobs, std::min<int>(o.jobs, static_cast<int>(jobs.size())));
    } catch (const std::exception& e) {
      std::cerr << "td_sim: " << e.what() << std::endl;
      return 2;
    }
  }
  // A run that could not be played or whose wave never ended fails the tool.
  bool broken = false;
  RunTally tally;
  nlohmann::json runs = nlohmann::json::array();
  for (size_t i = 0; i < jobs.size(); ++i) {
    nlohmann::json run;
    if (o.jobs > 1) {
      run = std::move(played[i]);
    } else {
      try {
        run = PlayJob(o, jobs[i]);
      } catch (const std::exception& e) {
        std::cerr << "td_sim: " << e.what() << std::endl;
        return 2;
      }
    }
    nlohmann::json line = run;
    line.erase("detail");
    std::cout << line.dump() << std::endl;
    const std::string outcome = run["outcome"];
    tally.Add(outcome, run["wave"], run["health"]);
    broken = broken || outcome == "error" || outcome == "stuck";
    if (o.soakEvery > 0 && static_cast<int>(i + 1) % o.soakEvery == 0) PrintMemory(static_cast<int>(i + 1));
    if (!o.report.empty()) runs.push_back(std::move(run));
    if (i + 1 == jobs.size() || jobs[i + 1].level != jobs[i].level) {
      nlohmann::json summary = tally.Summary(jobs[i].level);
      summary["speed"] = o.speed;
      if (o.clears > 0) summary["profile"] = o.profile;
      std::cout << summary.dump() << std::endl;
      tally = RunTally();
    }
  }
  if (!o.report.empty()) {
    nlohmann::json settings = {{"levels", o.levels}, {"seed", o.seed},         {"runs", o.runs},
                               {"maxWaves", o.maxWaves}, {"speed", o.speed}, {"profile", o.profile}};
    if (o.clears > 0) {
      nlohmann::json bought = nlohmann::json::array();
      for (const auto& p : o.plan.bought) bought.push_back(p.key);
      settings["bought"] = bought;
      settings["gemsLeft"] = o.plan.gemsLeft;
    }
    try {
      BalanceReport(std::move(runs), names, settings).Write(o.report);
    } catch (const std::exception& e) {
      std::cerr << "td_sim: " << e.what() << std::endl;
      return 2;
    }
  }
  return broken ? 1 : 0;
}
