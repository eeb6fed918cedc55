/*
 * Stores a board in a slot under string keys and builds it up again by placing its pieces anew.
 * SaveInfo and LoadInfo handle the box, prices and wave at once, then start a routine on the
 * BuildManager that takes one column per frame, so both can return before the cells are done.
 * Saving keeps one store batch open from SaveInfo until the last column is written. Both
 * directions walk the box that ClampedBox gives. The build buttons have their own pair of calls,
 * which SaveInfo and LoadInfo do not make.
 */
#include "board/board_save.h"

#include <algorithm>
#include <cmath>

#include "board/build_btn.h"
#include "board/build_manager.h"
#include "board/road.h"
#include "combat/turret.h"
#include "core/instances.h"
#include "core/stored_keys.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/text.h"
#include "waves/wave_spawner.h"

namespace {
void SetBool(const std::string& key, bool value) { Store().SetInt(key, value ? 1 : 0); }

// An empty list gives -1, which makes 0 to LastIndex a range that no index fits.
int LastIndex(const std::vector<TemplateRef>& list) { return static_cast<int>(list.size()) - 1; }

}  // namespace

// ---------------------------------------------------------------- keys

std::string BoardSave::BoardKey(const char* prefix, int slot) { return prefix + std::to_string(slot); }

std::string BoardSave::CellKey(const char* prefix, int x, int z, int slot) { return prefix + CellSuffix(x, z, slot); }

// The slot follows z with nothing between them: cell (3, 12) in slot 1 gives "3z121", and CellKey
// with "HGx" gives "HGx3z121". LoadCell builds the suffix once and hands it to the stored keys.
std::string BoardSave::CellSuffix(int x, int z, int slot) {
  return std::to_string(x) + "z" + std::to_string(z) + std::to_string(slot);
}

int BoardSave::RotationStep(float rotY) {
  // Facings are stored from an Euler decomposition and may carry float
  // noise; whole degrees are what the placement rotations produce.
  int deg = static_cast<int>(std::lround(rotY));
  // After rounding, 89.9998 still counts as 90 and gives 0. Noise can turn the same facing into 0
  // or 360, so both give 3; 45 gives -1 and LoadCell then leaves the rotation alone.
  switch (deg) {
    case 90: return 0;
    case 180: return 1;
    case 270: case -90: return 2;
    case 0: case 360: return 3;
    default: return -1;
  }
}

BoardSave::Box BoardSave::ClampedBox(const BuildManager& bm) {
  // A box from a damaged save (or one widened past the edge) never makes the
  // scans leave the grid.
  int hi = std::max(bm.mapSize - 1, 0);
  // With hi at 0 or more, the clamp bounds stay in order even for a map size of 0. Clamping goes
  // before swapping: on a map of 50, corners 60 and -3 become 49 and 0, then 0 and 49.
  Box b{std::clamp(bm.minX, 0, hi), std::clamp(bm.maxX, 0, hi), std::clamp(bm.minZ, 0, hi), std::clamp(bm.maxZ, 0, hi)};
  if (b.maxX < b.minX) std::swap(b.minX, b.maxX);
  if (b.maxZ < b.minZ) std::swap(b.minZ, b.maxZ);
  return b;
}

// The bar reads 0 after the first of several columns and 1 after the last: in a box from 10 to 14,
// column 12 gives 2 / 4 = 0.5.
void BoardSave::FillBar(BuildManager& bm, int x, const Box& box) {
  Image* bar = bm.loadingBarImg.Get();
  if (!bar) return;
  // A box one column wide is done as soon as that column is.
  bar->fillAmount = box.maxX == box.minX ? 1.0f
                                         : static_cast<float>(x - box.minX) / static_cast<float>(box.maxX - box.minX);
}

// ---------------------------------------------------------------- saving

void BoardSave::SaveInfo(BuildManager& bm, int slot) {
  // Stays open after this function returns: the SaveBatch in SaveCellsCo ends it, or the fallback
  // below when no routine starts. Without that one EndBatch the store would go on holding back its
  // commits.
  Store().BeginBatch();
  // The corners are stored as the manager holds them, possibly past the edge, and LoadInfo clamps
  // them on reading. The cells are saved from the clamped box.
  Store().SetInt(BoardKey("MinX", slot), bm.minX);
  Store().SetInt(BoardKey("MaxX", slot), bm.maxX);
  Store().SetInt(BoardKey("MinZ", slot), bm.minZ);
  Store().SetInt(BoardKey("MaxZ", slot), bm.maxZ);
  if (Image* bar = bm.loadingBarImg.Get()) bar->fillAmount = 0;
  if (WaveSpawner* ws = WaveSpawner::Inst) ws->SaveCurrentWave(slot);
  SaveRerollAndBcbcCost(bm, slot);
  Box box = ClampedBox(bm);
  if (bm.StartRoutine(SaveCellsCo(bm, slot, box)) == 0) {
    // A board that cannot run routines still saves whole, at once.
    for (int x = box.minX; x <= box.maxX; ++x) SaveColumn(bm, slot, x, box);
    if (GameManager* gm = GameManager::Inst.Get()) gm->LoadingBarCanvasActive(false);
    Store().EndBatch();
  }
}

