#include "meta/achievements_panel.h"

#include <climits>

#include "core/ui_refs.h"

int AchievementsPanel::GetAchiveValue(int index) const {
  // An index without a target can never be reached.
  if (index < 0 || index >= GetAVLength()) return INT_MAX;
  return achiveValues[index];
}

void AchievementsPanel::VisitFields(FieldVisitor& v) {
  v.Field("achiveValues", achiveValues);
  v.Field("achiveRewards", achiveRewards);
  v.Field("sl", sl);
  ui::CharField(v, "open", open);
  ui::CharField(v, "close", close);
}
