#pragma once
// CFieldFormView: the base of the small radio settings forms (menu, alerts, lone worker, man
// down, Bluetooth, FM broadcast). Each control of such a form edits one row of the settings
// field table (settings_fields.h), which is the form's binding: one binder row per field of
// its dialog template, shown as a check box, list position or spin edit from the field's
// coding; the binder stores a commit into its field at once (a list without a selection
// stores nothing, except where the field names what it stores) and the page then reloads
// (LoadPage). A page adds what no row can
// say: its lists' entries, its enabling rules and the repairs its showing writes back.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "shell/page_view.h"
#include "widgets/form_binding.h"

class QComboBox;
class QMouseEvent;

namespace cw {

class CSpanEdit;
struct FormSpin;

class CFieldFormView : public CPageView {
    Q_OBJECT

  public:
    using DocFn = std::function<CDMRDoc*()>;

    // The page's template, its dialog's fields, the control that takes the focus on a click
    // on the page background, and controls that are no field but whose notice still reloads
    // the page (such as menu entries without a bit).
    CFieldFormView(const DialogTemplate& tmpl, const ControlFactory& factory, DocFn getDoc,
                   int backgroundFocus, std::span<const int> reloadOnly = {});

    // The page's reload: shows every field, then the page's own rules.
    virtual void LoadPage();

    // The binder's host interface: the fields' offsets count from the image's start.
    std::uint8_t* fieldBase();
    void runAfter(unsigned steps);

  protected:
    CDMRDoc& doc() const;
    std::uint16_t dialog() const;
    // Shows every field of the dialog from the image, with the page's commits silenced.
    void showFields();
    // What the page shows beyond its fields, and the repairs that go before.
    virtual void beforeShow() {}
    virtual void afterShow() {}

    void fillList(int control, const std::vector<std::string>& entries);
    void setUpSpin(const FormSpin& spin);
    // Narrows a spin edit's range (the up-down steps within it).
    void setSpinRange(int control, int min, int max);
    void setEnabled(std::initializer_list<int> controls, bool enabled);

    void mouseReleaseEvent(QMouseEvent* e) override;

    form::Binder<CFieldFormView> binder_{*this};

  private:
    DocFn getDoc_;
    int backgroundFocus_;
    std::vector<form::Row<CFieldFormView>> rows_;
};

}  // namespace cw
