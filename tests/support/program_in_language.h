#pragma once
// The program started in one language (the test's parameter, "lang_en" or "lang_cn"), in a
// program folder of its own, with its message boxes recorded: the fixture of the walks that
// look at every page and dialog in each language.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <string>

#include "platform/profile.h"
#include "shell/dmr_app.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"

namespace cw::test {

// Lets the events posted so far run, and the widgets deleted later go.
inline void pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class ProgramInLanguage : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        shellQtApp();
        profile::setString(folder_.settingFile(), "setup", "language", GetParam());
        ASSERT_TRUE(theApp.InitInstance({}));
        QTest::qWait(15);
        pump();
    }
    void TearDown() override { theApp.ExitInstance(); }

    ProgramFolder folder_;
    MessageBoxRecorder boxes_;
};

// Names a case by its language: "en", "cn".
inline std::string languageName(const testing::TestParamInfo<const char*>& info) {
    return std::string(info.param).substr(5);
}

}  // namespace cw::test
