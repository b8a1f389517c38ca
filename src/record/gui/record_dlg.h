#pragma once
// CRecordDlg: the one window of the call-record program (template 102): the download
// controls, the filters, the record list and the playback controls. The list is a view over
// the settings object's record table: row i shows entry i, and only the rows on screen are
// ever asked for their texts.
//
// Enter does nothing; Esc and the close box end the dialog and with it the program. The list
// is one Tab stop: Tab never moves the selection, the arrow keys do.

#include <QDialog>
#include <QPointer>
#include <memory>

#include "link/port_failure.h"
#include "platform/clock.h"
#include "record/record_download.h"
#include "record/record_filter.h"
#include "widgets/form_builder.h"

class QAbstractTableModel;
class QTableView;
class QTimer;

namespace cw {

class CRecordSetting;
class CUnitDB;
class Clock;
class RecordListModel;
class RecordPlayback;

class CRecordDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 102;
    // Control ids of template 102 (also the keys of the language file's section Resource).
    enum : int {
        kAddrLabel = 1007,
        kStatus = 1005,
        kProgress = 1006,
        kStartLabel = 1008,
        kStartDate = 1009,
        kStartTime = 1010,
        kEndLabel = 1011,
        kEndDate = 1012,
        kEndTime = 1013,
        kIdLabel = 1014,
        kIdEdit = 1015,
        kWayLabel = 1016,
        kTypeLabel = 1017,
        kQuery = 1018,
        kList = 1019,
        kAddrEdit = 1020,
        kRead = 1021,
        kSelectAll = 1022,
        kPlay = 1023,
        kStop = 1024,
        kSaveAs = 1025,
        kFilterGroup = 1026,
        kCheck = 1027,
        kSelectNone = 1028,
        kWayList = 1029,
        kTypeList = 1030,
        kQueryAll = 1031,
        kPort = 1032,
        kMinEdit = 1033,
        kDurationLabel = 1034,
        kMaxEdit = 1035,
        kPlayStatus = 1036,
        kPlayProgress = 1037,
        kErase = 1038,
    };
    // The command id of the about item.
    static constexpr int kAboutCommand = 16;
    // The longest duration the filter starts with: the largest six-digit number.
    static constexpr const char* kLongestDuration = "999999";

    // `setting` holds the language file and the record table; `db` is the window's
    // connection to the call store; `clock` gives the pickers their start values.
    CRecordDlg(CRecordSetting& setting, CUnitDB& db, Clock& clock, QWidget* parent = nullptr);
    ~CRecordDlg() override;

    const Form& form() const { return form_; }
    QTableView* list() const;
    // The first selected row of the list, or -1.
    int selectedRow() const;
    // The check state rows keep for the (hidden) select-all and select-none buttons.
    bool isRowChecked(int row) const;

    // Data exchange between the four pickers and m_Times: towards m_Times when `save`.
    void UpdateData(bool save);

    void ResetView();
    // Enables or disables read (1021), query (1018), play (1023) and stop (1024) together.
    void EnableButtons(bool enable);
    // The list keeps its left and top; its right edge stays 10 pixels inside the window and
    // its bottom 10 pixels above the select-all button.
    void LayoutList();

    // The record list: rebuilt from the record table. It enables the buttons of
    // EnableButtons, except while a download runs.
    void FillRecordList();
    void OnQueryAll();
    void OnQuery();

    // The download, the erase, playback, save-as and the port dialog are built on these.
    void OnReadRecord();
    void OnEraseAll();
    void OnPlay();
    void OnStop();
    void OnSaveAs();
    void OnPortDialog();
    void OnKillfocusRwAddr();

    // Decodes the call of list row `row` and plays it; builds its "temp.wav" (false, after
    // a message, when that fails).
    void PlayRecord(int row);
    bool MakeWaveFile(int row);
    // Playback's player, timer 3 and work folder (tests replace its clock and player).
    RecordPlayback& playback();

    void OnSelectAll();
    void OnSelectNone();
    void OnAbout();

    // Window timer 1 (50 ms while a download runs): shows the download's state.
    void OnTimer1();

    // The values of the four pickers (start date and time, end date and time).
    PickerTimes m_Times;
    // True while a download runs: the list then changes no button.
    bool m_bDownloading = false;
    // The status block the download shares with timer 1.
    RecordStatus m_Status;
    // The link the download and the erase open: empty, the real serial and USB devices
    // (tests hand in the simulated radio and its clock).
    LinkFactory m_LinkFactory;
    Clock* m_pLinkClock = &systemClock();

    // Closing the window stops a running download first (the earlier download stays).
    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::string lang(const char* key) const;
    LangText langText() const;
    void ShowDownloadMessage(const RecordMessage& message);
    // After the worker has ended: the record-area address it found, the erase button back.
    void EndDownload();
    // Cancels a running download and waits for it.
    void StopDownload();
    void OnInitDialog();
    void fillDropList(int id, const char* section);
    FilterInput filterInput() const;
    // Fills the record table from the store and the list from it; a query the store could
    // not run to the end is reported, since the list then lacks calls.
    void runQuery(const RecordFilter& filter);

    CRecordSetting& setting_;
    CUnitDB& db_;
    Form form_;
    RecordListModel* model_ = nullptr;
    QTimer* timer1_ = nullptr;
    std::unique_ptr<RecordDownload> download_;
    RecordPlayback* playback_ = nullptr;  // a child of the dialog, made on first use
};

}  // namespace cw
