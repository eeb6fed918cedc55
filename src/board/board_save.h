#pragma once
#include <string>

#include "platform/timed_routine.h"

class BuildManager;

// Writes the board into a save slot and rebuilds it from one: the box that
// encloses the board, every cell of that box, the build hand and the reroll
// and build prices. The cells go one column per frame, on routines owned by
// the BuildManager; a restored piece is placed again with MakeRoad, so
// everything placing derives (ground, neighbour rules, supply) is rebuilt
// rather than stored.
class BoardSave {
 public:
  static void SaveInfo(BuildManager& bm, int slot);
  static void SaveBtnInfo(BuildManager& bm, int slot);
  static void LoadInfo(BuildManager& bm, int slot);
  static void LoadBtnInfo(BuildManager& bm, int slot);
  static void SaveRerollAndBcbcCost(BuildManager& bm, int slot);
  static void LoadRerollAndBcbcCost(BuildManager& bm, int slot);

  // Board keys: prefix + slot. Cell keys: prefix (ending in "x") + x + "z" + z + slot.
  static std::string BoardKey(const char* prefix, int slot);
  static std::string CellKey(const char* prefix, int x, int z, int slot);
  static std::string CellSuffix(int x, int z, int slot);
  // Rotation step of a restored turret for its stored facing, or -1 when
  // the facing is none of the four the placement rotations give.
  static int RotationStep(float rotY);

 private:
  struct Box {
    int minX, maxX, minZ, maxZ;
  };
  struct SaveBatch;
  static Box ClampedBox(const BuildManager& bm);
  static TimedRoutine SaveCellsCo(BuildManager& bm, int slot, Box box);
  static TimedRoutine LoadCellsCo(BuildManager& bm, int slot, Box box);
  static void SaveColumn(BuildManager& bm, int slot, int x, const Box& box);
  static void SaveCell(BuildManager& bm, int slot, int x, int z);
  static void LoadCell(BuildManager& bm, int slot, int x, int z);
  static void Place(BuildManager& bm, int x, int z, int index, int kind, int roadNum);
  static void FillBar(BuildManager& bm, int x, const Box& box);
};
