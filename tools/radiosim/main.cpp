// radiosim: the simulated radio on a pseudo-terminal. Point the programs' serial device at
// the path it prints (settings key "comdevice", link type COM).

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/paths.h"
#include "radiosim/lib/pty_server.h"
#include "radiosim/lib/scenario.h"
#include "radiosim/lib/scenario_text.h"
#include "settings/setting.h"

namespace {

// Set from the signal handler and passed to server.run; being atomic makes the store visible
// outside the handler.
std::atomic<bool> gStop{false};

void onSignal(int) {
    gStop.store(true);
}

void usage() {
    std::fprintf(
        stderr,
        "usage: radiosim [--scenario FILE] [--link PATH] [--baud RATE] [--transcript FILE]\n"
        "                [--strict]\n"
        "Serves a simulated radio on a pseudo-terminal and prints the path to open.\n"
        "  --scenario FILE    radio description (text form; default: a healthy radio)\n"
        "  --link PATH        publish the terminal under this symbolic link\n"
        "  --baud RATE        pace the answers to this rate (default: the scenario's)\n"
        "  --transcript FILE  append one line per received frame\n"
        "  --strict           report frames that come out of order\n");
}

}  // namespace

// Handles options in order and exits with status 2 on any bad option or scenario error.
int main(int argc, char** argv) {
    using namespace cw::radiosim;
    // An "image defaults" scenario names its lists as the English program names a new
    // image's (the language file shipped beside this program); without it they are numbers.
    cw::g_Setting.LangReader.Open(cw::programDir() + "/Data/lang_en.lng");
    Scenario scenario;
    PtyOptions options;
    bool baudGiven = false;
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as this option's value. A missing value exits with status 2.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "radiosim: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--scenario") {
            std::string error;
            if (!loadScenarioFile(value(), scenario, error)) {
                std::fprintf(stderr, "radiosim: %s\n", error.c_str());
                return 2;
            }
        } else if (a == "--link") {
            options.linkPath = value();
        } else if (a == "--baud") {
            // atoi gives 0 for text that is not a number.
            options.baud = std::atoi(value());
            baudGiven = true;
        } else if (a == "--transcript") {
            options.transcriptPath = value();
        } else if (a == "--strict") {
            strict = true;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }
    // The scenario's rate is used unless --baud was given, whether --baud came before or after
    // --scenario.
    if (!baudGiven) options.baud = scenario.baudRate();
    // Applied after all options, so --strict holds in any order; it can only turn strict mode on.
    if (strict) scenario.strict(true);

    // The engine is built only after every option, so the strict setting is part of it.
    PtyServer server(scenario.makeEngine(), options);
    std::string error;
    if (!server.start(error)) {
        std::fprintf(stderr, "radiosim: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // With SIGPIPE ignored, writing to a closed peer returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // Only the path goes to stdout, flushed at once, so a program reading the pipe gets it before
    // serving starts. Diagnostics go to stderr.
    std::printf("%s\n", server.publishedPath().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "radiosim: serving %s (%s)%s\n", server.publishedPath().c_str(),
                 server.devicePath().c_str(), scenario.isStrict() ? ", strict" : "");
    server.run(gStop);
    return 0;
}
