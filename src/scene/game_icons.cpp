/*
 * Paints the game's icons as vector shapes and returns them keyed by name. Each name in a table
 * maps to a small function that adds boxes, circles, lines, arcs and polygons to an IconDrawing,
 * and Drawings runs them all on fresh drawings. Coordinates are fractions of a square from 0 to 1
 * with y growing downward. Shapes are layered in call order, so details such as eyes, holes and
 * highlights have to follow the body they sit on.
 */
#include "scene/game_icons.h"

#include <cmath>

namespace {
using V = glm::vec2;
using C = glm::vec4;
const C kWhite(1, 1, 1, 1), kDark(0.12f, 0.14f, 0.2f, 1);
// The dark partner of a colour mostly serves as rim or shaded side beneath the lighter one.
const C kGold(1.0f, 0.78f, 0.2f, 1), kGoldDark(0.85f, 0.55f, 0.1f, 1);
const C kBlue(0.35f, 0.75f, 1.0f, 1), kBlueDark(0.15f, 0.45f, 0.85f, 1);
const C kGreen(0.45f, 0.85f, 0.35f, 1), kGreenDark(0.2f, 0.6f, 0.2f, 1);
const C kRed(0.95f, 0.3f, 0.3f, 1), kPurple(0.75f, 0.45f, 1.0f, 1), kPurpleDark(0.5f, 0.25f, 0.85f, 1);
const C kTan(0.85f, 0.65f, 0.4f, 1), kTanDark(0.6f, 0.42f, 0.22f, 1);

// The angle runs counter-clockwise from pointing right, which is why the sine is negated for the
// downward y axis. For 90 degrees dir is (0, -1), so the tip lands at (0.5, 0.14), near the top
// edge.
void Arrow(IconDrawing& p, float angleDeg, C color) {
  float a = glm::radians(angleDeg);
  V dir(std::cos(a), -std::sin(a)), side(-dir.y, dir.x), c(0.5f, 0.5f);
  // The shaft runs to 0.12 past the centre while the head starts at 0.05, so the two overlap and
  // no seam shows.
  p.Line(c - dir * 0.3f, c + dir * 0.12f, 0.14f, color);
  p.Polygon({c + dir * 0.36f, c + dir * 0.05f + side * 0.26f, c + dir * 0.05f - side * 0.26f}, color);
}

// Keeps to the left of x = 0.52, which leaves the right side free for the arcs of sound_on and the
// cross of sound_off.
void Speaker(IconDrawing& p) {
  p.Box(V(0.14f, 0.38f), V(0.32f, 0.62f), 0.03f, kWhite);
  p.Polygon({V(0.24f, 0.5f), V(0.52f, 0.18f), V(0.52f, 0.82f)}, kWhite);
}

// Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of it. The first is at
// -90 degrees, straight up, so the star stands upright.
void Star(IconDrawing& p, V c, float r, C color) {
  std::vector<V> pts;
  for (int i = 0; i < 10; ++i) {
    float a = glm::radians(-90.0f + i * 36.0f), rr = i % 2 ? r * 0.45f : r;
    pts.push_back(c + rr * V(std::cos(a), std::sin(a)));
  }
  p.Polygon(pts, color);
}

using Painter = void (*)(IconDrawing&);
// Built once, on the first call. The painters are plain function pointers, so a lambda added here
// can't capture anything and has to take its colours from the constants above or spell them out.
const std::map<std::string, Painter>& Painters() {
  static const std::map<std::string, Painter> painters = {
      {"circle", [](IconDrawing& p) { p.Circle(V(0.5f), 0.47f, kWhite); }},
      {"ring", [](IconDrawing& p) { p.Ring(V(0.5f), 0.4f, 0.12f, kWhite); }},
      {"gold",
       [](IconDrawing& p) {
         // The dark disc sits 0.06 lower than the bright one of the same radius, so only a
         // crescent of it stays visible below and reads as the coin's edge.
         p.Circle(V(0.5f, 0.53f), 0.42f, kGoldDark);
         p.Circle(V(0.5f, 0.47f), 0.42f, kGold);
         p.Ring(V(0.5f, 0.47f), 0.3f, 0.05f, kGoldDark);
         Star(p, V(0.5f, 0.47f), 0.17f, C(1, 0.95f, 0.6f, 1));
       }},
      {"mineral",
       [](IconDrawing& p) {
         // The dark outline covers the whole crystal; the two lighter facets laid over it leave
         // just the left and right flanks dark.
         p.Polygon({V(0.5f, 0.06f), V(0.86f, 0.38f), V(0.68f, 0.92f), V(0.32f, 0.92f), V(0.14f, 0.38f)}, kBlueDark);
         p.Polygon({V(0.5f, 0.06f), V(0.86f, 0.38f), V(0.5f, 0.52f), V(0.14f, 0.38f)}, kBlue);
         p.Polygon({V(0.5f, 0.52f), V(0.68f, 0.92f), V(0.32f, 0.92f)}, C(0.55f, 0.85f, 1, 1));
       }},
      {"gas",
       [](IconDrawing& p) {
         // At y = 0.52, where the triangle ends, the circle is about 0.28 wide on each side and
         // the triangle 0.27, so the outline runs on without a step. The green pair repeats the
         // shape smaller to leave a dark rim.
         p.Circle(V(0.5f, 0.62f), 0.3f, kGreenDark);
         p.Polygon({V(0.5f, 0.06f), V(0.77f, 0.52f), V(0.23f, 0.52f)}, kGreenDark);
         p.Circle(V(0.5f, 0.62f), 0.24f, kGreen);
         p.Polygon({V(0.5f, 0.16f), V(0.7f, 0.52f), V(0.3f, 0.52f)}, kGreen);
         p.Circle(V(0.41f, 0.6f), 0.07f, C(0.85f, 1, 0.8f, 1));
       }},
      {"health",
       [](IconDrawing& p) {
         p.Circle(V(0.32f, 0.36f), 0.2f, kRed);
         p.Circle(V(0.68f, 0.36f), 0.2f, kRed);
         // The top corners at x = 0.13 and 0.87 meet the outer edges of the two circles at y =
         // 0.42, so moving or resizing the circles means moving these corners too.
         p.Polygon({V(0.13f, 0.42f), V(0.87f, 0.42f), V(0.5f, 0.9f)}, kRed);
         p.Circle(V(0.3f, 0.32f), 0.07f, C(1, 0.7f, 0.7f, 1));
       }},
      {"supply",
       [](IconDrawing& p) {
         p.Box(V(0.12f, 0.2f), V(0.88f, 0.86f), 0.06f, kTanDark);
         p.Box(V(0.18f, 0.26f), V(0.82f, 0.8f), 0.04f, kTan);
         p.Line(V(0.22f, 0.3f), V(0.78f, 0.76f), 0.08f, kTanDark);
         p.Line(V(0.78f, 0.3f), V(0.22f, 0.76f), 0.08f, kTanDark);
       }},
      {"gem",
       [](IconDrawing& p) {
         p.Polygon({V(0.2f, 0.32f), V(0.35f, 0.14f), V(0.65f, 0.14f), V(0.8f, 0.32f), V(0.5f, 0.9f)}, kPurpleDark);
         p.Polygon({V(0.2f, 0.32f), V(0.35f, 0.14f), V(0.65f, 0.14f), V(0.8f, 0.32f)}, kPurple);
         p.Polygon({V(0.36f, 0.32f), V(0.64f, 0.32f), V(0.5f, 0.78f)}, C(0.88f, 0.7f, 1, 1));
       }},
      {"pause",
       [](IconDrawing& p) {
         p.Box(V(0.24f, 0.18f), V(0.42f, 0.82f), 0.04f, kWhite);
         p.Box(V(0.58f, 0.18f), V(0.76f, 0.82f), 0.04f, kWhite);
       }},
      {"play",
       [](IconDrawing& p) {
         p.Polygon({V(0.28f, 0.16f), V(0.82f, 0.5f), V(0.28f, 0.84f)}, kWhite);
       }},
      {"fast",
       [](IconDrawing& p) {
         // The first triangle's tip touches the second one's back edge at x = 0.5.
         p.Polygon({V(0.12f, 0.2f), V(0.5f, 0.5f), V(0.12f, 0.8f)}, kWhite);
         p.Polygon({V(0.5f, 0.2f), V(0.88f, 0.5f), V(0.5f, 0.8f)}, kWhite);
       }},
      {"sound_on",
       [](IconDrawing& p) {
         Speaker(p);
         p.Arc(V(0.5f, 0.5f), 0.18f, 0.07f, -50, 50, kWhite);
         p.Arc(V(0.5f, 0.5f), 0.33f, 0.07f, -50, 50, kWhite);
       }},
      {"sound_off",
       [](IconDrawing& p) {
         Speaker(p);
         p.Line(V(0.62f, 0.36f), V(0.86f, 0.64f), 0.08f, kRed);
         p.Line(V(0.86f, 0.36f), V(0.62f, 0.64f), 0.08f, kRed);
       }},
      {"zoom_in",
       [](IconDrawing& p) {
         // The ring's lower right edge lies near (0.6, 0.6), just where the handle begins.
         // zoom_out repeats the ring and handle, so change both together.
         p.Ring(V(0.42f, 0.42f), 0.26f, 0.09f, kWhite);
         p.Line(V(0.62f, 0.62f), V(0.86f, 0.86f), 0.12f, kWhite);
         p.Line(V(0.3f, 0.42f), V(0.54f, 0.42f), 0.08f, kWhite);
         p.Line(V(0.42f, 0.3f), V(0.42f, 0.54f), 0.08f, kWhite);
       }},
      {"zoom_out",
       [](IconDrawing& p) {
         p.Ring(V(0.42f, 0.42f), 0.26f, 0.09f, kWhite);
         p.Line(V(0.62f, 0.62f), V(0.86f, 0.86f), 0.12f, kWhite);
         p.Line(V(0.3f, 0.42f), V(0.54f, 0.42f), 0.08f, kWhite);
       }},
      {"close",
       [](IconDrawing& p) {
         p.Line(V(0.22f, 0.22f), V(0.78f, 0.78f), 0.13f, kWhite);
         p.Line(V(0.78f, 0.22f), V(0.22f, 0.78f), 0.13f, kWhite);
       }},
      {"check",
       [](IconDrawing& p) {
         // Both strokes share the point (0.42, 0.76), which closes the corner of the tick.
         p.Line(V(0.18f, 0.52f), V(0.42f, 0.76f), 0.13f, kWhite);
         p.Line(V(0.42f, 0.76f), V(0.84f, 0.26f), 0.13f, kWhite);
       }},
      {"lock",
       [](IconDrawing& p) {
         // A half circle of radius 0.2 around x = 0.5 ends at x = 0.3 and 0.7. The two short lines
         // carry on from there to y = 0.5, just inside the body that starts at 0.48.
         p.Arc(V(0.5f, 0.42f), 0.2f, 0.08f, 180, 360, kWhite);
         p.Line(V(0.3f, 0.42f), V(0.3f, 0.5f), 0.08f, kWhite);
         p.Line(V(0.7f, 0.42f), V(0.7f, 0.5f), 0.08f, kWhite);
         p.Box(V(0.2f, 0.48f), V(0.8f, 0.88f), 0.06f, kWhite);
         p.Circle(V(0.5f, 0.66f), 0.07f, kDark);
       }},
      {"star", [](IconDrawing& p) { Star(p, V(0.5f, 0.53f), 0.46f, kGold); }},
      {"arrow_up", [](IconDrawing& p) { Arrow(p, 90, kWhite); }},
      {"arrow_down", [](IconDrawing& p) { Arrow(p, -90, kWhite); }},
      {"arrow_left", [](IconDrawing& p) { Arrow(p, 180, kWhite); }},
      {"arrow_right", [](IconDrawing& p) { Arrow(p, 0, kWhite); }},
      {"reroll",
       [](IconDrawing& p) {
         // The arc sweeps 260 degrees, leaving a gap of 100 degrees so that the arrowhead stands
         // out at its end.
         p.Arc(V(0.5f, 0.5f), 0.3f, 0.1f, -200, 60, kWhite);
         p.Polygon({V(0.7f, 0.58f), V(0.92f, 0.8f), V(0.6f, 0.86f)}, kWhite);
       }},
      {"hold",
       [](IconDrawing& p) {
         p.Circle(V(0.5f, 0.34f), 0.22f, kRed);
         // The stem starts at y = 0.5, inside the head that reaches down to 0.56, so they stay
         // joined.
         p.Line(V(0.5f, 0.5f), V(0.5f, 0.92f), 0.07f, kWhite);
         p.Circle(V(0.44f, 0.28f), 0.07f, C(1, 0.7f, 0.7f, 1));
       }},
      {"gear",
       [](IconDrawing& p) {
         // The eight spokes reach out to 0.4. The white disc of radius 0.3 then covers their inner
         // part and leaves teeth 0.1 long, and the dark hole has to come last.
         for (int i = 0; i < 8; ++i) {
           float a = glm::radians(i * 45.0f);
           p.Line(V(0.5f), V(0.5f) + 0.4f * V(std::cos(a), std::sin(a)), 0.14f, kWhite);
         }
         p.Circle(V(0.5f), 0.3f, kWhite);
         p.Circle(V(0.5f), 0.12f, kDark);
       }},
      {"shop",
       [](IconDrawing& p) {
         p.Polygon({V(0.12f, 0.26f), V(0.88f, 0.26f), V(0.78f, 0.62f), V(0.24f, 0.62f)}, kWhite);
         p.Line(V(0.04f, 0.16f), V(0.16f, 0.16f), 0.07f, kWhite);
         p.Line(V(0.16f, 0.16f), V(0.26f, 0.7f), 0.07f, kWhite);
         p.Line(V(0.26f, 0.72f), V(0.8f, 0.72f), 0.07f, kWhite);
         p.Circle(V(0.32f, 0.84f), 0.08f, kWhite);
         p.Circle(V(0.72f, 0.84f), 0.08f, kWhite);
       }},
      {"trophy",
       [](IconDrawing& p) {
         p.Polygon({V(0.24f, 0.12f), V(0.76f, 0.12f), V(0.68f, 0.5f), V(0.32f, 0.5f)}, kGold);
         p.Circle(V(0.5f, 0.46f), 0.18f, kGold);
         p.Ring(V(0.22f, 0.28f), 0.11f, 0.06f, kGold);
         p.Ring(V(0.78f, 0.28f), 0.11f, 0.06f, kGold);
         // The stem starts at 0.6, inside the cup's round bottom, which reaches 0.64, and ends at
         // 0.78, inside the base that starts at 0.76.
         p.Box(V(0.44f, 0.6f), V(0.56f, 0.78f), 0.0f, kGoldDark);
         p.Box(V(0.3f, 0.76f), V(0.7f, 0.88f), 0.03f, kGoldDark);
       }},
      {"turret",
       [](IconDrawing& p) {
         p.Box(V(0.22f, 0.6f), V(0.78f, 0.88f), 0.05f, C(0.6f, 0.65f, 0.75f, 1));
         p.Circle(V(0.5f, 0.52f), 0.2f, C(0.8f, 0.85f, 0.95f, 1));
         p.Line(V(0.5f, 0.5f), V(0.85f, 0.18f), 0.12f, C(0.8f, 0.85f, 0.95f, 1));
       }},
      {"building",
       [](IconDrawing& p) {
         p.Box(V(0.2f, 0.36f), V(0.8f, 0.88f), 0.03f, kTan);
         // The roof's lower edge at 0.4 overlaps the walls, which start at 0.36, and is drawn
         // after them to hide their top.
         p.Polygon({V(0.12f, 0.4f), V(0.5f, 0.1f), V(0.88f, 0.4f)}, kRed);
         p.Box(V(0.42f, 0.6f), V(0.58f, 0.88f), 0.02f, kTanDark);
       }},
      {"road",
       [](IconDrawing& p) {
         p.Box(V(0.3f, 0.04f), V(0.7f, 0.96f), 0.03f, C(0.78f, 0.66f, 0.48f, 1));
         // Dashes of 0.16 start every 0.28, which leaves gaps of 0.12; the last one ends at 0.86.
         for (float y : {0.14f, 0.42f, 0.7f}) p.Box(V(0.47f, y), V(0.53f, y + 0.16f), 0.01f, kWhite);
       }},
      {"wave",
       [](IconDrawing& p) {
         p.Arc(V(0.3f, 0.6f), 0.2f, 0.09f, 180, 360, kWhite);
         p.Arc(V(0.7f, 0.4f), 0.2f, 0.09f, 0, 180, kWhite);
       }},
      {"enemy",
       [](IconDrawing& p) {
         p.Circle(V(0.5f, 0.55f), 0.36f, kRed);
         p.Circle(V(0.38f, 0.48f), 0.08f, kWhite);
         p.Circle(V(0.62f, 0.48f), 0.08f, kWhite);
         p.Circle(V(0.38f, 0.49f), 0.04f, kDark);
         p.Circle(V(0.62f, 0.49f), 0.04f, kDark);
       }},
      {"skull",
       [](IconDrawing& p) {
         p.Circle(V(0.5f, 0.42f), 0.32f, kWhite);
         // The jaw starts at 0.56, well inside the round head that reaches down to 0.74, so both
         // merge into one white shape before the dark details go on.
         p.Box(V(0.32f, 0.56f), V(0.68f, 0.86f), 0.05f, kWhite);
         p.Circle(V(0.38f, 0.45f), 0.09f, kDark);
         p.Circle(V(0.62f, 0.45f), 0.09f, kDark);
         p.Line(V(0.44f, 0.74f), V(0.44f, 0.86f), 0.04f, kDark);
         p.Line(V(0.56f, 0.74f), V(0.56f, 0.86f), 0.04f, kDark);
       }},
      {"info",
       [](IconDrawing& p) {
         p.Circle(V(0.5f), 0.46f, kWhite);
         p.Circle(V(0.5f, 0.27f), 0.07f, kBlueDark);
         p.Box(V(0.44f, 0.4f), V(0.56f, 0.78f), 0.03f, kBlueDark);
       }},
      {"plus",
       [](IconDrawing& p) {
         p.Line(V(0.5f, 0.18f), V(0.5f, 0.82f), 0.15f, kWhite);
         p.Line(V(0.18f, 0.5f), V(0.82f, 0.5f), 0.15f, kWhite);
       }},
      {"minus", [](IconDrawing& p) { p.Line(V(0.18f, 0.5f), V(0.82f, 0.5f), 0.15f, kWhite); }},
      {"save",
       [](IconDrawing& p) {
         p.Box(V(0.14f, 0.14f), V(0.86f, 0.86f), 0.06f, kWhite);
         p.Box(V(0.28f, 0.14f), V(0.72f, 0.38f), 0.02f, kDark);
         p.Box(V(0.26f, 0.56f), V(0.74f, 0.8f), 0.02f, C(0.6f, 0.7f, 0.85f, 1));
       }},
      {"load",
       [](IconDrawing& p) {
         p.Box(V(0.12f, 0.3f), V(0.88f, 0.86f), 0.05f, kTan);
         p.Box(V(0.12f, 0.2f), V(0.46f, 0.36f), 0.04f, kTan);
         // Covers the back panel from y = 0.42 down, so only its top strip and the tab stay
         // visible behind this lighter front.
         p.Box(V(0.12f, 0.42f), V(0.88f, 0.86f), 0.05f, C(0.95f, 0.8f, 0.5f, 1));
       }},
      {"home",
       [](IconDrawing& p) {
         p.Polygon({V(0.5f, 0.1f), V(0.9f, 0.48f), V(0.1f, 0.48f)}, kWhite);
         p.Box(V(0.22f, 0.44f), V(0.78f, 0.88f), 0.03f, kWhite);
         p.Box(V(0.42f, 0.62f), V(0.58f, 0.88f), 0.02f, kDark);
       }},
      {"snowflake",
       [](IconDrawing& p) {
         // Three full lines through the centre, 60 degrees apart, give six arms. The inner loop
         // visits both ends of a line, with s choosing the side.
         for (int i = 0; i < 3; ++i) {
           float a = glm::radians(90.0f + i * 60.0f);
           V d(std::cos(a), std::sin(a));
           p.Line(V(0.5f) - d * 0.4f, V(0.5f) + d * 0.4f, 0.08f, C(0.7f, 0.92f, 1, 1));
           for (float s : {-1.0f, 1.0f}) {
             // For the first line d is (0, 1). With s = 1 the fork starts at (0.5, 0.78) and its
             // branches end at (0.4, 0.88) and (0.6, 0.88), slanting outward; the arm itself goes
             // on to 0.9.
             V tip = V(0.5f) + d * 0.28f * s, side(-d.y, d.x);
             p.Line(tip, tip + (d * s + side) * 0.1f, 0.06f, C(0.7f, 0.92f, 1, 1));
             p.Line(tip, tip + (d * s - side) * 0.1f, 0.06f, C(0.7f, 0.92f, 1, 1));
           }
         }
       }},
      {"lightning",
       [](IconDrawing& p) {
         // This outline has inward corners, as do those of upgrade, burst and Star, so Polygon has
         // to cope with shapes that are not convex.
         p.Polygon({V(0.58f, 0.06f), V(0.24f, 0.56f), V(0.48f, 0.56f), V(0.38f, 0.94f), V(0.78f, 0.4f), V(0.54f, 0.4f)},
                   kGold);
       }},
      {"clock",
       [](IconDrawing& p) {
         p.Circle(V(0.5f), 0.44f, kWhite);
         p.Circle(V(0.5f), 0.36f, C(0.2f, 0.26f, 0.38f, 1));
         p.Line(V(0.5f), V(0.5f, 0.26f), 0.07f, kWhite);
         p.Line(V(0.5f), V(0.68f, 0.58f), 0.07f, kWhite);
       }},
      {"fast3",
       [](IconDrawing& p) {
         // Triangles 0.32 wide start every 0.28, so each tip overlaps the next one by 0.04 and the
         // last ends at 0.94.
         for (float x : {0.06f, 0.34f, 0.62f}) p.Polygon({V(x, 0.24f), V(x + 0.32f, 0.5f), V(x, 0.76f)}, kWhite);
       }},
      {"upgrade",
       [](IconDrawing& p) {
         p.Polygon({V(0.5f, 0.08f), V(0.86f, 0.46f), V(0.64f, 0.46f), V(0.64f, 0.7f), V(0.36f, 0.7f), V(0.36f, 0.46f),
                    V(0.14f, 0.46f)},
                   kWhite);
         p.Box(V(0.3f, 0.78f), V(0.7f, 0.9f), 0.03f, kWhite);
       }},
      {"crosshair",
       [](IconDrawing& p) {
         p.Ring(V(0.5f), 0.3f, 0.08f, kWhite);
         // Each tick runs from 0.18 to 0.44 and so crosses the ring at 0.3. Starting at 0.18 keeps
         // a gap around the centre dot of radius 0.06.
         for (V d : {V(1, 0), V(-1, 0), V(0, 1), V(0, -1)})
           p.Line(V(0.5f) + d * 0.18f, V(0.5f) + d * 0.44f, 0.08f, kWhite);
         p.Circle(V(0.5f), 0.06f, kRed);
       }},
      {"burst",
       [](IconDrawing& p) {
         std::vector<V> pts;
         // Sixteen corners, 22.5 degrees apart, alternate between radius 0.46 and 0.22, which
         // makes eight spikes. The first points right, to (0.96, 0.5).
         for (int i = 0; i < 16; ++i) {
           float a = glm::radians(i * 22.5f), r = i % 2 ? 0.22f : 0.46f;
           pts.push_back(V(0.5f) + r * V(std::cos(a), std::sin(a)));
         }
         p.Polygon(pts, C(1, 0.6f, 0.2f, 1));
         p.Circle(V(0.5f), 0.16f, C(1, 0.9f, 0.5f, 1));
       }},
      {"drop",
       [](IconDrawing& p) {
         p.Circle(V(0.5f, 0.62f), 0.28f, kGreen);
         p.Polygon({V(0.5f, 0.06f), V(0.76f, 0.54f), V(0.24f, 0.54f)}, kGreen);
         p.Circle(V(0.42f, 0.62f), 0.07f, C(0.85f, 1, 0.8f, 1));
       }},
      {"flask",
       [](IconDrawing& p) {
         p.Box(V(0.4f, 0.08f), V(0.6f, 0.42f), 0.02f, kWhite);
         p.Polygon({V(0.4f, 0.38f), V(0.6f, 0.38f), V(0.88f, 0.88f), V(0.12f, 0.88f)}, kWhite);
         // At y = 0.62 the flask's left side is at about x = 0.27 and the liquid starts at 0.28,
         // so a thin white wall remains. Raising the liquid's surface means narrowing it as well.
         p.Polygon({V(0.28f, 0.62f), V(0.72f, 0.62f), V(0.82f, 0.82f), V(0.18f, 0.82f)}, C(0.5f, 0.9f, 0.95f, 1));
       }},
      {"hammer",
       [](IconDrawing& p) {
         p.Line(V(0.3f, 0.86f), V(0.62f, 0.36f), 0.12f, C(0.75f, 0.55f, 0.35f, 1));
         // Drawn after the handle, whose upper end at (0.62, 0.36) lies inside the head and is
         // hidden by it.
         p.Polygon({V(0.38f, 0.28f), V(0.62f, 0.08f), V(0.92f, 0.38f), V(0.7f, 0.56f)}, kWhite);
       }},
      {"tree",
       [](IconDrawing& p) {
         p.Box(V(0.44f, 0.6f), V(0.56f, 0.92f), 0.02f, C(0.55f, 0.38f, 0.22f, 1));
         p.Polygon({V(0.5f, 0.06f), V(0.84f, 0.48f), V(0.16f, 0.48f)}, kGreenDark);
         // The lighter lower tier comes last and overlaps both the dark upper tier and the top of
         // the trunk.
         p.Polygon({V(0.5f, 0.26f), V(0.9f, 0.72f), V(0.1f, 0.72f)}, kGreen);
       }},
      {"pin_open",
       [](IconDrawing& p) {
         p.Ring(V(0.5f, 0.34f), 0.18f, 0.08f, kWhite);
         p.Line(V(0.5f, 0.54f), V(0.5f, 0.92f), 0.07f, kWhite);
       }},
  };
  return painters;
}
}  // namespace

std::map<std::string, IconDrawing> GameIcons::Drawings() {
  std::map<std::string, IconDrawing> out;
  // Indexing with a new name creates an empty drawing in place, and the painter then adds its
  // shapes to it. The map is built anew on each call, so callers own their copy and shapes never
  // pile up.
  for (const auto& [name, paint] : Painters()) paint(out[name]);
  return out;
}
