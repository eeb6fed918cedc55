#pragma once

struct SceneContext;

// The title's load screen, options and guide: their components and the
// controls inside the authored panels "newLoadCanvas", "optionPanel" and
// "guidePanel", laid out by content/meta.json.
void AddMetaObjects(SceneContext& ctx);
