/*
 * Checks how road tiles on the board become the waypoint lists that enemies follow. A walk starts
 * at the centre tile, steps from tile to tile by shape and heading, and appends each new one to
 * its road's list. It stops at a gap, the grid edge, a tile claimed by another road or one already
 * walked. Walks run over several frames, so tests let them finish before reading the waypoints,
 * the end marker and the drawn line. Walking again must only extend a road, never repeat tiles.
 */
#include <gtest/gtest.h>

#include "fixtures/combat_world.h"
#include "platform/line_renderer.h"
#include "waves/way_line.h"

namespace {

using Cells = std::vector<glm::ivec2>;

// World units equal cells, so rounding x and z gives the cell; rounding rather than truncating
// keeps a small float error from landing one cell lower.
glm::ivec2 MarkerCell(CombatWorld& w, int road) {
  glm::vec3 p = w.ws->waveStartObj[road]->transform.Position();
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
}

TEST(EnemyPath, StraightRoadAtLevelZero) {
  CombatWorld w;
  for (int z = 51; z <= 53; ++z) w.Road(50, z, 1);
  w.StartPaths(0);

  ASSERT_EQ(w.ws->GetWayPointsCount(), 1);
  EXPECT_EQ(w.Cells(0), (Cells{{50, 50}, {50, 51}, {50, 52}, {50, 53}}));
  EXPECT_TRUE(w.ws->waveStartObj[0]->ActiveSelf());
  EXPECT_FALSE(w.ws->waveStartObj[1]->ActiveSelf());
  EXPECT_EQ(MarkerCell(w, 0), glm::ivec2(50, 53));
  // The last waypoint is where the marker stands and where the line ends.
  glm::vec3 last = w.ws->GetTarget(0, w.ws->GetWayPointsRoadNumCount(0) - 1)->Position();
  EXPECT_EQ(last, w.ws->waveStartObj[0]->transform.Position());
  const auto& line = w.ws->wayLine[0]->line->points;
  ASSERT_EQ(line.size(), 4u);
  EXPECT_NEAR(glm::distance(line.back(), last), 0.0f, 1e-4f);
  // Walked tiles are claimed by road 0.
  EXPECT_EQ(w.bm->roadNums[50][51], 1);
  EXPECT_EQ(w.bm->roadNums[50][53], 1);
}

TEST(EnemyPath, RoadCountFollowsLevel) {
  // Level 2 opens all four roads and level 3 opens none. The four markers exist at each level, and
  // those past the road count must be inactive.
  for (auto [lod, roads] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 4}, {3, 0}}) {
    CombatWorld w;
    w.StartPaths(lod);
    EXPECT_EQ(w.ws->GetWayPointsCount(), roads) << "level " << lod;
    for (int r = 0; r < 4; ++r) EXPECT_EQ(w.ws->waveStartObj[r]->ActiveSelf(), r < roads);
  }
}

TEST(EnemyPath, ExtendingAppendsOnlyNewTiles) {
  CombatWorld w;
  w.Road(50, 51, 1);
  w.Road(50, 49, 1);
  // Level 1 has two roads, 0 towards +Z and 1 towards -Z. Both lists begin with the shared start
  // tile.
  w.StartPaths(1);
  ASSERT_EQ(w.Cells(0), (Cells{{50, 50}, {50, 51}}));
  ASSERT_EQ(w.Cells(1), (Cells{{50, 50}, {50, 49}}));

  w.Road(50, 52, 1);
  // Two walks of the same road at once still take each tile once.
  w.ws->SetWayPoints(0);
  // WalkAll starts a further walk while the one above is still waiting, so both reach the new
  // tile. It must be taken once: three waypoints, not four.
  w.WalkAll();
  EXPECT_EQ(w.Cells(0), (Cells{{50, 50}, {50, 51}, {50, 52}}));
  EXPECT_EQ(w.Cells(1), (Cells{{50, 50}, {50, 49}}));
  EXPECT_EQ(MarkerCell(w, 0), glm::ivec2(50, 52));
  EXPECT_EQ(w.ws->wayLine[0]->line->points.size(), 3u);

  // An unchanged board appends nothing.
  w.WalkAll();
  EXPECT_EQ(w.ws->GetWayPointsRoadNumCount(0), 3);
}

