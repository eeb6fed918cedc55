#include "tools/autoplay_player.h"

#include <algorithm>
#include <cmath>

#include "board/build_btn.h"
#include "board/build_manager.h"
#include "board/pre_road_obj.h"
#include "board/road.h"
#include "buildings/black_market_btn.h"
#include "buildings/black_market_canvas.h"
#include "buildings/building.h"
#include "combat/turret.h"
#include "combat/upgrade_canvas.h"
#include "core/game_manager.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "waves/enemy_move.h"
#include "waves/wave_spawner.h"

namespace {
constexpr double kNever = -1e9;
// Sides in the board's order +Z, -Z, +X, -X.
constexpr int kSideX[4] = {0, 0, 1, -1};
constexpr int kSideZ[4] = {1, -1, 0, 0};
// The two sides each road shape 1..6 opens to.
constexpr int kExits[7][2] = {{-1, -1}, {0, 1}, {2, 3}, {1, 2}, {1, 3}, {0, 3}, {0, 2}};
// How a line turret is turned for the rotation step it was placed with.
constexpr float kTurn[4] = {90, 180, -90, 0};

GameManager* GM() { return GameManager::Inst.Get(); }
BuildManager* BM() { return BuildManager::Inst; }
WaveSpawner* WS() { return WaveSpawner::Inst; }

int SideOf(int dx, int dz) {
  for (int s = 0; s < 4; ++s)
    if (kSideX[s] == dx && kSideZ[s] == dz) return s;
  return -1;
}

bool HasExit(int shape, int side) {
  return shape >= 1 && shape <= 6 && (kExits[shape][0] == side || kExits[shape][1] == side);
}

// One step of a road's walk over a tile of `shape`, as enemies' paths are traced.
void WalkStep(int shape, int& x, int& z, int& gx, int& gz) {
  switch (shape) {
    case 1: z += gz; break;
    case 2: x += gx; break;
    case 3: if (gz == 1) x += 1, gx = 1, gz = 0; else z -= 1, gz = -1, gx = 0; break;
    case 4: if (gz == 1) x -= 1, gx = -1, gz = 0; else z -= 1, gz = -1, gx = 0; break;
    case 5: if (gz == -1) x -= 1, gx = -1, gz = 0; else z += 1, gz = 1, gx = 0; break;
    case 6: if (gz == -1) x += 1, gx = 1, gz = 0; else z += 1, gz = 1, gx = 0; break;
  }
}

// A rough strength of a turret: damage per second, times the enemies a
// shot reaches, raised for slowing, stunning, poisoning and armour piercing.
double TurretStrength(const nlohmann::json& t) {
  auto num = [&](const char* k, double d) { return t.contains(k) && t[k].is_number() ? t[k].get<double>() : d; };
  auto flag = [&](const char* k) { return t.contains(k) && t[k].is_boolean() && t[k].get<bool>(); };
  double shots = 1;
  if (flag("isAuto")) shots = t.contains("firePoints") ? std::max<size_t>(1, t["firePoints"].size()) : 1;
  if (flag("isMulty")) shots = num("oneShotCount", 3);
  if (flag("isAllTarget")) shots = 3;
  if (flag("isCannon")) shots = 2;
  if (flag("isPenetration")) shots = 3;
  double effects = (flag("isIce") || flag("isStun") || flag("isPoison")) ? 1.3 : 1.0;
  // Armour grows with the waves and the level; what gets past it counts more.
  if (flag("ignoreArmor") || flag("percentDamage")) effects *= 1.5;
  return num("startDamage", 1) * num("startFireRate", 1) * shots * effects;
}
}  // namespace

AutoplayPlayer::AutoplayPlayer(Engine& engine, const nlohmann::json& content, Options options)
    : engine_(engine), options_(options) {
  if (content.contains("turrets") && content["turrets"].contains("turrets"))
    for (const nlohmann::json& t : content["turrets"]["turrets"]) {
      TurretInfo info;
      if (t.contains("cells"))
        for (const nlohmann::json& c : t["cells"])
          if (c.is_array() && c.size() == 2) info.cells.emplace_back(c[0].get<int>(), c[1].get<int>());
      info.needTurn = t.value("needTurn", false);
      info.factor = TurretStrength(t);
      turrets_.push_back(info);
    }
  // Strength against the first turret, the one the start layout hands out.
  for (TurretInfo& t : turrets_)
    t.factor = turrets_[0].factor > 0 ? std::clamp(t.factor / turrets_[0].factor, 0.3, 3.0) : 1.0;
  if (content.contains("buildings") && content["buildings"].contains("buildings"))
    buildings_ = content["buildings"]["buildings"];
}

// ---------------------------------------------------------------- the run

AutoplayPlayer::Result AutoplayPlayer::Play() {
  result_ = Result{};
  if (!StartRun()) {
    result_.outcome = "error";
    return result_;
  }
  while (!GM()->gameOver) {
    if (options_.maxWaves > 0 && WS()->currentWave >= options_.maxWaves) break;
    PlayBuildPhase();
    if (!PlayWave()) break;
  }
  GameManager* gm = GM();
  if (options_.trace) options_.trace(BoardPicture());
  if (gm->gameOver) result_.outcome = gm->gameFail ? "fail" : "clear";
  result_.wave = WS()->currentWave;
  result_.kills = gm->killCount;
  result_.health = gm->health;
  result_.turrets = gm->buildTCount;
  result_.buildings = gm->buildBCount;
  RecordTurretGains();
  for (int r = 0; r < WS()->GetWayPointsCount(); ++r) result_.roadTiles.push_back(WS()->GetWayPointsRoadNumCount(r));
  return result_;
}

