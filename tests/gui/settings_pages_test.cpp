// The network page, the general parameter page with its password locks and the radio
// information page, driven through their widgets on a document made from the defaults: what
// typing, clicking and leaving the controls store, what showing repairs, the enabling rules,
// the confirmation dialog, and the refreshes of the other pages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_settings_records.h"
#include "pages/settings/information_view.h"
#include "pages/settings/network_view.h"
#include "pages/settings/parameter_view.h"
#include "pages/settings/password_affirm_dlg.h"
#include "platform/profile.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/info_rules.h"
#include "rules/settings/network_rules.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_ops.h"
#include "support/channel_page_fixture.h"
#include "support/patience.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_ip.h"
#include "widgets/edit_radio.h"
#include "widgets/edit_span.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

using Net = NetworkSettings;

// Service k's row: its port word, then its type byte.
std::uint32_t portAt(int k) {
    // The row is indexed straight from the table; the port word sits at the row's start and the
    // type byte two bytes later, as the tests' portAt(k) + 2 writes show.
    return Net::Services[k];
}

// Shared helpers for the three settings pages: each page stores a control's value when the control
// loses the focus, so every edit here is committed by moving the focus elsewhere rather than by
// pressing a key.
class SettingsPageTest : public ChannelPageTest {
  protected:
    template <class T>
    static T* item(CPageView* page, int id) {
        // Looks a control up by its form id; the tests dereference the result without checking, so
        // a wrong id shows up as a crash rather than a failed expectation.
        return page->form().item<T>(id);
    }
    // Types into a line edit that holds the focus, then moves the focus to `next` (its commit).
    void typeAndLeave(QLineEdit* edit, const QString& text, QWidget* next) {
        // Focus events are only delivered in the active window, so a dialog that has just closed
        // could otherwise swallow the commit.
        activate(edit->window());
        edit->setFocus();
        QApplication::processEvents();
        // With the whole text selected, typing replaces it; for an empty text, one Backspace
        // deletes the selection, so "" leaves the edit empty.
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        // Moving the focus to `next` is what makes the page store the text; processEvents lets the
        // focus-out handlers run before the caller checks the image.
        next->setFocus();
        QApplication::processEvents();
    }
    // Focus changes reach the widgets only in the active window (a closed dialog may leave
    // none active).
    static void activate(QWidget* window) {
        // Already active: re-activating could needlessly wait on the window manager.
        if (window->isActiveWindow()) return;
        window->activateWindow();
        // ASSERT in a void helper only ends this helper, not the test, so the caller carries on
        // even if activation timed out.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, cw::test::kPatienceMs));
    }
    static void choose(QComboBox* combo, int position) {
        // setCurrentIndex does not emit activated in Qt, and the pages react to activated (a
        // user's choice), so it is emitted by hand with the same position.
        combo->setCurrentIndex(position);
        emit combo->activated(position);
    }
    static void arrow(CPageView* page, int upDown, bool up) {
        // The up/down control's buttons are clicked, so the page's own step and wrap logic runs,
        // not a direct setValue.
        auto* arrows = item<CUpDown>(page, upDown);
        click(up ? arrows->upButton() : arrows->downButton());
    }
    // Converted through the GBK helper so expectations can be written as plain std::string
    // literals.
    static std::string text(QLineEdit* edit) { return gbkText(edit->text()); }
};

// --- network page -----------------------------------------------------------------------------

class NetworkPageTest : public SettingsPageTest {
  protected:
    // Each test gets a fresh network page built on the fixture's context and document and opened,
    // so LoadPage has already run.
    void SetUp() override {
        page = std::make_unique<CNetworkView>(ctx);
        open(page.get());
    }
    template <class T>
    T* at(int id) {
        return item<T>(page.get(), id);
    }
    // A group box on the same page serves as the focus target that makes an edit lose the focus.
    QWidget* elsewhere() { return at<QWidget>(net::kPcGroup); }
    std::unique_ptr<CNetworkView> page;
};

// Each row types all four octets and checks what was stored, what is shown and the server address
// that the page derives from it.
TEST_F(NetworkPageTest, TypedAddressKeepsItsOctetRulesAndTheServerFollows) {
    auto* ip = at<CIpAddressCtrl>(net::kRadioIp);
    // The default server address shown next is the radio address with the last octet plus one.
    EXPECT_EQ(ip->address(), 0xC0A80A01u);  // a new image: 192.168.10.1
    EXPECT_EQ(at<QLabel>(net::kServerIp)->text(), "192.168.10.2");
    EXPECT_EQ(at<QLabel>(net::kSubnetMask)->text(), "255.255.255.0");

    struct Case {
        const char* octets[4];
        const char* radio;
        const char* server;
    };
    const Case cases[] = {
        {{"10", "1", "2", "0"}, "192.1.2.1", "192.1.2.2"},
        {{"230", "5", "6", "255"}, "222.5.6.253", "222.5.6.254"},
        {{"", "", "", ""}, "192.0.0.1", "192.0.0.2"},
    };
    for (const Case& c : cases) {
        // Every octet is committed on its own, so the page corrects the address after each field,
        // not once at the end.
        for (int i = 0; i < 4; ++i) typeAndLeave(ip->field(i), c.octets[i], elsewhere());
        EXPECT_EQ(IpText(get(doc->image().data(), Net::ConsoleIp)), c.radio);
        EXPECT_EQ(IpText(get(doc->image().data(), Net::ServerIp)), c.server);
        // The edit is refreshed with the corrected value, so a later focus-out cannot store the
        // typed text again.
        EXPECT_EQ(IpText(ip->address()), c.radio);  // the corrected address is shown back
        EXPECT_EQ(at<QLabel>(net::kServerIp)->text().toStdString(), c.server);
    }
}

