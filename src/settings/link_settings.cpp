#include "settings/link_settings.h"

namespace cw {

LinkSettings& linkSettings() {
    static LinkSettings settings;
    return settings;
}

}  // namespace cw
