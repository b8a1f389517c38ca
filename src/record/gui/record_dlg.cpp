#include "record/gui/record_dlg.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>

#include "platform/clock.h"
#include "record/gui/record_about_dlg.h"
#include "record/gui/record_list_model.h"
#include "record/gui/record_port_dlg.h"
#include "record/record_columns.h"
#include "record/record_download.h"
#include "record/record_setting.h"
#include "record/unit_db.h"
#include "settings/lang_list.h"
#include "widgets/control_makers.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using K = ControlKind;
using D = CRecordDlg;

// Template 102. The hidden controls are built hidden and nothing shows them.
constexpr ControlSpec kRecordControls[] = {
    {D::kRead, K::Button, 0, 0, {10, 10, 110, 28}, "Read"},
    {D::kErase, K::Button, 0, 0, {128, 10, 110, 28}, "Erase"},
    {D::kStatus, K::Label, kNoText, 0, {250, 10, 330, 28}, ""},
    {D::kProgress, K::Progress, kNoText, 0, {590, 14, 200, 20}},
    {D::kAddrLabel, K::Label, 0, 0, {10, 44, 110, 22}, "R/W Address", true},
    {D::kAddrEdit, K::Custom, kNoText, 0, {128, 44, 110, 22}, "", true},
    {D::kCheck, K::CheckBox, 0, 0, {250, 44, 160, 22}, "Check", true},
    {D::kPort, K::Button, 0, 0, {420, 42, 110, 26}, "Port", true},
    {D::kFilterGroup, K::GroupBox, 0, 0, {10, 46, 780, 116}, "Filter"},
    {D::kStartLabel, K::Label, 0, D::kFilterGroup, {20, 70, 90, 22}, "Start time"},
    {D::kStartDate, K::Custom, kNoText, D::kFilterGroup, {112, 68, 120, 24}},
    {D::kStartTime, K::Custom, kNoText, D::kFilterGroup, {236, 68, 100, 24}},
    {D::kEndLabel, K::Label, 0, D::kFilterGroup, {352, 70, 90, 22}, "End time"},
    {D::kEndDate, K::Custom, kNoText, D::kFilterGroup, {444, 68, 120, 24}},
    {D::kEndTime, K::Custom, kNoText, D::kFilterGroup, {568, 68, 100, 24}},
    {D::kIdLabel, K::Label, 0, D::kFilterGroup, {20, 100, 90, 22}, "Call ID"},
    {D::kIdEdit, K::Edit, kNoText, D::kFilterGroup, {112, 98, 120, 24}},
    {D::kDurationLabel, K::Label, 0, D::kFilterGroup, {352, 100, 90, 22}, "Duration (s)"},
    {D::kMinEdit, K::Edit, kNoText, D::kFilterGroup, {444, 98, 100, 24}},
    {D::kMaxEdit, K::Edit, kNoText, D::kFilterGroup, {568, 98, 100, 24}},
    {D::kWayLabel, K::Label, 0, D::kFilterGroup, {20, 130, 90, 22}, "Call way"},
    {D::kWayList, K::DropList, kNoText, D::kFilterGroup, {112, 128, 120, 24}},
    {D::kTypeLabel, K::Label, 0, D::kFilterGroup, {352, 130, 90, 22}, "Call type"},
    {D::kTypeList, K::DropList, kNoText, D::kFilterGroup, {444, 128, 120, 24}},
    {D::kQueryAll, K::Button, 0, D::kFilterGroup, {680, 94, 100, 28}, "All"},
    {D::kQuery, K::Button, 0, D::kFilterGroup, {680, 126, 100, 28}, "Query"},
    {D::kList, K::Custom, kNoText, 0, {10, 172, 780, 358}},
    {D::kSelectAll, K::Button, 0, 0, {10, 540, 100, 26}, "Select all", true},
    {D::kSelectNone, K::Button, 0, 0, {118, 540, 100, 26}, "Select none", true},
    {D::kPlayStatus, K::Label, kNoText, 0, {10, 542, 200, 24}, ""},
    {D::kPlayProgress, K::Progress, kNoText, 0, {216, 546, 230, 18}},
    {D::kPlay, K::Button, 0, 0, {460, 540, 104, 28}, "Play"},
    {D::kStop, K::Button, 0, 0, {572, 540, 104, 28}, "Stop"},
    {D::kSaveAs, K::Button, 0, 0, {684, 540, 106, 28}, "Save as"},
};
constexpr DialogTemplate kRecordTemplate{CRecordDlg::kTemplateId, "Record", 800, 580,
                                         kRecordControls};

// The distance the list keeps to the window's right edge and to the select-all button.
constexpr int kListMargin = 10;
// The playback bar's range.
constexpr int kPlayRange = 1024;

