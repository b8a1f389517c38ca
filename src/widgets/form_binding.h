#pragma once
// Form binding for the settings forms: one row per control says how the control shows a value
// and on which notice it commits (a list's selection change, a check box's click, an edit's
// loss of the focus, a spin edit's loss of the focus and its up-down's steps), what the page
// does afterwards, and, for a rule no row can express, the page's named function that commits
// instead of the page's plain store.
//
//   constexpr form::Row<CParameterView> kRows[] = {
//       {.control = 1438, .coding = form::Coding::Index, .after = kShow},
//       {.control = 5210, .coding = form::Coding::Int, .upDown = 5211, .after = kShow},
//       {.control = 4401, .coding = form::Coding::Text,
//        .special = &CParameterView::OnRadioIdKillFocus},
//   };
//   binder_.connect(form_, kRows);          // once, in the page's constructor
//   binder_.show(1438, position);           // while the page shows its values
//
// The host (the page) gives `void store(int control, const form::Value&)` for the rows without
// a special function and `void runAfter(unsigned steps)` for the steps of each row. Nothing
// commits while the page fills its controls (`Filling`): a focused edit that showing disables
// loses the focus without storing anything.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/form_builder.h"

namespace cw::form {

// How a control shows its value, which also says on which notice it commits.
enum class Coding : std::uint8_t {
    Check,   // QCheckBox: checked for a non-zero value; commits on its click
    Index,   // QComboBox: the position (-1 none); commits on the user's selection
    Int,     // CSpanEdit in whole units: commits on leaving and on its up-down's steps
    Tenths,  // CSpanEdit in tenths: likewise
    Text,    // CLineEditBase: its text; commits on leaving
};

enum class Notice : std::uint8_t { SelChange, Clicked, KillFocus, DeltaPos };
// The notice on which a row of this coding commits (a spin edit's up-down adds DeltaPos).
constexpr Notice commitNotice(Coding coding) {
    switch (coding) {
        case Coding::Check:
            return Notice::Clicked;
        case Coding::Index:
            return Notice::SelChange;
        default:
            return Notice::KillFocus;
    }
}

// What a control gave when it committed: a position, a state, a spin edit's stepped value, or
// an edit's text (GBK bytes).
struct Value {
    int number = -1;
    std::string text;
};

template <class Host>
struct Row {
    int control = 0;
    Coding coding = Coding::Index;
    int upDown = 0;      // the up-down of a spin edit
    unsigned after = 0;  // the host's steps after the commit
    void (Host::*special)(int control, const Value&) = nullptr;
};

// --- the widget side, shared by every binder -------------------------------------------------

// Shows a number in a control of that coding: a check state, a list position (one beyond the
// entries shows no selection), or a spin edit's number.
void showNumber(QWidget* control, Coding coding, int value);
// Shows a text in an edit.
void showText(QWidget* control, std::string_view text);
// Calls `commit` with the control's value whenever it commits by its coding's notices; returns
// the connections made.
std::vector<QMetaObject::Connection> connectControl(QWidget* control, QWidget* upDown,
                                                    Coding coding, QObject* context,
                                                    std::function<void(const Value&)> commit);

template <class Host>
class Binder {
  public:
    explicit Binder(Host& host) : host_(host) {}
    // The page's widgets outlive its members: a control losing the focus while the page is
    // torn down must find nothing connected.
    ~Binder() {
        for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
    }
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    // Connects every row. The rows must outlive the binder (tables are constants).
    void connect(const Form& form, std::span<const Row<Host>> rows) {
        form_ = &form;
        rows_ = rows;
        for (const Row<Host>& row : rows) {
            for (QMetaObject::Connection& c : connectControl(
                     form.item(row.control), row.upDown ? form.item(row.upDown) : nullptr,
                     row.coding, form.host(), [this, r = &row](const Value& v) { commit(*r, v); }))
                connections_.push_back(std::move(c));
        }
    }

    std::span<const Row<Host>> rows() const { return rows_; }
    const Row<Host>* find(int control) const {
        for (const Row<Host>& r : rows_)
            if (r.control == control) return &r;
        return nullptr;
    }

    void show(int control, int value) const {
        if (const Row<Host>* r = find(control)) showNumber(form_->item(control), r->coding, value);
    }
    void show(int control, std::string_view text) const { showText(form_->item(control), text); }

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
    void commit(const Row<Host>& row, const Value& v) {
        if (filling_) return;
        if (row.special)
            (host_.*row.special)(row.control, v);
        else
            host_.store(row.control, v);
        if (row.after) host_.runAfter(row.after);
    }

    Host& host_;
    const Form* form_ = nullptr;
    std::span<const Row<Host>> rows_;
    std::vector<QMetaObject::Connection> connections_;
    bool filling_ = false;
};

}  // namespace cw::form
