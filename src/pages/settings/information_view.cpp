/*
 * Shows the radio's identity: read-only edits for model, serial, host version and programming
 * date, and two band-model drop-down lists filled from the settings file. OnUpdate fills the
 * lists, and LoadPage reads every value through ShowInformationValues and puts it into the
 * controls. The filling_ flag is set around each programmatic fill, so the two signal handlers
 * ignore what the page writes itself. One handler commits the serial when its edit loses the
 * focus; the other commits a band-model choice. The destructor breaks those connections.
 */
#include "pages/settings/information_view.h"

#include <QComboBox>

#include "image/dmr_doc.h"
#include "rules/settings/info_rules.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/combo_fill.h"
#include "widgets/edit_hy.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

using K = ControlKind;
using namespace info;

// The rows sit 34 pixels apart; row 2, for example, puts its label at y 88 and its control at y
// 86.
constexpr QRect labelAt(int row) {
    return {16, 20 + row * 34, 150, 20};
}
constexpr QRect controlAt(int row) {
    return {170, 18 + row * 34, 320, 24};
}

constexpr ControlSpec kControls[] = {
    {kModelLabel, K::Label, 0, 0, labelAt(0), "Model"},
    {kModel, K::Custom, kNoText, 0, controlAt(0)},
    {4000, K::Label, 0, 0, labelAt(1), "Serial number"},
    {kSerial, K::Custom, kNoText, 0, controlAt(1)},
    {4014, K::Label, 0, 0, labelAt(2), "Host version"},
    {kHostVersion, K::Custom, kNoText, 0, controlAt(2)},
    {4008, K::Label, 0, 0, labelAt(3), "Frequency range A"},
    {kUhfModels, K::DropList, kNoText, 0, controlAt(3)},
    {4010, K::Label, 0, 0, labelAt(4), "Frequency range B"},
    {kVhfModels, K::DropList, kNoText, 0, controlAt(4)},
    {4016, K::Label, 0, 0, labelAt(5), "Last programmed"},
    {kProgramDate, K::Custom, kNoText, 0, controlAt(5)},
};

// Every Custom control of this template becomes a read-only CHyEdit; every other kind gets a null
// result from this maker.
QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    if (c.kind != K::Custom) return nullptr;
    auto* e = new CHyEdit(host);
    e->setReadOnly(true);
    return e;
}

// Any index outside the list, such as -1 or a value past the count, leaves the list with no
// selection.
void select(QComboBox* combo, int index) {
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

}  // namespace

const DialogTemplate kInformationTemplate{150, "Radio Information", 510, 230, kControls};

CInformationView::CInformationView(PageContext& ctx)
    : CPageView(ctx, kInformationTemplate, makeControl) {
    // Disabled, as the template has them.
    form_.item(kUhfModels)->setEnabled(false);
    form_.item(kVhfModels)->setEnabled(false);
    // The connection is kept so the destructor can cut it.
    connections_.push_back(connect(form_.item<CHyEdit>(kSerial), &CHyEdit::killFocus, this, [this] {
        if (!filling_) OnSerialKillFocus();
    }));
    for (int id : {kUhfModels, kVhfModels})
        connections_.push_back(
            connect(form_.item<QComboBox>(id), &QComboBox::activated, this, [this] {
                if (!filling_) OnBandModelSelChange();
            }));
}

// The widgets outlive the page's members: the serial edit losing the focus while the page is
// torn down must reach nothing.
CInformationView::~CInformationView() {
    for (const QMetaObject::Connection& c : connections_) disconnect(c);
}

void CInformationView::OnUpdate() {
    CPageView::OnUpdate();
    filling_ = true;
    fillCombo(form_.item<QComboBox>(kUhfModels), BandModelNames(g_Setting.sSettingFile, "modelU"));
    fillCombo(form_.item<QComboBox>(kVhfModels), BandModelNames(g_Setting.sSettingFile, "modelV"));
    filling_ = false;
    LoadPage();
}

void CInformationView::LoadPage() {
    filling_ = true;
    const InformationValues v = ShowInformationValues(doc());
    form_.item<CHyEdit>(kModel)->setTextBytes(v.model);
    auto* serial = form_.item<CHyEdit>(kSerial);
    // The serial edit is forced back to read-only on every reload.
    serial->setReadOnly(true);
    serial->setTextBytes(v.serial);
    form_.item<CHyEdit>(kHostVersion)->setTextBytes(v.hostVersion);
    select(form_.item<QComboBox>(kUhfModels), v.uhfModel);
    select(form_.item<QComboBox>(kVhfModels), v.vhfModel);
    form_.item<CHyEdit>(kProgramDate)->setTextBytes(v.programDate);
    filling_ = false;
}

void CInformationView::OnSerialKillFocus() {
    // The serial is committed, and the reload then shows what was actually stored.
    CommitSerialText(doc(), form_.item<CHyEdit>(kSerial)->textBytes());
    LoadPage();
}

void CInformationView::OnBandModelSelChange() {
    // Passes both lists' current positions, an OK/Cancel warning whose OK allows the change, and a
    // callback that refreshes every view.
    const bool changed = ChangeBandModels(
        doc(), form_.item<QComboBox>(kUhfModels)->currentIndex(),
        form_.item<QComboBox>(kVhfModels)->currentIndex(),
        [this] {
            return ctx().messageBoxKey(this, "IDS_CONFIRM_FREQ", "IDS_CONFIRM",
                                       MsgButtons::OkCancel, MsgIcon::Warning) == MsgResult::Ok;
        },
        [this] { ctx().updateAllViews(); });
    if (!changed) LoadPage();  // the stored selections again
}

}  // namespace cw
