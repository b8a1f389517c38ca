// The lone worker page (template 221) and the man down page (template 233): their forms,
// set-up, and what showing does beyond the field rows.

#include "pages/settings/worker_safety_view.h"

#include "image/dmr_doc.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/settings_controls.h"
#include "rules/settings/settings_fields.h"
#include "rules/settings/settings_form_rules.h"
#include "widgets/edit_span.h"

namespace cw {

namespace {

using K = ControlKind;
using namespace worker;

// Row geometry shared by both pages: a 200-wide label at x 20, set 2 px below the row top of the
// 24-high control beside it.
constexpr QRect labelAt(int y) {
    return {20, y + 2, 200, 20};
}
// Controls start at x 224, just past the label's right edge (20 + 200).
constexpr QRect controlAt(int y, int width) {
    return {224, y, width, 24};
}
// The up-down sits right after a 70-wide spin edit: for the row at y 66 the edit is {224, 66, 70,
// 24} and the up-down {294, 66, 18, 24}.
constexpr QRect upDownAt(int y) {
    return {224 + 70, y, 18, 24};
}

constexpr ControlSpec kLoneControls[] = {
    {kLoneGroup, K::GroupBox, 0, 0, {8, 8, 324, 130}, "Lone worker"},
    {1149, K::Label, 0, kLoneGroup, labelAt(36), "Lone worker"},
    {kLoneOn, K::CheckBox, kNoText, kLoneGroup, controlAt(36, 22)},
    {1143, K::Label, 0, kLoneGroup, labelAt(66), "Response time [min]"},
    {kResponse, K::Custom, kNoText, kLoneGroup, controlAt(66, 70)},
    {kResponseSpin, K::Custom, kNoText, kLoneGroup, upDownAt(66)},
    {1146, K::Label, 0, kLoneGroup, labelAt(96), "Reminder time [s]"},
    {kReminder, K::Custom, kNoText, kLoneGroup, controlAt(96, 70)},
    {kReminderSpin, K::Custom, kNoText, kLoneGroup, upDownAt(96)},
};

constexpr ControlSpec kDownControls[] = {
    {kDownGroup, K::GroupBox, 0, 0, {8, 8, 324, 160}, "Man down"},
    {1510, K::Label, 0, kDownGroup, labelAt(36), "Man down"},
    {kDownOn, K::CheckBox, kNoText, kDownGroup, controlAt(36, 22)},
    {1501, K::Label, 0, kDownGroup, labelAt(66), "Trigger entry delay [s]"},
    {kEntryDelay, K::Custom, kNoText, kDownGroup, controlAt(66, 70)},
    {kEntryDelaySpin, K::Custom, kNoText, kDownGroup, upDownAt(66)},
    {1504, K::Label, 0, kDownGroup, labelAt(96), "Trigger exit delay [s]"},
    {kExitDelay, K::DropList, kNoText, kDownGroup, controlAt(96, 88)},
    {1507, K::Label, 0, kDownGroup, labelAt(126), "Pre-alert time [s]"},
    {kPreAlert, K::Custom, kNoText, kDownGroup, controlAt(126, 70)},
    {kPreAlertSpin, K::Custom, kNoText, kDownGroup, upDownAt(126)},
};

// The spin edits and their up-downs.
QWidget* makeSpin(const ControlSpec& c, QWidget* host) {
    // Non-custom kinds return nullptr, so check boxes, labels and the exit delay drop list are
    // left to the form builder.
    if (c.kind != K::Custom) return nullptr;
    if (c.id == kResponseSpin || c.id == kReminderSpin || c.id == kEntryDelaySpin ||
        c.id == kPreAlertSpin)
        return new CUpDown(host);
    // Any other custom id becomes a span edit: the response, reminder, entry delay and pre-alert
    // fields.
    return new CSpanEdit(host);
}

}  // namespace

const DialogTemplate kLoneWorkerTemplate{kLoneWorkerDialog, "Lone Worker", 340, 146, kLoneControls};
const DialogTemplate kManDownTemplate{kManDownDialog, "Man Down", 340, 176, kDownControls};

// --- lone worker -------------------------------------------------------------------------------

CLoneWorkerView::CLoneWorkerView(PageContext& ctx)
    : CFieldFormView(kLoneWorkerTemplate, makeSpin, ctx, kLoneGroup) {}

void CLoneWorkerView::OnUpdate() {
    // Base set-up runs first; the spins then get their limits from the rules before LoadPage puts
    // values into them.
    CPageView::OnUpdate();
    for (const FormSpin& s : LoneWorkerSpins()) setUpSpin(s);
    LoadPage();
}

void CLoneWorkerView::beforeShow() {
    // The reminder's upper bound is whatever RepairLoneWorker returns for the image, recomputed on
    // every show so it follows the current response time.
    setSpinRange(kReminder, 0, RepairLoneWorker(doc().image()));
}

void CLoneWorkerView::afterShow() {
    // Only a stored value of exactly 1 counts as on; any other value leaves the four timer
    // controls disabled.
    const bool on = FormFieldValue(doc().image(), kLoneWorkerDialog, kLoneOn) == 1;
    setEnabled({kResponse, kResponseSpin, kReminder, kReminderSpin}, on);
}

// --- man down ----------------------------------------------------------------------------------

CManDownView::CManDownView(PageContext& ctx)
    : CFieldFormView(kManDownTemplate, makeSpin, ctx, kDownGroup) {}

void CManDownView::OnUpdate() {
    CPageView::OnUpdate();
    for (const FormSpin& s : ManDownSpins()) setUpSpin(s);
    // The exit delay entries are built from the program language source and refilled on each
    // set-up.
    fillList(kExitDelay, ExitDelayEntries(programLangSource()));
    LoadPage();
}

void CManDownView::beforeShow() {
    // The pre-alert bound comes from RepairManDown each time the page is shown, as the reminder
    // does on the lone worker page.
    setSpinRange(kPreAlert, 0, RepairManDown(doc().image()));
}

void CManDownView::afterShow() {
    const bool on = FormFieldValue(doc().image(), kManDownDialog, kDownOn) == 1;
    setEnabled({kEntryDelay, kEntryDelaySpin, kExitDelay, kPreAlert, kPreAlertSpin}, on);
}

}  // namespace cw