bool AutoplayPlayer::StartRun() {
  Frames(2);
  if (!GM() || !BM() || !WS()) {
    Note("the scene has no game, board or wave controller");
    return false;
  }
  if (options_.level != GM()->lodIndex) {
    Press("lodBtn");
    if (!Press("lodBtns" + std::to_string(options_.level)) || GM()->lodIndex != options_.level) {
      Note("level " + std::to_string(options_.level) + " could not be chosen");
      return false;
    }
  }
  if (!Press("gameStartBtn")) {
    Note("the start button is not usable");
    return false;
  }
  // Time for the start layout's roads to be walked (a tile a frame).
  Frames(15);
  for (int i = 0; i < 3 && GM()->playSpeed != options_.speed; ++i) Press("fastModeBtn");
  if (GM()->playSpeed != options_.speed) Note("play speed " + std::to_string(options_.speed) + " could not be set");
  lastHealth_ = GM()->health;
  return GM()->gameStart;
}

bool AutoplayPlayer::PlayWave() {
  GameManager* gm = GM();
  if (gm->gameOver) return false;
  CloseBuildPanel();
  if (Shown("upgradeCanvas")) Press("upgradeCanvasBtn");
  if (!Press("startWaveBtn") || !gm->waveIsStart) {
    Note("wave " + std::to_string(WS()->currentWave + 1) + " could not be started");
    result_.outcome = "stuck";
    return false;
  }
  double start = result_.gameSeconds;
  int health = gm->health;
  waveHealed_ = 0;
  while (gm->waveIsStart && !gm->gameOver) {
    Frames(1);
    if (result_.gameSeconds - start > options_.waveTimeout) {
      Note("wave " + std::to_string(WS()->currentWave) + " did not end within " +
           std::to_string(static_cast<int>(options_.waveTimeout)) + " s (" + std::to_string(WS()->enemies.size()) +
           " enemies left, spawning " + (WS()->isMakeState ? "on" : "off") + ")");
      result_.outcome = "stuck";
      return false;
    }
  }
  RecordWaveEnd();
  Trace("wave over: health " + std::to_string(health) + " -> " + std::to_string(gm->health) + ", kills " +
        std::to_string(gm->killCount) + ", gold " + std::to_string(gm->gold));
  return true;
}

// ---------------------------------------------------------------- build phase

void AutoplayPlayer::PlayBuildPhase() {
  GameManager* gm = GM();
  BuildManager* bm = BM();
  Trade();
  OpenBuildPanel();
  int rerolls = 0;
  double nextBest = kNever;  // best offer left after the last placement
  std::vector<Choice> left;
  for (int guard = 0; guard < 40 && !gm->gameOver; ++guard) {
    if (gm->canBuildCount <= 0) {
      bool affordable = bm->freeBuildCountState || gm->gold >= bm->bcbcCost;
      int gold = gm->gold;
      if (affordable && nextBest >= weights.buy + bm->bcbcCost - 1 && Press("bcbcBtn")) {
        boughtBuild_ = true;
        buildGold_ = gold - gm->gold;
        Trace("bought a build; gold " + std::to_string(gm->gold));
        nextBest = kNever;
        continue;
      }
      break;
    }
    std::vector<Choice> hand;
    for (size_t i = 0; i < bm->roadAndTurretBtns.size(); ++i) {
      Choice c = BestChoice(static_cast<int>(i));
      if (c.button >= 0) hand.push_back(c);
    }
    std::sort(hand.begin(), hand.end(), [](const Choice& a, const Choice& b) { return a.score > b.score; });
    double best = hand.empty() ? kNever : hand[0].score;
    bool canReroll = rerolls < weights.rerollsPerPhase &&
                     (bm->freeRerollState || (gm->gold >= bm->rerollCost && bm->rerollCost <= 3));
    // A poor hand is worth a reroll before settling for it.
    if (best >= weights.good || (best >= weights.place && !canReroll)) {
      if (!Place(hand[0])) break;
      left.assign(hand.begin() + 1, hand.end());
      nextBest = left.empty() ? kNever : left[0].score;
      continue;
    }
    left = hand;
    if (canReroll && Press("rerollBtn")) {
      Trace("rerolled, best offer was " + std::to_string(hand.empty() ? kNever : hand[0].score) + "; gold " +
            std::to_string(gm->gold));
      ++rerolls;
      continue;
    }
    break;
  }
  HoldBest(left);
  BuyUpgrades();
}

AutoplayPlayer::Choice AutoplayPlayer::BestChoice(int button) {
  BuildManager* bm = BM();
  Choice best;
  if (button < 0 || button >= static_cast<int>(bm->roadAndTurretBtns.size())) return best;
  OpenBuildPanel();
  Button* b = bm->roadAndTurretBtns[button].Get();
  BuildBtn* offer = b ? b->gameObject()->GetComponent<BuildBtn>() : nullptr;
  if (!offer || offer->isLock || !b->IsUsable()) return best;
  ReadBoard();
  if (!Press(b) || !bm->pre) return best;
  best.button = button;
  int variants = static_cast<int>(bm->preList.size());
  int x0 = std::max(0, bm->minX - 2), x1 = std::min(size_ - 1, bm->maxX + 2);
  int z0 = std::max(0, bm->minZ - 2), z1 = std::min(size_ - 1, bm->maxZ + 2);
  for (int v = 0; v < variants; ++v) {
    if (v > 0) Press("rotPlusBtn");
    PreRoadObj* p = bm->pre ? bm->pre->GetComponent<PreRoadObj>() : nullptr;
    if (!p) break;
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) {
        if (!p->CheckRoads(x, z)) continue;
        double s = Score(*p, x, z, bm->cur);
        if (s > best.score) best = Choice{button, bm->cur, x, z, s};
      }
  }
  Press("cancelPreRoadBtn");
  return best;
}

