#pragma once
// The service dialogs inside a started program: a program folder (with upload files the test
// puts there before the start), the program started on the defaults with data loaded, the
// service dialogs registered on a program context of the test's own, message boxes recorded,
// and that context's radio the simulated one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "image/dmr_doc.h"
#include "link/embedded_upload.h"
#include "link/gui/embedded_dlg.h"
#include "link/gui/rw_dlg.h"
#include "link/rw_session.h"
#include "settings/setting.h"
#include "shell/dmr_app.h"
#include "shell/page_context.h"
#include "support/patience.h"
#include "support/service_sim.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"

namespace cw::test {

class ServiceApp : public testing::Test {
  protected:
    void SetUp() override {
        shellQtApp();
        g_Setting.bLinkBusy.store(0);
        g_Setting.bWriteCalibration = 0;
    }
    void TearDown() override {
        RegisterServiceDialogs(programContext());  // the dialogs outlive this fixture's context
        theApp.ExitInstance();
        g_Setting.bLinkBusy.store(0);
    }

    // An upload file in the program's Data folder ("Voice", "Hzk", "PoweronPicture",
    // "EnglishFont"); listed at the start.
    void uploadFile(const std::string& folder, const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(folder_.data() / folder);
        writeFile(folder_.data() / folder / name, bytes);
    }

    // Starts the program on the defaults, as if a file had been opened (data loaded).
    void start() {
        ASSERT_TRUE(theApp.InitInstance({}));
        ASSERT_TRUE(startPageHidden());
        QCoreApplication::processEvents();
        RegisterServiceDialogs(ctx_);
        g_Setting.bDataLoaded = 1;
        ASSERT_NE(doc(), nullptr);
    }

    void useRadio(const radiosim::Scenario& s) {
        sim_ = std::make_unique<ServiceSim>(s);
        ctx_.radio = {sim_->factory(), &sim_->link.clock()};
    }

    // Lets an upload of the embedded dialog end and the dialog's 20 ms timer take its end (the
    // timer sets the status back to "running" once it has shown how it ended); a failure when
    // that did not come. At once when no upload was started.
    static testing::AssertionResult finishUpload(CEmbeddedDlg& dlg) {
        return comesInTime(
            [&] {
                EmbeddedUpload* upload = dlg.upload();
                return !upload ||
                       (!upload->running() && upload->param().nStatus.load() == kRWRunning);
            },
            "the embedded dialog's upload to end and its timer to show the end");
    }

    CDMRDoc* doc() const { return theApp.document(); }
    std::string text(const char* key) const { return g_Setting.GetLangString(key); }

    ProgramFolder folder_;
    MessageBoxRecorder boxes_;
    std::unique_ptr<ServiceSim> sim_;
    // The program's context with the simulated radio: the dialogs under test are made on it.
    ProgramContext ctx_;
};

}  // namespace cw::test
