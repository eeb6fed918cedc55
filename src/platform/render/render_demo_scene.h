#pragma once
class Engine;

// "RenderDemo": a small board with every kind of thing the renderer draws
// (models, a run-time water mesh, a path line, a world sprite, UI panels,
// icons, text, fills). Used for the backends' screenshots before the game
// scenes exist and to eyeball the look.
void RegisterRenderDemoScene(Engine& engine);
