/*
 * Reads the scenario text form and applies each setting to a Scenario. parseScenario cuts the text
 * into lines, drops everything after '#', splits the rest into words and hands each non-empty line
 * to LineParser::line, which dispatches on the first word. Most settings call the Scenario at
 * once. "image defaults" with its channel, zone and contact lines edits a ProgrammedImage, and
 * record-area and call lines gather into parseScenario's locals; both are applied only after the
 * last line. The first bad line stops parsing with its number and reason, and the Scenario's own
 * problem() check can still reject the finished result.
 */
#include "radiosim/lib/scenario_text.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "radiosim/lib/programmed_image.h"

namespace cw::radiosim {
namespace {

// Returns nullopt for empty text, signs, spaces or any character that is not a digit of the chosen
// base. Example: "0x1F" switches to base 16, and the digits 1 and F give 1*16+15 = 31.
std::optional<std::uint32_t> number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int base = 10;
    // The size must be over 2, so "0x" alone is read as decimal and fails on the 'x' instead of
    // yielding zero from no digits.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    std::uint64_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        // The check runs after every digit, so v stays at most 0xFFFFFFFF before the next multiply
        // and cannot overflow 64 bits. Example: "4294967296" is rejected at its final digit.
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::uint32_t>(v);
}

// Splits on any run of whitespace. A blank line gives an empty vector, which parseScenario skips.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Joins words from `from` on and reads them as hexadecimal bytes.
bool hexFrom(const std::vector<std::string>& w, std::size_t from, Bytes& out) {
    std::string joined;
    // Rejoins the words with single spaces so parseHex sees the byte list as one string. A `from`
    // past the end gives an empty string.
    for (std::size_t i = from; i < w.size(); ++i) joined += w[i] + " ";
    return parseHex(joined, out);
}

// Holds references to parseScenario's locals so call and record-area lines can accumulate across
// lines and be applied once at the end. `why` keeps the reason for the latest failure.
struct LineParser {
    Scenario& sc;
    std::vector<CallRecord>& calls;
    std::uint32_t& recordBase;
    RecordAreaLayout& recordLayout;
    bool& recordsGiven;
    // Relative image paths are joined to this folder. When it is empty they are opened as given,
    // relative to the working directory.
    std::filesystem::path baseDir;
    std::string why;
    // "image defaults": the image the channel, zone and contact lines edit.
    std::unique_ptr<ProgrammedImage> programmed;

    // Stores the reason and returns false, so each branch can end with `return fail(...)`.
    bool fail(std::string w) {
        why = std::move(w);
        return false;
    }

    // Sets `why` itself on failure, so callers only return false. Index i past the end counts as a
    // missing number.
    bool num(const std::vector<std::string>& w, std::size_t i, std::uint32_t& v) {
        if (i >= w.size()) return fail("missing number");
        auto n = number(w[i]);
        if (!n) return fail("not a number: " + w[i]);
        v = *n;
        return true;
    }