TEST_F(NetworkPageTest, SpinFieldsStoreClampedSteppedAndWrappedValues) {
    // Port 80 lies below the allowed range and is raised to 1024, both in the little-endian word
    // and in the edit.
    auto* port = at<CSpanEdit>(net::kPortEdits[1]);
    typeAndLeave(port, "80", elsewhere());
    EXPECT_EQ(u16le(doc->at(portAt(1))), 1024);
    EXPECT_EQ(port->text(), "1024");

    // The custom message port's arrows wrap like the others.
    auto* custom = at<CSpanEdit>(net::kPortEdits[6]);
    // From the top value 65535 the up arrow wraps to the bottom (1024), and the down arrow wraps
    // back to the top.
    typeAndLeave(custom, "65535", elsewhere());
    arrow(page.get(), net::kPortSpins[6], true);
    EXPECT_EQ(u16le(doc->at(portAt(6))), 1024);
    arrow(page.get(), net::kPortSpins[6], false);
    EXPECT_EQ(u16le(doc->at(portAt(6))), 65535);
    EXPECT_EQ(custom->text(), "65535");

    // The RRS timings are stored as step counts, not as typed: 12 shows 10 with 2 stored, 7 shows
    // 5 with 1 stored, 25 shows 20 with 2 stored; the shown text is rebuilt from the stored byte.
    typeAndLeave(at<CSpanEdit>(net::kRrsDelay), "12", elsewhere());
    EXPECT_EQ(*doc->at(0x5480), 2);
    EXPECT_EQ(at<CSpanEdit>(net::kRrsDelay)->text(), "10");
    typeAndLeave(at<CSpanEdit>(net::kRrsCount), "7", elsewhere());
    EXPECT_EQ(*doc->at(0x5481), 1);
    EXPECT_EQ(at<CSpanEdit>(net::kRrsCount)->text(), "5");
    typeAndLeave(at<CSpanEdit>(net::kRrsInterval), "25", elsewhere());
    EXPECT_EQ(*doc->at(0x5482), 2);
    EXPECT_EQ(at<CSpanEdit>(net::kRrsInterval)->text(), "20");

    // A typed subnet of 200 is held at 126 in the image.
    typeAndLeave(at<CSpanEdit>(net::kRadioSubnet), "200", elsewhere());
    EXPECT_EQ(ref(doc->image().data(), Net::RadioSubnet), 126);
}

// One click of the forward box switches the RRS controls off and asks the fixture to refresh the
// channel editor once; a second click restores both.
TEST_F(NetworkPageTest, ForwardingDisablesTheRrsIdAndTimingsAndRefreshesTheChannelEditor) {
    const int rrs[] = {net::kRrsId,        net::kRrsDelay,    net::kRrsDelaySpin,   net::kRrsCount,
                       net::kRrsCountSpin, net::kRrsInterval, net::kRrsIntervalSpin};
    click(at<QCheckBox>(net::kForwardToPc));
    // Only the low two bits of the flag byte are checked: 2 when forwarding, 0 after the second
    // click.
    EXPECT_EQ(*doc->at(Net::ForwardToPc.byte) & 3, 2);
    for (int id : rrs) EXPECT_FALSE(at<QWidget>(id)->isEnabled()) << id;
    // Forwarding leaves every service port and type list usable; only the RRS group is switched
    // off.
    for (int k = 0; k < net::kServiceCount; ++k) {
        EXPECT_TRUE(at<QWidget>(net::kPortEdits[static_cast<std::size_t>(k)])->isEnabled());
        EXPECT_TRUE(at<QWidget>(net::kFirstTypeList + k)->isEnabled());
    }
    // `refreshed` collects the pages the view asked the context to refresh, so exactly one channel
    // editor refresh per click is expected.
    EXPECT_EQ(refreshed, std::vector<PageId>{PageId::ChannelEditor});

    click(at<QCheckBox>(net::kForwardToPc));
    EXPECT_EQ(*doc->at(Net::ForwardToPc.byte) & 3, 0);
    for (int id : rrs) EXPECT_TRUE(at<QWidget>(id)->isEnabled()) << id;
    EXPECT_EQ(refreshed, (std::vector<PageId>{PageId::ChannelEditor, PageId::ChannelEditor}));
}

