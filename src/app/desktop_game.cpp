/*
 * Sets up the desktop game and runs it to an exit code. Run opens the window, builds the host on
 * the save folder, attaches audio, prepares the renderer and loads a scene, in that order because
 * audio and renderer need the host's content. The window then calls back with the elapsed seconds
 * until the callback returns false.
 */
#include "app/desktop_game.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/game_host.h"
#include "platform/backends/desktop/desktop_window.h"
#include "platform/backends/desktop/sdl_audio_system.h"
#include "platform/backends/native/sqlite_store.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/renderer.h"
#include "scene/icon_sheet.h"

std::string DesktopGame::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The suffix belongs to the fallback alone: XDG_DATA_HOME=/d gives /d/tower-defence, while
  // HOME=/h without it gives /h/.local/share/tower-defence. An empty variable counts as unset for
  // XDG_DATA_HOME.
  std::string base = xdg && *xdg ? xdg : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.local/share";
  return base + "/tower-defence";
}

int DesktopGame::Run() {
  Log::SetEcho(true);
  const bool screenshot = !options_.screenshot.empty();
  DesktopWindow window;
  if (!window.Open("Tower Defence", options_.width, options_.height, !screenshot)) return 1;
  std::string dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  std::unique_ptr<GameHost> host;
  try {
    host = std::make_unique<GameHost>(
        GameHost::Options{options_.contentDir, options_.seed ? options_.seed : GameHost::FreshSeed()},
        SqliteStore::OpenInFolder(dataDir));
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return 1;
  }
  Engine& engine = host->GetEngine();
  engine.Caps().playerAtScreen = true;
  if (!options_.noAudio) engine.SetAudio(SdlAudioSystem::Open(host->Content()));
  const nlohmann::json& content = host->Content();
  if (!window.GetRenderer().Init(content.value("models", nlohmann::json::object()), IconSheet::Build(content)))
    return 1;

  std::string scene = options_.scene.empty() ? host->FirstScene() : options_.scene;
  if (!engine.HasScene(scene)) {
    Log::Error("No scene named \"" + scene + "\"");
    return 1;
  }
  // A scene that cannot be built from the content ends the game with the
  // message, as content that does not load does.
  auto buildFailed = [&engine] {
    if (engine.SceneLoadError().empty()) return false;
    std::fprintf(stderr, "td_desktop: %s\n", engine.SceneLoadError().c_str());
    return true;
  };
  engine.LoadSceneNow(scene);
  if (buildFailed()) return 1;
  // Screenshots run on the fixed frame so they show the same moment every time.
  if (screenshot) window.SetFixedStep(engine.FixedFrameSeconds());
  int frame = 0, exitCode = 0;
  window.Run(engine, [&](double seconds) {
    engine.Tick(seconds);
    // Checked after each tick as well, since a scene loaded during play can fail to build.
    if (buildFailed()) {
      exitCode = 1;
      return false;
    }
    // With frames at 1 the first callback already reaches the limit. At 0 or below the counter is
    // never touched and the callback keeps the loop going.
    if (options_.frames <= 0 || ++frame < options_.frames) return true;
    if (screenshot && !window.SaveScreenshot(options_.screenshot, options_.expectPicture)) exitCode = 3;
    return false;
  });
  return exitCode;
}
