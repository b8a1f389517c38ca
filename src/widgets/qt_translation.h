#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialogs) in the system's
// language: the dialogs the system provides speak the system's language, whatever language
// file the program shows its own texts from.

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace cw {

// Installs Qt's translation for `locale` from the system's Qt translations folder. Returns the
// installed translator (owned by `app`), or null when there is none for the locale (an
// English system among them).
QTranslator* installQtTranslation(QCoreApplication& app, const QLocale& locale);

}  // namespace cw