bool AutoplayPlayer::Place(const Choice& c) {
  GameManager* gm = GM();
  BuildManager* bm = BM();
  if (c.button < 0 || c.button >= static_cast<int>(bm->roadAndTurretBtns.size())) return false;
  OpenBuildPanel();
  if (!Press(bm->roadAndTurretBtns[c.button].Get()) || !bm->pre) {
    Note("hand button " + std::to_string(c.button) + " gave no preview");
    return false;
  }
  for (int v = 0; v < c.variant; ++v) Press("rotPlusBtn");
  // Where a drag would leave it: the working cell under the finger, and the
  // preview checked again there.
  bm->wsPosX = c.x;
  bm->wsPosZ = c.z;
  bm->MakePreRot(bm->cur);
  std::string what = Describe();
  PreRoadObj* preview = bm->pre ? bm->pre->GetComponent<PreRoadObj>() : nullptr;
  std::vector<Piece> pieces = preview ? PiecesAt(*preview, c.x, c.z) : std::vector<Piece>{};
  int turn = bm->cur;
  int builds = gm->canBuildCount;
  double mineral = bm->needMineral, gas = bm->needGas;
  // A free build could have been bought at the build's price: that is what it costs.
  double buildGold = boughtBuild_ ? buildGold_ : bm->bcbcCost, paidGold = boughtBuild_ ? buildGold_ : 0;
  int ground = GroundCells();
  if (bm->preCanBuild) Press("fixRoadBtn");
  if (bm->pre || gm->canBuildCount >= builds) {
    Note("placing variant " + std::to_string(c.variant) + " of hand button " + std::to_string(c.button) + " at " +
         std::to_string(c.x) + "," + std::to_string(c.z) + " was refused after its check passed");
    Press("cancelPreRoadBtn");
    return false;
  }
  boughtBuild_ = false;
  // The placement's cost goes to its turrets and buildings; roads beside them come with the build.
  double owners = static_cast<double>(std::count_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.kind > 0; }));
  for (const Piece& p : pieces) {
    if (p.kind == 1) CheckAttackCells(p, turn);
    if (p.kind == 1) ++result_.builtTurrets[p.index];
    if (p.kind == 2) ++result_.builtBuildings[p.index];
    if (p.kind == 0) continue;
    Result::Cost& cost = (p.kind == 1 ? result_.turretCosts : result_.buildingCosts)[p.index];
    cost.builds += 1 / owners;
    cost.buildGold += buildGold / owners;
    cost.paidGold += paidGold / owners;
    cost.mineral += mineral / owners;
    cost.gas += gas / owners;
  }
  // The roads are walked one tile a frame after a short delay.
  Frames(8);
  for (const Piece& p : pieces)
    if (p.kind == 2 && p.index >= 0 && p.index < static_cast<int>(buildings_.size()) &&
        buildings_[p.index].value("groundExp", false))
      result_.buildingGains[p.index].ground += GroundCells() - ground;
  Trace("placed " + what + " at " + std::to_string(c.x) + "," + std::to_string(c.z) +
        " worth " + std::to_string(c.score) + "; gold " + std::to_string(gm->gold) + ", supply " +
        std::to_string(gm->supply) + "/" + std::to_string(gm->maxSupply + gm->GetBmMaxSupply()));
  return true;
}

// The board as text, +Z up: S start, road shapes | - and corners, T turret,
// B building, ~ water, . ground.
std::string AutoplayPlayer::BoardPicture() const {
  BuildManager* bm = BM();
  static const char kShapes[8] = {'S', '|', '-', 'L', 'J', '7', 'r', '~'};
  std::string out;
  for (int z = bm->maxZ; z >= bm->minZ; --z) {
    for (int x = bm->minX; x <= bm->maxX; ++x) {
      char c = ' ';
      if (!bm->InGrid(x, z)) {
      } else if (bm->isRoad[x][z] && bm->roadObjs[x][z]) {
        Road* r = bm->roadObjs[x][z]->GetComponent<Road>();
        c = r ? kShapes[std::clamp(r->roadIndex, 0, 7)] : '?';
      } else if (bm->isWater[x][z]) {
        c = '~';
      } else if (bm->isTowel[x][z] && bm->towelObjs[x][z]) {
        c = bm->towelObjs[x][z]->GetComponent<Turret>() ? 'T' : 'B';
      } else if (bm->haveGround[x][z]) {
        c = '.';
      }
      out += c;
    }
    out += '\n';
  }
  return out;
}

// The pieces of the current preview, for the trace.
std::string AutoplayPlayer::Describe() const {
  static const char* kKinds[3] = {"road", "turret", "building"};
  SceneObject* pre = BM()->pre.Get();
  PreRoadObj* p = pre ? pre->GetComponent<PreRoadObj>() : nullptr;
  std::string out;
  for (size_t i = 0; p && i < p->roadsIndex.size(); ++i) {
    int kind = std::clamp(p->objectType[i], 0, 2);
    out += (i ? " + " : "") + std::string(kKinds[kind]) + " " + std::to_string(p->roadsIndex[i]);
  }
  return out;
}

// The player aims turrets by their authored attack cells; a placed turret
// that watches other cells would make every such choice blind.
void AutoplayPlayer::CheckAttackCells(const Piece& t, int turn) {
  BuildManager* bm = BM();
  SceneObject* o = bm->InGrid(t.x, t.z) ? bm->towelObjs[t.x][t.z].Get() : nullptr;
  Turret* turret = o ? o->GetComponent<Turret>() : nullptr;
  if (!turret) return;
  std::vector<std::pair<int, int>> expected = AttackCells(t.index, t.x, t.z, turn), actual;
  for (const Ref<SceneObject>& cell : turret->caTrans)
    if (cell) {
      glm::ivec2 c = BuildManager::RoundToCell(cell->transform.Position());
      actual.emplace_back(c.x, c.y);
    }
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  if (expected == actual) return;
  std::string cells;
  for (auto [x, z] : actual) cells += " " + std::to_string(x) + "," + std::to_string(z);
  Note("turret " + std::to_string(t.index) + " placed at " + std::to_string(t.x) + "," + std::to_string(t.z) +
       " with rotation step " + std::to_string(turn) + " watches" + cells + ", not its authored cells");
}

bool AutoplayPlayer::HoldBest(const std::vector<Choice>& left) {
  GameManager* gm = GM();
  if (left.empty() || left[0].score < weights.hold || gm->gold < 1) return false;
  bool held = Press("roadAndTurretBtns" + std::to_string(left[0].button) + "/lockBtnImg");
  if (held) Trace("held hand button " + std::to_string(left[0].button));
  return held;
}

