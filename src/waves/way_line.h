#pragma once
#include "platform/component.h"
#include "platform/ref.h"

class LineRenderer;

// Draws one road's path through its waypoints while the player builds.
class WayLine : public Component {
 public:
  TD_COMPONENT(WayLine)
  int roadNum = 0;  // index of this line in WaveSpawner::wayLine
  Ref<LineRenderer> line;

  void Awake() override;
  void OnEnable() override;
  void LineSetting();
  void VisitFields(FieldVisitor& v) override;
};
