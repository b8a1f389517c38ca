/*
 * Installs Qt's texts for `locale`, then the dialog frame filter, then the wheel policy, on `app`.
 */
#include "widgets/app_setup.h"

#include <QApplication>
#include <QLocale>

#include "widgets/dialog_frames.h"
#include "widgets/qt_translation.h"
#include "widgets/wheel_policy.h"

namespace cw {

void setUpApplication(QApplication& app, const QLocale& locale) {
    installQtTranslation(app, locale);
    installDialogFrames(app);
    installWheelPolicy(app);
}

}  // namespace cw
