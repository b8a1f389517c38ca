/*
 * Defines the CHyEdit constructor, which only hands its parent to CLineEditBase.
 */
#include "shell/gui/edit_hy.h"

namespace cw {

CHyEdit::CHyEdit(QWidget* parent) : CLineEditBase(parent) {}

}  // namespace cw
