#include "platform/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/oriented_box.h"
#include "platform/scene_object.h"

namespace {
// Colliders spanning more cells than this (the board surface) skip the grid
// and are tested by every query instead of filling thousands of bins.
constexpr int64_t kMaxCellsPerCollider = 64;
// How long a collider stays on the per-query watch list after it last moved
// or was enabled: walkers stay on it, scenery drops off.
constexpr long kWatchFrames = 60;
// Binned bounds are a hair wider than the shape, so rounding at a cell edge
// or in the bounds pre-check never drops a hit the exact test would make.
constexpr float kBoundsMargin = 1e-3f;
// Keeps cell coordinates far inside int range however far out a shape is.
constexpr float kCellLimit = 1 << 28;
constexpr float kInf = std::numeric_limits<float>::infinity();
// Share of a cell kept clear of its edges when deciding that moved bounds
// are still inside the cells they are filed in, far above float rounding.
constexpr float kKeepBand = 1e-3f;

// Inclusive rectangle of cells; empty when a max is below its min.
struct CellRange {
  int x0 = 0, z0 = 0, x1 = -1, z1 = -1;

  bool Empty() const { return x1 < x0 || z1 < z0; }
  int64_t Count() const { return Empty() ? 0 : int64_t(x1 - x0 + 1) * (z1 - z0 + 1); }
  bool Contains(int x, int z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
  bool operator==(const CellRange&) const = default;

  CellRange Intersect(const CellRange& o) const {
    return {std::max(x0, o.x0), std::max(z0, o.z0), std::min(x1, o.x1), std::min(z1, o.z1)};
  }
  void Include(const CellRange& o) {
    if (Empty()) {
      *this = o;
      return;
    }
    x0 = std::min(x0, o.x0), z0 = std::min(z0, o.z0), x1 = std::max(x1, o.x1), z1 = std::max(z1, o.z1);
  }
};

using Grid = PhysicsWorld::Grid;

int CellOf(const Grid& g, float v) {
  float c = (v - g.origin) / g.cellSize;
  if (std::isnan(c)) return 0;
  c = std::clamp(c, -kCellLimit, kCellLimit);
  // floor, without the library call: the truncation rounds negatives up.
  int cell = static_cast<int>(c);
  return cell - (static_cast<float>(cell) > c);
}

// World coordinate of the low edge of cell `c`.
float CellEdge(const Grid& g, int c) { return c * g.cellSize + g.origin; }

CellRange RangeOf(const Grid& g, const Bounds& b) {
  return {CellOf(g, b.min.x), CellOf(g, b.min.z), CellOf(g, b.max.x), CellOf(g, b.max.z)};
}

bool IsFinite(const Bounds& b) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(b.min[i]) || !std::isfinite(b.max[i])) return false;
  return true;
}

uint64_t CellKey(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(z); }
int KeyX(uint64_t key) { return static_cast<int>(static_cast<uint32_t>(key >> 32)); }
int KeyZ(uint64_t key) { return static_cast<int>(static_cast<uint32_t>(key)); }

// Neighbouring cells differ in few bits; mix them so buckets spread.
struct CellKeyHash {
  size_t operator()(uint64_t k) const {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return static_cast<size_t>(k);
  }
};

long CurrentFrame() { return Engine::HasCurrent() ? Engine::Current().GetTime().frameCount : 0; }

bool Normalised(const Ray& in, Ray& out) {
  float length = glm::length(in.direction);
  if (!(length > 0) || !std::isfinite(length)) return false;
  out = {in.origin, in.direction / length};
  return true;
}

bool TagMatches(const SceneObject& o, const std::string& tag) { return tag.empty() || o.tag == tag; }
}  // namespace

struct PhysicsWorld::Impl {
  struct Entry {
    Collider* collider = nullptr;  // null while the slot is free
    const Transform* transform = nullptr;
    // What the bins were made from (the bounds are in `near`).
    uint64_t version = 0;
    ColliderShape shape;
    CellRange cells;
    // The filed cells' area less a rounding band: bounds inside it would be
    // filed in the same cells, or fewer, so the entry stays where it is.
    float keepX0 = 0, keepZ0 = 0, keepX1 = -1, keepZ1 = -1;
    bool large = false;
    uint64_t visit = 0;  // last ray walk that met this entry, to report it once
    int watchIndex = -1;
  };

