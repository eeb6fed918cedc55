// td_headless: the real game without a window, driven by text commands.
//   td_headless [--script FILE] [--content DIR] [--data-dir DIR] [--seed N]
// Commands come from the script, or from standard input without one.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/automation.h"
#include "app/game_host.h"
#include "platform/memory_store.h"
#include "platform/backends/native/sqlite_store.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
struct Options {
  std::string script;
  std::string content = "content";
  std::string dataDir;
  uint32_t seed = 1;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--script") o.script = value();
    else if (arg == "--content") o.content = value();
    else if (arg == "--data-dir") o.dataDir = value();
    else if (arg == "--seed") o.seed = static_cast<uint32_t>(std::stoul(value()));
    else throw std::runtime_error("unknown option " + arg);
  }
  return true;
}

// A store in the data folder when one is given, else one that lives as long as the run.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& dataDir) {
  if (dataDir.empty()) return std::make_unique<MemoryStore>();
  return SqliteStore::OpenInFolder(dataDir);
}

// Exit codes: 0 every command ran, 1 a command failed, 2 the content is
// broken (it did not load, or a scene could not be built from it).
int RunCommands(Engine& engine, Automation& automation, std::istream& in, const std::string& source) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    Automation::Result r = automation.Execute(line);
    if (!r.output.empty()) std::cout << r.output << std::endl;
    if (!engine.SceneLoadError().empty()) {
      std::cerr << "td_headless: " << engine.SceneLoadError() << std::endl;
      return 2;
    }
    if (!r.ok) {
      std::cerr << source << ":" << number << ": " << r.error << std::endl;
      return 1;
    }
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    ParseOptions(argc, argv, options);
  } catch (const std::exception& e) {
    std::cerr << "td_headless: " << e.what() << "\n"
              << "usage: td_headless [--script FILE] [--content DIR] [--data-dir DIR] [--seed N]" << std::endl;
    return 2;
  }
  std::unique_ptr<GameHost> host;
  try {
    host = std::make_unique<GameHost>(GameHost::Options{options.content, options.seed}, OpenStore(options.dataDir));
  } catch (const std::exception& e) {
    std::cerr << "td_headless: " << e.what() << std::endl;
    return 2;
  }
  Log::SetEcho(true, LogLevel::Warning);
  Automation automation(host->GetEngine());
  Engine& engine = host->GetEngine();
  if (options.script.empty()) return RunCommands(engine, automation, std::cin, "stdin");
  std::ifstream file(options.script);
  if (!file) {
    std::cerr << "td_headless: cannot read " << options.script << std::endl;
    return 2;
  }
  return RunCommands(engine, automation, file, options.script);
}
