#pragma once

struct SceneContext;

// The title's stat upgrades: the StatsUpgrade component and its rows, page
// arrows and prices inside the authored panel "upgStatsPanel", from
// content/stats.json.
void AddStatsObjects(SceneContext& ctx);
