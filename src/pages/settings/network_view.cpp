// The network page: its form (template 230), the rows that bind its controls, set-up, loading
// and showing, and the handlers with a rule of their own.

#include "pages/settings/network_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <vector>

#include "image/dmr_doc.h"
#include "rules/settings/network_rules.h"
#include "shell/page_ops.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_ip.h"
#include "widgets/edit_span.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using K = ControlKind;
using form::Coding;
using namespace net;

// Steps after a commit.
constexpr unsigned kShow = 1;
// kLoad and kShow are bits in a row's after field. runAfter treats them as a choice in which kLoad
// wins, because LoadPage already ends with ShowValues. The spin rows whose NetworkSpin entry has
// reloads set ask for kLoad.
constexpr unsigned kLoad = 2;

// These are the tops of the four group boxes. Each must match the y of its box in kControls,
// because rowY places every row of a group from this value.
constexpr int kPcTop = 8;
constexpr int kRadioTop = 146;
constexpr int kServiceTop = 214;
constexpr int kRrsTop = 408;

// The label box is 128 wide and sits 2 px below its edit so the texts line up. The edit starts 130
// px into the column and is 70 wide, so the up-down at 200 sits directly after it.
constexpr QRect labelAt(int x, int y) {
    return {x, y + 2, 128, 20};
}
constexpr QRect editAt(int x, int y) {
    return {x + 130, y, 70, 24};
}
constexpr QRect spinAt(int x, int y) {
    return {x + 200, y, 18, 24};
}
// The first row lies 26 px below the group top, under the caption, and rows are 30 px apart. For
// example, rowY(kServiceTop, 1) = 214 + 26 + 30 = 270.
constexpr int rowY(int top, int row) {
    return top + 26 + row * 30;
}
// Column 0 starts at x 16 and any other column number at x 326. A port row's type list goes at col
// + 222, 4 px past the up-down, which ends at col + 218.
constexpr int col(int c) {
    return c == 0 ? 16 : 326;
}

// A label, its spin edit and up-down at column c, row r of a group.
#define CW_SPIN_ROW(label, edit, spin, group, top, c, r)                   \
    {label, K::Label, 0, group, labelAt(col(c), rowY(top, r)), #label},    \
        {edit, K::Custom, kNoText, group, editAt(col(c), rowY(top, r))}, { \
        spin, K::Custom, kNoText, group, spinAt(col(c), rowY(top, r))      \
    }
// A service port row with its type list.
#define CW_PORT_ROW(label, k, c, r)                                              \
    CW_SPIN_ROW(label, kPortEdits[k], kPortSpins[k], 1716, kServiceTop, c, r), { \
        kFirstTypeList + (k), K::DropList, kNoText, 1716,                        \
            QRect(col(c) + 222, rowY(kServiceTop, r), 60, 24)                    \
    }

// CW_PORT_ROW(1721, 0, 0, 1) expands to label 1721, kPortEdits[0], kPortSpins[0] and list
// kFirstTypeList + 0 in group 1716. The seven port rows fill rows 1 to 4 of column 0 and rows 1 to
// 3 of column 1. The test interval takes row 4 of column 1.
constexpr ControlSpec kControls[] = {
    {kPcGroup, K::GroupBox, 0, 0, {8, kPcTop, 624, 130}, "Radio to PC network"},
    {1701, K::Label, 0, kPcGroup, labelAt(16, rowY(kPcTop, 0)), "Radio IP address"},
    {kRadioIp, K::Custom, kNoText, kPcGroup, {146, rowY(kPcTop, 0), 170, 24}},
    {1703, K::Label, 0, kPcGroup, labelAt(16, rowY(kPcTop, 1)), "Server IP address"},
    {kServerIp, K::Label, kNoText, kPcGroup, {146, rowY(kPcTop, 1) + 2, 170, 20}},
    {1705, K::Label, 0, kPcGroup, labelAt(16, rowY(kPcTop, 2)), "Subnet mask"},
    {kSubnetMask, K::Label, kNoText, kPcGroup, {146, rowY(kPcTop, 2) + 2, 170, 20}},
    {1707, K::Label, 0, kPcGroup, {340, rowY(kPcTop, 0) + 2, 200, 20}, "Forward data to PC"},
    {kForwardToPc, K::CheckBox, kNoText, kPcGroup, {550, rowY(kPcTop, 0), 22, 24}, ""},

    {1708, K::GroupBox, 0, 0, {8, kRadioTop, 624, 60}, "Radio to radio network"},
    CW_SPIN_ROW(1711, kRadioSubnet, kRadioSubnetSpin, 1708, kRadioTop, 0, 0),

    {1716, K::GroupBox, 0, 0, {8, kServiceTop, 624, 186}, "Radio services"},
    {1717, K::Label, 0, 1716, labelAt(16, rowY(kServiceTop, 0)), "RRS/GPS radio ID"},
    {kRrsId, K::Custom, kNoText, 1716, {146, rowY(kServiceTop, 0), 120, 24}},
    CW_PORT_ROW(1721, 0, 0, 1),
    CW_PORT_ROW(1724, 1, 0, 2),
    CW_PORT_ROW(1727, 2, 0, 3),
    CW_PORT_ROW(1730, 3, 0, 4),
    CW_PORT_ROW(1733, 4, 1, 1),
    CW_PORT_ROW(1749, 5, 1, 2),
    CW_PORT_ROW(1755, 6, 1, 3),
    CW_SPIN_ROW(1736, kTestInterval, kTestIntervalSpin, 1716, kServiceTop, 1, 4),

    {1739, K::GroupBox, 0, 0, {8, kRrsTop, 624, 100}, "RRS service"},
    CW_SPIN_ROW(1740, kRrsDelay, kRrsDelaySpin, 1739, kRrsTop, 0, 0),
    CW_SPIN_ROW(1743, kRrsCount, kRrsCountSpin, 1739, kRrsTop, 1, 0),
    CW_SPIN_ROW(1746, kRrsInterval, kRrsIntervalSpin, 1739, kRrsTop, 0, 1),
};

#undef CW_PORT_ROW
#undef CW_SPIN_ROW

// Only Custom controls are made here, and every other kind gets nullptr. The radio IP gets the IP
// control and the RRS ID a CHyEdit. An id FindNetworkSpin finds gets a CSpanEdit, and any other
// Custom id, the up-downs, gets a CUpDown.
QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    if (c.kind != K::Custom) return nullptr;
    if (c.id == kRadioIp) return new CIpAddressCtrl(host);
    if (c.id == kRrsId) return new CHyEdit(host);
    if (FindNetworkSpin(c.id)) return new CSpanEdit(host);
    return new CUpDown(host);
}

