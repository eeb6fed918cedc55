/*
 * Adds a collider to its engine's physics world on enable and takes it out on disable.
 */
#include "platform/collider.h"

#include "platform/engine.h"

void Collider::OnEnable() { GetScene().GetEngine().Physics().Register(this); }
void Collider::OnDisable() { GetScene().GetEngine().Physics().Unregister(this); }
