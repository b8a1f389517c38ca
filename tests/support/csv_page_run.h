#pragma once
// Runs a list page's CSV import to its end as a user would: the file dialog answers with the
// file, the page's 20 ms timer runs until the worker is done.

#include <QTest>
#include <string>

#include "support/patience.h"
#include "widgets/file_dialogs.h"
#include "widgets/message_box.h"

namespace cw::test {

// The first message the import showed ("" when none); `boxes` is cleared first.
template <class Page>
std::string runCsvImport(Page& page, const std::string& path, FileDialogAnswerer& files,
                         MessageBoxRecorder& boxes) {
    boxes.clear();
    files.queueAnswer(path);
    page.OnImportCsv();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.importRunning(); }, kPatienceMs));
    return boxes.shown().empty() ? std::string() : boxes.shown()[0].text;
}

}  // namespace cw::test