// At an opening of the market: the trades worth more than they cost, best
// first, while the player can pay for them; then Done.
void AutoplayPlayer::Trade() {
  if (!Shown("blackMarketCanvas")) return;
  GameManager* gm = GM();
  BlackMarketCanvas* canvas = gm->blackMarketCanvas ? gm->blackMarketCanvas->GetComponent<BlackMarketCanvas>() : nullptr;
  for (int guard = 0; canvas && guard < 8; ++guard) {
    BlackMarketBtn* pick = nullptr;
    double best = 0.5;
    for (const Ref<SceneObject>& o : canvas->activeBtns) {
      BlackMarketBtn* t = o ? o->GetComponent<BlackMarketBtn>() : nullptr;
      if (!t || !t->thisBtn || !t->thisBtn->IsUsable()) continue;
      if (gm->gold < t->useGold || gm->mineral < t->useMineral || gm->gas < t->useGas) continue;
      double worth = TradeWorth(*t);
      if (worth > best) best = worth, pick = t;
    }
    if (!pick) break;
    // Valued as the trader judged it: what was short counts fully, a full stock little.
    double gain = best;
    if (!Press(pick->thisBtn.Get())) break;
    ++result_.trades;
    // The gain goes to the markets standing, in equal shares.
    std::vector<int> markets = StandingMarkets();
    for (int m : markets) result_.buildingGains[m].trades += gain / static_cast<double>(markets.size());
    Trace("traded for " + std::to_string(gain) + " gold's worth; gold " + std::to_string(gm->gold) + ", mineral " +
          std::to_string(gm->mineral) + ", gas " + std::to_string(gm->gas) + ", health " + std::to_string(gm->health));
  }
  Press("blackMarketDoneBtn");
}

// What a trade is worth now, in gold: what it gives that fits under the caps
// and is needed, less what it takes. Health is spent only with plenty left.
double AutoplayPlayer::TradeWorth(const BlackMarketBtn& t) const {
  GameManager* gm = GM();
  auto room = [](int have, int cap, int add) { return std::max(0, std::min(add, cap - have)); };
  // Mineral and gas clear cells; a small stock is worth more than a full one.
  auto stock = [&](int have, int cap) { return kMineralGold * (have < 4 ? 1.0 : have * 2 < cap ? 0.6 : 0.25); };
  int freeSupply = gm->maxSupply + gm->GetBmMaxSupply() - gm->supply;
  double w = room(gm->gold, gm->maxGold, t.returnGold) - t.useGold;
  w += room(gm->mineral, gm->maxMineral, t.returnMineral) * stock(gm->mineral, gm->maxMineral) -
       t.useMineral * stock(gm->mineral - t.useMineral, gm->maxMineral);
  w += room(gm->gas, gm->maxGas, t.returnGas) * stock(gm->gas, gm->maxGas) -
       t.useGas * stock(gm->gas - t.useGas, gm->maxGas);
  w += t.returnMaxSupply * kSupplyGold * (freeSupply <= 2 ? 1.0 : 0.5);
  int health = gm->health - t.useHealth;
  if (t.useHealth > 0 && (health < 5 || health * 10 < gm->maxHealth * 6)) return -1;
  w -= t.useHealth * kHealthGold * 1.2;
  w += room(health, gm->maxHealth, t.returnHealth) * kHealthGold * (gm->health * 2 <= gm->maxHealth ? 1.5 : 1.0);
  // Gold is what builds are bought with: keep the reserve.
  if (t.useGold > 0 && gm->gold - t.useGold < weights.goldReserve) w -= 2;
  return w;
}

std::vector<int> AutoplayPlayer::StandingMarkets() const {
  BuildManager* bm = BM();
  std::vector<int> out;
  for (int x = std::max(0, bm->minX); x <= std::min(bm->mapSize - 1, bm->maxX); ++x)
    for (int z = std::max(0, bm->minZ); z <= std::min(bm->mapSize - 1, bm->maxZ); ++z) {
      SceneObject* o = bm->isTowel[x][z] ? bm->towelObjs[x][z].Get() : nullptr;
      Building* b = o ? o->GetComponent<Building>() : nullptr;
      if (b && b->blackMarket) out.push_back(b->buildingIndex);
    }
  return out;
}

int AutoplayPlayer::GroundCells() const {
  BuildManager* bm = BM();
  int n = 0;
  for (int x = 0; x < bm->mapSize; ++x)
    for (int z = 0; z < bm->mapSize; ++z) n += bm->haveGround[x][z] ? 1 : 0;
  return n;
}

// Spends what is left on the group upgrades that raise the most turrets per
// gold, keeping a reserve for the next build phase.
void AutoplayPlayer::BuyUpgrades() {
  GameManager* gm = GM();
  UpgradeCanvas* uc = gm->UC.Get();
  if (!uc) return;
  std::vector<bool> refused(8, false);
  for (int guard = 0; guard < 40; ++guard) {
    int pick = -1, cost = 0;
    double bestWorth = 0;
    for (int k = 0; k < 8; ++k) {
      int group = k / 2, level = k % 2 == 0 ? gm->GiveDamageUpgradeIndex(group) : gm->GiveFireRateUpgradeIndex(group);
      int turrets = gm->GetUpgTypeTurretCount(group);
      if (refused[k] || turrets == 0 || level >= uc->maxUpgIndex) continue;
      int c = gm->GetUSG() * (level + 1);
      double worth = static_cast<double>(turrets) / c;
      if (gm->gold - c >= weights.goldReserve && worth > bestWorth) pick = k, cost = c, bestWorth = worth;
    }
    if (pick < 0) break;
    if (!Shown("upgradeCanvas")) Press("upgradeCanvasBtn");
    bool damage = pick % 2 == 0;
    const std::vector<Ref<Button>>& buttons = damage ? uc->damageUpgBtn : uc->rateUpgBtn;
    Button* b = pick / 2 < static_cast<int>(buttons.size()) ? buttons[pick / 2].Get() : nullptr;
    int before = gm->gold;
    if (Press(b) && gm->gold == before - cost)
      Trace(std::string(damage ? "damage" : "fire-rate") + " upgrade of group " + std::to_string(pick / 2) +
            "; gold " + std::to_string(gm->gold));
    else
      refused[pick] = true;
  }
  if (Shown("upgradeCanvas")) Press("upgradeCanvasBtn");
}