TEST_F(NetworkPageTest, RrsIdTextIsClampedAndShownAgain) {
    auto* id = at<CHyEdit>(net::kRrsId);
    // The ID is kept between 1 and 16776415: too large or too long is set to the top, zero or
    // non-digits to 1, and the clamped text is written back into the edit.
    const std::pair<const char*, const char*> cases[] = {
        {"20000000", "16776415"},
        {"0", "1"},
        {"abc", "1"},
        {"123456789012345678901234567890", "16776415"},
        {"4242", "4242"},
    };
    for (const auto& [typed, shown] : cases) {
        typeAndLeave(id, typed, elsewhere());
        EXPECT_EQ(text(id), shown) << typed;
    }
    // Only the last row (4242) remains in the image, since every row commits over the previous
    // one.
    EXPECT_EQ(get(doc->image().data(), Net::ServiceRadioId), 4242u);
}

// Invalid values are written straight into the image, then LoadPage both shows and stores the
// repaired values.
TEST_F(NetworkPageTest, ReloadRepairsWhatTheImageHoldsAndTypeListsStorePositions) {
    // Port 2 at zero is repaired to 3004, which fits the default series 3002 + k seen in the spin
    // test.
    setU16le(doc->at(portAt(2)), 0);
    *doc->at(portAt(5) + 2) = 0;
    ref(doc->image().data(), Net::RadioSubnet) = 0;
    set(doc->image().data(), Net::ServiceRadioId, 0);
    // Reloading outside a user edit still writes the repairs back into the image, as the following
    // checks of the stored bytes show.
    page->LoadPage();
    EXPECT_EQ(at<CSpanEdit>(net::kPortEdits[2])->text(), "3004");
    EXPECT_EQ(u16le(doc->at(portAt(2))), 3004);
    EXPECT_EQ(at<QComboBox>(net::kFirstTypeList + 5)->currentText(), "100");
    EXPECT_EQ(*doc->at(portAt(5) + 2), 100);
    EXPECT_EQ(at<CSpanEdit>(net::kRadioSubnet)->text(), "10");
    EXPECT_EQ(at<CHyEdit>(net::kRrsId)->text(), "1");

    // The type list has 33 entries; choosing the last position, 32, stores 127 in the row's type
    // byte, so the stored byte is not the list position itself.
    auto* types = at<QComboBox>(net::kFirstTypeList + 4);
    ASSERT_EQ(types->count(), 33);
    choose(types, 32);
    EXPECT_EQ(*doc->at(portAt(4) + 2), 127);
}

// --- general parameter page ------------------------------------------------------------------

class ParameterPageTest : public SettingsPageTest {
  protected:
    // Bit 0x04 of byte 1 is set first so the alias controls are enabled when the page is built.
    void SetUp() override {
        *doc->at(0x0001) = 0x04;  // the radio reported the alias capability
        network = std::make_unique<CNetworkView>(ctx);
        // The context's refresh hook reloads the network page, which lets a radio ID change be
        // seen in the network page's address control.
        ctx.onRefresh = [this](PageId p) {
            if (p == PageId::Network) network->LoadPage();
        };
        page = std::make_unique<CParameterView>(ctx);
        // The network page is opened before the parameter page so it has loaded before any refresh
        // request reaches it.
        open(network.get());
        open(page.get());
    }
    template <class T>
    T* at(int id) {
        return item<T>(page.get(), id);
    }
    // The basic group box is the focus target used to commit edits on this page.
    QWidget* elsewhere() { return at<QWidget>(param::kBasicGroup); }

    // Answers each confirmation dialog the page opens with `answer`, counting them.
    void onDialog(std::function<void(CPasswordAffirmDlg&)> answer) {
        // The count starts at zero for each call, and a timer left by an earlier call is deleted;
        // the QPointer reads null if the page already deleted it, and deleting null does nothing.
        dialogs = 0;
        delete answering;
        auto* timer = new QTimer(page.get());
        answering = timer;
        // Polling every 5 ms catches the modal dialog while its own event loop runs, because the
        // page's exec() blocks the test.
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, page.get(), [this, timer, answer] {
            auto* dlg = qobject_cast<CPasswordAffirmDlg*>(QApplication::activeModalWidget());
            // The "answered" property makes the callback run once per dialog, even when the answer
            // itself spins the event loop and the timer fires again.
            if (!dlg || dlg->property("answered").toBool()) return;
            dlg->setProperty("answered", true);
            ++dialogs;
            answer(*dlg);
            // The timer keeps polling while the dialog stays open (for example after a mismatch),
            // and stops once the answer has closed it.
            if (!dlg->isVisible()) timer->stop();
        });
        timer->start();
    }
    static void confirmWith(CPasswordAffirmDlg& dlg, const char* typed) {
        // setText bypasses key filtering, so the dialog's own validator is tested separately with
        // key clicks.
        dlg.edit()->setText(typed);
        click(dlg.form().item<QPushButton>(param::kAffirmOk));
    }

    std::unique_ptr<CNetworkView> network;
    std::unique_ptr<CParameterView> page;
    QPointer<QTimer> answering;
    int dialogs = 0;
};

