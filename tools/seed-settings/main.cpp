// cw-seed-settings SHIPPED TARGET: brings a settings file of the build tree in step with the
// copy in data/ (seeded when missing, shipped keys it lacks added, its own keys kept), so a
// build never takes back what the user chose in the program.
#include <cstdio>

#include "settings/user_files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SHIPPED TARGET\n", argv[0]);
        return 2;
    }
    switch (cw::seedSettingsFile(argv[1], argv[2])) {
        case cw::SeedResult::Unchanged:
        case cw::SeedResult::Created:
        case cw::SeedResult::KeysAdded:
            return 0;
        case cw::SeedResult::NoShipped:
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
            return 1;
        case cw::SeedResult::WriteFailed:
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
            return 1;
    }
    return 1;
}