QDateTime toDateTime(const LocalTime& t) {
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

LocalTime toLocalTime(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// The date and time pickers, the list and the address edit.
ControlFactory recordControls() {
    const ControlMaker date = [](QWidget* host) -> QWidget* {
        auto* w = new QDateTimeEdit(host);
        w->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
        w->setCalendarPopup(true);
        return w;
    };
    const ControlMaker time = [](QWidget* host) -> QWidget* {
        auto* w = new QDateTimeEdit(host);
        w->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        return w;
    };
    return controlFactory({
        {D::kStartDate, date},
        {D::kEndDate, date},
        {D::kStartTime, time},
        {D::kEndTime, time},
        {D::kList, widget<QTableView>()},
        {D::kAddrEdit, widget<CEditAddr>()},
    });
}

}  // namespace

CRecordDlg::CRecordDlg(CRecordSetting& setting, CUnitDB& db, Clock& clock, QWidget* parent)
    : QDialog(parent), setting_(setting), db_(db) {
    // The pickers' values are set when the dialog is built.
    m_Times = initialPickerTimes(clock.wallTime());
    form_ = buildForm(this, kRecordTemplate, recordControls());
    OnInitDialog();
}

CRecordDlg::~CRecordDlg() {
    StopDownload();
}

void CRecordDlg::OnInitDialog() {
    // Towards the controls.
    UpdateData(false);

    // The about item of the window: a context menu of the dialog's own area stands in for
    // the system menu, which the window manager owns here.
    const QString aboutText = QString::fromUtf8("关于 Record(&A)...");
    auto* about = new QAction(aboutText, this);
    about->setData(kAboutCommand);
    connect(about, &QAction::triggered, this, &CRecordDlg::OnAbout);
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    setWindowIcon(recordProgramIcon());

    // Language texts, then the title.
    setWindowTitle(qtext(setting_.GetLangResource(kTemplateId)));
    for (const Form::Entry& e : form_.entries()) {
        const int textId = e.spec->textId();
        if (textId == kNoText || !e.widget) continue;
        const std::string text = setting_.GetLangResource(textId);
        if (!text.empty()) setControlCaption(e.widget, qtext(text));
    }
    setWindowTitle(qtext(setting_.sTitle));

    form_.item<QProgressBar>(kProgress)->setRange(0, 100);
    form_.item<QProgressBar>(kProgress)->setValue(0);
    form_.item<QProgressBar>(kPlayProgress)->setRange(0, kPlayRange);
    form_.item<QProgressBar>(kPlayProgress)->setValue(0);

    // The list: eight centred columns over the record table, one row selectable, grid lines.
    model_ = new RecordListModel(setting_, this);
    QTableView* view = list();
    view->setModel(model_);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One Tab stop, as a list control: Tab and Shift+Tab go on to the next and previous
    // controls rather than from cell to cell, which would change the selected call, the one
    // Play and Save As act on. The arrow keys move the selection.
    view->setTabKeyNavigation(false);
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // Rows of one height: the view never measures 100,000 rows.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setHighlightSections(false);
    for (int col = 0; col < kRecordColumnCount; ++col)
        view->setColumnWidth(col, kRecordColumnWidths[static_cast<std::size_t>(col)]);

    // The address field shows the record-area start address in hexadecimal.
    auto* addr = form_.item<CEditAddr>(kAddrEdit);
    addr->setText(QString::asprintf("%02X", static_cast<unsigned>(setting_.nRWStartAddress)));

    // Digits only in the ID and duration fields.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    for (int id : {kIdEdit, kMinEdit, kMaxEdit})
        form_.item<QLineEdit>(id)->setValidator(new QRegularExpressionValidator(digits, this));

    fillDropList(kWayList, "CallWay");
    fillDropList(kTypeList, "CallType");

    form_.item<QCheckBox>(kCheck)->setChecked(true);
    m_bDownloading = false;

    // Enter belongs to no button: the dialog's OK does nothing.
    for (const Form::Entry& e : form_.entries())
        if (auto* b = qobject_cast<QPushButton*>(e.widget.data())) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }

    const std::pair<int, void (CRecordDlg::*)()> clicks[] = {
        {kRead, &CRecordDlg::OnReadRecord},
        {kQuery, &CRecordDlg::OnQuery},
        {kQueryAll, &CRecordDlg::OnQueryAll},
        {kPlay, &CRecordDlg::OnPlay},
        {kStop, &CRecordDlg::OnStop},
        {kSaveAs, &CRecordDlg::OnSaveAs},
        {kErase, &CRecordDlg::OnEraseAll},
        {kSelectAll, &CRecordDlg::OnSelectAll},
        {kSelectNone, &CRecordDlg::OnSelectNone},
        {kPort, &CRecordDlg::OnPortDialog},
    };
    for (const auto& [id, handler] : clicks)
        connect(form_.item<QPushButton>(id), &QPushButton::clicked, this, handler);
    connect(addr, &CEditAddr::focusLost, this, &CRecordDlg::OnKillfocusRwAddr);

    timer1_ = new QTimer(this);
    connect(timer1_, &QTimer::timeout, this, &CRecordDlg::OnTimer1);

    ResetView();
    LayoutList();
}

