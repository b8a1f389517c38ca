/*
 * Applies language texts from the settings' resources to a window or to a built form. The window's
 * caption becomes a title on a top-level window, or a stored property on a page, which pageCaption
 * reads back. Each control that has a text id takes its text, but only when that text is not
 * empty. The form overload walks the form's entries instead of the window's children.
 */
#include "widgets/window_lang.h"

#include <QByteArray>
#include <QVariant>
#include <QWidget>

#include "settings/setting.h"
#include "widgets/form_builder.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

// The page caption is stored as raw bytes under this property name. It is kept apart from the
// window title, which a page does not show.
constexpr const char* kCaptionProperty = "cwPageCaption";

void setWindowCaption(QWidget* window, const std::string& text) {
    if (window->isWindow())
        window->setWindowTitle(qtext(text));
    else
        window->setProperty(kCaptionProperty, QByteArray::fromStdString(text));
}

void applyControlText(QWidget* w) {
    int textId = controlTextId(w);
    if (textId == kNoText) return;
    std::string text = g_Setting.GetLangResource(textId);
    if (!text.empty()) setControlCaption(w, qtext(text));
}

}  // namespace

void SetWindowLang(QWidget* window, int id) {
    if (!window) return;
    setWindowCaption(window, g_Setting.GetLangResource(id));
    // Only direct children are walked, and child windows are passed over, so widgets nested deeper
    // keep their texts.
    for (QObject* o : window->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) applyControlText(w);
}

void SetWindowLang(const Form& form) {
    QWidget* host = form.host();
    if (!host || !form.dialogTemplate()) return;
    setWindowCaption(host, g_Setting.GetLangResource(form.dialogTemplate()->id));
    for (const Form::Entry& e : form.entries())
        if (e.widget) applyControlText(e.widget);
}

std::string pageCaption(const QWidget* page) {
    if (!page) return {};
    return page->property(kCaptionProperty).toByteArray().toStdString();
}

}  // namespace cw
