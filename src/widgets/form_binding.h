#pragma once
// Form binding: one row per control says which control it is, the field it shows and stores
// (a coded field of the image, see image/field_coding.h), how the control shows a value, the
// notice on which it commits (a list's selection change, a check box's click, an edit's loss
// of the focus, a spin edit's loss of the focus and its up-down's steps), what the page does
// afterwards, and, for a rule no row can express, the page's named function that commits
// instead of the plain store of the field (`special`, or `storeIf` when the function may
// refuse the value and store nothing).
//
//   constexpr form::Row<CParameterView> kRows[] = {
//       {.control = 1438, .coding = form::Coding::Index, .field = &kBacklightMode,
//        .after = kShow},
//       {.control = 5210, .coding = form::Coding::Int, .upDown = 5211, .field = &kLockDelay,
//        .after = kShow},
//       {.control = 4401, .coding = form::Coding::Text,
//        .special = &CParameterView::OnRadioIdKillFocus},
//   };
//   binder_.connect(form_, kRows);          // once, in the page's constructor
//   binder_.showFields();                   // while the page shows its values
//
// The host (the page) gives `std::uint8_t* fieldBase()`, the bytes its fields' offsets count
// from (the image for settings, the current record for a list entry), when a row has a
// field; `store(int control, const form::Value&)` for rows with neither a field nor a special
// function; and `runAfter(Steps)` for the steps of each row. A commit that stores nothing (a
// drop-down without a selection, a value the field refuses, a `storeIf` function that
// returns false) runs the row's `unstored` steps when it names them, else its `after` steps.
// Nothing commits while the page fills its controls (`Filling`): a focused edit that showing
// disables loses the focus without storing anything.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "image/field_coding.h"
#include "widgets/form_builder.h"

namespace cw::form {

// How a control shows its value, which also says on which notices it commits.
enum class Coding : std::uint8_t {
    Check,   // QCheckBox: checked for a non-zero value; commits on its click
    Index,   // QComboBox: the position (-1 none); commits on the user's selection
    Int,     // CSpanEdit in whole units: commits on leaving and on its up-down's steps
    Tenths,  // CSpanEdit in tenths: likewise
    Text,    // CLineEditBase or CCodeBox: its text; commits on leaving, and on the steps of
             // an up-down, if it has one (the number then carries the step direction, 0 on
             // leaving)
};

// The notices a control commits on; Any takes every notice of the row's coding.
enum class Notice : std::uint8_t { Any, SelChange, Clicked, KillFocus, DeltaPos };

// What a control gave when it committed, or is to show: a position, a state, a spin edit's
// stepped value, or an edit's text (GBK bytes).
using Value = FieldValue;

template <class Host, class Steps = unsigned>
struct Row {
    using Special = void (Host::*)(int control, const Value&);
    using StoreIf = bool (Host::*)(int control, const Value&);  // returns whether it stored
    int control = 0;
    Coding coding = Coding::Index;
    int upDown = 0;                      // the up-down of a spin edit
    const CodedField* field = nullptr;   // what the row shows and stores
    Notice commitOn = Notice::Any;       // the notice that commits (Any: the coding's)
    Steps after{};                       // the host's steps after the commit
    std::optional<Steps> unstored = {};  // the steps when nothing was stored (none: `after`)
    Special special = nullptr;           // a rule of its own; `after` follows
    StoreIf storeIf = nullptr;           // a rule of its own that may store nothing
};

// --- the widget side, shared by every binder -------------------------------------------------

// Shows a number in a control of that coding: a check state, a list position (a value without
// an entry shows no selection), or a spin edit's number.
void showNumber(QWidget* control, Coding coding, int value);
// Shows a text in an edit.
void showText(QWidget* control, std::string_view text);
// Shows a field's value: its text for the text codings, else its number.
void showValue(QWidget* control, Coding coding, const Value& value, bool text);
// Calls `commit` with the control's value whenever it commits by its coding's notices (or by
// `only` alone); returns the connections made.
std::vector<QMetaObject::Connection> connectControl(QWidget* control, QWidget* upDown,
                                                    Coding coding, Notice only, QObject* context,
                                                    std::function<void(const Value&)> commit);

template <class Host, class Steps = unsigned>
class Binder {
  public:
    using RowT = Row<Host, Steps>;

    explicit Binder(Host& host) : host_(host) {}
    // The page's widgets outlive its members: a control losing the focus while the page is
    // torn down must find nothing connected.
    ~Binder() {
        for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
    }
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    // Connects every row. The rows must outlive the binder (tables are constants).
    void connect(const Form& form, std::span<const RowT> rows) {
        form_ = &form;
        rows_ = rows;
        for (const RowT& row : rows) {
            for (QMetaObject::Connection& c : connectControl(
                     form.item(row.control), row.upDown ? form.item(row.upDown) : nullptr,
                     row.coding, row.commitOn, form.host(),
                     [this, r = &row](const Value& v) { commit(*r, v); }))
                connections_.push_back(std::move(c));
        }
    }

    std::span<const RowT> rows() const { return rows_; }
    const RowT* find(int control) const {
        for (const RowT& r : rows_)
            if (r.control == control) return &r;
        return nullptr;
    }

    void show(int control, int value) const {
        if (const RowT* r = find(control)) showNumber(form_->item(control), r->coding, value);
    }
    void show(int control, std::string_view text) const { showText(form_->item(control), text); }

    // Shows every row's field from the host's bytes (a control bound by several rows once).
    void showFields() {
        Filling filling(*this);
        const std::uint8_t* base = host_.fieldBase();
        for (const RowT& r : rows_) {
            if (!r.field || find(r.control) != &r) continue;
            showValue(form_->item(r.control), r.coding, readField(base, *r.field),
                      r.field->holdsText());
        }
    }

    // While one lives, the controls' notices commit nothing.
    class Filling {
      public:
        explicit Filling(Binder& b) : b_(b), was_(b.filling_) { b_.filling_ = true; }
        ~Filling() { b_.filling_ = was_; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

      private:
        Binder& b_;
        bool was_;
    };
    bool filling() const { return filling_; }

  private:
    void commit(const RowT& row, const Value& v) {
        if (filling_) return;
        bool stored = true;
        if (row.special) {
            (host_.*row.special)(row.control, v);
        } else if (row.storeIf) {
            stored = (host_.*row.storeIf)(row.control, v);
        } else if (row.field) {
            if constexpr (requires(Host & h) { h.fieldBase(); })
                stored = writeField(host_.fieldBase(), *row.field, v);
        } else if constexpr (requires(Host & h, const Value& x) { h.store(0, x); }) {
            if constexpr (std::is_same_v<decltype(host_.store(row.control, v)), bool>)
                stored = host_.store(row.control, v);
            else
                host_.store(row.control, v);
        }
        const Steps& steps = !stored && row.unstored ? *row.unstored : row.after;
        if (steps != Steps{}) host_.runAfter(steps);
    }

    Host& host_;
    const Form* form_ = nullptr;
    std::span<const RowT> rows_;
    std::vector<QMetaObject::Connection> connections_;
    bool filling_ = false;
};

}  // namespace cw::form
