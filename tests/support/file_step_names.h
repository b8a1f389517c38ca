#pragma once
// The steps of a file operation by name, for the tests that inject a fault into one step.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/safe_file.h"

namespace cw::test {

inline const char* fileStepName(FileStep step) {
    switch (step) {
        case FileStep::None:
            return "none";
        case FileStep::Open:
            return "open";
        case FileStep::Read:
            return "read";
        case FileStep::Write:
            return "write";
        case FileStep::Sync:
            return "sync";
        case FileStep::Rename:
            return "rename";
    }
    return "unknown";
}

// The parameter of a test over the steps: it stands for its step both ways, and its case
// prints and is named by the step's name. (A bare FileStep parameter would print as bytes
// wherever another test file of the program compares steps without this header.)
struct FaultStep {
    FaultStep(FileStep s) : step(s) {}  // the cases list bare steps
    operator FileStep() const { return step; }
    FileStep step;
};

inline void PrintTo(FaultStep s, std::ostream* os) {
    *os << fileStepName(s.step);
}

inline std::string faultStepName(const ::testing::TestParamInfo<FaultStep>& info) {
    return fileStepName(info.param.step);
}

}  // namespace cw::test