  // What a box or sphere query reads of an entry, apart from the rest and
  // a cache line each, so scanning the cells near a query stays in a small
  // array.
  struct Near {
    Bounds bounds;  // binned: a hair wider than the shape
    // The lowest filed cell on each axis: a collider filed in several cells
    // is reported by the first of them that a query looks at.
    int cellX0 = 0, cellZ0 = 0;
    int64_t order = 0;
    Collider* collider = nullptr;
    const SceneObject* object = nullptr;
  };

  // A gathered collider, with what sorting it needs.
  struct Found {
    int64_t order;
    const Near* near;
  };

  // A collider checked before every query. Compact, so checking a few
  // hundred walkers touches little memory.
  struct Watched {
    const Transform* transform;
    uint64_t version;
    long lastMoved;
    long enabledFrame;
    uint32_t slot;
  };

  Grid grid;
  std::vector<Entry> entries;
  std::vector<Near> near;  // by slot, beside `entries`
  std::vector<uint32_t> freeSlots;
  std::unordered_map<uint64_t, std::vector<uint32_t>, CellKeyHash> cells;
  std::vector<uint32_t> large;
  std::vector<Watched> watched;
  // Every cell ever used: bounds ray walks and very wide queries.
  CellRange occupied;
  int64_t nextOrder = 0;
  uint64_t visitStamp = 0;
  long syncedFrame = -1;
  uint64_t syncedStamp = 0;    // transform change stamp at the last sync
  long lastEnabledFrame = -1;  // a collider enabled this frame may still get its shape set
  int count = 0;
  // Reused by every query (exact tests never query), so queries do not allocate.
  std::vector<Found> found;
  // The query boxes: their bounds, and what makes the boxes themselves,
  // which only the few colliders whose bounds touch one need.
  std::vector<Bounds> boxBounds;
  const std::vector<glm::vec3>* boxCenters = nullptr;
  glm::vec3 boxHalf{0}, boxHalfExtents{0};
  bool boxFinite = true;

  uint32_t Add(Collider* c) {
    uint32_t slot;
    if (freeSlots.empty()) {
      slot = static_cast<uint32_t>(entries.size());
      entries.emplace_back();
      near.emplace_back();
    } else {
      slot = freeSlots.back();
      freeSlots.pop_back();
    }
    Entry& e = entries[slot];
    e = Entry{};
    e.collider = c;
    e.transform = &c->gameObject()->transform;
    near[slot] = Near{};
    near[slot].order = nextOrder++;
    near[slot].collider = c;
    near[slot].object = c->gameObject();
    Snapshot(slot);
    Bin(slot);
    long frame = CurrentFrame();
    Watch(slot, frame);
    watched[e.watchIndex].enabledFrame = frame;
    lastEnabledFrame = frame;
    ++count;
    return slot;
  }

  void Remove(uint32_t slot) {
    Unbin(slot);
    Unwatch(slot);
    entries[slot] = Entry{};
    near[slot] = Near{};
    freeSlots.push_back(slot);
    --count;
  }

  void Snapshot(uint32_t slot) {
    Entry& e = entries[slot];
    e.version = e.transform->Version();
    e.shape = e.collider->LocalShape();
    Bounds& b = near[slot].bounds;
    b = e.collider->WorldBounds();
    b.min -= glm::vec3(kBoundsMargin);
    b.max += glm::vec3(kBoundsMargin);
  }

  bool Stale(const Entry& e) const {
    return e.transform->Version() != e.version || !(e.collider->LocalShape() == e.shape);
  }

  // Non-finite or very wide shapes go to the list every query tests.
  bool Placement(const Bounds& b, CellRange& range) const {
    range = IsFinite(b) ? RangeOf(grid, b) : CellRange{};
    return range.Empty() || range.Count() > kMaxCellsPerCollider;
  }

