#include "scene/scene_parts.h"

void AddWaveObjects(SceneContext& ctx) { (void)ctx; }