// The rows: every spin field stores through the page's store; the rest have rules of their own.
const std::vector<form::Row<CNetworkView>>& rows() {
    // The table is a function-local static, built once on the first call and shared by every
    // CNetworkView.
    static const auto table = [] {
        std::vector<form::Row<CNetworkView>> r;
        // Each spin edit gets an Int row with its up-down, so a commit goes through store(). A
        // spin marked reloads asks for kLoad after the commit, and the others ask for kShow.
        for (const NetworkSpin& s : NetworkSpins())
            r.push_back({.control = s.edit,
                         .coding = Coding::Int,
                         .upDown = s.upDown,
                         .after = s.reloads ? kLoad : kShow});
        // The type lists use Index coding, so OnTypeSelChange receives the selected position and
        // not the type number.
        for (int k = 0; k < kServiceCount; ++k)
            r.push_back({.control = kFirstTypeList + k,
                         .coding = Coding::Index,
                         .after = kShow,
                         .special = &CNetworkView::OnTypeSelChange});
        // This row names no after step; its handler reloads and shows the page itself.
        r.push_back({.control = kForwardToPc,
                     .coding = Coding::Check,
                     .special = &CNetworkView::OnForwardToPcClicked});
        // The RRS ID commits as text when its edit loses focus. kLoad then shows it again, because
        // LoadPage is what fills that edit.
        r.push_back({.control = kRrsId,
                     .coding = Coding::Text,
                     .after = kLoad,
                     .special = &CNetworkView::OnRrsIdKillFocus});
        return r;
    }();
    return table;
}

}  // namespace

const DialogTemplate kNetworkTemplate{230, "Network", 640, 516, kControls};

// binder_ is initialised with *this before this body runs, so it can be connected to the form that
// CPageView built.
CNetworkView::CNetworkView(PageContext& ctx) : CPageView(ctx, kNetworkTemplate, makeControl) {
    binder_.connect(form_, rows());
    // The connection is kept so the destructor can cut it.
    ipChanged_ = connect(form_.item<CIpAddressCtrl>(kRadioIp), &CIpAddressCtrl::fieldChanged, this,
                         [this] { OnIpAddressFieldChanged(); });
    // The background click hands the focus to the group box, so the edit that held it commits.
    form_.item(kPcGroup)->setFocusPolicy(Qt::ClickFocus);
}

// The widgets outlive the page's members: a field left while the page is torn down must reach
// nothing.
CNetworkView::~CNetworkView() {
    disconnect(ipChanged_);
}

