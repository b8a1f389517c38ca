/*
 * Runs the two-grid member editor over a MemberStore. LoadMembers repairs the store, reads the
 * member count and builds the table of available candidates from those whose value no position
 * from fixedHead on holds. It then clamps both selections and redraws the grids, whose cell
 * sources read the store at paint time. Each button handler rechecks its limits, changes the store
 * and calls LoadMembers again, so the grids and buttons are rebuilt after every change. Store and
 * editor point at each other, and whichever goes first nulls the other's pointer. Row 0 of each
 * grid is the header, so grid row r shows list index r - 1.
 */
#include "widgets/member_list.h"

#include <QAbstractButton>
#include <algorithm>
#include <unordered_set>

#include "settings/setting.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"

namespace cw {

// Returns the first candidate whose value equals the member's, scanning all candidates for each
// painted cell; with no match the name is empty.
std::string MemberStore::memberName(int pos) {
    const std::uint32_t v = member(pos);
    const int count = candidateCount();
    for (int k = 0; k < count; ++k)
        if (candidateValue(k) == v) return candidateName(k);
    return {};
}

// Nulls the editor's store pointer, so its cell sources and handlers then do nothing.
MemberStore::~MemberStore() {
    if (editor_) editor_->store_ = nullptr;
}

MemberListEditor::MemberListEditor(QObject* parent, MemberStore& store, MemberListSpec spec)
    : QObject(parent), store_(&store), spec_(spec) {
    // Links the store back to this editor so the store's destructor can null store_.
    store.editor_ = this;
}

MemberListEditor::~MemberListEditor() {
    if (store_) store_->editor_ = nullptr;
    // The kill-focus handlers capture this, so they are cleared before the editor goes.
    for (CHyEdit* e : {availEdit_.data(), memberEdit_.data()})
        if (e) e->setKillFocusHandler({});
    // The grids may outlive this editor (its page goes after it): their cells no longer ask it.
    for (CGridCtrl* g : {avail_.data(), members_.data()})
        if (g) g->setCellSource({});
}

// The grids are used at once and must not be null; the highlights and buttons may be null and are
// skipped. Being QPointers, any widget deleted later reads as null.
void MemberListEditor::attach(CGridCtrl* avail, CHyEdit* availHighlight, CGridCtrl* members,
                              CHyEdit* memberHighlight, QAbstractButton* moveIn,
                              QAbstractButton* moveOut, QAbstractButton* moveUp,
                              QAbstractButton* moveDown) {
    avail_ = avail;
    members_ = members;
    availEdit_ = availHighlight;
    memberEdit_ = memberHighlight;
    in_ = moveIn;
    out_ = moveOut;
    up_ = moveUp;
    down_ = moveDown;

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment headerAlign = spec_.headerLeft ? left : Qt::AlignCenter;
    // Row r shows candidate m_AvailItems[r - 1]; rows past the count, or with no store, keep the
    // cell as given.
    avail_->setCellSource([this, left, headerAlign](int row, int, GridCell& c) {
        if (row == 0) {
            c.text = header_;
            c.align = headerAlign;
        } else if (store_ && row - 1 < m_nAvailCount) {
            c.text = store_->candidateName(m_AvailItems[static_cast<std::size_t>(row - 1)]);
            c.align = left;
        }
    });
    // Row r shows member position r - 1, head positions included.
    members_->setCellSource([this, left, headerAlign](int row, int, GridCell& c) {
        if (row == 0) {
            c.text = header_;
            c.align = headerAlign;
        } else if (store_ && row - 1 < n_) {
            c.text = store_->memberName(row - 1);
            c.align = left;
        }
    });
    // A grid's begin-edit selects its row, and editorMustEnd closes that grid's highlight.
    connect(avail_, &CGridCtrl::beginEdit, this, [this](int row) { OnAvailBeginEdit(row); });
    connect(members_, &CGridCtrl::beginEdit, this, [this](int row) { OnMemberBeginEdit(row); });
    connect(avail_, &CGridCtrl::editorMustEnd, this, [this] { OnAvailKillFocus(); });
    connect(members_, &CGridCtrl::editorMustEnd, this, [this] { OnMemberKillFocus(); });
    for (CHyEdit* e : {availEdit_.data(), memberEdit_.data()}) {
        if (!e) continue;
        e->setReadOnly(true);
        // Enter, Escape and every end of the highlight leave the focus on its grid.
        e->setFocusOwner(e == availEdit_ ? avail_.data() : members_.data());
        // The captured edit is compared with availEdit_ when the handler runs, to pick which
        // grid's close handler runs.
        e->setKillFocusHandler([this, e] {
            if (e == availEdit_)
                OnAvailKillFocus();
            else
                OnMemberKillFocus();
        });
    }
    if (in_) connect(in_, &QAbstractButton::clicked, this, &MemberListEditor::OnMoveIn);
    if (out_) connect(out_, &QAbstractButton::clicked, this, &MemberListEditor::OnMoveOut);
    if (up_) connect(up_, &QAbstractButton::clicked, this, &MemberListEditor::OnMoveUp);
    if (down_) connect(down_, &QAbstractButton::clicked, this, &MemberListEditor::OnMoveDown);
}

// Reshapes the grid only when its row count changed. A selected index s is focused and scrolled to
// grid row s + 1, and -1 puts the focus on the header.
void MemberListEditor::loadGrid(CGridCtrl* grid, int rows, int selected) {
    if (grid->rowCount() != rows) {
        grid->setRowCount(rows);
        grid->setColumnCount(1);
        grid->setFixedRowCount(1);
        grid->setFixedColumnCount(0);
        grid->DisableGridSelection();
        grid->setColumnWidth(0, spec_.columnWidth);
        grid->setHeaderRowHeight(spec_.rowHeight);
        grid->setDataRowHeight(spec_.rowHeight);
    }
    grid->redrawAll();
    if (selected >= 0) {
        grid->setFocusCell(selected + 1, 0);
        grid->ensureVisible(selected + 1, 0);
    } else {
        grid->setFocusCell(0, 0);
    }
}

void MemberListEditor::LoadMembers() {
    if (!store_) return;
    // Repairs first, so the counts and values read below are the corrected ones.
    store_->repair();
    header_ = g_Setting.GetLangString("IDS_ALIAS");
    n_ = store_->memberCount();

    std::unordered_set<std::uint32_t> taken;
    // Head positions never hide a candidate. Example: members {5, 2}, fixedHead 0, candidates 0..4
    // with default values 1..5 give m_AvailItems = {0, 2, 3}.
    for (int pos = spec_.fixedHead; pos < n_; ++pos) taken.insert(store_->member(pos));
    m_AvailItems.clear();
    const int candidates = store_->candidateCount();
    for (int k = 0; k < candidates; ++k)
        if (!taken.contains(store_->candidateValue(k))) m_AvailItems.push_back(k);
    m_nAvailCount = static_cast<int>(m_AvailItems.size());

    // Clamps selections after a list shrank; an empty list leaves -1, meaning no selection.
    if (m_nAvailSel >= m_nAvailCount) m_nAvailSel = m_nAvailCount - 1;
    if (m_nMemberSel >= n_) m_nMemberSel = n_ - 1;
    if (avail_) loadGrid(avail_, m_nAvailCount + 1, m_nAvailSel);
    if (members_) loadGrid(members_, n_ + 1, m_nMemberSel);
    setEnabled();
}

// Mirrors the guards of the move handlers, using n_ from this rebuild: "^" needs a member below
// the first real one, and "v" a real member above the last.
void MemberListEditor::setEnabled() {
    const int h = spec_.fixedHead;
    const int s = m_nMemberSel;
    if (in_) in_->setEnabled(m_nAvailSel >= 0 && n_ < spec_.maximum);
    if (out_) out_->setEnabled(s >= h && s >= 0 && n_ > spec_.minimum);
    if (up_) up_->setEnabled(s > h);
    if (down_) down_->setEnabled(s >= h && s >= 0 && s < n_ - 1);
}

void MemberListEditor::ShowCurrent() {
    m_nAvailSel = -1;
    m_nMemberSel = -1;
    LoadMembers();
}

void MemberListEditor::showHighlight(CHyEdit* edit, CGridCtrl* grid, int row) {
    if (!edit) return;
    edit->ShowEditor(grid->cell(row, 0).text, grid->cellRectFor(edit, row, 0));
    grid->setEditCell(row, 0, edit);  // the grid keeps the highlight over its cell
}

// The header row is ignored. Selecting in one grid clears the other grid's selection.
void MemberListEditor::OnAvailBeginEdit(int row) {
    if (row <= 0) return;
    showHighlight(availEdit_, avail_, row);
    m_nAvailSel = row - 1;
    m_nMemberSel = -1;
    LoadMembers();
}

void MemberListEditor::OnMemberBeginEdit(int row) {
    if (row <= 0) return;
    showHighlight(memberEdit_, members_, row);
    m_nAvailSel = -1;
    m_nMemberSel = row - 1;
    LoadMembers();
}

// Closes the highlight and releases the grid's edit cell.
void MemberListEditor::OnAvailKillFocus() {
    if (availEdit_) availEdit_->CloseEditor();
    if (avail_) avail_->clearEditCell();
}

void MemberListEditor::OnMemberKillFocus() {
    if (memberEdit_) memberEdit_->CloseEditor();
    if (members_) members_->clearEditCell();
}

void MemberListEditor::OnMoveIn() {
    if (!store_) return;
    const int n = store_->memberCount();
    // Re-reads the count from the store and repeats the enable checks, so a press on a stale
    // button does nothing.
    if (m_nAvailSel < 0 || m_nAvailSel >= m_nAvailCount || n >= spec_.maximum) return;
    m_nMemberSel = -1;
    // Appends the candidate's value, not its index; the new member is not selected.
    store_->append(store_->candidateValue(m_AvailItems[static_cast<std::size_t>(m_nAvailSel)]));
    LoadMembers();
}

void MemberListEditor::OnMoveOut() {
    if (!store_) return;
    const int n = store_->memberCount();
    const int s = m_nMemberSel;
    // Head positions cannot be removed. Afterwards s selects the member that moved up, or
    // LoadMembers clamps it when s was the last.
    if (s < spec_.fixedHead || s >= n || n <= spec_.minimum) return;
    m_nAvailSel = -1;
    store_->remove(s);
    LoadMembers();
}

void MemberListEditor::OnMoveUp() {
    if (!store_) return;
    const int n = store_->memberCount();
    const int h = spec_.fixedHead;
    const int s = m_nMemberSel;
    // Needs two real positions. Example: h 1, n 4, s 2 swaps positions 2 and 1, and the selection
    // follows to 1.
    if (n < h + 2 || s <= h || s >= n) return;
    store_->swap(s, s - 1);
    m_nMemberSel = s - 1;
    LoadMembers();
}

void MemberListEditor::OnMoveDown() {
    if (!store_) return;
    const int n = store_->memberCount();
    const int h = spec_.fixedHead;
    const int s = m_nMemberSel;
    // Example: h 1, n 4, s 2 swaps positions 2 and 3 and selects 3; s 3 is refused.
    if (n < h + 2 || s < h || s >= n - 1) return;
    store_->swap(s, s + 1);
    m_nMemberSel = s + 1;
    LoadMembers();
}

void MemberListEditor::OnLButtonUp() {
    m_nAvailSel = -1;
    // The member selection survives a background click unless the spec says otherwise.
    if (spec_.backgroundClearsMember) m_nMemberSel = -1;
    LoadMembers();
}

}  // namespace cw
