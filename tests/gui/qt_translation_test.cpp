// Qt's own texts follow the system's language: on a Chinese system the standard buttons of a
// message box are Chinese.
#include "widgets/qt_translation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTranslator>

#include "support/shell_gui_env.h"

namespace {

QString yesText() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

TEST(QtTranslation, AChineseSystemGetsQtsOwnTextsInChinese) {
    cw::test::shellQtApp();
    const QString english = yesText();
    QTranslator* chinese = cw::installQtTranslation(*QCoreApplication::instance(),
                                                    QLocale(QLocale::Chinese, QLocale::China));
    ASSERT_NE(chinese, nullptr) << "Qt's Chinese translation is not installed";
    const QString translated = yesText();
    QCoreApplication::removeTranslator(chinese);
    delete chinese;
    EXPECT_NE(translated, english);
    EXPECT_TRUE(translated.contains(QChar(0x662F))) << translated.toStdString();  // "是"
    EXPECT_EQ(yesText(), english);
}

}  // namespace
