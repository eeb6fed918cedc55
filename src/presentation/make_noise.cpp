/*
 * Replaces the mesh's vertex heights with Perlin noise, once at start and then each frame of
 * active play.
 */
#include "presentation/make_noise.h"

#include "core/game_manager.h"
#include "platform/perlin_noise.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene_object.h"
#include "platform/time.h"

void MakeNoise::Start() {
  mf = gameObject()->GetComponent<MeshFilter>();
  // Both offsets are still 0, so every vertex samples the same point and the surface starts level.
  Shape();
}

void MakeNoise::Update() {
  GameManager* gm = GameManager::Inst.Get();
  // The offsets stand still too, so the waves resume where they stopped.
  if (!gm || !gm->gameStart || gm->gamePaused || gm->gameOver) return;
  Shape();
  xOffset += Time::DeltaTime() * timeScale;
  yOffset += Time::DeltaTime() * timeScale;
}

void MakeNoise::Shape() {
  if (!mf || !mf->mesh) return;
  // Works on a copy; x and z stay as they are and y is replaced, so heights do not build up.
  std::vector<glm::vec3> vertices = mf->mesh->vertices;
  // The offsets scale the coordinates (the pattern stretches over time).
  for (glm::vec3& v : vertices) v.y = PerlinNoise::Sample(v.x * scale * xOffset, v.z * scale * yOffset) * power;
  mf->mesh->SetVertices(std::move(vertices));
}

void MakeNoise::VisitFields(FieldVisitor& v) {
  v.Field("power", power);
  v.Field("scale", scale);
  v.Field("timeScale", timeScale);
  v.Field("xOffset", xOffset);
  v.Field("yOffset", yOffset);
}
