/*
 * Sells permanent stat levels for gems and shows each stat's level, price and next gain. Start
 * loads the levels from the store, and from them derives the prices and texts. StatsUpgradeBtn
 * takes the gems, raises and stores the level, then refreshes that stat's texts and the dimming of
 * the prices. The per-stat vectors share one index, which is also the store key's suffix.
 */
#include "meta/stats_upgrade.h"

#include <algorithm>

#include "core/instances.h"
#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/number_format.h"
#include "platform/text.h"
#include "presentation/sound_manager.h"
#include "waves/wave_spawner.h"

int StatsUpgrade::Handled() const {
  // The shortest source sets the count, so the loops stay inside each of these lists. A negative
  // length is raised to 0 first, as casting it to size_t would give a huge number.
  size_t n = std::min({size_t(std::max(statsUpLength, 0)), startCost.size(), costTexts.size(), resTexts.size()});
  return int(n);
}

void StatsUpgrade::Start() {
  int n = Handled();
  // Both vectors are resized here, replacing any loaded contents; StatsUpgradeBtn later uses
  // upgCost's size as its bound.
  statsIndex.assign(n, 0);
  upgCost.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    // The level must be loaded first, since both calls below read it.
    statsIndex[i] = stored::StatUp.Int(std::to_string(i));
    ValueAndTextSetting(i);
    SettingText(i);
  }
  // Any page number other than 1 falls back to the first page.
  ShowPage(activePageIndex == 1 ? 1 : 0);
  DimPrices();
}

// Gems change elsewhere (the shop, a run's reward) while the panel is away.
void StatsUpgrade::OnEnable() { DimPrices(); }

void StatsUpgrade::DimPrices() {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  // upgCost may still be empty or of another length before Start has run, so the smaller count is
  // used.
  int n = std::min(int(upgCost.size()), Handled());
  for (int i = 0; i < n; ++i) ui::DimPrice(costTexts[i], gm->gem < upgCost[i]);
}

void StatsUpgrade::ValueAndTextSetting(int index) {
  // Wide enough that a very high level cannot wrap the price negative.
  long long cost = (long long)startCost[index] * (statsIndex[index] + 1LL);
  // The price is the start cost times the next level: a start cost of 10 at level 2 gives 30. The
  // cap of 2,000,000,000 still fits in an int.
  upgCost[index] = int(std::min<long long>(cost, 2000000000LL));
  ui::SetText(costTexts[index], std::to_string(upgCost[index]));
}

void StatsUpgrade::SettingText(int index) {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  int level = statsIndex[index];
  std::string p(1, perc);
  std::string s;
  switch (index) {
    // Health has no separate maximum, so both sides of the separator show the same number.
    case 0: s = std::to_string(gm->startHealth + level) + sl + std::to_string(gm->startHealth + level); break;
    case 1: s = std::to_string(gm->startGold + level) + sl + std::to_string(gm->maxGold); break;
    case 2: s = std::to_string(gm->startMineral + level) + sl + std::to_string(gm->maxMineral); break;
    case 3: s = std::to_string(gm->startGas + level) + sl + std::to_string(gm->maxGas); break;
    // The rate is per level: a rate of 2 at level 3 shows "6%".
    case 4: s = std::to_string(gm->rerollBuildCountRate * level) + p; break;
    case 5: s = std::to_string(gm->rerollBuildCountRate * level) + p; break;
    // This stat starts from 30, so level 0 shows "30%" and each level adds addGoldRate.
    case 6: s = std::to_string(gm->addGoldRate * level + 30) + p; break;
    case 7: {
      // Without a live spawner, a temporary one supplies the default wave time.
      float base = WaveSpawner::Inst ? WaveSpawner::Inst->GetBetweenWaveTime() : WaveSpawner().betweenWaveTime;
      s = PlainDecimal(base + gm->delayTime * float(level)) + "/s";
      break;
    }
    default: return;
  }
  ui::SetText(resTexts[index], s);
  if (index < int(nextTexts.size())) ui::SetText(nextTexts[index], NextStep(index));
}

// The same for every level: each one adds a fixed amount to its stat.
std::string StatsUpgrade::NextStep(int index) const {
  // Not checked for null here: SettingText calls this only after its own check, and a new caller
  // must do the same.
  const GameManager* gm = GameManager::Inst.Get();
  std::string p(1, perc);
  switch (index) {
    case 0:
    case 1:
    case 2:
    case 3: return "+1";
    case 4:
    case 5: return "+" + std::to_string(gm->rerollBuildCountRate) + p;
    case 6: return "+" + std::to_string(gm->addGoldRate) + p;
    case 7: return "+" + PlainDecimal(gm->delayTime) + "/s";
    default: return {};
  }
}

void StatsUpgrade::StatsUpgradeBtn(int index) {
  GameManager* gm = GameManager::Inst.Get();
  SoundManager* sound = SoundManager::Inst.Get();
  // An index without a computed price is ignored silently, before any gem is touched.
  if (!gm || index < 0 || index >= int(upgCost.size())) return;
  if (gm->gem < upgCost[index]) {
    if (sound) sound->LackSoundPlay();
    return;
  }
  if (sound) sound->UpgradeSoundPlay();
  gm->gem -= upgCost[index];
  gm->GemTextChange();
  // The level rises before the calls below, which store it and work out the new price: with a
  // start cost of 10, the first purchase costs 10 and the next shows 20.
  statsIndex[index] += 1;
  Store().SetInt(stored::StatUp.Key(std::to_string(index)), statsIndex[index]);
  ValueAndTextSetting(index);
  SettingText(index);
  DimPrices();
}

void StatsUpgrade::ShowPage(int page) {
  activePageIndex = page;
  // Integer division groups the buttons: 0 to 3 give page 0 and 4 to 7 give page 1.
  for (int i = 0; i < int(upgradeBtns.size()); ++i)
    if (SceneObject* o = upgradeBtns[i].Get()) o->SetActive(i / kPageSize == page);
}

void StatsUpgrade::NextBtn() { ShowPage((activePageIndex + 1) % kPageCount); }

// Adding kPageCount - 1 steps back without going negative: page 0 gives (0 + 2 - 1) % 2 = 1.
void StatsUpgrade::PrevBtn() { ShowPage((activePageIndex + kPageCount - 1) % kPageCount); }

void StatsUpgrade::VisitFields(FieldVisitor& v) {
  v.Field("statsUpLength", statsUpLength);
  v.Field("startCost", startCost);
  v.Field("statsIndex", statsIndex);
  v.Field("upgCost", upgCost);
  v.Field("activePageIndex", activePageIndex);
  v.Field("sl", sl);
  v.Ref("upgradeBtns", upgradeBtns);
  v.Ref("resTexts", resTexts);
  v.Ref("nextTexts", nextTexts);
  v.Ref("costTexts", costTexts);
}
