/*
 * Shows and steps a CSpanEdit's number through the span functions and records the kind (whole,
 * tenths, thousandths) that acceptsChar filters by. bindSpinField joins the edit and its up-down
 * to a store callback, and CUpDown builds the two arrow buttons.
 */
#include "widgets/edit_span.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include "widgets/edit_filter.h"

namespace cw {

CSpanEdit::CSpanEdit(QWidget* parent) : CLineEditBase(parent) {}

void CSpanEdit::SetInt(int specialOn, int value) {
    m_bSpecialOn = specialOn;
    setTextBytes(spanIntText(*this, value, specialOn));
    m_nKind = kSpanInt;
}

void CSpanEdit::SetTenths(int value, int specialOn) {
    m_bSpecialOn = specialOn;
    setTextBytes(spanTenthsText(*this, value, specialOn));
    m_nKind = kSpanTenths;
}

void CSpanEdit::SetMs(int value) {
    m_bSpecialOn = 0;
    setTextBytes(spanMsText(value));
    m_nKind = kSpanMs;
}

// Each step reads the shown text and lets the span function compute the new value. It then shows
// that value through the matching Set call, so the kind and the special flag stay as they were.
int CSpanEdit::StepInt(int direction) {
    const int v = spanStepInt(*this, textBytes(), direction);
    SetInt(m_bSpecialOn, v);
    return v;
}

int CSpanEdit::StepTenths(int direction) {
    const int v = spanStepTenths(*this, textBytes(), direction);
    SetTenths(v, m_bSpecialOn);
    return v;
}

int CSpanEdit::StepMs() {
    const int v = spanStepMs(*this, textBytes());
    SetMs(v);
    return v;
}

bool CSpanEdit::acceptsChar(char32_t c) const {
    return spanEditAccepts(m_nKind, c, text().toStdString());
}

void bindSpinField(CSpanEdit* edit, CUpDown* updown, SpanForm form,
                   std::function<void(int value)> store) {
    auto step = [edit, form, store](int direction) {
        int v = 0;
        switch (form) {
            case SpanForm::Int:
                v = edit->StepInt(direction);
                break;
            case SpanForm::Tenths:
                v = edit->StepTenths(direction);
                break;
            case SpanForm::Ms:
                // A thousandths field ignores arrow steps: only the validation on leaving
                // (direction 0) stores.
                if (direction != 0) return;
                v = edit->StepMs();
                break;
        }
        store(v);
    };
    // Losing the focus validates the typed text as a step of 0, and the result is stored just like
    // an arrow step.
    QObject::connect(edit, &CSpanEdit::killFocus, edit, [step] { step(0); });
    if (updown) QObject::connect(updown, &CUpDown::stepped, edit, step);
}

CUpDown::CUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Up sends +1 and down -1. The buttons repeat while held and never take the focus, so the edit
    // keeps it while stepping.
    for (auto [button, arrow, direction] :
         {std::tuple{up_, Qt::UpArrow, +1}, std::tuple{down_, Qt::DownArrow, -1}}) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, d = direction] { emit stepped(d); });
    }
}

}  // namespace cw
