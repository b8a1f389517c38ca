/*
 * Builds Qt widgets from the rows of a DialogTemplate and tags each one with its control id and
 * caption text id, stored as dynamic properties. buildForm asks the caller's factory first and
 * falls back to makeStandard. It then parents and places each widget, joins radio buttons by group
 * number, and indexes the widget in the Form before sizing the host and installing the form
 * fitter. controlId, controlTextId and findControl read those properties back, so any widget
 * tagged with setControlId is found the same way.
 */
#include "widgets/form_builder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/form_fit.h"

namespace cw {

namespace {

// Property names under which each widget carries its ids; every lookup in this file reads them.
constexpr const char* kIdProperty = "cwControlId";
constexpr const char* kTextIdProperty = "cwTextId";

// A null caption becomes empty text, and only the kinds that show a caption receive it.
QWidget* makeStandard(const ControlSpec& c, QWidget* host) {
    const QString text = QString::fromUtf8(c.caption ? c.caption : "");
    switch (c.kind) {
        case ControlKind::Label: {
            auto* w = new QLabel(text, host);
            w->setWordWrap(true);
            return w;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(text, host);
        case ControlKind::Button:
            return new QPushButton(text, host);
        case ControlKind::CheckBox:
            return new QCheckBox(text, host);
        case ControlKind::RadioButton:
            return new QRadioButton(text, host);
        case ControlKind::Edit:
            return new QLineEdit(host);
        case ControlKind::MultiLineEdit:
            return new QPlainTextEdit(host);
        case ControlKind::DropList:
            return new QComboBox(host);
        case ControlKind::ComboEdit: {
            auto* w = new QComboBox(host);
            w->setEditable(true);
            return w;
        }
        case ControlKind::ListBox:
            return new QListWidget(host);
        case ControlKind::Picture:
            return new QLabel(host);
        case ControlKind::Progress: {
            auto* w = new QProgressBar(host);
            w->setRange(0, 100);
            w->setValue(0);
            return w;
        }
        case ControlKind::Custom:
            // A Custom row the factory did not answer keeps its place and id.
            return new QWidget(host);
    }
    // Reached only when kind holds a value outside the enumerators.
    return new QWidget(host);
}

}  // namespace

bool hasCaption(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::GroupBox:
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            return true;
        default:
            return false;
    }
}

QWidget* Form::item(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

QButtonGroup* Form::radioGroup(int group) const {
    auto it = radioGroups_.find(group);
    return it == radioGroups_.end() ? nullptr : it->second;
}

Form buildForm(QWidget* host, const DialogTemplate& tmpl, const ControlFactory& factory) {
    Form form;
    form.template_ = &tmpl;
    form.host_ = host;
    form.entries_.reserve(tmpl.controls.size());
    for (const ControlSpec& c : tmpl.controls) {
        // An empty factory is never called, and a null answer falls back to the standard widget.
        QWidget* w = factory ? factory(c, host) : nullptr;
        if (!w) w = makeStandard(c, host);
        // A factory may return a widget with another parent or none; reparenting keeps every
        // control a direct child of the host, as the absolute layout needs.
        if (w->parentWidget() != host) w->setParent(host);
        // Edits and lists never take language texts; a Custom control may (a page's own
        // button class, say), by its id like any caption.
        bool takesText = hasCaption(c.kind) || c.kind == ControlKind::Custom;
        setControlId(w, c.id, takesText ? c.labelId : kNoText);
        w->setGeometry(c.geometry);
        w->setVisible(!c.hidden);
        // Group 0 means no exclusive group; the cast skips a factory widget on a radio row that is
        // not a button. The group is made on first use, owned by host.
        if (c.kind == ControlKind::RadioButton && c.group != 0) {
            if (auto* rb = qobject_cast<QAbstractButton*>(w)) {
                QButtonGroup*& g = form.radioGroups_[c.group];
                if (!g) g = new QButtonGroup(host);
                g->addButton(rb, c.id);
            }
        }
        form.entries_.push_back({&c, w});
        // emplace keeps the first widget for a repeated id, which is the one Form::item returns;
        // kNoId rows are never indexed.
        if (c.id != kNoId) form.byId_.emplace(c.id, w);
    }
    // The host keeps its own size unless the template gives both dimensions.
    if (tmpl.width > 0 && tmpl.height > 0) {
        host->resize(tmpl.width, tmpl.height);
        host->setMinimumSize(tmpl.width, tmpl.height);
    }
    installFormFit(form);
    return form;
}

int controlId(const QWidget* w) {
    if (!w) return kNoId;
    QVariant v = w->property(kIdProperty);
    return v.isValid() ? v.toInt() : kNoId;
}

void setControlId(QWidget* w, int id, int labelId) {
    w->setProperty(kIdProperty, id);
    // For example, setControlId(w, 1302) stores text id 1302, while labelId kNoText is stored as
    // is, so controlTextId then returns kNoText.
    int textId = labelId == 0 ? id : labelId;
    w->setProperty(kTextIdProperty, textId);
}

int controlTextId(const QWidget* w) {
    if (!w) return kNoText;
    QVariant v = w->property(kTextIdProperty);
    return v.isValid() ? v.toInt() : kNoText;
}

// Depth first: a child is checked before its own descendants, then the next sibling; non-widget
// children are skipped.
QWidget* findControl(const QWidget* root, int id) {
    if (!root || id == kNoId) return nullptr;
    for (QObject* o : root->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (controlId(w) == id) return w;
        if (QWidget* found = findControl(w, id)) return found;
    }
    return nullptr;
}

bool setControlCaption(QWidget* w, const QString& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
        return true;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(text);
        return true;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label showing a pixmap (a Picture row) refuses text and returns false, because setText
        // would replace the picture.
        if (l->pixmap().isNull()) {
            l->setText(text);
            return true;
        }
    }
    return false;
}

}  // namespace cw