// The controls are created and filled from the image but not visible to the user; isVisibleTo
// checks that relative to the page, independent of the test window's state.
TEST_F(ParameterPageTest, HiddenControlsAreBuiltHiddenAndStillLoaded) {
    const int hidden[] = {param::kBatterySave,
                          param::kScrambler,
                          param::kVox,
                          param::kVoxDelay,
                          param::kVoxDelaySpin,
                          param::kVoxLevel,
                          param::kTimeoutPreAlert,
                          param::kTimeoutRekey,
                          param::kTimeoutReset,
                          param::kSquelchLevel,
                          param::kCurrentZone,
                          param::kUserAssignedId,
                          param::kPowerOnIdInput,
                          param::kMinIdEdit,
                          param::kMaxIdEdit,
                          param::kSecondPrivateCallMatch,
                          param::kSecondGroupCallMatch,
                          param::kPanelKeyLock,
                          param::kChannelDisplayMode};
    for (int id : hidden) {
        ASSERT_NE(at<QWidget>(id), nullptr) << id;
        EXPECT_FALSE(at<QWidget>(id)->isVisibleTo(page.get())) << id;
    }
    // A hidden control is still loaded: the VOX delay of a new image reads 3.0.
    EXPECT_EQ(at<CSpanEdit>(param::kVoxDelay)->text(), "3.0");  // VOX delay of a new image
    EXPECT_EQ(at<QComboBox>(param::kCurrentZone)->count(), 1);
    EXPECT_EQ(at<QComboBox>(param::kCurrentZone)->currentIndex(), 0);
    EXPECT_EQ(at<CRadioEdit>(param::kMaxIdEdit)->text(), "16776415");
    EXPECT_TRUE(at<QWidget>(param::kRadioId)->isVisibleTo(page.get()));
    EXPECT_EQ(at<QLabel>(param::kRadioIdLabel)->text(), "Radio ID");
    EXPECT_EQ(at<QComboBox>(param::kBacklightMode)->currentIndex(), 1);
    // The transmit timeout list holds 98 entries.
    EXPECT_EQ(at<QComboBox>(param::kTxTimeout)->count(), 98);
}

// Out-of-range bytes are planted, and LoadPage shows and stores repaired values.
TEST_F(ParameterPageTest, ShowingRepairsWhatTheImageHolds) {
    *doc->at(0x5003) = 3 << 5;  // battery save mode 3
    *doc->at(0x5043) = 3;       // 300 ms
    *doc->at(0x5070) = 7;
    *doc->at(0x5000) = 0;
    *doc->at(kZoneCountAt) = 0;
    page->LoadPage();
    // A stored preamble of 3 is raised to 5, shown as 420.
    EXPECT_EQ(at<CSpanEdit>(param::kTxPreamble)->text(), "420");
    EXPECT_EQ(*doc->at(0x5043), 5);
    // A backlight mode of 7 is stored back as 2, which selects position 2, and in that mode the
    // backlight time is enabled.
    EXPECT_EQ(at<QComboBox>(param::kBacklightMode)->currentIndex(), 2);
    EXPECT_EQ(*doc->at(0x5070), 2);
    EXPECT_TRUE(at<QWidget>(param::kBacklightTime)->isEnabled());
    // Byte 0x5000 and the zone count at zero are both raised to 1.
    EXPECT_EQ(*doc->at(0x5000), 1);
    EXPECT_EQ(*doc->at(kZoneCountAt), 1);

    // Choosing position 0 of the backlight mode switches off the time edit together with its
    // arrows.
    choose(at<QComboBox>(param::kBacklightMode), 0);
    EXPECT_FALSE(at<QWidget>(param::kBacklightTime)->isEnabled());
    EXPECT_FALSE(at<QWidget>(param::kBacklightTimeSpin)->isEnabled());
}

TEST_F(ParameterPageTest, SpinEditsStoreInTheirEncodings) {
    // Keypad lock delay 7 is shown as 5 with 0 stored, so the stored byte counts steps above a
    // lowest value of 5.
    typeAndLeave(at<CSpanEdit>(param::kKeypadLockDelay), "7", elsewhere());
    EXPECT_EQ(at<CSpanEdit>(param::kKeypadLockDelay)->text(), "5");
    EXPECT_EQ(*doc->at(0x5020), 0);
    // After 300 is typed and clamped, the up arrow wraps around to the lowest value, 5.
    typeAndLeave(at<CSpanEdit>(param::kKeypadLockDelay), "300", elsewhere());
    arrow(page.get(), param::kKeypadLockDelaySpin, true);
    EXPECT_EQ(at<CSpanEdit>(param::kKeypadLockDelay)->text(), "5");
    // Typed call hang time 61 is held at 60.0 with 120 stored, half-second steps.
    typeAndLeave(at<CSpanEdit>(param::kCallHangTime), "61", elsewhere());
    EXPECT_EQ(at<CSpanEdit>(param::kCallHangTime)->text(), "60.0");
    EXPECT_EQ(*doc->at(0x5039), 120);
}

