/*
 * The show functions put a value into a control according to its coding and do nothing when the
 * control is not the type that coding expects. connectControl wires a control's notices to a
 * commit callback that carries a Value: a check box's click, a combo box's user activation, a spin
 * edit's loss of focus and its up-down's steps, or a text control's loss of focus and optional
 * steps. The connections are returned so a Binder can break them later.
 */
#include "widgets/form_binding.h"

#include <QCheckBox>
#include <QComboBox>

#include "widgets/edit_combo.h"
#include "widgets/edit_line.h"
#include "widgets/edit_span.h"

namespace cw::form {

void showNumber(QWidget* control, Coding coding, int value) {
    switch (coding) {
        case Coding::Check:
            if (auto* box = qobject_cast<QCheckBox*>(control)) box->setChecked(value != 0);
            break;
        case Coding::Index:
            if (auto* combo = qobject_cast<QComboBox*>(control))
                combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
            break;
        case Coding::Int:
            if (auto* span = qobject_cast<CSpanEdit*>(control)) span->SetInt(0, value);
            break;
        case Coding::Tenths:
            if (auto* span = qobject_cast<CSpanEdit*>(control)) span->SetTenths(value, 0);
            break;
        case Coding::Text:
            // A number in a text coding is shown as its decimal text, so -7 shows as "-7".
            showText(control, std::to_string(value));
            break;
    }
}

void showText(QWidget* control, std::string_view text) {
    if (auto* edit = qobject_cast<CLineEditBase*>(control))
        edit->setTextBytes(text);
    else if (auto* box = qobject_cast<CCodeBox*>(control))
        box->setEditText(qtext(text));
}

void showValue(QWidget* control, Coding coding, const Value& value, bool text) {
    if (text)
        showText(control, value.text);
    else
        showNumber(control, coding, value.number);
}

namespace {

bool takes(Notice only, Notice notice) {
    // Any lets every notice of the coding through; otherwise only the named notice counts.
    return only == Notice::Any || only == notice;
}

}  // namespace

std::vector<QMetaObject::Connection> connectControl(QWidget* control, QWidget* upDown,
                                                    Coding coding, Notice only, QObject* context,
                                                    std::function<void(const Value&)> commit) {
    std::vector<QMetaObject::Connection> made;
    switch (coding) {
        case Coding::Check:
            if (auto* box = qobject_cast<QCheckBox*>(control); box && takes(only, Notice::Clicked))
                made.push_back(
                    QObject::connect(box, &QCheckBox::clicked, context, [commit](bool checked) {
                        commit({checked ? 1 : 0, {}});
                    }));
            break;
        case Coding::Index:
            // Only a choice the user makes: filling and selecting from code is silent.
            if (auto* combo = qobject_cast<QComboBox*>(control);
                combo && takes(only, Notice::SelChange))
                made.push_back(
                    QObject::connect(combo, &QComboBox::activated, context, [commit](int position) {
                        commit({position, {}});
                    }));
            break;
        case Coding::Int:
        case Coding::Tenths: {
            auto* span = qobject_cast<CSpanEdit*>(control);
            if (!span) break;
            const bool tenths = coding == Coding::Tenths;
            // The committed number is the value the edit shows after stepping, not the typed text.
            auto step = [span, tenths, commit](int direction) {
                const int v = tenths ? span->StepTenths(direction) : span->StepInt(direction);
                commit({v, {}});
            };
            if (takes(only, Notice::KillFocus))
                made.push_back(
                    QObject::connect(span, &CSpanEdit::killFocus, context, [step] { step(0); }));
            if (auto* arrows = qobject_cast<CUpDown*>(upDown);
                arrows && takes(only, Notice::DeltaPos))
                made.push_back(QObject::connect(arrows, &CUpDown::stepped, context, step));
            break;
        }
        case Coding::Text: {
            // With an up-down the number carries the step direction (0 on leaving the edit).
            auto* arrows = qobject_cast<CUpDown*>(upDown);
            auto* edit = qobject_cast<CLineEditBase*>(control);
            if (edit && arrows && takes(only, Notice::DeltaPos))
                made.push_back(QObject::connect(arrows, &CUpDown::stepped, context,
                                                [edit, commit](int direction) {
                                                    // The text is committed as typed, with the step
                                                    // direction as the number; nothing here changes the
                                                    // edit's text.
                                                    commit({direction, edit->textBytes()});
                                                }));
            if (!takes(only, Notice::KillFocus)) break;
            if (edit)
                made.push_back(QObject::connect(edit, &CLineEditBase::killFocus, context,
                                                [edit, commit, none = arrows ? 0 : -1] {
                                                    commit({none, edit->textBytes()});
                                                }));
            else if (auto* box = qobject_cast<CCodeBox*>(control))
                made.push_back(QObject::connect(box, &CCodeBox::killFocus, context, [box, commit] {
                    // A CCodeBox takes no up-down here, so its commit on leaving always carries
                    // -1.
                    commit({-1, box->editorText()});
                }));
            break;
        }
    }
    // The result is empty when the control is the wrong type for its coding or when `only` names a
    // notice the coding lacks.
    return made;
}

}  // namespace cw::form