  void Bin(uint32_t slot) {
    Entry& e = entries[slot];
    e.large = Placement(near[slot].bounds, e.cells);
    if (e.large) {
      large.push_back(slot);
      return;
    }
    for (int x = e.cells.x0; x <= e.cells.x1; ++x)
      for (int z = e.cells.z0; z <= e.cells.z1; ++z) cells[CellKey(x, z)].push_back(slot);
    occupied.Include(e.cells);
    near[slot].cellX0 = e.cells.x0;
    near[slot].cellZ0 = e.cells.z0;
    float band = grid.cellSize * kKeepBand;
    e.keepX0 = CellEdge(grid, e.cells.x0) + band;
    e.keepZ0 = CellEdge(grid, e.cells.z0) + band;
    e.keepX1 = CellEdge(grid, e.cells.x1 + 1) - band;
    e.keepZ1 = CellEdge(grid, e.cells.z1 + 1) - band;
  }

  static void EraseSlot(std::vector<uint32_t>& list, uint32_t slot) {
    auto it = std::find(list.begin(), list.end(), slot);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  }

  void Unbin(uint32_t slot) {
    Entry& e = entries[slot];
    if (e.large) return EraseSlot(large, slot);
    // Emptied cells stay allocated: walkers come back through them.
    for (int x = e.cells.x0; x <= e.cells.x1; ++x)
      for (int z = e.cells.z0; z <= e.cells.z1; ++z) EraseSlot(cells[CellKey(x, z)], slot);
  }

  // Bins every live collider again after the grid changed.
  void RebinAll() {
    cells.clear();
    large.clear();
    occupied = CellRange{};
    for (uint32_t slot = 0; slot < entries.size(); ++slot)
      if (entries[slot].collider) Bin(slot);
  }

  void Rebin(uint32_t slot) {
    Entry& e = entries[slot];
    Snapshot(slot);
    if (e.watchIndex >= 0) watched[e.watchIndex].version = e.version;
    // A walker mostly stays inside its cells: no need to find them again.
    const Bounds& b = near[slot].bounds;
    if (!e.large && b.min.x > e.keepX0 && b.min.z > e.keepZ0 && b.max.x < e.keepX1 && b.max.z < e.keepZ1) return;
    CellRange range;
    bool big = Placement(b, range);
    if (big == e.large && (big || range == e.cells)) return;
    Unbin(slot);
    Bin(slot);
  }

  void Watch(uint32_t slot, long frame) {
    Entry& e = entries[slot];
    if (e.watchIndex >= 0) {
      watched[e.watchIndex].lastMoved = frame;
      return;
    }
    e.watchIndex = static_cast<int>(watched.size());
    watched.push_back({e.transform, e.version, frame, -1, slot});
  }

  void Unwatch(uint32_t slot) {
    Entry& e = entries[slot];
    if (e.watchIndex < 0) return;
    watched[e.watchIndex] = watched.back();
    entries[watched[e.watchIndex].slot].watchIndex = e.watchIndex;
    watched.pop_back();
    e.watchIndex = -1;
  }

  // Brings bins up to date before a query (see the header for the policy).
  void Sync() {
    long frame = CurrentFrame();
    uint64_t stamp = Transform::ChangeStamp();
    if (frame == syncedFrame) {
      // Nothing moved since the last query: the bins are current.
      if (stamp == syncedStamp && lastEnabledFrame != frame) return;
      syncedStamp = stamp;
      // Only the transform for most; shape fields too in the frame a
      // collider was enabled, when builders set them.
      for (Watched& w : watched) {
        if (w.transform->Version() == w.version && (w.enabledFrame != frame || !Stale(entries[w.slot]))) continue;
        Rebin(w.slot);
        w.lastMoved = frame;
      }
      return;
    }
    syncedFrame = frame;
    syncedStamp = stamp;
    for (uint32_t slot = 0; slot < entries.size(); ++slot) {
      Entry& e = entries[slot];
      if (!e.collider || !Stale(e)) continue;
      Rebin(slot);
      Watch(slot, frame);
    }
    // Backwards, so the entry swapped into place has been looked at.
    for (size_t i = watched.size(); i-- > 0;)
      if (frame - watched[i].lastMoved > kWatchFrames) Unwatch(watched[i].slot);
  }

