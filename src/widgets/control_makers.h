#pragma once
// Control factories from tables. A page lists the controls it makes itself, one row per
// control id with the maker that builds it, and controlFactory turns the rows into the
// ControlFactory that buildForm takes; a row of the template that is not in the table gets
// the builder's standard widget for its kind.
//
//   form_ = buildForm(this, kTemplate, controlFactory({
//       {kGrid, widget<CGridCtrl>()},
//       {kNameEdit, textEdit(kNameBytes)},
//       {kCallId, digitEdit(charLimit(8))},
//       {kTone, spanEdit(toneSpan(), byteLimit(5))},
//       {kPicker, [](QWidget* host) -> QWidget* { ... }},  // anything the makers do not cover
//   }));
//
// The makers cover the controls that recur across pages; a lambda is the maker of a control
// only one page has.

#include <functional>
#include <initializer_list>
#include <vector>

#include "settings/span_step.h"
#include "widgets/form_builder.h"

namespace cw {

// Makes one control on `host`.
using ControlMaker = std::function<QWidget*(QWidget* host)>;

struct ControlRow {
    int id = kNoId;
    ControlMaker make;  // null: the row is as if it were not in the table
};

// The factory answering each row of a template whose id is in `rows` (the first row with that
// id) with its maker, and every other row with null.
ControlFactory controlFactory(std::vector<ControlRow> rows);

// How long an edit's text may get: in encoded bytes (setTextLimit, never half a double-byte
// character) or in characters (QLineEdit's maximum length, which also cuts a text set from
// the program). No limit when `count` is negative.
struct TextLimit {
    enum class Unit { Bytes, Chars };
    Unit unit = Unit::Bytes;
    int count = -1;
};
constexpr TextLimit byteLimit(int bytes) {
    return {TextLimit::Unit::Bytes, bytes};
}
constexpr TextLimit charLimit(int chars) {
    return {TextLimit::Unit::Chars, chars};
}

// A control of class T with no settings of its own (grids, drop-down editors, up-downs ...).
template <class T>
ControlMaker widget() {
    return [](QWidget* host) -> QWidget* { return new T(host); };
}

// CHyEdit holding at most `bytes` encoded bytes.
ControlMaker textEdit(int bytes);
// CHyDigitEdit, limited as `limit` says.
ControlMaker digitEdit(TextLimit limit);
// CSpanEdit with its range, step and wrap, limited as `limit` says.
ControlMaker spanEdit(const SpanSettings& settings = {}, TextLimit limit = {});
// CRadioEdit, turning typed letters into capitals when `upperCase` is set.
ControlMaker radioEdit(bool upperCase);

}  // namespace cw