void BoardSave::SaveRerollAndBcbcCost(BuildManager& bm, int slot) {
  SetBool(BoardKey("CC", slot), bm.costChange);
  SetBool(BoardKey("FRS", slot), bm.freeRerollState);
  SetBool(BoardKey("FBCS", slot), bm.freeBuildCountState);
  Store().SetInt(BoardKey("RC", slot), bm.rerollCost);
  Store().SetInt(BoardKey("BC", slot), bm.bcbcCost);
}

// Ends the save's store batch however the cell routine ends. A routine
// stopped before its last column (the scene went away mid-save) writes the
// columns it still owed first, so the batch never commits half a board.
struct BoardSave::SaveBatch {
  // A reference that the destructor reads again, so the manager and its grids must still exist
  // when the routine is torn down.
  BuildManager& bm;
  int slot;
  Box box;
  // The first column not yet written. A routine stopped in its opening wait leaves it at box.minX
  // and the whole box is written; after a full run it is maxX + 1 and the destructor only ends the
  // batch.
  int nextX;
  ~SaveBatch() {
    if (!Engine::HasCurrent()) return;
    for (int x = nextX; x <= box.maxX; ++x) SaveColumn(bm, slot, x, box);
    Engine::Current().Store().EndBatch();
  }
};

TimedRoutine BoardSave::SaveCellsCo(BuildManager& bm, int slot, Box box) {
  SaveBatch batch{bm, slot, box, box.minX};
  // Ten columns are finished in the tenth frame after the start. Cells are read when their column
  // comes up, so a change made meanwhile to a later column goes into the save.
  co_await NextFrame();
  for (int x = box.minX; x <= box.maxX; ++x) {
    SaveColumn(bm, slot, x, box);
    // Moves on only after the column is written: if SaveColumn throws, the destructor writes that
    // column again from its first cell.
    batch.nextX = x + 1;
    FillBar(bm, x, box);
    if (x == box.maxX)
      if (GameManager* gm = GameManager::Inst.Get()) gm->LoadingBarCanvasActive(false);
    if (x < box.maxX) co_await NextFrame();
  }
}

void BoardSave::SaveColumn(BuildManager& bm, int slot, int x, const Box& box) {
  for (int z = box.minZ; z <= box.maxZ; ++z) SaveCell(bm, slot, x, z);
}

void BoardSave::SaveCell(BuildManager& bm, int slot, int x, int z) {
  if (!bm.InGrid(x, z)) return;
  KeyValueStore& store = Store();
  auto key = [&](const char* prefix) { return CellKey(prefix, x, z, slot); };
  // A cell without ground can still be water, so HWx takes the flag here, while a cell with ground
  // stores 0 for it.
  if (!bm.haveGround[x][z]) {
    store.SetInt(key("HGx"), 0);
    store.SetInt(key("RoadNumx"), 0);
    SetBool(key("HWx"), bm.isWater[x][z]);
    return;
  }
  store.SetInt(key("HGx"), 1);
  store.SetInt(key("HWx"), 0);
  store.SetInt(key("RoadNumx"), bm.roadNums[x][z]);
  // The grid flag alone is not enough: the object must still exist and carry a Road, which holds
  // the index loading needs. Otherwise the cell is saved as bare ground.
  SceneObject* road = bm.isRoad[x][z] ? bm.roadObjs[x][z].Get() : nullptr;
  SceneObject* piece = bm.isTowel[x][z] ? bm.towelObjs[x][z].Get() : nullptr;
  Road* roadInfo = road ? road->GetComponent<Road>() : piece ? piece->GetComponent<Road>() : nullptr;
  if (road && roadInfo) {
    store.SetInt(key("HRx"), 1);
    store.SetInt(key("HTx"), 0);
    store.SetInt(key("RoadIndexx"), roadInfo->roadIndex);
  } else if (piece && roadInfo) {
    Turret* turret = piece->GetComponent<Turret>();
    store.SetInt(key("HTx"), 1);
    store.SetInt(key("HRx"), 0);
    store.SetInt(key("RoadIndexx"), roadInfo->roadIndex);
    // Tells LoadCell which list RoadIndexx points into: 1 for bm.towels, 2 for bm.buildings.
    store.SetInt(key("ObjectTypex"), turret ? 1 : 2);
    if (turret && turret->needTurn) {
      // fmod keeps the sign, so -90 becomes 270 after the correction below, and 450 becomes 90. A
      // tiny negative angle can round up to 360 itself, which RotationStep treats like 0.
      float y = std::fmod(piece->transform.EulerAngles().y, 360.0f);
      if (y < 0) y += 360.0f;
      store.SetFloat(key("RotYx"), y);
    }
  } else {
    store.SetInt(key("HTx"), 0);
    store.SetInt(key("HRx"), 0);
  }
}