  // Calls `visit(slot)` for those binned in cell (x, z) of `range` that are
  // not filed in a cell of `range` looked at before: each collider once,
  // without marking it, as the cells are taken x then z from the low corner
  // (or in any order, since the rule names one cell per collider).
  template <class F>
  void VisitCell(const std::vector<uint32_t>& slots, const CellRange& range, int x, int z, F& visit) const {
    for (uint32_t slot : slots) {
      const Near& n = near[slot];
      if (std::max(n.cellX0, range.x0) != x || std::max(n.cellZ0, range.z0) != z) continue;
      visit(slot);
    }
  }

  // Calls `visit(slot)` once for each collider binned in a cell `area`
  // touches, and for each wide one.
  template <class F>
  void ForEachNear(const Bounds& area, F&& visit) {
    for (uint32_t slot : large) visit(slot);
    CellRange range = RangeOf(grid, area).Intersect(occupied);
    if (range.Empty()) return;
    // An area wider than the cells in use is cheaper to answer from the map.
    if (range.Count() > static_cast<int64_t>(cells.size())) {
      for (const auto& [key, slots] : cells)
        if (range.Contains(KeyX(key), KeyZ(key))) VisitCell(slots, range, KeyX(key), KeyZ(key), visit);
      return;
    }
    for (int x = range.x0; x <= range.x1; ++x)
      for (int z = range.z0; z <= range.z1; ++z) {
        auto it = cells.find(CellKey(x, z));
        if (it != cells.end()) VisitCell(it->second, range, x, z, visit);
      }
  }

  // Calls `visit` once for each wide collider, then for each collider binned
  // in the cells the unit ray crosses within `maxDistance`, cell by cell in
  // ray order. `goOn(enter)` is asked before each cell with the distance at
  // which the ray enters it; false ends the walk.
  template <class F, class G>
  void WalkRay(const Ray& ray, float maxDistance, F&& visit, G&& goOn) {
    ++visitStamp;
    for (uint32_t slot : large) visit(slot);
    if (occupied.Empty()) return;
    Bounds area{{CellEdge(grid, occupied.x0), -kInf, CellEdge(grid, occupied.z0)},
                {CellEdge(grid, occupied.x1 + 1), kInf, CellEdge(grid, occupied.z1 + 1)}};
    float t, end;
    if (!area.ClipRay(ray.origin, ray.direction, maxDistance, t, end)) return;
    const glm::vec3& o = ray.origin;
    const glm::vec3& d = ray.direction;
    glm::vec3 p = o + d * t;
    int cx = std::clamp(CellOf(grid, p.x), occupied.x0, occupied.x1);
    int cz = std::clamp(CellOf(grid, p.z), occupied.z0, occupied.z1);
    int stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
    float nextX = d.x != 0 ? (CellEdge(grid, cx + (d.x > 0)) - o.x) / d.x : kInf;
    float nextZ = d.z != 0 ? (CellEdge(grid, cz + (d.z > 0)) - o.z) / d.z : kInf;
    float deltaX = d.x != 0 ? grid.cellSize / std::abs(d.x) : kInf;
    float deltaZ = d.z != 0 ? grid.cellSize / std::abs(d.z) : kInf;
    while (true) {
      if (!goOn(t)) return;
      auto it = cells.find(CellKey(cx, cz));
      if (it != cells.end())
        for (uint32_t slot : it->second) {
          // The walk's cells come in ray order, so it marks what it met.
          Entry& e = entries[slot];
          if (e.visit == visitStamp) continue;
          e.visit = visitStamp;
          visit(slot);
        }
      if (nextX < nextZ) {
        t = nextX, cx += stepX, nextX += deltaX;
      } else {
        t = nextZ, cz += stepZ, nextZ += deltaZ;
      }
      if (!(t <= end) || !occupied.Contains(cx, cz)) return;
    }
  }

