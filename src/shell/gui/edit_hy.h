#pragma once
// CHyEdit: the plain edit of names and other free text. It filters nothing; Enter and Escape
// hand the focus to its owner (else its parent) so that the page commits. Pages limit it by
// encoded bytes with setTextLimit.

#include "shell/gui/edit_line.h"

namespace cw {

class CHyEdit : public CLineEditBase {
    Q_OBJECT

  public:
    explicit CHyEdit(QWidget* parent = nullptr);
};

}  // namespace cw
