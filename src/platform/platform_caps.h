#pragma once

// What the host offers the game, set by the app before the first scene.
// The defaults are those of tools and tests: a window-less run that can end
// itself and has nobody watching it.
struct PlatformCaps {
  // The program can end itself (a browser tab cannot close itself).
  bool canQuit = true;
  // A person plays at the screen (the web and desktop games): hints meant
  // for a first-time player may show, and views may be framed for the
  // screen's shape. Scripts, tools and tests leave it off.
  bool playerAtScreen = false;
};