// ---------------------------------------------------------------- controls

bool AutoplayPlayer::Press(const std::string& name) {
  SceneObject* o = engine_.GetScene().Find(name);
  return Press(o ? o->GetComponent<Button>() : nullptr);
}

// As a tap: a hidden or unusable control does nothing.
bool AutoplayPlayer::Press(Button* b) {
  if (!b || !b->IsUsable()) return false;
  b->Click();
  return true;
}

bool AutoplayPlayer::Shown(const std::string& name) const {
  SceneObject* o = engine_.GetScene().Find(name);
  return o && o->ActiveInHierarchy();
}

void AutoplayPlayer::Frames(int n) {
  std::vector<Ref<SceneObject>> live;
  for (int i = 0; i < n && !engine_.QuitRequested(); ++i) {
    bool wave = GM() && GM()->waveIsStart && WS();
    if (wave) live = WS()->enemies;
    engine_.Step();
    ++result_.frames;
    GameManager* gm = GM();
    if (!gm) continue;
    result_.gameSeconds += engine_.FixedFrameSeconds() * gm->playSpeed;
    // Only enemies take health in a wave (health paid at the market is no
    // leak). The frame that ends a wave also restores the hospitals' health,
    // so there the loss is read from the enemies through, not the change.
    int lost = wave ? CountLeaks(live) : 0;
    bool waveEnd = wave && !gm->waveIsStart && !gm->gameOver;
    if (waveEnd) {
      lost = std::min(lost, lastHealth_);
      waveHealed_ = std::max(0, gm->health - (lastHealth_ - lost));
    } else {
      lost = wave ? std::max(0, lastHealth_ - gm->health) : 0;
    }
    if (lost > 0) {
      result_.leaks += lost;
      if (result_.firstLeakWave == 0) result_.firstLeakWave = WS() ? WS()->currentWave : 0;
    }
    lastHealth_ = gm->health;
  }
}

// Enemies gone this frame that were still alive got through to the base.
// Returns the health they take: five for a boss, one for any other. (The
// final boss takes all and ends the run, which Frames reads from the health.)
int AutoplayPlayer::CountLeaks(const std::vector<Ref<SceneObject>>& live) {
  int health = 0;
  for (const Ref<SceneObject>& r : live) {
    SceneObject* o = r.Get();
    if (!o || o->ActiveSelf()) continue;
    EnemyMove* e = o->GetComponent<EnemyMove>();
    if (!e || !e->isDead || e->health <= 0) continue;
    char letter = o->name.empty() ? '?' : o->name.back();
    ++result_.leaked[letter];
    ++result_.leakedByWave[WS()->currentWave][letter];
    health += e->isBossMob ? 5 : 1;
    if (e->isBossMob)
      Trace(std::string("boss ") + letter + " reached the base with " + std::to_string(e->health) + " of " +
            std::to_string(e->adjustLodMaxHealth) + " health");
  }
  return health;
}

// The resources after a wave, and what the standing buildings gave in it.
void AutoplayPlayer::RecordWaveEnd() {
  GameManager* gm = GM();
  BuildManager* bm = BM();
  result_.timeline.push_back({WS()->currentWave, gm->health, gm->gold, gm->mineral, gm->gas, gm->supply,
                              gm->maxSupply + gm->GetBmMaxSupply(), gm->incGold});
  RecordStorage();
  std::vector<std::pair<int, int>> producers, hospitals, incomes;  // building index, chance or income
  for (int x = std::max(0, bm->minX); x <= std::min(bm->mapSize - 1, bm->maxX); ++x)
    for (int z = std::max(0, bm->minZ); z <= std::min(bm->mapSize - 1, bm->maxZ); ++z) {
      SceneObject* o = bm->isTowel[x][z] ? bm->towelObjs[x][z].Get() : nullptr;
      if (Turret* t = o ? o->GetComponent<Turret>() : nullptr) ++result_.turretGains[t->turretIndex].waves;
      Building* b = o ? o->GetComponent<Building>() : nullptr;
      if (!b) continue;
      Result::BuildingGain& g = result_.buildingGains[b->buildingIndex];
      ++g.standing;
      if (b->goldInc) incomes.push_back({b->buildingIndex, b->goldIncValue});
      if (b->randResourse) producers.push_back({b->buildingIndex, b->getRate});
      if (b->hospital) hospitals.push_back({b->buildingIndex, b->getHpRate});
      if (b->supply) g.supply += b->maxIncValue;
      if (b->storage) g.storage += b->addMaxGold + b->addMaxMineral + b->addMaxGas;
      if (b->armory || b->lab)
        for (int s = 0; s < 4; ++s) {
          int tx = x + kSideX[s], tz = z + kSideZ[s];
          SceneObject* t = bm->InGrid(tx, tz) && bm->isTowel[tx][tz] ? bm->towelObjs[tx][tz].Get() : nullptr;
          if (t && t->GetComponent<Turret>()) g.boosts += 1;
        }
    }
  // What the wave's production really gave, shared by chance: mineral and gas
  // are only made below their caps, health only below the maximum. The last
  // wave ends the run without the end-of-wave production.
  if (gm->gameOver) return;
  auto share = [&](const std::vector<std::pair<int, int>>& from, double amount, double Result::BuildingGain::*field) {
    double total = 0;
    for (auto [i, rate] : from) total += rate;
    if (total > 0)
      for (auto [i, rate] : from) result_.buildingGains[i].*field += amount * rate / total;
  };
  share(producers, gm->getMineral + gm->getGas, &Result::BuildingGain::resources);
  share(hospitals, waveHealed_, &Result::BuildingGain::health);
  for (auto [i, value] : incomes) result_.buildingGains[i].gold += value;
}

