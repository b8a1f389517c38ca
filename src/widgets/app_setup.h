#pragma once
// What both programs install application-wide once their QApplication exists: Qt's own texts
// in the given language, the frames of the dialogs and the wheel rule over the drop-downs and
// the date and time fields. The programs, the start probe, the benchmarks and the tests all
// set up through here, so that none of them runs without a piece the others have.

class QApplication;
class QLocale;

namespace cw {

// `locale` picks the language of Qt's own texts: the programs pass the system's, the tests
// English, so that they do not depend on the machine's language.
void setUpApplication(QApplication& app, const QLocale& locale);

}  // namespace cw