void CNetworkView::OnUpdate() {
    CPageView::OnUpdate();
    {
        // While filling lives, binder_.filling() is true, so values written into widgets here are
        // not taken as edits. The block closes it before LoadPage opens its own.
        form::Binder<CNetworkView>::Filling filling(binder_);
        for (const NetworkSpin& s : NetworkSpins()) {
            auto* edit = form_.item<CSpanEdit>(s.edit);
            edit->m_nMin = s.min;
            edit->m_nMax = s.max;
            edit->m_nStep = s.step;
            edit->m_bWrap = 1;
            edit->m_bSpecialOn = 0;
            edit->setTextLimit(s.chars);
        }
        for (int k = 0; k < kServiceCount; ++k) {
            auto* list = form_.item<QComboBox>(kFirstTypeList + k);
            // The list is cleared first so a repeated OnUpdate does not append a second set. The
            // entries are type numbers, so a position is type − kFirstServiceType, and ShowValues
            // passes positions.
            list->clear();
            for (int type = kFirstServiceType; type <= kLastServiceType; ++type)
                list->addItem(QString::number(type));
        }
    }
    // LoadPage already ends with ShowValues, so the values are shown twice here.
    LoadPage();
    ShowValues();
}

void CNetworkView::LoadPage() {
    {
        form::Binder<CNetworkView>::Filling filling(binder_);
        // The doc is read once for all three load-time values. The RRS ID goes into its edit as
        // decimal text.
        const NetworkLoad load = LoadNetworkValues(doc());
        binder_.show(kRadioSubnet, load.radioSubnet);
        form_.item(kRrsId)->setEnabled(load.rrsIdEnabled);
        binder_.show(kRrsId, std::to_string(load.rrsId));
    }
    ShowValues();
}

void CNetworkView::ShowValues() {
    form::Binder<CNetworkView>::Filling filling(binder_);
    // Each call takes every value afresh from the doc. The server IP and subnet mask are plain
    // labels that show IpText of the stored addresses.
    const NetworkValues v = ShowNetworkValues(doc());
    form_.item<CIpAddressCtrl>(kRadioIp)->setAddress(v.radioIp);
    form_.item<QLabel>(kServerIp)->setText(qtext(IpText(v.serverIp)));
    form_.item<QLabel>(kSubnetMask)->setText(qtext(IpText(v.subnetMask)));
    binder_.show(kForwardToPc, v.forwardToPc ? 1 : 0);
    // k runs from 0 to kServiceCount − 1 over both the port edits and the type lists, with the
    // same index into ports and typePositions.
    for (int k = 0; k < kServiceCount; ++k) {
        binder_.show(kPortEdits[static_cast<std::size_t>(k)], v.ports[static_cast<std::size_t>(k)]);
        binder_.show(kFirstTypeList + k, v.typePositions[static_cast<std::size_t>(k)]);
    }
    binder_.show(kTestInterval, v.testInterval);
    // Each RRS timing edit and its up-down are enabled or disabled together by one flag.
    for (int id :
         {kRrsDelay, kRrsDelaySpin, kRrsCount, kRrsCountSpin, kRrsInterval, kRrsIntervalSpin})
        form_.item(id)->setEnabled(v.rrsTimingsEnabled);
    binder_.show(kRrsDelay, v.rrsDelay);
    binder_.show(kRrsCount, v.rrsCount);
    binder_.show(kRrsInterval, v.rrsInterval);
}

void CNetworkView::OnIpAddressFieldChanged() {
    // setAddress in ShowValues runs under Filling. This check keeps that shown address from being
    // stored back as an edit.
    if (binder_.filling()) return;
    StoreRadioIp(doc(), form_.item<CIpAddressCtrl>(kRadioIp)->octets());
    ShowValues();
}

void CNetworkView::OnForwardToPcClicked(int, const form::Value& v) {
    // LoadPage ends with ShowValues, so the second call repeats the show. The channel editor page
    // is then refreshed too.
    SetForwardToPc(doc(), v.number != 0);
    LoadPage();
    ShowValues();
    ctx().refreshPage(PageId::ChannelEditor);
}

void CNetworkView::OnRrsIdKillFocus(int, const form::Value& v) {
    CommitRrsId(doc(), v.text);
}

// Subtracting kFirstTypeList turns the list id into the service index, 0 to 6. v.number is the
// list position chosen.
void CNetworkView::OnTypeSelChange(int control, const form::Value& v) {
    StoreServiceType(doc(), control - kFirstTypeList, v.number);
}

// The binder calls this for the spin rows, since they have no handler of their own. control is the
// edit's id.
void CNetworkView::store(int control, const form::Value& v) {
    StoreNetworkSpin(doc(), control, v.number);
}

void CNetworkView::runAfter(unsigned steps) {
    // kLoad is tested first and excludes kShow, because LoadPage already includes ShowValues.
    if (steps & kLoad)
        LoadPage();
    else if (steps & kShow)
        ShowValues();
}

void CNetworkView::mouseReleaseEvent(QMouseEvent* e) {
    // The focus moves to the group box, which takes click focus since the constructor set it. The
    // edit that held the focus then commits before the base class handles the click.
    form_.item(kPcGroup)->setFocus(Qt::MouseFocusReason);
    CPageView::mouseReleaseEvent(e);
}

}  // namespace cw