// Storage earns what it lets the player keep: the gold, mineral and gas held
// above the caps there would be without it, counted when that amount grows
// and shared among the storages by the room each gives.
void AutoplayPlayer::RecordStorage() {
  GameManager* gm = GM();
  BuildManager* bm = BM();
  std::vector<Building*> storages;
  int roomGold = 0, roomMineral = 0, roomGas = 0;
  for (int x = std::max(0, bm->minX); x <= std::min(bm->mapSize - 1, bm->maxX); ++x)
    for (int z = std::max(0, bm->minZ); z <= std::min(bm->mapSize - 1, bm->maxZ); ++z) {
      SceneObject* o = bm->isTowel[x][z] ? bm->towelObjs[x][z].Get() : nullptr;
      Building* b = o ? o->GetComponent<Building>() : nullptr;
      if (!b || !b->storage) continue;
      storages.push_back(b);
      roomGold += b->addMaxGold, roomMineral += b->addMaxMineral, roomGas += b->addMaxGas;
    }
  auto above = [](int have, int cap, int room) { return std::clamp(have - (cap - room), 0, room); };
  double kept = above(gm->gold, gm->maxGold, roomGold) +
                kMineralGold * (above(gm->mineral, gm->maxMineral, roomMineral) + above(gm->gas, gm->maxGas, roomGas));
  double room = roomGold + kMineralGold * (roomMineral + roomGas);
  if (kept > keptBefore_ && room > 0)
    for (Building* b : storages)
      result_.buildingGains[b->buildingIndex].kept +=
          (kept - keptBefore_) * (b->addMaxGold + kMineralGold * (b->addMaxMineral + b->addMaxGas)) / room;
  keptBefore_ = kept;
}

// What the turrets standing at the end achieved, by turret kind.
void AutoplayPlayer::RecordTurretGains() {
  BuildManager* bm = BM();
  for (int x = std::max(0, bm->minX); x <= std::min(bm->mapSize - 1, bm->maxX); ++x)
    for (int z = std::max(0, bm->minZ); z <= std::min(bm->mapSize - 1, bm->maxZ); ++z) {
      SceneObject* o = bm->isTowel[x][z] ? bm->towelObjs[x][z].Get() : nullptr;
      Turret* t = o ? o->GetComponent<Turret>() : nullptr;
      if (!t) continue;
      Result::TurretGain& g = result_.turretGains[t->turretIndex];
      g.damage += t->damageDealt;
      g.held += t->heldDamage;
      g.kills += t->kills;
      g.gold += t->killGold;
      ++g.standing;
    }
}

void AutoplayPlayer::OpenBuildPanel() {
  if (!Shown("buildCanvas")) Press("buildCanvasBtn");
}

void AutoplayPlayer::CloseBuildPanel() {
  if (Shown("buildCanvas")) Press("buildCanvasBtn");
}

void AutoplayPlayer::Note(const std::string& problem) {
  Trace("problem: " + problem);
  if (result_.problems.size() < 20) result_.problems.push_back(problem);
}

void AutoplayPlayer::Trace(const std::string& line) const {
  if (options_.trace) options_.trace("wave " + std::to_string(WS() ? WS()->currentWave : 0) + ": " + line);
}

// ---------------------------------------------------------------- reading the board

void AutoplayPlayer::ReadBoard() {
  BuildManager* bm = BM();
  WaveSpawner* ws = WS();
  size_ = bm->mapSize;
  roadWeight_.assign(static_cast<size_t>(size_) * size_, 0);
  cover_.assign(roadWeight_.size(), 0);
  // Every enemy of a road walks all its tiles; those by the base matter most,
  // since every road ends there.
  for (const auto& road : ws->wayPoints)
    for (size_t k = 0; k < road.size(); ++k)
      if (SceneObject* tile = road[k].Get()) {
        glm::ivec2 c = BuildManager::CellOf(tile);
        if (bm->InGrid(c.x, c.y)) roadWeight_[c.x * size_ + c.y] += k <= 3 ? 2.0f : 1.0f;
      }
  for (int x = std::max(0, bm->minX); x <= std::min(size_ - 1, bm->maxX); ++x)
    for (int z = std::max(0, bm->minZ); z <= std::min(size_ - 1, bm->maxZ); ++z) {
      SceneObject* o = bm->isTowel[x][z] ? bm->towelObjs[x][z].Get() : nullptr;
      Turret* t = o ? o->GetComponent<Turret>() : nullptr;
      if (!t) continue;
      for (const Ref<SceneObject>& cell : t->caTrans)
        if (cell) {
          glm::ivec2 c = BuildManager::RoundToCell(cell->transform.Position());
          if (bm->InGrid(c.x, c.y)) cover_[c.x * size_ + c.y] += 1;
        }
    }
}

std::vector<AutoplayPlayer::Piece> AutoplayPlayer::PiecesAt(const PreRoadObj& p, int x, int z) const {
  std::vector<Piece> out;
  for (size_t i = 0; i < p.roadsIndex.size() && i < p.objectType.size(); ++i) {
    int px = i == 0 ? x : x + p.elsePosX, pz = i == 0 ? z : z + p.elsePosZ;
    int num = i < p.roadNums.size() ? p.roadNums[i] : 0;
    out.push_back({p.objectType[i], p.roadsIndex[i], px, pz, num});
  }
  return out;
}

std::vector<std::pair<int, int>> AutoplayPlayer::AttackCells(int turret, int x, int z, int turn) const {
  std::vector<std::pair<int, int>> out;
  if (turret < 0 || turret >= static_cast<int>(turrets_.size())) return out;
  const TurretInfo& info = turrets_[turret];
  glm::quat q = info.needTurn && turn >= 0 && turn < 4 ? Transform::Euler(glm::vec3(0, kTurn[turn], 0))
                                                       : glm::quat(1, 0, 0, 0);
  for (auto [dx, dz] : info.cells) {
    glm::vec3 d = q * glm::vec3(dx, 0, dz);
    out.emplace_back(x + static_cast<int>(std::lround(d.x)), z + static_cast<int>(std::lround(d.z)));
  }
  return out;
}

