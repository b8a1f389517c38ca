#pragma once
// SetWindowLang: the language texts of a window and its controls, from section "Resource"
// of the language file, keyed by the window's template id and each control's id.

#include <string>

class QWidget;

namespace cw {

class Form;

// The window's caption becomes GetLangResource(id), also when that text is empty; then
// every control directly on the window that carries a caption id (form_builder.h) takes
// GetLangResource(its id) when that text is not empty (controls without one keep theirs).
// Only captions change: labels, group boxes, buttons, check boxes, radio buttons; never
// the contents of edits or lists.
//
// A top-level window (a dialog) shows the caption as its title. A page is not a window:
// its caption is kept on the page (pageCaption) and never touches the caption of the
// frame around it, which SetPageTitle owns.
void SetWindowLang(QWidget* window, int id);

// The same for a built form: its host takes the caption of the form's template id and the
// controls are walked in table order.
void SetWindowLang(const Form& form);

// The caption SetWindowLang gave a widget that is not a window (GBK bytes).
std::string pageCaption(const QWidget* page);

}  // namespace cw