TEST_F(ParameterPageTest, RadioIdAcceptedRefreshesTheNetworkPageAndRefusedPutsTheLastTextBack) {
    MessageBoxRecorder boxes;
    auto* id = at<CRadioEdit>(param::kRadioId);
    // The top ID is accepted without a message, stored, and one network refresh follows.
    typeAndLeave(id, "16776415", elsewhere());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(get(doc->image().data(), RadioSettings::RadioDmrId), 16'776'415u);
    EXPECT_EQ(refreshed, std::vector<PageId>{PageId::Network});
    // The refreshed network page shows the radio address built from the subnet byte (10) and the
    // ID's three bytes: 16776415 is FF FC DF in hex, giving 10.255.252.223.
    EXPECT_EQ(IpText(item<CIpAddressCtrl>(network.get(), net::kRadioIp)->address()),
              "10.255.252.223");

    // Too large, zero and empty are each refused with a message, and the last accepted text,
    // 16776415, is put back.
    for (const char* refused : {"16776416", "0", ""}) {
        typeAndLeave(id, refused, elsewhere());
        EXPECT_EQ(text(id), "16776415") << refused;
    }
    ASSERT_EQ(boxes.shown().size(), 3u);
    // Only the first message's text is checked; the image and the refresh list stay as they were
    // after the accepted ID.
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_ID_OutRange"));
    EXPECT_EQ(get(doc->image().data(), RadioSettings::RadioDmrId), 16'776'415u);
    EXPECT_EQ(refreshed, std::vector<PageId>{PageId::Network});
    // Digits only, at most eight.
    id->setFocus();
    id->selectAll();
    // The edit's input rule drops the letter and stops at eight digits.
    QTest::keyClicks(id, "12a34567890");
    EXPECT_EQ(id->text(), "12345678");
}

// The radio ID's setter also rewrites the radio's IP address (0x5430, 192.168.10.1 in a new
// image): leaving the edit with the stored ID, tabbed through or typed again, must keep it.
TEST_F(ParameterPageTest, LeavingTheRadioIdStoresOnlyAChangedId) {
    struct Case {
        const char* typed;  // null: the focus passes through without a key
        std::vector<std::pair<std::uint32_t, std::uint8_t>> changed;  // the image bytes it sets
        std::size_t messages;
        std::size_t refreshes;
        const char* shown;
    };
    const Case cases[] = {
        {nullptr, {}, 0, 0, "1"},
        {"1", {}, 0, 0, "1"},
        {"01", {}, 0, 0, "1"},
        // ID 5, and the radio IP becomes the subnet (10) and the ID: 10.0.0.5.
        {"5", {{0x5030, 5}, {0x5430, 5}, {0x5431, 0}, {0x5432, 0}, {0x5433, 10}}, 0, 1, "5"},
        {"0", {}, 1, 0, "1"},
        {"16776416", {}, 1, 0, "1"},
    };
    MessageBoxRecorder boxes;
    // The whole image is copied once so every row starts from the same fresh bytes and can be
    // compared byte for byte.
    const std::vector<std::uint8_t> fresh(doc->at(0), doc->at(0) + IMAGE_SIZE);
    ASSERT_EQ(get(doc->image().data(), Net::ConsoleIp), 0xC0A80A01u);
    std::vector<std::uint8_t> expected;  // one buffer for every row: the image is 46 MB
    auto* id = at<CRadioEdit>(param::kRadioId);
    for (const Case& c : cases) {
        // Rows with a null typed text only pass the focus through, without a key.
        const std::string name = c.typed ? c.typed : "(tabbed through)";
        std::copy(fresh.begin(), fresh.end(), doc->at(0));
        // Both pages are reloaded after the reset so their shown text and the parameter page's
        // remembered last text match the fresh image.
        page->LoadPage();
        network->LoadPage();
        boxes.clear();
        refreshed.clear();
        if (c.typed) {
            typeAndLeave(id, c.typed, elsewhere());
        } else {
            id->setFocus();
            QApplication::processEvents();
            elsewhere()->setFocus();
            QApplication::processEvents();
        }
        expected = fresh;
        // The expected image is the fresh one plus the bytes the row lists; "01" counts as the
        // same ID 1, so it changes nothing.
        for (const auto& [at, value] : c.changed) expected[at] = value;
        const std::uint8_t* differs =
            std::mismatch(doc->at(0), doc->at(0) + IMAGE_SIZE, expected.begin()).first;
        EXPECT_EQ(differs, doc->at(0) + IMAGE_SIZE)
            << name << ": first difference at 0x" << std::hex << (differs - doc->at(0));
        EXPECT_EQ(boxes.shown().size(), c.messages) << name;
        EXPECT_EQ(refreshed.size(), c.refreshes) << name;
        EXPECT_EQ(text(id), c.shown) << name;
        // The page's remembered last text must match the shown text, since a refusal puts that
        // text back.
        EXPECT_EQ(page->lastShownText(param::kRadioId), c.shown) << name;
    }
}

