/*
 * A frequency edit that caps its text at kMaxChars when shown and filters each typed character by
 * the shared frequency rule.
 */
#include "widgets/edit_freq.h"

#include "widgets/edit_filter.h"

namespace cw {

CFreqEdit::CFreqEdit(QWidget* parent) : CLineEditBase(parent) {}

void CFreqEdit::ShowEditor(std::string_view text, const QRect& rect) {
    setMaxLength(kMaxChars);
    CLineEditBase::ShowEditor(text, rect);
    m_strShown = std::string(text);
}

bool CFreqEdit::acceptsChar(char32_t c) const {
    return freqEditAccepts(c, text().toStdString());
}

}  // namespace cw
