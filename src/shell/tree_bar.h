#pragma once
// The navigation tree: CTreeBar, the docking bar on the left of the main frame, holding
// CMyTree. Items come from the language sections "TREEMENU_ROOT" / "TREEMENU_SUB<n>" and the
// document's feature bits (nav_tree_model.h); a click on an item's icon or text posts
// WM_OPEN_PAGE (and WM_SYNC_CHANNEL for the VFO and channel items) to the main frame.

#include <QDockWidget>
#include <QTreeWidget>
#include <array>

#include "shell/nav_tree_model.h"

namespace cw {

class CMyTree : public QTreeWidget {
    Q_OBJECT

  public:
    static constexpr int kControlId = 9001;
    explicit CMyTree(QWidget* parent = nullptr);

    std::array<QTreeWidgetItem*, kTreeRoots> m_hRoot{};
    std::array<std::array<QTreeWidgetItem*, kTreeSubs>, kTreeRoots> m_hSub{};

    // The tree entry of an item, or none.
    TreeEntry entryOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOf(TreeEntry entry) const;
    // True when `pos` (viewport coordinates) lies on the expand button of `item`.
    bool hitsExpandButton(const QTreeWidgetItem* item, const QPoint& pos) const;

  protected:
    // OnLButtonDown: a click anywhere in a page item's row opens its page, as a click on its
    // label does; group items and extra entries ignore clicks in their rows entirely; on an
    // expand button or below the items, the tree's own handling.
    void mousePressEvent(QMouseEvent* event) override;
};

class CTreeBar : public QDockWidget {
    Q_OBJECT

  public:
    static constexpr int kBarId = 123;
    explicit CTreeBar(QWidget* parent = nullptr);

    CMyTree* tree() const { return tree_; }

    // Rebuilds every item from the language file and the document's feature bits; every
    // item shows image 0 until RetitleTree.
    void BuildTree();
    // Re-reads the texts of the existing items and sets their images; an entry whose text
    // is now empty keeps its old text (and, for a root, its image and children).
    void RetitleTree();

  private:
    CMyTree* tree_;
};

// The feature filtering inputs of the current document and settings.
TreeFeatures currentTreeFeatures();

}  // namespace cw
