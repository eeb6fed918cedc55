/*
 * Passes the buzz length in milliseconds on to the page.
 */
#include "platform/backends/web/web_haptics.h"

#include <emscripten.h>

void WebHaptics::Buzz(int milliseconds) {
  EM_ASM({
    if (navigator.vibrate) navigator.vibrate($0);
  }, milliseconds);
}
