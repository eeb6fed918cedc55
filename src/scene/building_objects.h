#pragma once

struct SceneContext;

// The buildings' panels: the black market's trades inside the authored
// "blackMarketCanvas" (amounts from the "market" section of
// content/buildings.json) and the building panel inside "buildingCanvas"
// (a picture and a type icon per building index).
void AddBuildingObjects(SceneContext& ctx);
