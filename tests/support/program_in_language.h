#pragma once
// The program started in one language (the test's parameter, "lang_en" or "lang_cn"), in a
// program folder of its own, with its message boxes recorded: the fixture of the walks that
// look at every page and dialog in each language.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/profile.h"
#include "shell/dmr_app.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"

namespace cw::test {

// The program started in `language` ("lang_en", "lang_cn") in a program folder of its own,
// its message boxes recorded. The frame's timer has hidden the new start page again, so a page
// opened from here on stays shown.
class StartedProgram {
  public:
    explicit StartedProgram(const char* language) {
        shellQtApp();
        profile::setString(folder_.settingFile(), "setup", "language", language);
        ok_ = theApp.InitInstance({});
        EXPECT_TRUE(startPageHidden());
        pump();
    }
    ~StartedProgram() { theApp.ExitInstance(); }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    bool ok() const { return ok_; }

  private:
    ProgramFolder folder_;
    MessageBoxRecorder boxes_;
    bool ok_ = false;
};

class ProgramInLanguage : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        program_.emplace(GetParam());
        ASSERT_TRUE(program_->ok());
    }
    void TearDown() override { program_.reset(); }

    std::optional<StartedProgram> program_;
};

// Names a case by its language: "en", "cn".
inline std::string languageName(const testing::TestParamInfo<const char*>& info) {
    return std::string(info.param).substr(5);
}

}  // namespace cw::test
