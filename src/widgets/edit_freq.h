#pragma once
// CFreqEdit: the edit of a frequency text in MHz: digits and one point, at most 9
// characters. The clipboard keys pass, so a pasted text can get in; the page's frequency
// check decides what of it is stored. Escape keeps the typed text: it is committed.

#include <string>

#include "widgets/edit_line.h"

namespace cw {

class CFreqEdit : public CLineEditBase {
    Q_OBJECT

  public:
    static constexpr int kMaxChars = 9;

    explicit CFreqEdit(QWidget* parent = nullptr);

    // Also limits the text to 9 characters and remembers the text in m_strShown.
    void ShowEditor(std::string_view text, const QRect& rect) override;

    std::string m_strShown;  // the text the editor was last shown with (GBK bytes)

  protected:
    bool acceptsChar(char32_t c) const override;
};

}  // namespace cw
