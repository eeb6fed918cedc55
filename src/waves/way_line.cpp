/*
 * Copies the positions of one road's waypoints into a line renderer, on every enable and when
 * WaveSpawner ends a walk. Without a renderer or spawner the old points stay.
 */
#include "waves/way_line.h"

#include "platform/line_renderer.h"
#include "platform/scene_object.h"
#include "waves/wave_spawner.h"

void WayLine::Awake() {
  if (!line) line = gameObject()->GetComponent<LineRenderer>();
}

void WayLine::OnEnable() { LineSetting(); }

void WayLine::LineSetting() {
  LineRenderer* l = line.Get();
  WaveSpawner* ws = WaveSpawner::Inst;
  if (!l || !ws) return;
  int n = ws->GetWayPointsRoadNumCount(roadNum);
  l->points.clear();
  // Waypoints whose tile is gone are skipped.
  for (int i = 0; i < n; ++i)
    if (Transform* t = ws->GetTarget(roadNum, i)) l->points.push_back(t->Position());
}

void WayLine::VisitFields(FieldVisitor& v) {
  v.Field("roadNum", roadNum);
  if (LineRenderer* l = line.Get()) v.Field("points", l->points);
}