  template <class Test>
  std::vector<Collider*> Overlap(const Bounds& area, Test&& test) {
    Sync();
    found.clear();
    ForEachNear(area, [&](uint32_t slot) {
      const Near& n = near[slot];
      if (n.bounds.Overlaps(area) && test(*n.collider)) found.push_back({n.order, &n});
    });
    SortFound();
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.near->collider);
    return out;
  }

  void SortFound() {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.order < b.order; });
  }

  // Syncs, lays out the unturned boxes at `centers` and gathers into `found`
  // (in registration order when `sorted`) the colliders with the tag near any of them, the
  // tag checked before any shape.
  void GatherNearBoxes(const std::vector<glm::vec3>& centers, const glm::vec3& halfExtents, const std::string& tag,
                       bool sorted = true) {
    Sync();
    boxBounds.clear();
    boxCenters = &centers;
    boxHalfExtents = halfExtents;
    boxHalf = glm::abs(halfExtents);
    boxFinite = std::isfinite(boxHalf.x) && std::isfinite(boxHalf.y) && std::isfinite(boxHalf.z);
    Bounds all{glm::vec3(kInf), glm::vec3(-kInf)};
    for (size_t i = 0; i < centers.size(); ++i) {
      const glm::vec3& c = centers[i];
      // What Aabb() gives, for an unturned box of finite size.
      const Bounds& b = boxBounds.emplace_back(boxFinite ? Bounds{c - boxHalf, c + boxHalf} : Box(i).Aabb());
      all.min = glm::min(all.min, b.min);
      all.max = glm::max(all.max, b.max);
    }
    found.clear();
    ForEachNear(all, [&](uint32_t slot) {
      const Near& n = near[slot];
      if (n.bounds.Overlaps(all) && TagMatches(*n.object, tag)) found.push_back({n.order, &n});
    });
    if (sorted) SortFound();
  }

  // Query box `i` of the last GatherNearBoxes.
  OrientedBox Box(size_t i) const {
    const glm::vec3& c = (*boxCenters)[i];
    return boxFinite ? OrientedBox::Unturned(c, boxHalf) : OrientedBox(c, glm::quat(1, 0, 0, 0), boxHalfExtents);
  }

  bool Touches(const Near& n, size_t box) const {
    return n.bounds.Overlaps(boxBounds[box]) && n.collider->OverlapsBox(Box(box));
  }

  static float DistanceTo(const glm::vec3& from, const Near& n) {
    return glm::distance(from, n.object->transform.Position());
  }

  // The nearest of the gathered colliders taken box by box in their order,
  // the first met kept unless a later one is strictly nearer: the rule
  // NearestInBoxes follows, for distances that do not compare (NaN).
  Collider* FirstNearestInOrder(const glm::vec3& from) const {
    const Found* best = nullptr;
    float bestDistance = 0;
    for (size_t b = 0; b < boxBounds.size(); ++b)
      for (const Found& f : found) {
        if (!Touches(*f.near, b)) continue;
        float d = DistanceTo(from, *f.near);
        if (!best || d < bestDistance) best = &f, bestDistance = d;
      }
    return best ? best->near->collider : nullptr;
  }

  // The exact hit of the entry in `slot`, if it is within `maxDistance`.
  bool Hit(uint32_t slot, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Near& n = near[slot];
    float enter, exit;
    if (!n.bounds.ClipRay(ray.origin, ray.direction, maxDistance, enter, exit)) return false;
    glm::vec3 normal;
    float d = n.collider->IntersectRay(ray, normal);
    if (d < 0 || d > maxDistance) return false;
    hit = {n.collider, ray.origin + ray.direction * d, normal, d};
    return true;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(new Impl) {}
PhysicsWorld::~PhysicsWorld() { delete impl_; }

void PhysicsWorld::Register(Collider* c) {
  if (c->physicsSlot_ >= 0) return;
  uint32_t slot = impl_->Add(c);
  c->physicsSlot_ = static_cast<int>(slot);
  c->registrationOrder_ = impl_->near[slot].order;
}

void PhysicsWorld::Unregister(Collider* c) {
  if (c->physicsSlot_ < 0) return;
  impl_->Remove(static_cast<uint32_t>(c->physicsSlot_));
  c->physicsSlot_ = -1;
  c->registrationOrder_ = -1;
}

int PhysicsWorld::ColliderCount() const { return impl_->count; }

void PhysicsWorld::SetGrid(const Grid& grid) {
  if (!(grid.cellSize > 0) || !std::isfinite(grid.cellSize) || !std::isfinite(grid.origin))
    throw std::invalid_argument("physics grid needs a positive cell size and a finite origin");
  impl_->grid = grid;
  impl_->RebinAll();
}

const PhysicsWorld::Grid& PhysicsWorld::GetGrid() const { return impl_->grid; }

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation) {
  OrientedBox box(center, rotation, halfExtents);
  return impl_->Overlap(box.Aabb(), [&](const Collider& c) { return c.OverlapsBox(box); });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius) {
  if (!(radius >= 0)) return {};
  Bounds area{center - glm::vec3(radius), center + glm::vec3(radius)};
  return impl_->Overlap(area, [&](const Collider& c) { return c.OverlapsSphere(center, radius); });
}

