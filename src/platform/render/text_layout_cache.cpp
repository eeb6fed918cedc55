/*
 * Finds a kept layout by its text and then by an exact match of size, alignment and rectangle, or
 * makes one. The font is not compared, so a cache serves one font. A returned reference holds
 * until the next Layout of the same text or EndFrame.
 */
#include "platform/render/text_layout_cache.h"

#include <iterator>

const std::vector<TextLayout::Quad>& TextLayoutCache::Layout(FontAtlas& font, const std::string& text, float fontSize,
                                                             const Rect& rect, TextAlign align) {
  std::vector<Entry>& forText = entries_[text];
  for (Entry& e : forText) {
    if (e.fontSize == fontSize && e.align == align && e.rect.min == rect.min && e.rect.max == rect.max) {
      e.usedAt = frame_;
      return e.quads;
    }
  }
  forText.push_back({fontSize, rect, align, TextLayout::Layout(font, text, fontSize, rect, align), frame_});
  return forText.back().quads;
}

void TextLayoutCache::EndFrame() {
  if (++frame_ % kKeepFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The sweep runs every 120 frames, so a layout last used in frame 5 survives frame 120 and
    // goes at 240.
    std::erase_if(it->second, [&](const Entry& e) { return e.usedAt + kKeepFrames < frame_; });
    it = it->second.empty() ? entries_.erase(it) : std::next(it);
  }
}

size_t TextLayoutCache::Size() const {
  size_t n = 0;
  for (const auto& [text, forText] : entries_) n += forText.size();
  return n;
}