TEST_F(ParameterPageTest, EnablingRulesAndRefreshes) {
    *doc->at(0x0001) = 0xFB;
    page->OnUpdate();
    for (int id : kCapabilityControls) EXPECT_FALSE(at<QWidget>(id)->isEnabled()) << id;
    *doc->at(0x0001) = 0xFF;
    page->OnUpdate();
    for (int id : kCapabilityControls) EXPECT_TRUE(at<QWidget>(id)->isEnabled()) << id;

    *doc->at(0x5290) = 9;
    click(at<QCheckBox>(param::kRecording));  // a new image records: now off
    // The recording flag is the high nibble of 0x5280.
    EXPECT_EQ(*doc->at(0x5280) >> 4, 0);
    EXPECT_FALSE(at<QWidget>(param::kRecordSelect)->isEnabled());
    EXPECT_FALSE(at<QWidget>(param::kRecordDelay)->isEnabled());
    EXPECT_EQ(*doc->at(0x5290), 9);

    refreshed.clear();
    click(at<QCheckBox>(param::kGps));
    // The GPS flag is bit 0 of 0x5200, and changing it asks for a channel editor refresh.
    EXPECT_EQ(*doc->at(0x5200) & 1, 0);
    EXPECT_EQ(refreshed, std::vector<PageId>{PageId::ChannelEditor});

    *doc->at(0x5044) = 2;
    // A stored 2 selects position 2, yet choosing position 2 stores 3, so showing and storing use
    // different mappings for this list.
    page->ShowValues();
    EXPECT_EQ(at<QComboBox>(param::kDataServer)->currentIndex(), 2);
    choose(at<QComboBox>(param::kDataServer), 2);
    EXPECT_EQ(*doc->at(0x5044), 3);

    // The alias edit commits its text through the document's alias setter.
    typeAndLeave(at<CHyEdit>(param::kAlias1), "Truck 12", elsewhere());
    EXPECT_EQ(doc->GetRadioAlias1Text(), "Truck 12");
}

TEST_F(ParameterPageTest, LocksSwitchedEitherWayEmptyThePassword) {
    // The lock record ties the check box to its flag byte and password; the test relies on
    // FindLockByCheck finding it.
    const PasswordLock& lock = *FindLockByCheck(param::kWriteLock);
    StorePassword(*doc, lock, "1234");
    // Switching the lock on writes 0xA5 into the flag and empties the stored password, enabling
    // the password edit.
    click(at<QCheckBox>(param::kWriteLock));
    EXPECT_EQ(ref(doc->image().data(), lock.flag), 0xA5);
    EXPECT_EQ(doc->GetWritePasswordText(), "");
    EXPECT_TRUE(at<QWidget>(param::kWritePassword)->isEnabled());
    StorePassword(*doc, lock, "1234");
    // Switching it off writes 0 and empties the password too, so either direction clears it.
    click(at<QCheckBox>(param::kWriteLock));
    EXPECT_EQ(ref(doc->image().data(), lock.flag), 0);
    EXPECT_EQ(doc->GetWritePasswordText(), "");
    EXPECT_FALSE(at<QWidget>(param::kWritePassword)->isEnabled());

    // A flag other than 0xA5 shows off and keeps the password until the box is clicked.
    StorePassword(*doc, lock, "777");
    // Any flag other than 0xA5 reads as off, and showing the page does not touch the password.
    ref(doc->image().data(), lock.flag) = 0xFF;
    page->ShowValues();
    EXPECT_FALSE(at<QCheckBox>(param::kWriteLock)->isChecked());
    EXPECT_FALSE(at<QWidget>(param::kWritePassword)->isEnabled());
    EXPECT_EQ(doc->GetWritePasswordText(), "777");
}

TEST_F(ParameterPageTest, PasswordChangesAreConfirmedInTheDialog) {
    MessageBoxRecorder boxes;
    const PasswordLock& lock = *FindLockByCheck(param::kRadioLock);
    // The radio lock must be on first, or the password edit stays disabled.
    click(at<QCheckBox>(param::kRadioLock));
    auto* edit = at<CRadioEdit>(param::kRadioPassword);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);

    // A mismatch keeps the dialog open with the typed text; the right text then stores.
    onDialog([&](CPasswordAffirmDlg& dlg) {
        confirmWith(dlg, "1111");
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.edit()->text(), "1111");
        confirmWith(dlg, "2468");
    });
    typeAndLeave(edit, "2468", elsewhere());
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_ConfirmPasswordErr"));
    // The error message goes through the page context's message call, recorded in ctx.boxes as
    // well as by the recorder.
    EXPECT_EQ(ctx.boxes, std::vector{g_Setting.GetLangString("IDS_ConfirmPasswordErr")})
        << "the dialog asks the page context";
    EXPECT_EQ(LockPassword(*doc, lock), "2468");

    // Leaving without a change opens nothing.
    onDialog([](CPasswordAffirmDlg& dlg) { dlg.reject(); });
    // The previous dialog may have left no window active, so the page is activated before focus
    // changes.
    activate(page.get());
    edit->setFocus();
    QApplication::processEvents();
    elsewhere()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogs, 0);

    // Cancel puts the stored password back into the edit.
    onDialog(
        [](CPasswordAffirmDlg& dlg) { click(dlg.form().item<QPushButton>(param::kAffirmCancel)); });
    // Cancel leaves the stored password and puts it back into the edit over the typed 99.
    typeAndLeave(edit, "99", elsewhere());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(LockPassword(*doc, lock), "2468");
    EXPECT_EQ(text(edit), "2468");

    // An emptied edit confirmed empty empties the password.
    onDialog([](CPasswordAffirmDlg& dlg) { confirmWith(dlg, ""); });
    // An empty edit still opens the dialog, and confirming empty clears the password.
    typeAndLeave(edit, "", elsewhere());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(LockPassword(*doc, lock), "");

    // Letters and a ninth digit are refused as typed, in the page and in the dialog.
    edit->setFocus();
    edit->selectAll();
    // The password edit takes digits only, up to eight, so the letter, the space and the ninth
    // digit are dropped.
    QTest::keyClicks(edit, "1a2345678 9");
    EXPECT_EQ(edit->text(), "12345678");
    // A dialog built directly applies the same eight-digit rule to its own edit.
    CPasswordAffirmDlg dlg(ctx, "x");
    QTest::keyClicks(dlg.edit(), "9b87654321");
    EXPECT_EQ(dlg.edit()->text(), "98765432");
}