void BoardSave::SaveBtnInfo(BuildManager& bm, int slot) {
  for (size_t i = 0; i < bm.roadAndTurretBtns.size(); ++i) {
    Button* b = bm.roadAndTurretBtns[i].Get();
    BuildBtn* btn = b ? b->gameObject()->GetComponent<BuildBtn>() : nullptr;
    if (!btn) continue;
    std::string n = std::to_string(i);
    Store().SetInt("BtnNum" + n + std::to_string(slot), btn->turretNum);
    // Stored inverted: 1 means the button was hidden. The key joins button and slot, so button 2
    // in slot 1 uses "BtnActive21".
    SetBool("BtnActive" + n + std::to_string(slot), !b->gameObject()->ActiveSelf());
    SetBool("BtnLock" + n + std::to_string(slot), btn->isLock);
  }
}

// ---------------------------------------------------------------- loading

void BoardSave::LoadInfo(BuildManager& bm, int slot) {
  if (SceneObject* before = bm.beforeStartObj.Get()) before->SetActive(false);
  std::string n = std::to_string(slot);
  bm.minX = stored::MinX.Int(n);
  bm.maxX = stored::MaxX.Int(n);
  bm.minZ = stored::MinZ.Int(n);
  bm.maxZ = stored::MaxZ.Int(n);
  // A box reaching past the grid edge is normal (patches near the edge
  // widen it) and is cut to the grid quietly; an inverted one is damage.
  if (bm.minX > bm.maxX || bm.minZ > bm.maxZ)
    Log::Warning("Save slot " + std::to_string(slot) + ": the board box is inverted; its corners are swapped.");
  // Has to follow the check above, because ClampedBox puts inverted corners in order and the
  // damage could no longer be seen.
  Box box = ClampedBox(bm);
  bm.minX = box.minX;
  bm.maxX = box.maxX;
  bm.minZ = box.minZ;
  bm.maxZ = box.maxZ;
  if (Image* bar = bm.loadingBarImg.Get()) bar->fillAmount = 0;
  if (WaveSpawner* ws = WaveSpawner::Inst) ws->LoadCurrentWave(slot);
  LoadRerollAndBcbcCost(bm, slot);
  if (bm.StartRoutine(LoadCellsCo(bm, slot, box)) == 0)
    Log::Error("Save slot " + std::to_string(slot) + " cannot be loaded: the board controller is inactive.");
}

void BoardSave::LoadRerollAndBcbcCost(BuildManager& bm, int slot) {
  std::string n = std::to_string(slot);
  bm.costChange = stored::CC.Int(n) == 1;
  bm.rerollCost = stored::RC.Int(n);
  bm.bcbcCost = stored::BC.Int(n);
  bm.freeRerollState = stored::FRS.Int(n) == 1;
  bm.freeBuildCountState = stored::FBCS.Int(n) == 1;
  // The texts take both the price and its free flag, so they are set after both are restored.
  bm.SetCostText(bm.rerollCostText.Get(), bm.rerollCost, bm.freeRerollState);
  bm.SetCostText(bm.bcbcCostText.Get(), bm.bcbcCost, bm.freeBuildCountState);
}

TimedRoutine BoardSave::LoadCellsCo(BuildManager& bm, int slot, Box box) {
  co_await NextFrame();
  for (int x = box.minX; x <= box.maxX; ++x) {
    for (int z = box.minZ; z <= box.maxZ; ++z) {
      bm.wsPosX = x;
      bm.wsPosZ = z;
      LoadCell(bm, slot, x, z);
    }
    FillBar(bm, x, box);
    // Way points wait for the last column, since before it roads may still be missing, and the
    // game starts only after they are set.
    if (x == box.maxX) {
      if (WaveSpawner* ws = WaveSpawner::Inst)
        for (int r = 0; r < ws->GetWayPointsCount(); ++r) ws->SetWayPoints(r);
      if (GameManager* gm = GameManager::Inst.Get()) {
        gm->LoadingBarCanvasActive(false);
        gm->LoadGameStart();
      }
    } else {
      // Pieces of this column start (a ground-expansion building lays its
      // patch) before the next column is restored.
      co_await NextFrame();
    }
  }
}