double AutoplayPlayer::RoadWeight(int x, int z) const {
  return x >= 0 && z >= 0 && x < size_ && z < size_ ? roadWeight_[x * size_ + z] : 0;
}

double AutoplayPlayer::Coverage(int turret, int x, int z, int turn) const {
  double sum = 0;
  for (auto [cx, cz] : AttackCells(turret, x, z, turn)) sum += RoadWeight(cx, cz);
  return sum;
}

// What non-road pieces cost by standing in the way of the roads' heads: each
// way on they close, and most of all the last one.
double AutoplayPlayer::HeadRoom(const std::vector<Piece>& pieces) const {
  WaveSpawner* ws = WS();
  double cost = 0;
  for (int r = 0; r < ws->GetWayPointsCount(); ++r) {
    int x = ws->startX[r], z = ws->startZ[r], gx = ws->prevGoX[r], gz = ws->prevGoZ[r];
    double before = Openness(x, z, gx, gz, {});
    if (before <= 0) continue;
    double after = Openness(x, z, gx, gz, pieces);
    cost += after <= 0 ? 10 : 2 * (before - after);
  }
  return cost;
}

bool AutoplayPlayer::NearRoads(int x, int z) const {
  BuildManager* bm = BM();
  for (int dx = -2; dx <= 2; ++dx)
    for (int dz = -2; dz <= 2; ++dz) {
      int cx = x + dx, cz = z + dz;
      if (std::abs(dx) + std::abs(dz) <= 2 && (IsCursor(cx, cz) || (bm->InGrid(cx, cz) && bm->isRoad[cx][cz])))
        return true;
    }
  return false;
}

bool AutoplayPlayer::IsCursor(int x, int z) const {
  WaveSpawner* ws = WS();
  for (int r = 0; r < ws->GetWayPointsCount(); ++r)
    if (ws->startX[r] == x && ws->startZ[r] == z) return true;
  return false;
}

int AutoplayPlayer::WavesLeft() const { return std::max(0, WS()->finalWave - WS()->currentWave); }

// ---------------------------------------------------------------- worth of a placement

double AutoplayPlayer::Score(const PreRoadObj& p, int x, int z, int variant) {
  BuildManager* bm = BM();
  std::vector<Piece> pieces = PiecesAt(p, x, z);
  std::vector<Piece> roads, others;
  double s = 0;
  for (const Piece& piece : pieces) {
    // Never knock down what stands: the check allows it for mineral.
    if (bm->InGrid(piece.x, piece.z) && bm->isTowel[piece.x][piece.z]) return kNever;
    bool road = piece.kind == 0 && piece.index >= 1 && piece.index <= 6;
    if (road) {
      roads.push_back(piece);
      continue;
    }
    others.push_back(piece);
    if (piece.kind == 0) s -= 1 + SpotCost(piece.x, piece.z);  // water
    if (piece.kind == 1) s += TurretScore(piece, variant);
    if (piece.kind == 2) s += BuildingScore(piece);
  }
  if (!roads.empty()) s += RoadScore(roads);
  if (!others.empty()) s -= HeadRoom(others);
  return s - 1.5 * bm->needGas - 2.0 * bm->needMineral;
}

double AutoplayPlayer::RoadScore(const std::vector<Piece>& roads) {
  WaveSpawner* ws = WS();
  BuildManager* bm = BM();
  int mid = bm->mapSize / 2;
  std::vector<bool> chained(roads.size(), false);
  double s = 0;
  for (int r = 0; r < ws->GetWayPointsCount(); ++r) {
    int x = ws->startX[r], z = ws->startZ[r], gx = ws->prevGoX[r], gz = ws->prevGoZ[r];
    int gained = 0;
    for (int step = 0; step < 8; ++step) {
      auto it = std::find_if(roads.begin(), roads.end(), [&](const Piece& p) { return p.x == x && p.z == z; });
      if (it == roads.end() || (it->roadNum != 0 && it->roadNum != r + 1)) break;
      size_t i = static_cast<size_t>(it - roads.begin());
      if (chained[i]) break;
      chained[i] = true;
      ++gained;
      // A longer path is more time under fire, most where turrets already reach.
      s += 5 + 1.5 * std::min(4.0, static_cast<double>(bm->InGrid(x, z) ? cover_[x * size_ + z] : 0));
      WalkStep(it->index, x, z, gx, gz);
    }
    if (gained == 0) continue;
    double open = Openness(x, z, gx, gz, roads);
    s += open == 0 ? -10 : 0.5 * std::min(open, 3.0);
    // Keep the path coiled near the base rather than running off.
    int d = std::abs(x - mid) + std::abs(z - mid);
    s -= 0.4 * std::max(0, d - 8);
  }
  // A loose tile joins nothing, and beside the roads it bans shapes they need.
  for (size_t i = 0; i < roads.size(); ++i)
    if (!chained[i]) s -= NearRoads(roads[i].x, roads[i].z) ? 10 : 4;
  return s;
}

// How many road shapes could continue a road whose walk stands at (x, z)
// having moved (gx, gz), with `placed` standing on the board as well: 0
// means a dead end. A way through a turret or building counts for little,
// since it takes mineral to clear.
double AutoplayPlayer::Openness(int x, int z, int gx, int gz, const std::vector<Piece>& placed) const {
  BuildManager* bm = BM();
  auto room = [&](int cx, int cz) {
    if (!bm->InGrid(cx, cz) || bm->isRoad[cx][cz]) return 0.0;
    if (std::any_of(placed.begin(), placed.end(), [&](const Piece& p) { return p.x == cx && p.z == cz; })) return 0.0;
    return bm->isTowel[cx][cz] ? 0.3 : 1.0;
  };
  int back = SideOf(-gx, -gz);
  double here = back < 0 ? 0 : room(x, z);
  if (here <= 0) return 0;
  const std::vector<int>& banned = bm->cantBuildIndex[x][z];
  double open = 0;
  for (int shape = 1; shape <= 6; ++shape) {
    if (!HasExit(shape, back) || std::find(banned.begin(), banned.end(), shape) != banned.end()) continue;
    int other = kExits[shape][0] == back ? kExits[shape][1] : kExits[shape][0];
    open += room(x + kSideX[other], z + kSideZ[other]);
  }
  return open * here;
}

