#pragma once
// Collider registry and queries (placeholder until the physics system lands).
class PhysicsWorld {};