void PhysicsWorld::OverlapBoxes(const std::vector<glm::vec3>& centers, const glm::vec3& halfExtents,
                                const std::string& tag, std::vector<Collider*>& out, size_t most) {
  if (centers.empty() || most == 0) return;
  Impl& w = *impl_;
  w.GatherNearBoxes(centers, halfExtents, tag);
  for (size_t b = 0; b < w.boxBounds.size(); ++b)
    for (const Impl::Found& f : w.found)
      if (w.Touches(*f.near, b)) {
        out.push_back(f.near->collider);
        if (--most == 0) return;
      }
}

Collider* PhysicsWorld::NearestInBoxes(const std::vector<glm::vec3>& centers, const glm::vec3& halfExtents,
                                       const std::string& tag, const glm::vec3& from) {
  if (centers.empty()) return nullptr;
  Impl& w = *impl_;
  w.GatherNearBoxes(centers, halfExtents, tag, false);
  // The least (distance, first box touched, registration order): what the
  // first strictly nearer one of OverlapBoxes' list gives. Only a collider
  // that could still win is tested, and only up to the first box it touches.
  const Impl::Found* best = nullptr;
  float bestDistance = 0;
  size_t bestBox = 0;
  for (const Impl::Found& f : w.found) {
    float d = Impl::DistanceTo(from, *f.near);
    if (std::isnan(d)) {
      w.SortFound();
      return w.FirstNearestInOrder(from);
    }
    bool tie = best && d == bestDistance;
    if (best && !tie && !(d < bestDistance)) continue;
    size_t last = tie ? bestBox : w.boxBounds.size() - 1;
    for (size_t box = 0; box <= last; ++box) {
      if (!w.Touches(*f.near, box)) continue;
      if (!tie || box < bestBox || f.order < best->order) best = &f, bestDistance = d, bestBox = box;
      break;
    }
  }
  return best ? best->near->collider : nullptr;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, const std::string& tag) {
  Ray r;
  if (!Normalised(ray, r) || !(maxDistance >= 0)) return false;
  Impl& w = *impl_;
  w.Sync();
  int64_t bestOrder = 0;
  bool found = false;
  RaycastHit candidate;
  w.WalkRay(
      r, maxDistance,
      [&](uint32_t slot) {
        const Impl::Near& n = w.near[slot];
        if (!TagMatches(*n.object, tag) || !w.Hit(slot, r, found ? hit.distance : maxDistance, candidate)) return;
        if (found && candidate.distance == hit.distance && n.order > bestOrder) return;
        hit = candidate;
        bestOrder = n.order;
        found = true;
      },
      [&](float enter) { return !found || enter <= hit.distance; });
  return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, const std::string& tag) {
  Ray r;
  if (!Normalised(ray, r) || !(maxDistance >= 0)) return {};
  Impl& w = *impl_;
  w.Sync();
  std::vector<std::pair<int64_t, RaycastHit>> hits;
  RaycastHit candidate;
  w.WalkRay(
      r, maxDistance,
      [&](uint32_t slot) {
        const Impl::Near& n = w.near[slot];
        if (TagMatches(*n.object, tag) && w.Hit(slot, r, maxDistance, candidate)) hits.emplace_back(n.order, candidate);
      },
      [](float) { return true; });
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  std::vector<RaycastHit> out;
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(h.second);
  return out;
}
