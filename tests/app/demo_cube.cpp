/*
 * Adds each click on the cube to its controller's cubeTaps.
 */
#include "app/demo_cube.h"

#include "app/demo_controller.h"

void DemoCube::OnPointerClick(const PointerEventData&) {
  if (controller) ++controller->cubeTaps;
}
