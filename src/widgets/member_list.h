#pragma once
// The member list editor shared by the pages whose entries each hold an ordered list of
// members taken from a larger table (zones and scan lists hold channels, roaming zones hold
// roaming channels, RX group lists hold group-call contacts): for the current entry, an
// "available" grid of the candidates that are not members yet and a "member" grid in member
// order, with the buttons "->" (move the selected candidate in), "<-" (move the selected
// member out), "^" and "v" (move the selected member up or down). Every button writes into
// the image at once through the page's MemberStore and rebuilds both grids; the editor
// keeps only the two selections and the table of available candidates.
//
//   members_ = new cw::MemberListEditor(this, store_, {.maximum = 64, .fixedHead = 0,
//                                                      .minimum = 1, .columnWidth = 140});
//   members_->attach(availGrid, availHighlight, memberGrid, memberHighlight,
//                    moveIn, moveOut, moveUp, moveDown);
//   members_->ShowCurrent();   // whenever the page's current entry changes
//   members_->LoadMembers();   // the page's reload for RefreshPage

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

class QAbstractButton;

namespace cw {

class CGridCtrl;
class CHyEdit;
class MemberListEditor;

// The members of the page's current entry and the candidate table, in the image. Member
// positions count from 0 and include the fixed head. A member value is what a position
// stores: the candidate's index + 1 for channels, a 24-bit call ID for contacts.
class MemberStore {
  public:
    // A store that goes before its editor (a page's member, destroyed before the page's
    // child widgets) leaves the editor without one: its grids then show nothing.
    virtual ~MemberStore();

    // The document's member repair for this list type; runs at the start of every rebuild.
    virtual void repair() {}

    // The candidates, in the order the available grid lists them.
    virtual int candidateCount() = 0;
    virtual std::string candidateName(int k) = 0;
    // The member value candidate k stores.
    virtual std::uint32_t candidateValue(int k) { return static_cast<std::uint32_t>(k) + 1; }

    // The current entry's members: how many positions (the fixed head included), what each
    // holds, and its name (by default the first candidate with that value, or empty).
    virtual int memberCount() = 0;
    virtual std::uint32_t member(int pos) = 0;
    // Painting: the member's name, read without writing anything.
    virtual std::string memberName(int pos);

    // Changes, each written into the image at once.
    virtual void append(std::uint32_t value) = 0;  // a new last member
    virtual void remove(int pos) = 0;              // later members move up one place
    virtual void swap(int a, int b) = 0;           // two members exchange places

  private:
    friend class MemberListEditor;
    MemberListEditor* editor_ = nullptr;  // the editor using this store
};

struct MemberListSpec {
    int maximum = 1;    // "->" is refused at this many members
    int fixedHead = 0;  // leading positions that are not real members
    int minimum = 0;    // "<-" is refused at or below this many members
    int columnWidth = 140;
    int rowHeight = 18;      // every row, the header included
    bool headerLeft = true;  // header text "IDS_ALIAS" left-aligned (else centred)
    // A background click clears the member selection too (not only the candidate one).
    bool backgroundClearsMember = true;
};

class MemberListEditor : public QObject {
    Q_OBJECT

  public:
    MemberListEditor(QObject* parent, MemberStore& store, MemberListSpec spec);
    ~MemberListEditor() override;

    // The two grids with their read-only highlight edits, and the four buttons.
    void attach(CGridCtrl* avail, CHyEdit* availHighlight, CGridCtrl* members,
                CHyEdit* memberHighlight, QAbstractButton* moveIn, QAbstractButton* moveOut,
                QAbstractButton* moveUp, QAbstractButton* moveDown);

    // Rebuilds both grids of the current entry and enables the buttons.
    void LoadMembers();
    // The current entry changed: both selections cleared, then LoadMembers. (The caption
    // "%d: %s" of the group box is the page's.)
    void ShowCurrent();

    void OnAvailBeginEdit(int row);
    void OnMemberBeginEdit(int row);
    void OnAvailKillFocus();
    void OnMemberKillFocus();
    void OnMoveIn();
    void OnMoveOut();
    void OnMoveUp();
    void OnMoveDown();
    // A click on the page's background (after the page moved the focus).
    void OnLButtonUp();

    int m_nAvailSel = -1;
    int m_nMemberSel = -1;
    int m_nAvailCount = 0;
    std::vector<int> m_AvailItems;

  private:
    void loadGrid(CGridCtrl* grid, int rows, int selected);
    void showHighlight(CHyEdit* edit, CGridCtrl* grid, int row);
    void setEnabled();

    friend class MemberStore;
    MemberStore* store_;  // null once the store is gone
    MemberListSpec spec_;
    QPointer<CGridCtrl> avail_;
    QPointer<CGridCtrl> members_;
    QPointer<CHyEdit> availEdit_;
    QPointer<CHyEdit> memberEdit_;
    QPointer<QAbstractButton> in_, out_, up_, down_;
    std::string header_;
    int n_ = 0;  // member count of the last rebuild
};

}  // namespace cw
