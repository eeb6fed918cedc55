/*
 * Turns its object every frame by an angle proportional to frame time.
 */
#include "presentation/turn_obj.h"

#include "platform/time.h"
#include "platform/transform.h"

void TurnObj::Update() { transform().Rotate(glm::vec3(turnSpeed * Time::DeltaTime(), 0, 0)); }
