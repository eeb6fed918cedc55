/*
 * Runs the game inside a browser page and answers the page's text requests, mostly with JSON.
 * Start builds the host and the automation that the other entry points test for, then hands the
 * engine to the backend's frame loop. Failures while starting or ticking are passed to the page,
 * and hiding the page pauses and saves a run in play.
 */
#include "app/web_game.h"

#include <emscripten.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/automation.h"
#include "app/game_host.h"
#include "board/build_manager.h"
#include "core/game_manager.h"
#include "platform/backends/web/local_storage_store.h"
#include "platform/backends/web/web_audio_system.h"
#include "platform/backends/web/web_backend.h"
#include "platform/backends/web/web_haptics.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/render/renderer.h"
#include "scene/icon_sheet.h"
#include "waves/wave_spawner.h"

WebGame& WebGame::Instance() {
  // Lives for the page: the browser calls into it after main returns.
  static WebGame* game = new WebGame();
  return *game;
}

WebGame::WebGame() : backend_(std::make_unique<WebBackend>()) {}
WebGame::~WebGame() = default;

bool WebGame::Start(const std::string& contentDir) {
  Log::SetEcho(true);
  if (!backend_->OpenCanvas()) {
    ShowFailure("");
    return false;
  }
  // Players get a fresh random stream every visit.
  uint32_t seed = WebBackend::PageSeed();
  try {
    // A nonzero page seed is used as it is, so a visit can be repeated; zero means the page gave
    // none and a fresh one is drawn.
    host_ = std::make_unique<GameHost>(GameHost::Options{contentDir, seed ? seed : GameHost::FreshSeed()},
                                       std::make_unique<LocalStorageStore>());
  } catch (const std::exception& e) {
    Log::Error(e.what());
    ShowFailure(e.what());
    return false;
  }
  Engine& engine = host_->GetEngine();
  // A tab cannot close itself; a person plays it.
  engine.Caps().canQuit = false;
  engine.Caps().playerAtScreen = true;
  engine.SetAudio(WebAudioSystem::Open(host_->Content()));
  engine.SetHaptics(std::make_unique<WebHaptics>());
  automation_ = std::make_unique<Automation>(engine);
  const nlohmann::json& content = host_->Content();
  if (!backend_->GetRenderer().Init(content.value("models", nlohmann::json::object()), IconSheet::Build(content))) {
    ShowFailure("");
    return false;
  }
  backend_->onHidden = [this] { OnHidden(); };
  engine.LoadSceneNow(host_->FirstScene());
  // Scene failures are read from the engine, so they are checked here before the loop starts and
  // again after each tick.
  if (!engine.SceneLoadError().empty()) {
    ShowFailure(engine.SceneLoadError());
    return false;
  }
  // Capturing the engine by reference holds because host_ owns it and the WebGame instance is
  // never deleted.
  backend_->Run(engine, [this, &engine](double seconds) {
    engine.Tick(seconds);
    // A scene the content cannot build stops the game: the page shows why
    // instead of a half-built game.
    if (!engine.SceneLoadError().empty()) {
      backend_->Stop();
      ShowFailure(engine.SceneLoadError());
    }
  });
  return true;
}

void WebGame::ShowFailure(const std::string& message) {
  // The pointer is turned into a JavaScript string during the call, so the message need not
  // outlive it. A page that defines no tdFailed shows nothing.
  EM_ASM({ if (window.tdFailed) window.tdFailed(UTF8ToString($0)); }, message.c_str());
}

void WebGame::OnHidden() {
  // A run in play pauses the way the pause button does, so the player comes
  // back to the pause panel instead of a run that went on without them; and
  // between waves it is saved, so a phone that ends the hidden tab does not
  // end the run with it.
  GameManager* gm = GameManager::Inst.Get();
  if (!automation_ || !host_ || !gm || !gm->gameStart || gm->gameOver) return;
  // A run that is already paused skips the button but still goes on to the save.
  if (!gm->gamePaused) automation_->Execute("press pauseBtn");
  host_->SaveRunOnHide();
}

