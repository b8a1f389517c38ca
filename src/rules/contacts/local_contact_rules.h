#pragma once
// Editing rules of the local contact list: the long list (up to 500,000 contacts) at the end
// of the image, kept in ascending call-ID order and shown 50 contacts a page. Nothing else in
// the image refers to a local contact, so Add and Delete move records without any reference
// fix-up, and the list may be empty.
//
// Grid column c and CSV cell c show the same text: 0 the position from 1, 1 the name, 2 the
// call type, 3 the call ID, 4 the call alert, 5 the column-5 text, 6 to 9 column texts 0 to 3.
// Showing a contact never writes the image.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class CDMRDoc;
class CSetting;

inline constexpr int LCONTACT_GRID_ROWS = 50;
inline constexpr int LCONTACT_GRID_COLUMNS = 10;

// Call IDs a typed ID may take; the all-call ID lies above them.
inline constexpr std::uint32_t kLocalCallIdMin = 1;
inline constexpr std::uint32_t kLocalCallIdMax = 16776415;
inline constexpr int kLocalCallTypeAll = 2;

// How many contacts the radio takes: the settings' capacity (a radio read replaces it), never
// above the image's 500,000 places; unset (0 or less) counts as 500,000.
int localContactCapacity();

// The drop-down texts of the call type and call alert ("DMR_CallType", "DMR_CallAlert": the
// entries up to the first empty one, at most the four that the two bits of each field hold).
// Copied on the UI thread, so the import's worker can use them too.
struct LocalContactTexts {
    std::vector<std::string> callTypes;
    std::vector<std::string> callAlerts;
    // The same two lists from the program's other language files. An imported cell that no
    // entry of the language in use equals is looked up there, so that a file exported with one
    // language imports with another.
    std::vector<std::vector<std::string>> otherCallTypes = {};
    std::vector<std::vector<std::string>> otherCallAlerts = {};
};
LocalContactTexts localContactTexts(const CSetting& setting);

// The text of cell `cell` of contact `k` (any other cell: empty). Column 2 shows the entry of
// the stored call type and column 4 that of the stored call alert (empty when the list has no
// such entry).
std::string GetLocalContactCellText(const CDMRDoc& doc, const LocalContactTexts& texts, int k,
                                    int cell);
// The ten cells of contact `k`, each followed by ",", appended to `out` (the export's line
// without its line end).
void appendLocalContactCells(std::string& out, const CDMRDoc& doc, const LocalContactTexts& texts,
                             int k);
// The same written at `out`, which has room for localContactCellsBound(texts) bytes; returns
// the end of what was written.
char* writeLocalContactCells(char* out, const CDMRDoc& doc, const LocalContactTexts& texts, int k);
std::size_t localContactCellsBound(const LocalContactTexts& texts);

// The grey cells of a contact's row: the call-ID cell of an all-call contact (stored call type
// 2), the call-alert cell of every contact whose stored call type is not 0.
bool localContactIdCellGrey(const CDMRDoc& doc, int k);
bool localContactAlertCellGrey(const CDMRDoc& doc, int k);

// The page's flag table, one flag per call ID from 0 to the capacity, for the lowest call ID
// that no contact has. It lives as long as the page and grows when the list does.
class LocalContactIdFlags {
  public:
    // The lowest call ID from 1 that none of contacts 0 to count - 1 has, contact `except` not
    // counted. One is always free among 1 to count + 1.
    std::uint32_t lowestFreeId(const CDMRDoc& doc, int count, int except = -1);

  private:
    std::vector<std::uint8_t> used_;
};

// Whether a contact other than `except` among the first `count` has call ID `id`.
bool localContactIdTaken(const CDMRDoc& doc, int count, std::uint32_t id, int except = -1);
// Whether a contact other than `except` has exactly the name `text` (stored names compared as
// bytes, case-sensitive; an empty stored name is the empty text).
bool localContactNameTaken(const CDMRDoc& doc, int except, std::string_view text);

// Add, while the count n is below the capacity: contact n gets the default name, call type 1,
// call alert 0 (the byte's other bits kept), emptied texts and the call ID n + 1, or, when a
// contact has that one, the lowest free ID; the count becomes n + 1 and the new contact moves
// to its place in ID order. Returns n, the position that becomes current (nothing at the
// capacity).
std::optional<int> addLocalContact(CDMRDoc& doc, LocalContactIdFlags& flags);

// Delete of the current contact `current`: nothing unless it is one of the list (0 to count -
// 1). The later records move down one place and the count shrinks; the record at the old last
// place keeps its bytes. Returns the new current index: the same position, or the new last
// contact (-1 for an emptied list) when the last one went.
std::optional<int> deleteLocalContact(CDMRDoc& doc, int current);

// What a commit did: the message keys to show, whether the image changed, and whether the
// contact moved in ID order, so that the whole grid is reloaded rather than its row.
struct LocalContactCommit {
    std::vector<std::string> messages;
    bool stored = false;
    bool reload = false;
};

// A name: refused ("IDS_NAME_EXIST") when another contact has exactly that text; otherwise
// stored (an empty text: the default name).
LocalContactCommit commitLocalContactName(CDMRDoc& doc, int k, std::string_view text);
// The call type's drop-down position (below 0, no selection: nothing). An all-call contact
// (ID 16,777,215) first gets the lowest call ID that no other contact has; the type is stored;
// a contact whose ID changed moves to its place in ID order.
LocalContactCommit commitLocalContactCallType(CDMRDoc& doc, LocalContactIdFlags& flags, int k,
                                              int position);
// The call alert's drop-down position (below 0: nothing).
LocalContactCommit commitLocalContactCallAlert(CDMRDoc& doc, int k, int position);
// A typed call ID, read like atoi: outside 1 to 16,776,415 "IDS_CALLID_OutRange", another
// contact's ID "IDS_CALLID_EXIST", nothing stored either way; otherwise stored and the contact
// moved to its place in ID order.
LocalContactCommit commitLocalContactCallId(CDMRDoc& doc, int k, std::string_view text);
// Column 5 (the column-5 text) or 6 to 9 (column texts 0 to 3), stored unchecked.
LocalContactCommit commitLocalContactText(CDMRDoc& doc, int k, int column, std::string_view text);

}  // namespace cw