TEST(EnemyPath, WalkWaitsBeforeItsFirstStep) {
  CombatWorld w;
  w.Road(50, 51, 1);
  w.gm->lodIndex = 0;
  // The start tile, shape 0, is laid by hand and the walk started directly, because StartPaths
  // would already have run it to its end.
  w.Road(50, 50, 0);
  w.ws->MakeWayPoints();
  w.ws->SetWayPoints(0);
  w.Frames(1);  // 1/30 s: still inside the 0.05 s delay
  EXPECT_EQ(w.ws->GetWayPointsRoadNumCount(0), 0);
  // Three frames make 0.1 s, past the delay, so the first tile is in. Further tiles follow one per
  // frame.
  w.Frames(2);
  EXPECT_GE(w.ws->GetWayPointsRoadNumCount(0), 1);
  w.Frames(5);
  EXPECT_EQ(w.ws->GetWayPointsRoadNumCount(0), 2);
}

struct Layout {
  const char* name;
  int lod;
  std::vector<glm::ivec3> tiles;  // x, z, shape
  int road;
  Cells expected;
};

// A corner's exit depends on the heading. In the ring, shape 3 at (50,52) is met going +Z and
// leads to +X; the path then climbs, turns back to (50,53), and meets another shape 3 going -X,
// which leads down to (50,52). That tile is already on the road, so the walk ends at (50,53).
TEST(EnemyPath, ShapesAndStops) {
  const std::vector<Layout> layouts = {
      {"corner 3 reached along +Z turns to +X", 0, {{50, 51, 3}, {51, 51, 2}}, 0, {{50, 50}, {50, 51}, {51, 51}}},
      {"corner 3 reached along -X leaves along -Z", 2, {{49, 50, 3}, {49, 49, 1}}, 2, {{50, 50}, {49, 50}, {49, 49}}},
      {"corner 4 along +Z turns to -X", 0, {{50, 51, 4}, {49, 51, 2}}, 0, {{50, 50}, {50, 51}, {49, 51}}},
      {"corner 5 along -Z turns to -X", 1, {{50, 49, 5}, {49, 49, 2}}, 1, {{50, 50}, {50, 49}, {49, 49}}},
      {"corner 6 along +X leaves along +Z", 2, {{51, 50, 6}, {51, 51, 1}}, 3, {{50, 50}, {51, 50}, {51, 51}}},
      {"a road back into the start tile ends before it",
       0,
       {{50, 51, 3}, {51, 51, 4}, {51, 50, 5}},
       0,
       {{50, 50}, {50, 51}, {51, 51}, {51, 50}}},
      {"a ring ends where it would close",
       0,
       {{50, 51, 1}, {50, 52, 3}, {51, 52, 5}, {51, 53, 4}, {50, 53, 3}},
       0,
       {{50, 50}, {50, 51}, {50, 52}, {51, 52}, {51, 53}, {50, 53}}},
  };
  for (const Layout& l : layouts) {
    CombatWorld w;
    // The shape travels in the vector's z, while its y holds the board's z.
    for (const auto& t : l.tiles) w.Road(t.x, t.y, t.z);
    w.StartPaths(l.lod);
    EXPECT_EQ(w.Cells(l.road), l.expected) << l.name;
    EXPECT_EQ(MarkerCell(w, l.road), l.expected.back()) << l.name;
    // Walking again changes nothing.
    w.WalkAll();
    EXPECT_EQ(w.Cells(l.road), l.expected) << l.name;
  }
}

TEST(EnemyPath, AnotherRoadsTileEndsTheWalk) {
  CombatWorld w;
  w.Road(50, 51, 1);
  w.Road(50, 52, 1);
  // The claim must be in place before the walk. Only road 0 is open at level 0, so nothing else
  // touches the tile and the 3 must survive.
  w.bm->roadNums[50][52] = 3;  // claimed by road 2
  w.StartPaths(0);
  EXPECT_EQ(w.Cells(0), (Cells{{50, 50}, {50, 51}}));
  EXPECT_EQ(MarkerCell(w, 0), glm::ivec2(50, 51));
  EXPECT_EQ(w.bm->roadNums[50][52], 3);
}

TEST(EnemyPath, WalkEndsAtTheGridEdge) {
  CombatWorld w;
  int edge = w.bm->mapSize - 1;
  for (int z = 51; z <= edge; ++z) w.Road(50, z, 1);
  w.StartPaths(0);
  // At one tile a frame, a road to the edge needs more time than the short ones.
  w.Frames(30);
  ASSERT_EQ(w.ws->GetWayPointsRoadNumCount(0), edge - 50 + 1);
  EXPECT_EQ(MarkerCell(w, 0), glm::ivec2(50, edge));
  EXPECT_EQ(w.ws->startZ[0], edge + 1);  // the cursor rests past the end, unread
  w.WalkAll();
  EXPECT_EQ(w.ws->GetWayPointsRoadNumCount(0), edge - 50 + 1);
}

}  // namespace
