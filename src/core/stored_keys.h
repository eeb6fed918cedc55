#pragma once
#include <array>

#include "core/stored_range.h"

// Every family of store keys the game reads, with its range, its default and
// what an out-of-range value becomes. A key is the prefix followed by its
// numbers (slot, index, cell). The bounds leave head-room above every value
// play can reach, so a value read in range can grow through a run (gold
// gained, counters summed into the gem reward) without leaving int.
namespace stored {

// Lasting totals: gems, play time, achievement counters, slot ages.
inline constexpr double kTotalMax = 1'000'000'000;
// The values of one run (resources, statistics, prices): far above any cap a
// run reaches, and small enough that the gem reward sums them safely.
inline constexpr double kRunMax = 10'000'000;
// Stat levels: the price of level L is startCost x (L + 1); more gems than
// kTotalMax never buy past about 45,000.
inline constexpr double kStatLevelMax = 100'000;
// Waves: above any authored final wave.
inline constexpr double kWaveMax = 10'000;
// The board box may reach past the grid (patches near the edge widen it);
// the loader cuts it to the grid.
inline constexpr double kBoxMin = -1'000, kBoxMax = 2'000;

using P = OutOfRange;

// ---- title and progress ----
inline constexpr StoredRange GEM{"GEM", 0, kTotalMax, 0, P::Clamp};
inline constexpr StoredRange TotalPlayTime{"TotalPlayTime", 0, kTotalMax, 0, P::Clamp};
inline constexpr StoredRange Achievements{"Achievements", 0, kTotalMax, 0, P::Clamp};
inline constexpr StoredRange LodClear{"LodClear", 0, 2, 0, P::Clamp};
inline constexpr StoredRange IsSpecialMode{"IsSpecialMode", 0, 1, 0, P::Default};
inline constexpr StoredRange LastSelectLodIndex{"LastSelectLodIndex", 0, 2, 0, P::Default};
inline constexpr StoredRange PlaySpeed{"PlaySpeed", 0, 2, 0, P::Clamp};
inline constexpr StoredRange SoundActive{"SoundActive", 0, 1, 0, P::Default};
// The vibration switch, as the sound switch: 0 on, 1 off.
inline constexpr StoredRange HapticsActive{"HapticsActive", 0, 1, 0, P::Default};
inline constexpr StoredRange MoveSpeed{"MoveSpeed", 1, 1000, 30, P::Clamp};
inline constexpr StoredRange ZoomSpeed{"ZoomSpeed", 0.1, 100, 5, P::Clamp};
inline constexpr StoredRange BestWave{"BestWave", 1, kWaveMax, 1, P::Clamp};
inline constexpr StoredRange StatUp{"StatUp", 0, kStatLevelMax, 0, P::Clamp};
inline constexpr StoredRange TypeActive{"TypeActive", 0, 1, 0, P::Default};
// The guided first run was finished or skipped (1); 0 shows it on the next new run.
inline constexpr StoredRange TutorialDone{"TutorialDone", 0, 1, 0, P::Default};

// ---- save-slot directory (+ slot) ----
inline constexpr StoredRange HaveSaveFile{"HaveSaveFile", 0, 1, 0, P::Default};
inline constexpr StoredRange FileNum{"FileNum", 0, kTotalMax, 0, P::Clamp};

// ---- run values of a slot (+ slot; DUI and FRUI + group + slot) ----
inline constexpr StoredRange Special{"Special", 0, 1, 0, P::Default};
inline constexpr StoredRange ExtraGem{"ExtraGem", 0, kRunMax, 0, P::Clamp};
inline constexpr StoredRange RoundPlayTime{"RoundPlayTime", 0, kRunMax, 0, P::Clamp};
// A level the game does not have: the load screen shows it as unknown, the
// run plays level 0.
inline constexpr StoredRange LOD{"LOD", 0, 2, 0, P::Drop};
inline constexpr StoredRange DUI{"DUI", 0, 5, 0, P::Clamp};
inline constexpr StoredRange FRUI{"FRUI", 0, 5, 0, P::Clamp};
// A saved run was alive: health 0 would have ended it.
inline constexpr StoredRange HP{"HP", 1, kRunMax, 10, P::Clamp};
inline constexpr StoredRange Gold{"Gold", 0, kRunMax, 10, P::Clamp};
inline constexpr StoredRange Mineral{"Mineral", 0, kRunMax, 10, P::Clamp};
inline constexpr StoredRange Gas{"Gas", 0, kRunMax, 10, P::Clamp};
inline constexpr StoredRange BmMaxSupply{"BmMaxSupply", 0, kRunMax, 0, P::Clamp};
inline constexpr StoredRange CBC{"CBC", 0, kRunMax, 1, P::Clamp};
inline constexpr StoredRange KillCount{"KillCount", 0, kRunMax, 0, P::Clamp};
inline constexpr StoredRange BuildTCount{"BuildTCount", 0, kRunMax, 0, P::Clamp};
inline constexpr StoredRange BuildBCount{"BuildBCount", 0, kRunMax, 0, P::Clamp};
inline constexpr StoredRange UseGold{"UseGold", 0, kRunMax, 0, P::Clamp};
inline constexpr StoredRange UseMineral{"UseMineral", 0, kRunMax, 0, P::Clamp};
inline constexpr StoredRange UseGas{"UseGas", 0, kRunMax, 0, P::Clamp};
inline constexpr StoredRange BlackMarketCount{"BlackMarketCount", 0, kRunMax, 0, P::Clamp};
// The wave counter is also narrowed to the run's last wave when loaded.
inline constexpr StoredRange CW{"CW", 0, kWaveMax, 0, P::Clamp};

// ---- board of a slot (+ slot; cells + x "z" z slot; hand + button slot) ----
inline constexpr StoredRange MinX{"MinX", kBoxMin, kBoxMax, 50, P::Clamp};
inline constexpr StoredRange MaxX{"MaxX", kBoxMin, kBoxMax, 50, P::Clamp};
inline constexpr StoredRange MinZ{"MinZ", kBoxMin, kBoxMax, 50, P::Clamp};
inline constexpr StoredRange MaxZ{"MaxZ", kBoxMin, kBoxMax, 50, P::Clamp};
inline constexpr StoredRange CC{"CC", 0, 1, 0, P::Default};
inline constexpr StoredRange FRS{"FRS", 0, 1, 0, P::Default};
inline constexpr StoredRange FBCS{"FBCS", 0, 1, 0, P::Default};
inline constexpr StoredRange RC{"RC", 1, kRunMax, 1, P::Clamp};
inline constexpr StoredRange BC{"BC", 1, kRunMax, 1, P::Clamp};
inline constexpr StoredRange HGx{"HGx", 0, 1, 0, P::Default};
inline constexpr StoredRange HWx{"HWx", 0, 1, 0, P::Default};
inline constexpr StoredRange HRx{"HRx", 0, 1, 0, P::Default};
inline constexpr StoredRange HTx{"HTx", 0, 1, 0, P::Default};
// Road number r + 1 of a road tile, 0 for none.
inline constexpr StoredRange RoadNumx{"RoadNumx", 0, 4, 0, P::Default};
// Road shape, or index into the turret or building templates (narrowed to
// the list at the read): a piece that is not there stays unplaced.
inline constexpr StoredRange RoadIndexx{"RoadIndexx", 0, kRunMax, 0, P::Drop};
inline constexpr StoredRange ObjectTypex{"ObjectTypex", 1, 2, 0, P::Drop};
// A turret's facing in degrees; an unknown one keeps the placement rotation.
inline constexpr StoredRange RotYx{"RotYx", -360, 360, 0, P::Drop};
// Catalogue entry of a hand button (narrowed to the catalogue): drawn again when gone.
inline constexpr StoredRange BtnNum{"BtnNum", 0, kRunMax, 0, P::Drop};
inline constexpr StoredRange BtnActive{"BtnActive", 0, 1, 0, P::Default};
inline constexpr StoredRange BtnLock{"BtnLock", 0, 1, 0, P::Default};

// Every family, for tools and tests that walk them all.
inline constexpr std::array kAll{
    &GEM,        &TotalPlayTime, &Achievements,  &LodClear,  &IsSpecialMode, &LastSelectLodIndex, &PlaySpeed,
    &SoundActive, &MoveSpeed,    &ZoomSpeed,     &BestWave,  &StatUp,        &TypeActive,         &HaveSaveFile,
    &FileNum,    &Special,       &ExtraGem,      &RoundPlayTime, &LOD,       &DUI,                &FRUI,
    &HP,         &Gold,          &Mineral,       &Gas,       &BmMaxSupply,   &CBC,                &KillCount,
    &BuildTCount, &BuildBCount,  &UseGold,       &UseMineral, &UseGas,       &BlackMarketCount,   &CW,
    &MinX,       &MaxX,          &MinZ,          &MaxZ,      &CC,            &FRS,                &FBCS,
    &RC,         &BC,            &HGx,           &HWx,       &HRx,           &HTx,                &RoadNumx,
    &RoadIndexx, &ObjectTypex,   &RotYx,         &BtnNum,    &BtnActive,     &BtnLock,
    &TutorialDone, &HapticsActive};

}  // namespace stored
