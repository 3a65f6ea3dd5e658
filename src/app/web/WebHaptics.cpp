#include "app/web/WebHaptics.hpp"

#include <emscripten.h>

namespace rr {

bool WebHaptics::CanVibrate() const {
    return EM_ASM_INT({ return window.rrGame && window.rrGame.canVibrate() ? 1 : 0; }) != 0;
}

void WebHaptics::Vibrate(int milliseconds, float) {
    EM_ASM(
        {
            if (window.rrGame)
                window.rrGame.vibrate($0);
        },
        milliseconds);
}

}  // namespace rr