// MakeRoad is not passed the cell, so wsPosX and wsPosZ are set first. Kind 0 takes its index from
// bm.roads, 1 from bm.towels and 2 from bm.buildings.
void BoardSave::Place(BuildManager& bm, int x, int z, int index, int kind, int roadNum) {
  bm.wsPosX = x;
  bm.wsPosZ = z;
  bm.MakeRoad(index, kind, 0, 0, roadNum, true);
}

void BoardSave::LoadCell(BuildManager& bm, int slot, int x, int z) {
  if (!bm.InGrid(x, z)) return;
  std::string cell = CellSuffix(x, z, slot);
  if (bm.haveGround[x][z]) {
    // Laid earlier in this load by a restored ground-expansion building.
    if (stored::HWx.Int(cell) == 1) {
      Place(bm, x, z, 7, 0, 0);  // placing water takes the ground away again
      return;
    }
    // A cell that is already occupied is left alone, so no second piece is placed on it; bare
    // ground goes on to the stored piece below.
    if (bm.isRoad[x][z] || bm.isTowel[x][z]) return;
  } else {
    if (stored::HGx.Int(cell) != 1) {
      if (stored::HWx.Int(cell) == 1) Place(bm, x, z, 7, 0, 0);
      return;
    }
    bm.LayGround(x, z, true);
  }
  // A shape, kind or template index the game does not have leaves the
  // ground bare; the stored value's warning names the cell.
  if (stored::HRx.Int(cell) == 1) {
    std::optional<int> shape = stored::RoadIndexx.IntWithin(cell, 0, LastIndex(bm.roads));
    if (!shape) return;
    int roadNum = stored::RoadNumx.Int(cell);
    bm.roadNums[x][z] = roadNum;
    Place(bm, x, z, *shape, 0, roadNum);
  } else if (stored::HTx.Int(cell) == 1) {
    std::optional<int> kind = stored::ObjectTypex.IntWithin(cell, 1, 2);
    if (!kind) return;
    // The kind is checked first because it decides which list limits the index.
    std::optional<int> index = stored::RoadIndexx.IntWithin(cell, 0, LastIndex(*kind == 1 ? bm.towels : bm.buildings));
    if (!index) return;
    if (*kind == 1) {
      std::optional<float> facing = stored::RotYx.FloatWithin(cell);
      int step = facing ? RotationStep(*facing) : -1;
      // Set before Place so that the step is there when MakeRoad runs: a stored 270 gives step 2.
      // A missing or unknown facing leaves bm.cur as it was.
      if (step >= 0) bm.cur = step;
    }
    Place(bm, x, z, *index, *kind, 0);
  }
}

void BoardSave::LoadBtnInfo(BuildManager& bm, int slot) {
  int entries = bm.types ? static_cast<int>(bm.types->size()) : 0;
  for (size_t i = 0; i < bm.roadAndTurretBtns.size(); ++i) {
    Button* b = bm.roadAndTurretBtns[i].Get();
    BuildBtn* btn = b ? b->gameObject()->GetComponent<BuildBtn>() : nullptr;
    if (!btn) continue;
    std::string n = std::to_string(i) + std::to_string(slot);
    if (stored::BtnActive.Int(n) != 0) {
      b->gameObject()->SetActive(false);
      continue;
    }
    b->gameObject()->SetActive(true);
    std::optional<int> offered;
    // A key that was never written leads to a fresh draw without a warning; only a stored entry
    // outside the catalogue is reported. With no catalogue, entries is 0 and no stored entry fits.
    if (Store().HasKey(stored::BtnNum.Key(n))) {
      offered = stored::BtnNum.IntWithin(n, 0, entries - 1);
      // The catalogue changed since the save (other shop sets bought).
      if (!offered)
        Log::Warning("Save slot " + std::to_string(slot) + ": build button " + std::to_string(i) +
                     " offered an entry the catalogue no longer has; it is drawn again.");
    }
    int e = offered ? *offered : bm.MakeRand();
    std::string icon = bm.objSprite && e < static_cast<int>(bm.objSprite->size()) ? (*bm.objSprite)[e] : std::string();
    btn->SetTurretNum(e, icon, bm.TypeIntValue(e));
    btn->NotCoJustChange();
    // The lock goes on last: with isLock set, SetTurretNum would ignore the offer and
    // NotCoJustChange would release the lock instead of showing it.
    if (stored::BtnLock.Int(n) == 1) btn->LoadLockState();
  }
  GameManager* gm = GameManager::Inst.Get();
  if (gm && gm->canBuildCount == 0)
    for (const Ref<Button>& b : bm.roadAndTurretBtns)
      if (Button* button = b.Get()) button->interactable = false;
  bm.CheckBtnActive();
}
