/*
 * Checks the market section of the buildings content and keeps views of its trades per level. The
 * constructor reads `btnCount` first, because the size of each level's list is judged against it,
 * and then tests each trade in turn. The views point into the JSON given to `Parse`, so it has to
 * stay alive as long as the result.
 */
#include "scene/content/market_content.h"

#include <string>

#include "buildings/black_market_btn.h"
#include "scene/content/content_fill.h"

namespace {
// Trades move small amounts; a typo of an extra digit should not pass.
constexpr int kMaxAmount = 999;

void CheckTrade(const ContentView& trade) {
  if (!trade.Json().is_object()) trade.Fail("expected a trade object");
  // The filled button is thrown away; only the key check of `ContentFill` matters here.
  BlackMarketBtn proto;  // rejects keys that are no trade amount
  ContentFill::Apply(proto, trade);
  for (const auto& [key, value] : trade.Members()) trade.Int(key, 0, kMaxAmount);
}
}  // namespace

const char* MarketContent::LevelName(int level) {
  static const char* names[kLevels] = {"lv0Btns", "lv1Btns", "lv2Btns", "lv3Btns", "lv4Btns"};
  // No bounds check: `level` must be 0 to `kLevels` - 1.
  return names[level];
}

MarketContent MarketContent::Parse(const nlohmann::json& content) {
  return MarketContent(ContentView::Section(content, "buildings").At("market"));
}

MarketContent::MarketContent(ContentView market) : panel(market) {
  int btnCount = market.Int("btnCount", 1, 8);
  // Read only so that a bad vector throws now; `panel` still holds the values.
  market.Vec2("slotPos");
  market.Vec2("slotStep");
  ContentView l = market.At("looks");
  looks = {l.Vec2("size"), l.Float("fontSize", 4, 400), l.Vec4("color"), l.Vec4("lv3Color")};
  for (int level = 0; level < kLevels; ++level) {
    const char* name = LevelName(level);
    levels[level] = market.Array(name);
    size_t count = levels[level].size();
    if (count % 2 != 0)
      market.At(name).Fail("holds " + std::to_string(count) +
                           " trades: the ordinary trades and the level-3 trades must be as many");
    // With `btnCount` 3, eight trades give 4 per half and pass, while four give 2 and fail. An
    // empty list fails too, as `btnCount` is at least 1.
    if (static_cast<int>(count / 2) < btnCount)
      market.At(name).Fail("holds " + std::to_string(count / 2) + " trades per half, fewer than btnCount (" +
                           std::to_string(btnCount) + "): the market could never fill its slots");
    for (const ContentView& trade : levels[level]) CheckTrade(trade);
  }
}
