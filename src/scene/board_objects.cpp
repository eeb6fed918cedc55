#include "scene/scene_parts.h"

void AddBoardObjects(SceneContext& ctx) { (void)ctx; }
