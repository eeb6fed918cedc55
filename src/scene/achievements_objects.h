#pragma once

struct SceneContext;

// The achievement rows inside the authored "achievementsPanel": name,
// progress text, reward and claim button per achievement, laid out by the
// "panel" section of content/achievements.json.
void AddAchievementObjects(SceneContext& ctx);
