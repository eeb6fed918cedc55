#pragma once
#include "platform/component.h"

class MeshFilter;

// Turns the object's mesh into a moving wavy surface while a run is played.
class MakeNoise : public Component {
 public:
  TD_COMPONENT(MakeNoise)
  float power = 3;      // wave height
  float scale = 1;      // spatial frequency
  float timeScale = 1;  // growth of the offsets per second
  MeshFilter* mf = nullptr;

  void Start() override;
  void Update() override;
  // Sets every vertex height from the noise at the current offsets.
  void Shape();
  void VisitFields(FieldVisitor& v) override;

 private:
  float xOffset = 0;
  float yOffset = 0;
};