TEST_F(ParameterPageTest, AConfirmationOpenedByAFocusChangeOpensOnce) {
    // The read lock is switched on so its password edit is enabled and leaving it starts the
    // confirmation.
    const PasswordLock& lock = *FindLockByCheck(param::kReadLock);
    click(at<QCheckBox>(param::kReadLock));
    auto* edit = at<CRadioEdit>(param::kReadPassword);
    onDialog([&](CPasswordAffirmDlg& dlg) {
        // The page's edits lose the focus again while the dialog runs.
        page->OnPasswordKillFocus(param::kReadPassword, {-1, "5555"});
        emit edit->killFocus();
        QApplication::processEvents();
        confirmWith(dlg, "5555");
    });
    typeAndLeave(edit, "5555", elsewhere());
    // Waiting 30 ms gives the 5 ms polling timer several ticks to catch any second dialog.
    QTest::qWait(30);  // no second confirmation comes meanwhile
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(LockPassword(*doc, lock), "5555");
}

// --- radio information page ------------------------------------------------------------------

class InformationPageTest : public SettingsPageTest {
  protected:
    void SetUp() override {
        // The page reads the band model lists from this settings file, so the path is swapped in
        // and restored in TearDown.
        g_Setting.sSettingFile = (dir / "setting.txt").string();
        // The models are read from fdisp0 upward and stop at the first missing key, so fdisp3
        // after the gap at fdisp2 is never read.
        writeFile(dir / "setting.txt",
                  "[modelU]\nfdisp0=400-480MHz\nvalue0=00000040000000480000000000000000\n"
                  "fdisp1=430-440MHz\nvalue1=00000043000000440000000000000000\n"
                  "fdisp3=never\n"
                  "[modelV]\nfdisp0=136-174MHz\nvalue0=00006013000040170000000000000000\n"
                  "fdisp1=144-146MHz\nvalue1=00004014000060140000000000000000\n");
        // A new document is made after the settings file is in place, before the page is built.
        doc->OnNewDocument();
        page = std::make_unique<CInformationView>(ctx);
        open(page.get());
    }
    void TearDown() override { g_Setting.sSettingFile = savedSettingFile; }
    template <class T>
    T* at(int id) {
        return item<T>(page.get(), id);
    }

    std::string savedSettingFile = g_Setting.sSettingFile;
    TempDir dir;
    std::unique_ptr<CInformationView> page;
    // A reference to the context's counter of document-wide updates, raised when a band model
    // change is written.
    int& updates = ctx.updates;
};

TEST_F(InformationPageTest, ShowsTheIdentityAndTheBandModelsOfANewImage) {
    auto* uhf = at<QComboBox>(info::kUhfModels);
    ASSERT_EQ(uhf->count(), 2);  // the gap at fdisp2 ends the list
    EXPECT_EQ(uhf->itemText(1), "430-440MHz");
    EXPECT_EQ(uhf->currentIndex(), 0);
    EXPECT_EQ(at<QComboBox>(info::kVhfModels)->currentIndex(), 0);
    // The band lists and the serial edit can't be changed by the user on a new image.
    EXPECT_FALSE(uhf->isEnabled());
    EXPECT_TRUE(at<CHyEdit>(info::kSerial)->isReadOnly());
    EXPECT_EQ(text(at<CHyEdit>(info::kProgramDate)), doc->GetProgrammedDateText());

    // An out-of-range model index leaves the list with no selection and the stored index is not
    // repaired.
    doc->bandLimits().uhfModel = 5;  // no entry: nothing selected, nothing repaired
    doc->SetModelText("RADIO-X");
    page->LoadPage();
    EXPECT_EQ(uhf->currentIndex(), -1);
    EXPECT_EQ(doc->bandLimits().uhfModel, 5);
    EXPECT_EQ(text(at<CHyEdit>(info::kModel)), "RADIO-X");
}

