// libFuzzer target: the simulated radio's scenario parser over arbitrary text. A text it
// accepts, and whose scenario is consistent, builds a radio; a refused text names its line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "radiosim/lib/scenario.h"
#include "radiosim/lib/scenario_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // "image PATH" reads a file; the fuzzer must not wander through the file system.
    if (text.find("image") != std::string_view::npos) return 0;
    cw::radiosim::Scenario scenario;
    std::string error;
    if (!cw::radiosim::parseScenario(text, scenario, error)) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    if (!scenario.problem().empty()) return 0;
    // A radio with half a million local contacts takes a while to build: still fine, but
    // keep the fuzzer's runs short.
    if (scenario.localContactCount() > 20000) return 0;
    cw::radiosim::Radio radio = scenario.buildRadio();
    (void)radio;
    return 0;
}
