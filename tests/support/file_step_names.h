#pragma once
// The steps of a file operation by name, for the tests that inject a fault into one step.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/safe_file.h"

namespace cw::test {

// The step's name as safe_file gives it, and "none" for the step that messages leave unnamed.
inline const char* printedStepName(FileStep step) {
    return step == FileStep::None ? "none" : fileStepName(step);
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
    *os << printedStepName(s.step);
}

inline std::string faultStepName(const ::testing::TestParamInfo<FaultStep>& info) {
    return printedStepName(info.param.step);
}

}  // namespace cw::test
