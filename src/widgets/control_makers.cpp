/*
 * Turns a page's table of rows into the factory buildForm calls, and provides the makers that
 * recur across pages. The factory keeps its own copy of the rows and answers each spec with the
 * first row whose id matches. Each edit maker builds its control on the host and then sets its
 * limit.
 */
#include "widgets/control_makers.h"

#include <algorithm>
#include <utility>

#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/edit_span.h"

namespace cw {

namespace {

// A negative count leaves the edit unlimited. Otherwise byteLimit(5) becomes setTextLimit(5) and
// charLimit(8) becomes setMaxLength(8).
void applyLimit(CLineEditBase* e, TextLimit limit) {
    if (limit.count < 0) return;
    if (limit.unit == TextLimit::Unit::Bytes)
        e->setTextLimit(limit.count);
    else
        e->setMaxLength(limit.count);
}

}  // namespace

ControlFactory controlFactory(std::vector<ControlRow> rows) {
    return [rows = std::move(rows)](const ControlSpec& c, QWidget* host) -> QWidget* {
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&c](const ControlRow& r) { return r.id == c.id; });
        // A matching row with a null maker gives null, so the builder makes its standard widget.
        return it != rows.end() && it->make ? it->make(host) : nullptr;
    };
}

ControlMaker textEdit(int bytes) {
    return [bytes](QWidget* host) -> QWidget* {
        auto* e = new CHyEdit(host);
        e->setTextLimit(bytes);
        return e;
    };
}

ControlMaker digitEdit(TextLimit limit) {
    return [limit](QWidget* host) -> QWidget* {
        auto* e = new CHyDigitEdit(host);
        applyLimit(e, limit);
        return e;
    };
}

ControlMaker spanEdit(const SpanSettings& settings, TextLimit limit) {
    return [settings, limit](QWidget* host) -> QWidget* {
        auto* e = new CSpanEdit(host);
        // Copies the range, step and wrap into the edit's SpanSettings base, leaving the widget
        // itself untouched.
        static_cast<SpanSettings&>(*e) = settings;
        applyLimit(e, limit);
        return e;
    };
}

ControlMaker radioEdit(bool upperCase) {
    return [upperCase](QWidget* host) -> QWidget* {
        auto* e = new CRadioEdit(host);
        e->setUpperCase(upperCase);
        return e;
    };
}

}  // namespace cw