TEST_F(InformationPageTest, BandModelChangeAsksThenWritesOrPutsTheSelectionsBack) {
    MessageBoxRecorder boxes;
    // Queued answers are consumed in order: the first change is cancelled, the second accepted.
    boxes.queueAnswer(MsgResult::Cancel);
    boxes.queueAnswer(MsgResult::Ok);
    auto* uhf = at<QComboBox>(info::kUhfModels);
    auto* vhf = at<QComboBox>(info::kVhfModels);

    choose(uhf, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, g_Setting.GetLangString("IDS_CONFIRM_FREQ"));
    EXPECT_EQ(boxes.shown()[0].caption, g_Setting.GetLangString("IDS_CONFIRM"));
    // Cancel puts the previous selection back, and the band frequency at 0x5004 is not changed.
    EXPECT_EQ(uhf->currentIndex(), 0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(FormatFreqBcd(doc->at(0x5004)), "400.00000");

    // The VHF list is moved without activated, so only the UHF choice triggers the write, and that
    // write stores both lists' selections.
    vhf->setCurrentIndex(1);
    choose(uhf, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(doc->bandLimits().uhfModel, 1);
    EXPECT_EQ(doc->bandLimits().vhfModel, 1);
    // Accepting writes the chosen band edges into the image and counts one update.
    EXPECT_EQ(FormatFreqBcd(doc->at(0x5004)), "430.00000");
    EXPECT_EQ(FormatFreqBcd(doc->at(0x5028)), "146.00000");
    EXPECT_EQ(FormatFreqBcd(doc->at(0x1084)), "440.00000");
}

TEST_F(InformationPageTest, LeavingTheSerialRewritesItInFixedWidthForm) {
    // The serial field is 16 bytes filled with 0xFF, which the page shows as empty.
    std::uint8_t* serial = doc->at(kEmbeddedInfoAt + 0x40);
    std::memset(serial, 0xFF, 16);
    page->LoadPage();
    auto* edit = at<CHyEdit>(info::kSerial);
    // The focus only passes through the read-only edit, yet leaving it writes the shown empty text
    // back: a zero first byte with the rest left at 0xFF.
    edit->setFocus();
    QApplication::processEvents();
    at<CHyEdit>(info::kModel)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(serial[0], 0);
    EXPECT_EQ(serial[1], 0xFF);
    EXPECT_EQ(text(edit), "");
    EXPECT_TRUE(edit->isReadOnly());
}

// --- the pages in the running program -----------------------------------------------------------

class SettingsPagesInProgram : public ::testing::Test {
  protected:
    // Starts the whole program with English text and the start page hidden, then pumps events so
    // its first pages exist.
    void SetUp() override {
        shellQtApp();
        profile::setString(folder.settingFile(), "setup", "language", "lang_en");
        ASSERT_TRUE(theApp.InitInstance({}));
        ASSERT_TRUE(startPageHidden());
        pump();
    }
    // ExitInstance runs after every test so the next SetUp starts a fresh program instance.
    void TearDown() override { theApp.ExitInstance(); }
    template <class View>
    View* open(PageId page) {
        // Opening is posted and then pumped; the result is null if no frame exists or its view is
        // of another type.
        PostOpenPage(page);
        pump();
        CChildFrame* f = theApp.pageFrame(page);
        return f ? dynamic_cast<View*>(f->view()) : nullptr;
    }

    ProgramFolder folder;
};

TEST_F(SettingsPagesInProgram, InformationPageShowsTheNewDateAtOnceAfterASave) {
    auto* page = open<CInformationView>(PageId::Information);
    ASSERT_NE(page, nullptr);
    // After File New both band lists select their first entry.
    EXPECT_EQ(page->form().item<QComboBox>(info::kUhfModels)->currentIndex(), 0);
    EXPECT_EQ(page->form().item<QComboBox>(info::kVhfModels)->currentIndex(), 0);

    CDMRDoc& doc = *GetDoc();
    // An old date is planted and shown, so a change after saving can be seen.
    SetFixedText("2000-01-01", kProgramDateSize, doc.at(kProgramDateAt));
    page->LoadPage();
    auto* date = page->form().item<CHyEdit>(info::kProgramDate);
    ASSERT_EQ(date->text(), "2000-01-01");
    // Saving stamps a new programming date, which the open page shows at once without a manual
    // reload.
    ASSERT_TRUE(theApp.OnSaveDocument((folder.path() / "saved.dat").string()));
    EXPECT_NE(date->text(), "2000-01-01");
    EXPECT_EQ(gbkText(date->text()), doc.GetProgrammedDateText());
}

TEST_F(SettingsPagesInProgram, AnAcceptedRadioIdReloadsAnOpenNetworkPage) {
    auto* network = open<CNetworkView>(PageId::Network);
    // Both pages are opened in the running program, so the refresh goes through the program's own
    // page refresh rather than the fixture's hook.
    auto* params = open<CParameterView>(PageId::Parameters);
    ASSERT_NE(network, nullptr);
    ASSERT_NE(params, nullptr);
    auto* id = params->form().item<CRadioEdit>(param::kRadioId);
    theApp.mainFrame()->show();
    theApp.mainFrame()->activateWindow();
    // Focus changes reach the edits only when the main frame is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(theApp.mainFrame(), cw::test::kPatienceMs));
    id->setFocus();
    pump();
    id->selectAll();
    QTest::keyClicks(id, "5");
    params->form().item<QWidget>(param::kBasicGroup)->setFocus();
    pump();
    EXPECT_EQ(IpText(network->form().item<CIpAddressCtrl>(net::kRadioIp)->address()), "10.0.0.5");
    EXPECT_EQ(network->form().item<QLabel>(net::kServerIp)->text(), "192.168.10.2");
}

}  // namespace
}  // namespace cw::test
