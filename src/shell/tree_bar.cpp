/*
 * Builds and drives the navigation tree. currentTreeFeatures gathers the data-loaded flag and the
 * document's feature bits. buildNavTreeLayout turns them into optional texts for each root and sub
 * slot. BuildTree creates items only for present texts and records each one in m_hRoot or m_hSub,
 * so that entryOf and itemOf can map between items and tree entries. A left press maps the item to
 * a navigation target and queues the page open, plus a channel sync when the target has a channel.
 * RetitleTree changes texts and icons in place without rebuilding.
 */
#include "shell/tree_bar.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "image/dmr_doc.h"
#include "image/embedded_info.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/form_builder.h"
#include "widgets/icon_store.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

QIcon iconOfSlot(int slot) {
    const QIcon* icon = treeIcon(slot);
    // A slot with no stored icon gives an empty QIcon.
    return icon ? *icon : QIcon();
}

}  // namespace

TreeFeatures currentTreeFeatures() {
    TreeFeatures f;
    // Without a document, the four feature flags keep their TreeFeatures defaults.
    f.dataLoaded = g_Setting.bDataLoaded != 0;
    if (const CDMRDoc* doc = GetDoc()) {
        f.twoTone = doc->GetFunctionBit(kHasTwoTone);
        f.dtmf = doc->GetFunctionBit(kHasDtmf);
        f.fiveTone = doc->GetFunctionBit(kHasFiveTone);
        f.manDown = doc->GetFunctionBit(kHasManDown);
    }
    return f;
}

// --- CMyTree ---------------------------------------------------------------------------------

CMyTree::CMyTree(QWidget* parent) : QTreeWidget(parent) {
    setControlId(this, kControlId, kNoText);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIconSize(QSize(18, 18));
    setContextMenuPolicy(Qt::NoContextMenu);  // a right click does nothing
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
}

TreeEntry CMyTree::entryOf(const QTreeWidgetItem* item) const {
    if (!item) return {};
    // A linear search over every slot. Because a null item was rejected above, empty slots never
    // match.
    for (int i = 0; i < kTreeRoots; ++i) {
        const auto ri = static_cast<std::size_t>(i);
        if (m_hRoot[ri] == item) return {i, -1};
        for (int j = 0; j < kTreeSubs; ++j)
            if (m_hSub[ri][static_cast<std::size_t>(j)] == item) return {i, j};
    }
    return {};
}

QTreeWidgetItem* CMyTree::itemOf(TreeEntry e) const {
    // An out-of-range entry gives null, as does a valid entry whose item was never built.
    if (e.root < 0 || e.root >= kTreeRoots) return nullptr;
    const auto ri = static_cast<std::size_t>(e.root);
    if (e.sub < 0) return m_hRoot[ri];
    if (e.sub >= kTreeSubs) return nullptr;
    return m_hSub[ri][static_cast<std::size_t>(e.sub)];
}

bool CMyTree::hitsExpandButton(const QTreeWidgetItem* item, const QPoint& pos) const {
    if (!item || item->childCount() == 0) return false;
    // The button fills the last indentation step before the item's icon.
    const QRect cell = visualItemRect(item);
    // For example, with an indentation of 20 and an item rect starting at x 40, a press at x 20 to
    // 39 within the item's rows hits the button.
    return pos.y() >= cell.top() && pos.y() <= cell.bottom() && pos.x() < cell.left() &&
           pos.x() >= cell.left() - indentation();
}

void CMyTree::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // A right press is swallowed, so it neither selects nor opens anything.
        if (event->button() == Qt::RightButton) return;  // nothing at all
        QTreeWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(pos);
    // itemAt gives null for a press below the last item.
    if (!item || hitsExpandButton(item, pos)) {
        QTreeWidget::mousePressEvent(event);  // below the items, or an expand button
        return;
    }
    std::optional<TreeTarget> target = navTreeTarget(entryOf(item));
    // The base handler is not called here, so group items never become selected.
    if (!target) return;  // a group item or an extra entry: nothing, not even selection
    // Both calls are queued, so the page opens after this handler and the base press handling have
    // run. The sync is posted after the open and follows it in the queue.
    PostOpenPage(target->page);
    if (target->channel >= 0) PostSyncChannel(this, target->channel);
    QTreeWidget::mousePressEvent(event);
}

// --- CTreeBar --------------------------------------------------------------------------------

CTreeBar::CTreeBar(QWidget* parent) : QDockWidget(QStringLiteral("Tree Bar"), parent) {
    setObjectName(QStringLiteral("TreeBar"));
    setControlId(this, kBarId, kNoText);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    tree_ = new CMyTree(this);
    setWidget(tree_);
    resize(185, 200);
    BuildTree();
}

void CTreeBar::BuildTree() {
    CMyTree& t = *tree_;
    // The slot pointers are reset before clear() deletes the items, so no slot keeps a pointer to
    // a deleted item.
    for (auto& r : t.m_hRoot) r = nullptr;
    for (auto& row : t.m_hSub) row.fill(nullptr);
    t.clear();

    const NavTreeLayout layout = buildNavTreeLayout(currentTreeFeatures());
    const QIcon image0 = iconOfSlot(0);
    for (int i = 0; i < kTreeRoots; ++i) {
        const auto ri = static_cast<std::size_t>(i);
        // When a root is absent, its slot and all its sub slots stay null.
        if (!layout.root[ri]) continue;
        auto* root = new QTreeWidgetItem(&t, QStringList(qtext(*layout.root[ri])));
        root->setIcon(0, image0);
        t.m_hRoot[ri] = root;
        for (int j = 0; j < kTreeSubs; ++j) {
            const auto& text = layout.sub[ri][static_cast<std::size_t>(j)];
            if (!text) continue;
            auto* sub = new QTreeWidgetItem(root, QStringList(qtext(*text)));
            sub->setIcon(0, image0);
            t.m_hSub[ri][static_cast<std::size_t>(j)] = sub;
        }
        root->setExpanded(true);
    }
}

void CTreeBar::RetitleTree() {
    CMyTree& t = *tree_;
    for (int b = 0; b < kTreeRoots; ++b) {
        QTreeWidgetItem* root = t.m_hRoot[static_cast<std::size_t>(b)];
        if (!root) continue;
        std::string text = treeEntryText({b, -1});
        // continue also skips the sub loop, so the root's text, icon and children all stay
        // unchanged.
        if (text.empty()) continue;
        root->setText(0, qtext(text));
        root->setIcon(0, iconOfSlot(navTreeImage({b, -1})));
        for (int j = 0; j < kTreeSubs; ++j) {
            QTreeWidgetItem* sub =
                t.m_hSub[static_cast<std::size_t>(b)][static_cast<std::size_t>(j)];
            if (!sub) continue;
            std::string subText = treeEntryText({b, j});
            if (subText.empty()) continue;
            sub->setText(0, qtext(subText));
            // A sub item's icon changes only when navTreeImage gives a non-negative slot;
            // otherwise it keeps its current icon.
            if (int image = navTreeImage({b, j}); image >= 0) sub->setIcon(0, iconOfSlot(image));
        }
    }
}

}  // namespace cw