void CRecordDlg::fillDropList(int id, const char* section) {
    auto* box = form_.item<QComboBox>(id);
    box->clear();
    for (const std::string& text : langItemsUntilEmpty(setting_, section))
        box->addItem(qtext(text));
    // The "any" entry; a list of fewer entries is left without a selection.
    box->setCurrentIndex(kAnyPosition < box->count() ? kAnyPosition : -1);
}

QTableView* CRecordDlg::list() const {
    return form_.item<QTableView>(kList);
}

int CRecordDlg::selectedRow() const {
    const QModelIndexList rows = list()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

bool CRecordDlg::isRowChecked(int row) const {
    return model_->isChecked(row);
}

void CRecordDlg::UpdateData(bool save) {
    const std::pair<int, LocalTime*> pickers[] = {{kStartDate, &m_Times.startDate},
                                                  {kStartTime, &m_Times.startTime},
                                                  {kEndDate, &m_Times.endDate},
                                                  {kEndTime, &m_Times.endTime}};
    for (const auto& [id, value] : pickers) {
        auto* edit = form_.item<QDateTimeEdit>(id);
        if (save)
            *value = toLocalTime(edit->dateTime());
        else
            edit->setDateTime(toDateTime(*value));
    }
}

void CRecordDlg::ResetView() {
    form_.item<QLabel>(kStatus)->setText(qtext(setting_.GetLangString("IDS_CONNECT_RADIO")));
    form_.item<QProgressBar>(kProgress)->setValue(0);
    form_.item<QProgressBar>(kPlayProgress)->setValue(0);
    form_.item<QLineEdit>(kIdEdit)->setText(QString());
    form_.item<QLineEdit>(kMinEdit)->setText(QStringLiteral("0"));
    form_.item<QLineEdit>(kMaxEdit)->setText(QString::fromLatin1(kLongestDuration));
    setting_.Records.clear();
    model_->setRowCountShown(0);
}

void CRecordDlg::EnableButtons(bool enable) {
    for (int id : {kRead, kQuery, kPlay, kStop}) form_.item(id)->setEnabled(enable);
}

void CRecordDlg::LayoutList() {
    QWidget* anchor = form_.item(kSelectAll);
    QTableView* view = list();
    if (!form_.item(kStatus) || !anchor || !view) return;
    // Edges counted as the window system counts them: right and bottom lie just outside.
    QRect r = view->geometry();
    r.setRight(width() - kListMargin - 1);
    r.setBottom(anchor->geometry().top() - kListMargin - 1);
    view->setGeometry(r);
}

void CRecordDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutList();
}

void CRecordDlg::keyPressEvent(QKeyEvent* event) {
    // Enter and Return end nothing; Esc (QDialog) rejects and so ends the program.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CRecordDlg::FillRecordList() {
    model_->setRowCountShown(setting_.Records.count());
    // A download in progress keeps its buttons as it set them; its end enables them.
    if (!m_bDownloading) EnableButtons(true);
}

void CRecordDlg::runQuery(const RecordFilter& filter) {
    db_.QueryRecords(filter, setting_.Records);
    FillRecordList();
    if (!db_.LastError().empty())
        MessageBoxText(this,
                       RecordMessageText(lang("IDS_QUERY_INCOMPLETE"),
                                         {{}, setting_.sDatabaseFile, db_.LastError()}),
                       setting_.sTitle, MsgButtons::Ok, MsgIcon::Warning);
}

void CRecordDlg::OnQueryAll() {
    UpdateData(true);
    runQuery(allRecords());
}

FilterInput CRecordDlg::filterInput() const {
    FilterInput in;
    in.pickers = m_Times;
    in.callId = gbkText(form_.item<QLineEdit>(kIdEdit)->text());
    in.minSeconds = gbkText(form_.item<QLineEdit>(kMinEdit)->text());
    in.maxSeconds = gbkText(form_.item<QLineEdit>(kMaxEdit)->text());
    in.callWayPos = form_.item<QComboBox>(kWayList)->currentIndex();
    in.callTypePos = form_.item<QComboBox>(kTypeList)->currentIndex();
    return in;
}

void CRecordDlg::OnQuery() {
    UpdateData(true);
    runQuery(buildFilter(filterInput()));
}

void CRecordDlg::OnSelectAll() {
    model_->setAllChecked(true);
}
void CRecordDlg::OnSelectNone() {
    model_->setAllChecked(false);
}

void CRecordDlg::OnAbout() {
    CRecordAboutDlg about(this);
    about.exec();
}

// The download, the erase, the port dialog and the address field: record_dlg_download.cpp.
// Playback and save-as: record_dlg_play.cpp.

}  // namespace cw
