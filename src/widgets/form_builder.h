#pragma once
// Forms from tables. Every page and dialog describes its controls as a DialogTemplate: one
// ControlSpec row per control with its id, kind, the "Resource" id of its caption text, the
// group it belongs to, its position and size, its template text and whether it stays hidden.
// buildForm makes the widgets on a host widget in table order and records each id on its
// widget, so that controls are found by id (Form::item, findControl) and SetWindowLang can
// put the language texts on them (window_lang.h).
//
// A page's form, for example:
//
//   constexpr cw::ControlSpec kZoneControls[] = {
//       {1301, cw::ControlKind::GroupBox, 0, 0, {8, 8, 300, 120}, "Zone"},
//       {1302, cw::ControlKind::Label, 0, 1301, {16, 30, 80, 20}, "Name"},
//       {1303, cw::ControlKind::Edit, cw::kNoText, 1301, {100, 28, 180, 22}},
//       {1304, cw::ControlKind::Custom, cw::kNoText, 0, {8, 140, 300, 200}},  // the grid
//       {1305, cw::ControlKind::CheckBox, 0, 0, {8, 350, 200, 20}, "Spare", true},  // hidden
//   };
//   constexpr cw::DialogTemplate kZoneTemplate{202, "Zone", 320, 380, kZoneControls};
//
//   form_ = cw::buildForm(this, kZoneTemplate, [this](const cw::ControlSpec& c, QWidget* host)
//                         -> QWidget* { return c.id == 1304 ? new CGridCtrl(host) : nullptr; });
//   auto* name = form_.item<QLineEdit>(1303);
//
// Layout is absolute, like the dialog templates the pages are drawn from: every control is
// a direct child of the host at its own rectangle; a group box is only a frame drawn under
// the controls that follow it in the table.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class QButtonGroup;

namespace cw {

enum class ControlKind {
    Label,          // static text                      QLabel          caption
    GroupBox,       // frame with a title               QGroupBox       caption
    Button,         // push button                      QPushButton     caption
    CheckBox,       //                                  QCheckBox       caption
    RadioButton,    // exclusive within its group       QRadioButton    caption
    Edit,           // one-line edit                    QLineEdit
    MultiLineEdit,  //                                  QPlainTextEdit
    DropList,       // drop-down list, no typing        QComboBox
    ComboEdit,      // drop-down list with an edit      QComboBox (editable)
    ListBox,        //                                  QListWidget
    Picture,        // picture frame                    QLabel without text
    Progress,       // progress bar 0..100              QProgressBar
    Custom,         // made by the factory passed to buildForm (grids, special edits)
};

// True for the kinds whose caption comes from the language file (labels, group boxes,
// buttons, check boxes and radio buttons); the contents of edits and lists never do.
bool hasCaption(ControlKind kind);

// A control that is never looked up by id (the dialog templates' "static" id).
inline constexpr int kNoId = -1;
// As ControlSpec::labelId: the control's text is never taken from the language file.
inline constexpr int kNoText = -1;

struct ControlSpec {
    int id = kNoId;  // control id: Form::item / findControl key
    ControlKind kind = ControlKind::Label;
    int labelId = 0;           // "Resource" id of its caption; 0 = the control id;
                               // kNoText = none
    int group = 0;             // the group box (id) it sits in, 0 = none; radio buttons
                               // with the same non-zero group are exclusive
    QRect geometry;            // on the host, pixels
    const char* caption = "";  // template text (UTF-8) until a language text replaces it
    bool hidden = false;       // created hidden, never shown by the form

    // The "Resource" key of the caption, or kNoText.
    constexpr int textId() const { return labelId == 0 ? id : labelId; }
};

struct DialogTemplate {
    int id = 0;                // template id; the form's caption is "Resource" key `id`
    const char* caption = "";  // template caption (UTF-8)
    int width = 0;             // form size, pixels
    int height = 0;
    std::span<const ControlSpec> controls;
};

// Makes a control for a row, or returns null to let the builder make the kind's standard
// widget. It is asked for every row (so a page can put its own edit class on an Edit row)
// and must answer for every Custom row.
using ControlFactory = std::function<QWidget*(const ControlSpec&, QWidget* host)>;

// The widgets of one built template, in table order.
class Form {
  public:
    Form() = default;

    const DialogTemplate* dialogTemplate() const { return template_; }
    QWidget* host() const { return host_; }

    // The control with this id (the first in table order), or null.
    QWidget* item(int id) const;
    template <class T>
    T* item(int id) const {
        return qobject_cast<T*>(item(id));
    }

    // Every built control, in table order, with its row.
    struct Entry {
        const ControlSpec* spec;
        QPointer<QWidget> widget;
    };
    const std::vector<Entry>& entries() const { return entries_; }

    // The exclusive group of radio buttons with this group number, or null.
    QButtonGroup* radioGroup(int group) const;

  private:
    friend Form buildForm(QWidget*, const DialogTemplate&, const ControlFactory&);
    const DialogTemplate* template_ = nullptr;
    QPointer<QWidget> host_;
    std::vector<Entry> entries_;
    std::unordered_map<int, QWidget*> byId_;
    std::unordered_map<int, QButtonGroup*> radioGroups_;
};

// Builds every control of `tmpl` on `host` (host becomes their parent) and sizes the host
// to the template. The template must outlive the form (templates are constants).
Form buildForm(QWidget* host, const DialogTemplate& tmpl, const ControlFactory& factory = {});

// The id recorded on a control by buildForm or setControlId, or kNoId.
int controlId(const QWidget* w);
// Records an id (and the "Resource" id of its caption) on a widget made outside a template.
void setControlId(QWidget* w, int id, int labelId = 0);
// The "Resource" id of a control's caption recorded on it, or kNoText.
int controlTextId(const QWidget* w);

// GetDlgItem: the descendant of `root` (searched depth first, in child order) that carries
// control id `id`, or null.
QWidget* findControl(const QWidget* root, int id);

// Sets the caption of a label, group box, button, check box or radio button; other widgets
// are left alone. Returns whether the widget takes captions.
bool setControlCaption(QWidget* w, const QString& text);

}  // namespace cw
