#pragma once

struct SceneContext;

// The title's gem shop: the Shop, ShopBtns and ShopConfirmPanel components
// on the controls authored inside "shopPanel" (content/ui.json), wired by
// name, with the third-level sets of content/prices.json.
void AddShopObjects(SceneContext& ctx);
