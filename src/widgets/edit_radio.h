#pragma once
// CRadioEdit: the edit of code texts (DTMF numbers, 5-tone codes, hexadecimal keys and IDs)
// whose typed characters are chosen by a mode number m_nMode, 0 to 7 (see
// radioEditAccepts). Nothing else gets in: no clipboard keys, no context menu, no middle-
// button paste and no dropped text. Letters keep the case typed unless the edit is set to
// capitals, as the signalling pages' code edits are.

#include <string_view>

#include "widgets/edit_line.h"

namespace cw {

class CRadioEdit : public CLineEditBase {
    Q_OBJECT

  public:
    explicit CRadioEdit(QWidget* parent = nullptr);

    // Sets the mode, the text limit (characters; the accepted characters are all single-
    // byte) and the text (GBK bytes).
    void SetMode(int mode, int limit, std::string_view text);
    void setUpperCase(bool on) { upperCase_ = on; }

    int m_nMode = 0;

  protected:
    bool acceptsChar(char32_t c) const override;
    void insertKey(QKeyEvent* e) override;

  private:
    bool upperCase_ = false;
};

}  // namespace cw