    // Expects a non-empty word list and returns true once the setting is applied. Settings reach
    // the Scenario in file order, so a later line can override an earlier one.
    bool line(const std::vector<std::string>& w) {
        const std::string& k = w[0];
        std::uint32_t a = 0, b = 0, c = 0;
        Bytes bytes;
        if (k == "ack") {
            if (!num(w, 1, a)) return false;
            sc.ackDigit(static_cast<int>(a));
        } else if (k == "search") {
            if (!hexFrom(w, 1, bytes)) return fail("bad bytes");
            sc.searchReply(bytes);
        } else if (k == "info" || k == "version") {
            if (!num(w, 1, a)) return false;
            if (!hexFrom(w, 2, bytes)) return fail("bad bytes");
            if (k == "info")
                sc.info(static_cast<int>(a), bytes);
            else
                sc.version(static_cast<int>(a), bytes);
        } else if (k == "read-password" || k == "write-password") {
            // A missing TEXT gives an empty password.
            const std::string pw = w.size() > 1 ? w[1] : std::string();
            if (k == "read-password")
                sc.readPassword(pw);
            else
                sc.writePassword(pw);
        } else if (k == "password-states") {
            // Requires exactly two bytes: write state first, then read state.
            if (!hexFrom(w, 1, bytes) || bytes.size() != 2) return fail("two state bytes wanted");
            sc.passwordStates(bytes[0], bytes[1]);
        } else if (k == "handshake") {
            // The second word must be answer or silent. The optional reply must be exactly eight
            // bytes; without it the reply stays an empty optional.
            if (w.size() < 2 || (w[1] != "answer" && w[1] != "silent"))
                return fail("handshake answer|silent");
            std::optional<Bytes> reply;
            if (w.size() > 2) {
                if (!hexFrom(w, 2, bytes) || bytes.size() != 8) return fail("eight bytes wanted");
                reply = bytes;
            }
            sc.handshake(w[1] == "answer", reply);
        } else if (k == "identity") {
            if (!hexFrom(w, 1, bytes)) return fail("bad bytes");
            sc.identity(bytes);
        } else if (k == "calibration") {
            if (!hexFrom(w, 1, bytes) || bytes.size() > 768)
                return fail("at most 768 bytes wanted");
            sc.calibration(bytes);
        } else if (k == "image" && w.size() == 2 && w[1] == "defaults") {
            programmed = std::make_unique<ProgrammedImage>();
        } else if (k == "channel" || k == "zone" || k == "contact") {
            return programmedLine(w);
        } else if (k == "image") {
            if (w.size() < 2) return fail("image PATH");
            // A file image discards any pending "image defaults". Otherwise parseScenario would
            // overwrite the file's content with the programmed blocks after the last line.
            programmed.reset();
            std::filesystem::path path = w[1];
            if (path.is_relative() && !baseDir.empty()) path = baseDir / path;
            std::ifstream in(path, std::ios::binary);
            if (!in) return fail("cannot read " + path.string());
            // Reads the whole file as raw bytes.
            const Bytes image((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
            sc.image(image);
        } else if (k == "block") {
            if (!num(w, 1, a)) return false;
            if (!hexFrom(w, 2, bytes) || bytes.size() > 4096)
                return fail("at most 4,096 bytes wanted");
            // Pads to the full block with 0xFF. Example: three given bytes are followed by 4,093
            // bytes of 0xFF.
            bytes.resize(4096, 0xFF);
            sc.blockContent(static_cast<int>(a), bytes);
        } else if (k == "max-read") {
            if (!num(w, 1, a)) return false;
            sc.maxReadLength(a);
        } else if (k == "config-sectors" || k == "config-addresses") {
            if (!num(w, 1, a) || !num(w, 2, b)) return false;
            if (k == "config-sectors")
                sc.configSectors(a, b);
            else
                sc.configAddresses(a, b);
        } else if (k == "layout") {
            if (w.size() < 2) return fail("layout in-order|shuffled|empty");
            if (w[1] == "in-order") {
                sc.layout(SectorLayout::InOrder);
            } else if (w[1] == "shuffled") {
                // The shuffle seed is 1 when the third word is missing.
                a = 1;
                if (w.size() > 2 && !num(w, 2, a)) return false;
                sc.layout(SectorLayout::Shuffled, a);
            } else if (w[1] == "empty") {
                sc.layout(SectorLayout::Empty);
            } else {
                return fail("unknown layout " + w[1]);
            }
        } else if (k == "duplicate") {
            if (!num(w, 1, a) || !num(w, 2, b)) return false;
            sc.duplicate(static_cast<int>(a), b);
        } else if (k == "remove-block") {
            if (!num(w, 1, a)) return false;
            sc.removeBlock(static_cast<int>(a));
        } else if (k == "erase-sector") {
            if (!num(w, 1, a)) return false;
            sc.eraseSector(a);
        } else if (k == "tag-sector") {
            // The tag must fit in a byte. Any failure here, including a bad number, reports this
            // usage text.
            if (!num(w, 1, a) || !num(w, 2, b) || b > 0xFF) return fail("tag-sector SECTOR TAG");
            sc.tagSector(a, static_cast<std::uint8_t>(b));
        } else if (k == "no-free") {
            sc.noFreeSector();
        } else if (k == "local-contacts") {
            if (!num(w, 1, a) || !num(w, 2, b) || !num(w, 3, c)) return false;
            sc.localContacts(a, b, c);
        } else if (k == "local-header") {
            if (!hexFrom(w, 1, bytes) || bytes.size() != 16) return fail("sixteen bytes wanted");
            sc.localContactHeader(bytes);
        } else if (k == "area") {
            if (!num(w, 1, a) || !num(w, 2, b) || !num(w, 3, c)) return false;
            // Only InfoId 6, 7 and 8 are accepted as upload areas.
            if (a != 6 && a != 7 && a != 8) return fail("upload areas are InfoId 6, 7 and 8");
            sc.uploadArea(static_cast<int>(a), b, c);
        } else if (k == "boot-picture") {
            if (!num(w, 1, a)) return false;
            sc.bootPictureAddress(a);
        } else if (k == "record-area") {
            // Writes the base straight into parseScenario's recordBase. Setting recordsGiven means
            // recordArea is applied even when no call lines follow.
            if (!num(w, 1, recordBase)) return false;
            recordsGiven = true;
            for (std::size_t i = 2; i < w.size(); ++i) {
                const auto eq = w[i].find('=');
                if (eq == std::string::npos) return fail("key=value wanted: " + w[i]);
                // The value after '=' must be a number, so "first=" with nothing after it fails.
                // Repeated keys overwrite earlier ones.
                auto v = number(std::string_view(w[i]).substr(eq + 1));
                if (!v) return fail("not a number: " + w[i]);
                const std::string key = w[i].substr(0, eq);
                if (key == "first")
                    recordLayout.firstDirectory = static_cast<int>(*v);
                else if (key == "second")
                    recordLayout.secondDirectory = static_cast<int>(*v);
                else if (key == "split")
                    recordLayout.firstDirectoryEntries = *v;
                else if (key == "block")
                    recordLayout.firstBlock = *v;
                else
                    return fail("unknown record-area key " + key);
            }
        } else if (k == "call") {
            return call(w);
        } else if (k == "test-item") {
            if (!num(w, 1, a) || !num(w, 2, b)) return false;
            // STORED defaults to the LIVE value when it is left out.
            c = b;
            if (w.size() > 3 && !num(w, 3, c)) return false;
            if (a < 1 || a > kTestItemCount) return fail("test items are 1 to 55");
            // Both values are cast to 16 bits, so numbers above 0xFFFF keep only their low 16
            // bits.
            sc.testItem(static_cast<int>(a), static_cast<std::uint16_t>(b),
                        static_cast<std::uint16_t>(c));
        } else if (k == "poke") {
            if (!num(w, 1, a)) return false;
            if (!hexFrom(w, 2, bytes)) return fail("bad bytes");
            sc.poke(a, bytes);
        } else if (k == "fault") {
            return fault(w);
        } else if (k == "strict") {
            sc.strict(true);
        } else if (k == "delay-us") {
            if (!num(w, 1, a)) return false;
            sc.responseDelayUs(a);
        } else if (k == "baud") {
            if (!num(w, 1, a)) return false;
            sc.baud(static_cast<int>(a));
        } else {
            return fail("unknown setting " + k);
        }
        return true;
    }

    // Needs an earlier "image defaults". The ProgrammedImage methods return an empty string on
    // success, and any other text becomes the failure reason.
    bool programmedLine(const std::vector<std::string>& w) {
        const std::string& k = w[0];
        if (!programmed) return fail(k + " needs \"image defaults\" before it");
        std::string result;
        if (k == "channel") {
            std::uint32_t n = 0;
            // Accepts five or six words: keyword, N, NAME, RX, TX and an optional TYPE.
            if (w.size() < 5 || w.size() > 6) return fail("channel N NAME RX TX [TYPE]");
            if (!num(w, 1, n)) return false;
            int type = 0;
            if (w.size() == 6) {
                const std::vector<std::string> types = {"analog", "digital", "mixed"};
                const auto t = std::find(types.begin(), types.end(), w[5]);
                if (t == types.end()) return fail("unknown channel type " + w[5]);
                // The type is the word's position in the list: analog 0, digital 1, mixed 2.
                // Leaving it out gives 0.
                type = static_cast<int>(t - types.begin());
            }
            // N is clamped to 0x7FFF before the int cast, so huge numbers never turn negative.
            // Example: 0x80000000 becomes 32767.
            result = programmed->channel(static_cast<int>(std::min<std::uint32_t>(n, 0x7FFF)), w[2],
                                         w[3], w[4], type);
        } else if (k == "zone") {
            if (w.size() < 3) return fail("zone NAME CHANNEL...");
            std::vector<int> channels;
            for (std::size_t i = 2; i < w.size(); ++i) {
                std::uint32_t c = 0;
                if (!num(w, i, c)) return false;
                // Channel numbers get the same 0x7FFF clamp as in the channel line.
                channels.push_back(static_cast<int>(std::min<std::uint32_t>(c, 0x7FFF)));
            }
            result = programmed->zone(w[1], channels);
        } else {
            if (w.size() < 3 || w.size() > 4) return fail("contact NAME private|group|all [ID]");
            ContactCallType type;
            if (w[2] == "private")
                type = ContactCallType::Private;
            else if (w[2] == "group")
                type = ContactCallType::Group;
            else if (w[2] == "all")
                type = ContactCallType::All;
            else
                return fail("unknown call type " + w[2]);
            std::uint32_t id = 0;
            // Private and group contacts need an ID. An all-call contact may omit it, and then id
            // stays 0.
            if (type != ContactCallType::All && w.size() != 4) return fail("call ID wanted");
            if (w.size() == 4 && !num(w, 3, id)) return false;
            result = programmed->contact(w[1], type, id);
        }
        if (!result.empty()) return fail(result);
        return true;
    }

    // Builds one CallRecord from key=value words in any order. A repeated key overwrites the
    // earlier value, and missing keys keep CallRecord's defaults.
    bool call(const std::vector<std::string>& w) {
        CallRecord rec;
        for (std::size_t i = 1; i < w.size(); ++i) {
            const auto eq = w[i].find('=');
            if (eq == std::string::npos) return fail("key=value wanted: " + w[i]);
            const std::string key = w[i].substr(0, eq);
            const std::string val = w[i].substr(eq + 1);
            if (key == "time") {
                int y, mo, d, h, mi, s;
                // All six fields must be read. sscanf ignores any text after the seconds.
                if (std::sscanf(val.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
                    return fail("time=YYYY-MM-DDTHH:MM:SS wanted");
                // Splits the year into its stored parts. Example: 2025 gives century 20 and year
                // 25.
                rec.century = y / 100;
                rec.year = y % 100;
                rec.month = mo;
                rec.day = d;
                rec.hour = h;
                rec.minute = mi;
                rec.second = s;
                continue;
            }
            // time is handled above because its value is not a number. Every other key needs one.
            auto v = number(val);
            if (!v) return fail("not a number: " + w[i]);
            if (key == "record")
                rec.recordType = static_cast<int>(*v);
            else if (key == "way")
                rec.callWay = static_cast<int>(*v);
            else if (key == "type")
                rec.callType = static_cast<int>(*v);
            else if (key == "local")
                rec.localId = *v;
            else if (key == "other")
                rec.otherId = *v;
            else if (key == "length")
                rec.lengthTenths = static_cast<std::uint16_t>(*v);
            else if (key == "voice")
                rec.voice = voicePattern(*v, static_cast<std::uint32_t>(calls.size() + 1));
            else if (key == "used")
                rec.usedField = static_cast<std::uint16_t>(*v);
            else
                return fail("unknown call key " + key);
        }
        // Records are only collected here; parseScenario writes them with recordArea after the
        // last line.
        calls.push_back(std::move(rec));
        recordsGiven = true;
        return true;
    }

    // KIND, NTH and TYPE are positional and come first. Options follow as key=value words.
    bool fault(const std::vector<std::string>& w) {
        if (w.size() < 4) return fail("fault KIND NTH TYPE");
        Fault f;
        auto kind = kindFromName(w[1]);
        if (!kind) return fail("unknown frame kind " + w[1]);
        f.kind = *kind;
        std::uint32_t nth = 0;
        // A bad number and a zero both report "NTH counts from 1", replacing the message num set.
        if (!num(w, 2, nth) || nth == 0) return fail("NTH counts from 1");
        f.nth = static_cast<int>(nth);
        auto type = faultFromName(w[3]);
        if (!type) return fail("unknown fault " + w[3]);
        f.type = *type;
        for (std::size_t i = 4; i < w.size(); ++i) {
            const auto eq = w[i].find('=');
            if (eq == std::string::npos) return fail("key=value wanted: " + w[i]);
            const std::string key = w[i].substr(0, eq);
            const std::string val = w[i].substr(eq + 1);
            // bytes is parsed as hex before the numeric path, which would reject it.
            if (key == "bytes") {
                if (!parseHex(val, f.bytes)) return fail("bad bytes");
                continue;
            }
            auto v = number(val);
            if (!v) return fail("not a number: " + w[i]);
            if (key == "value")
                f.value = static_cast<int>(*v);
            else if (key == "times")
                f.times = static_cast<int>(*v);
            else
                return fail("unknown fault key " + key);
        }
        sc.fault(f);
        return true;
    }
};

}  // namespace

// Settings reach `out` as each line is read, so a failure leaves `out` partly changed.
bool parseScenario(std::string_view text, Scenario& out, std::string& error,
                   const std::filesystem::path& baseDir) {
    std::vector<CallRecord> calls;
    // Starts from out's current base, so call lines without a record-area line keep it.
    std::uint32_t recordBase = out.recordBase();
    RecordAreaLayout layout;
    bool recordsGiven = false;
    // The last two fields start empty: no reason yet and no programmed image.
    LineParser p{out, calls, recordBase, layout, recordsGiven, baseDir, {}, {}};

    std::size_t lineNo = 0;
    std::size_t pos = 0;
    // Using <= also handles a last line without a newline. Text ending in '\n' yields one extra
    // empty line, which is skipped.
    while (pos <= text.size()) {
        // When no newline remains, find returns npos and min clamps it to the text's end.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        // A '#' anywhere cuts the line, even inside a word.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const auto w = words(line);
        if (w.empty()) continue;
        if (!p.line(w)) {
            error = "line " + std::to_string(lineNo) + ": " + p.why;
            return false;
        }
    }
    // Applied once after all lines, so channel, zone and contact lines anywhere after "image
    // defaults" take effect.
    if (p.programmed) out.image(p.programmed->blocks());
    if (recordsGiven) out.recordArea(recordBase, calls, layout);
    // The Scenario's final check; its message carries no line number.
    if (std::string why = out.problem(); !why.empty()) {
        error = why;
        return false;
    }
    return true;
}

// Relative image paths inside the file resolve against the file's own folder.
bool loadScenarioFile(const std::filesystem::path& path, Scenario& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseScenario(text, out, error, path.parent_path());
}

}  // namespace cw::radiosim
