#pragma once
class Engine;

// A small scene that exercises the engine end to end (UI, pointer on a
// collider, routines, the store): "Demo". Used by tool tests and as the
// backends' first picture before the game is loaded.
void RegisterDemoScene(Engine& engine);