double AutoplayPlayer::TurretScore(const Piece& t, int variant) const {
  if (t.index < 0 || t.index >= static_cast<int>(turrets_.size())) return 0;
  double cover = Coverage(t.index, t.x, t.z, variant);
  if (cover <= 0) return -2;  // out of reach of every road: wasted supply
  return cover * turrets_[t.index].factor;
}

double AutoplayPlayer::BuildingScore(const Piece& b) const {
  if (b.index < 0 || b.index >= static_cast<int>(buildings_.size())) return 0;
  const nlohmann::json& spec = buildings_[b.index];
  auto flag = [&](const char* k) { return spec.value(k, false); };
  GameManager* gm = GM();
  BuildManager* bm = BM();
  double waves = WavesLeft();
  if (flag("armory") || flag("lab")) {
    double s = 0.2;
    for (int i = 0; i < 4; ++i) {
      int x = b.x + kSideX[i], z = b.z + kSideZ[i];
      SceneObject* o = bm->InGrid(x, z) && bm->isTowel[x][z] ? bm->towelObjs[x][z].Get() : nullptr;
      Turret* t = o ? o->GetComponent<Turret>() : nullptr;
      if (t && !(flag("armory") ? t->inArmoryState : t->inLabState)) s += 2.5;
    }
    return s;
  }
  if (flag("hospital")) return HospitalScore(b, spec);
  double s = -SpotCost(b.x, b.z);
  if (flag("supply")) {
    int free = gm->maxSupply + gm->GetBmMaxSupply() - gm->supply;
    s += free <= 1 ? 8 : free <= 3 ? 4 : 1;
  } else if (flag("goldInc")) {
    s += std::min(8.0, waves / 3.0) * spec.value("goldIncValue", 1);
  } else if (flag("randResourse")) {
    int water = 0;
    for (int i = 0; i < 4; ++i) {
      int x = b.x + kSideX[i], z = b.z + kSideZ[i];
      if (bm->InGrid(x, z) && bm->isWater[x][z]) ++water;
    }
    double rate = spec.value("startGetRate", 20) + spec.value("perWaterRate", 5) * water;
    s += std::min(4.0, rate / 100 * waves * 0.3);
  } else if (flag("groundExp")) {
    int fresh = 0;
    bool nearRoadEnd = false;
    for (int dx = -2; dx <= 2; ++dx)
      for (int dz = -2; dz <= 2; ++dz) {
        int x = b.x + dx, z = b.z + dz;
        if (std::abs(dx) + std::abs(dz) > 3 || !bm->InGrid(x, z)) continue;
        if (!bm->haveGround[x][z] && !bm->isWater[x][z]) ++fresh;
      }
    for (int dx = -4; dx <= 4 && !nearRoadEnd; ++dx)
      for (int dz = -4; dz <= 4 && !nearRoadEnd; ++dz) nearRoadEnd = IsCursor(b.x + dx, b.z + dz);
    s += 0.15 * fresh * (nearRoadEnd ? 2 : 0.3);
  } else if (flag("blackMarket")) {
    s += MarketScore(spec);
  } else {
    s += 0.3;
  }
  return s;
}

// A hospital is built only when the health it can still restore is worth
// the build. Health comes back only below the maximum and only at the end of
// a wave before the last, so over the W such waves left the base can be
// expected to miss what it misses now plus what it has lost per wave so far,
// times W. The standing hospitals restore their chances times W of that; the
// new one is worth the part of the rest its chance (and the raise it gives
// the hospitals beside it) adds, a health at 6 gold, less the gold a build
// costs now and what its cell could give a turret. One not worth that is
// never placed, not even with a road the player wants.
double AutoplayPlayer::HospitalScore(const Piece& b, const nlohmann::json& spec) const {
  GameManager* gm = GM();
  BuildManager* bm = BM();
  double perHospital = spec.value("perRoadRate", 5) / 100.0;
  int beside = bm->CheckHospitalCount(b.x, b.z);
  double standing = 0;
  for (const Ref<SceneObject>& r : gm->hospitalBuilding)
    if (Building* h = r ? r->GetComponent<Building>() : nullptr) standing += h->getHpRate / 100.0;
  double added = spec.value("startGetHpRate", 20) / 100.0 + 2 * beside * perHospital;
  double waves = std::max(0, WavesLeft() - 1);
  double lostPerWave = static_cast<double>(result_.leaks) / std::max(1, WS()->currentWave);
  double missing = std::max(0, gm->maxHealth - gm->health) + lostPerWave * waves;
  double restored = std::min((standing + added) * waves, missing) - std::min(standing * waves, missing);
  double net = kHealthGold * restored - bm->bcbcCost;
  if (net <= 0) return kNever;  // not even as a road's passenger
  return std::min(6.0, net / 4) - SpotCost(b.x, b.z);
}

// A market opens every fourth wave end with a few trades, each worth a gold
// or two to a trader; the last slot (level 2) and the free trades (level 3)
// add to that while no standing market gives them yet, and more markets
// raise the level of the trades, with less to gain from each.
double AutoplayPlayer::MarketScore(const nlohmann::json& spec) const {
  GameManager* gm = GM();
  int markets = gm->blackMarketObjectCount;
  if (markets >= 3) return -2;
  double openings = std::max(0, WavesLeft() - 2) / 4.0;
  double perOpening = 2.0;
  if (spec.value("blackMarketLv2", false) && gm->lv2BlackMarket == 0) perOpening += 1.0;
  if (spec.value("blackMarketLv3", false) && !gm->blackMarketLv3) perOpening += 2.0;
  return std::min(5.0, openings * perOpening * 0.3 / (1 + markets));
}

// What a building gives up by standing where a turret could reach the roads.
double AutoplayPlayer::SpotCost(int x, int z) const { return 0.5 * Coverage(0, x, z, 3); }