std::string WebGame::Locate(const std::string& what) {
  if (!host_) return R"({"error":"the game is not running"})";
  std::istringstream in(what);
  std::string kind;
  in >> kind;
  glm::vec2 canvas;
  if (kind == "cell") {
    float x = 0, z = 0;
    Camera* camera = Camera::Main();
    if (!(in >> x >> z) || !camera) return R"({"error":"usage: cell X Z, with a camera in the scene"})";
    // The cell's numbers are used directly as world x and z, at height 0.
    canvas = glm::vec2(camera->WorldToScreenPoint({x, 0, z}));
  } else if (kind == "ui") {
    std::string name;
    // Takes the rest of the line after leading blanks, so names may contain spaces.
    std::getline(in >> std::ws, name);
    SceneObject* o = host_->GetEngine().GetScene().Find(name);
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt) return nlohmann::json{{"error", "no UI element named \"" + name + "\""}}.dump();
    canvas = rt->CanvasRect().Center();
  } else {
    return R"({"error":"usage: cell X Z | ui NAME"})";
  }
  glm::vec2 page = WebBackend::CanvasToPage(canvas);
  return nlohmann::json{{"x", page.x}, {"y", page.y}}.dump();
}
// Fills the board of a started run for load testing: roads of up to ARM tiles from the centre
// first, then up to TURRETS turrets along their sides.
std::string WebGame::Stress(const std::string& args) {
  BuildManager* bm = BuildManager::Inst;
  WaveSpawner* ws = WaveSpawner::Inst;
  GameManager* gm = GameManager::Inst.Get();
  std::istringstream in(args);
  int arm = 0, turrets = 0;
  if (!(in >> arm >> turrets) || arm < 1 || turrets < 0) return R"({"error":"usage: ARM TURRETS"})";
  if (!bm || !ws || !gm || !gm->gameStart) return R"({"error":"start a run first"})";
  const int c = bm->mapSize / 2;
  // Road r leaves the start tile towards +Z, -Z, -X, +X.
  const glm::ivec2 dirs[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  // Leaves out the outermost ring of cells: with a mapSize of 21, x and z run from 1 to 19.
  auto inside = [&](int x, int z) { return x > 0 && z > 0 && x < bm->mapSize - 1 && z < bm->mapSize - 1; };
  auto place = [&](int x, int z, int index, int type, int roadNum) {
    if (!bm->haveGround[x][z]) bm->MakeStartGround(x, z);
    // The board arrays are indexed by absolute cell, while MakeRoad gets the position relative to
    // wsPosX and wsPosZ.
    bm->MakeRoad(index, type, x - bm->wsPosX, z - bm->wsPosZ, roadNum, true);
  };
  int roads = 0, placed = 0;
  for (int r = 0; r < 4 && r < ws->GetWayPointsCount(); ++r) {
    for (int k = 1; k <= arm; ++k) {
      int x = c + dirs[r].x * k, z = c + dirs[r].y * k;
      if (!inside(x, z)) continue;
      if (bm->isRoad[x][z]) continue;
      // Index 1 goes to roads along Z and 2 to roads along X; road numbers start at 1, way point
      // indexes at 0.
      place(x, z, dirs[r].x == 0 ? 1 : 2, 0, r + 1);
      ++roads;
    }
    ws->SetWayPoints(r);
  }
  // Distance is the outer loop, so turrets fill all arms evenly from the centre outwards instead
  // of crowding the first one.
  for (int k = 1; k <= arm && placed < turrets; ++k) {
    for (int r = 0; r < 4 && placed < turrets; ++r) {
      for (int side : {1, -1}) {
        // Swapping the direction's parts steps sideways: for road 0 at k = 3 the cells are (c + 1,
        // c + 3) and (c - 1, c + 3). At k = 1 neighbouring arms reach the same diagonal cell,
        // hence the test for occupied cells.
        int x = c + dirs[r].x * k + dirs[r].y * side, z = c + dirs[r].y * k + dirs[r].x * side;
        if (placed >= turrets || !inside(x, z) || bm->isRoad[x][z] || bm->isTowel[x][z]) continue;
        // Cycles through the turret types: with three of them the indexes go 0, 1, 2, 0.
        place(x, z, placed % static_cast<int>(bm->towels.size()), 1, 0);
        ++placed;
      }
    }
  }
  // Counts only what this call placed, which can be less than asked for when cells are taken or
  // outside the board.
  return nlohmann::json{{"roads", roads}, {"turrets", placed}}.dump();
}

std::string WebGame::Command(const std::string& line) {
  if (!automation_) return R"({"error":"the game is not running"})";
  Automation::Result r = automation_->Execute(line);
  if (!r.ok) return nlohmann::json{{"error", r.error}}.dump();
  return r.output;
}
