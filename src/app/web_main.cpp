// The browser game. The page (web/index.html) loads td.js, which runs main;
// the frame loop then belongs to the browser. window.td.command(line) calls
// td_command, window.td.locate(what) calls td_locate, window.td.stress(args)
// calls td_stress.
#include <emscripten.h>

#include <string>

#include "app/web_game.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* td_command(const char* line) {
  static std::string out;
  out = WebGame::Instance().Command(line ? line : "");
  return out.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* td_locate(const char* what) {
  static std::string out;
  out = WebGame::Instance().Locate(what ? what : "");
  return out.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* td_stress(const char* args) {
  static std::string out;
  out = WebGame::Instance().Stress(args ? args : "");
  return out.c_str();
}

int main() {
  // A failed start has told the page why (window.tdFailed).
  if (!WebGame::Instance().Start("/content")) return 1;
  EM_ASM({
    if (window.tdStarted) window.tdStarted();
  });
  return 0;
}
