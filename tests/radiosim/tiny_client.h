/*
 * Drives a simulated radio over a ByteLink by writing hand-built frames and checking each reply
 * byte by byte, returning a bool, a status code or an optional payload. The ackMode field ties the
 * calls together: query sets it when asked to learn it (info(4) does), and acknowledge then skips
 * the 0x06 handshake after each query and read once it is 2 or more. The header function builds
 * the address-and-length prefix that read and write both use. Both of them count every resend in
 * retries, and search stores the radio's reply in identity.
 */
#pragma once
// A deliberately small programming-software side for the simulated radio's tests, written
// from the wire description alone: each exchange sends its raw bytes and judges the answer
// byte by byte. It is not the product's link code and must not become it.

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_link.h"

namespace cw::radiosim::test {

using Bytes = std::vector<std::uint8_t>;

class TinyClient {
  public:
    explicit TinyClient(cw::ByteLink& link) : link_(link) {}

    // Below 2, each query and read ends with an 0x06 exchange. Only query with learnAckMode
    // changes it.
    int ackMode = 1;

    void send(const Bytes& b) { link_.write(b.data(), b.size(), 500); }
    void send(const char* word) { send(Bytes(word, word + std::strlen(word))); }
    Bytes receive(std::size_t n, int timeoutMs) {
        Bytes b(n);
        // link_.read returns how many bytes arrived, so the buffer shrinks to that count. A short
        // vector is how callers see a timeout.
        b.resize(link_.read(b.data(), n, timeoutMs));
        return b;
    }
    // Throws away anything still arriving within the given time.
    void drain(int ms = 50) {
        std::uint8_t scratch[512];
        while (link_.read(scratch, sizeof scratch, ms) > 0) {
        }
    }

    bool search() {
        // Makes up to three attempts. A good reply is 0x06 followed by seven bytes, and those
        // seven become identity.
        for (int i = 0; i < 3; ++i) {
            send("PSEARCH");
            Bytes r = receive(8, 500);
            if (r.size() == 8 && r[0] == 0x06) {
                identity.assign(r.begin() + 1, r.end());
                return true;
            }
        }
        return false;
    }
    Bytes identity;

    // 1 no password for the direction, 2 password wanted (and "PASWORD" acknowledged), -1 failure.
    int passwordState(char direction) {
        send("PASSSTA");
        Bytes r = receive(3, 1000);
        if (r.size() < 3 || r[0] != 'P') return -1;
        // The reply's byte 2 covers direction 'R' and byte 1 covers any other direction. Only 0xA5
        // there leads on to the PASWORD step.
        if ((direction == 'R' ? r[2] : r[1]) != 0xA5) return 1;
        send("PASWORD");
        r = receive(1, 1000);
        return r.size() == 1 && r[0] == 0x06 ? 2 : -1;
    }
    // 1 accepted, -97 refused, -1 anything else.
    int password(char direction, const std::string& pw) {
        // The password field is eight bytes padded with zeros. A longer password is cut to its
        // first eight characters.
        Bytes f = {'P', static_cast<std::uint8_t>(direction), 0, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(f.data() + 2, pw.data(), pw.size() < 8 ? pw.size() : 8);
        send(f);
        Bytes r = receive(1, 2000);
        if (r.size() != 1) return -1;
        return r[0] == 0x06 ? 1 : r[0] == 0x15 ? -97 : -1;
    }
    bool word(const char* w, int timeoutMs = 1000) {
        send(w);
        Bytes r = receive(1, timeoutMs);
        return r.size() == 1 && r[0] == 0x06;
    }
    bool sysInfo() { return word("SYSINFO"); }

    bool acknowledge() {
        if (ackMode >= 2) return true;
        send(Bytes{0x06});
        Bytes r = receive(1, 1000);
        return r.size() == 1 && r[0] == 0x06;
    }
    std::optional<Bytes> query(const Bytes& frame, bool learnAckMode = false) {
        send(frame);
        Bytes h = receive(3, 1000);
        // The third header byte is the payload length, and anything above 64 is refused before the
        // payload is read.
        if (h.size() != 3 || h[0] != 'V' || h[2] > 64) return std::nullopt;
        Bytes payload = receive(h[2], 1000);
        if (payload.size() != h[2]) return std::nullopt;
        // Byte 11 of the payload is read as an ASCII digit, so '2' gives 2. A payload of 11 bytes
        // or fewer gives 0 - '0', which is -48 and keeps the handshake.
        if (learnAckMode) ackMode = (payload.size() > 11 ? payload[11] : 0) - '0';
        if (!acknowledge()) return std::nullopt;
        return payload;
    }
    std::optional<Bytes> info(int id) {
        return query({'V', 0, 0, 0, static_cast<std::uint8_t>(id)}, id == 4);
    }
    std::optional<Bytes> version(int selector) {
        // Selector 0x1A3 gives the frame 'V', 0x01, 0xA3, 0x0A, 0x0D. Only the low 12 bits are
        // sent.
        return query({'V', static_cast<std::uint8_t>((selector >> 8) & 0x0F),
                      static_cast<std::uint8_t>(selector & 0xFF), 0x0A, 0x0D});
    }

    void preamble() { send(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0C}); }
    bool programMode() {
        send("KTX4471");
        Bytes r = receive(1, 1000);
        if (r.size() != 1 || r[0] != 0x06) return false;
        send(Bytes{0x02});
        Bytes eight = receive(8, 1000);
        send(Bytes{0x06});
        Bytes last = receive(1, 1000);
        // Judged on the first byte of the buffer the answers landed in.
        const Bytes& buf = last.empty() ? eight : last;
        return !buf.empty() && buf[0] == 0x06;
    }

    static Bytes header(char type, std::uint32_t address, std::size_t length) {
        Bytes h{static_cast<std::uint8_t>(type)};
        if (type == 'G' || type == 'S') {
            // 'G' and 'S' use a 20-bit address in three bytes: 0x12345 gives 0x12, 0x03, 0x45.
            // Other types write the address low byte first.
            h.push_back(static_cast<std::uint8_t>(address >> 12));
            h.push_back(static_cast<std::uint8_t>((address >> 8) & 0x0F));
            h.push_back(static_cast<std::uint8_t>(address));
        } else {
            const int width = (type == 'L' || type == 'M') ? 4 : 3;
            for (int i = 0; i < width; ++i)
                h.push_back(static_cast<std::uint8_t>(address >> (8 * i)));
        }
        // The length follows as two bytes, low byte first. For example, header('R', 0x012345, 16)
        // yields 'R', 0x45, 0x23, 0x01, 0x10, 0x00.
        h.push_back(static_cast<std::uint8_t>(length));
        h.push_back(static_cast<std::uint8_t>(length >> 8));
        return h;
    }
    // Counts resends made by read and write across the client's lifetime. It is never reset here.
    int retries = 0;
    std::optional<Bytes> read(char type, std::uint32_t address, std::size_t length) {
        const Bytes h = header(type, address, length);
        send(h);
        Bytes r = receive(h.size() + length, 2000);
        // On a short answer, stale bytes are drained before the single resend, so late leftovers
        // are not taken as the start of the new reply.
        if (r.size() < h.size() + length) {
            ++retries;
            drain();
            send(h);
            r = receive(h.size() + length, 2000);
            if (r.size() < h.size() + length) return std::nullopt;
        }
        if (!std::equal(h.begin() + 1, h.begin() + 4, r.begin() + 1)) return std::nullopt;
        if (!acknowledge()) return std::nullopt;
        // What is returned is only the data that follows the echoed header.
        return Bytes(r.begin() + static_cast<std::ptrdiff_t>(h.size()), r.end());
    }
    std::optional<Bytes> read(std::uint32_t address, std::size_t length) {
        // Addresses above 24 bits need the four-byte 'L' form.
        return read(address > 0xFFFFFF ? 'L' : 'R', address, length);
    }
    bool write(char type, std::uint32_t address, const Bytes& data) {
        Bytes f = header(type, address, data.size());
        f.insert(f.end(), data.begin(), data.end());
        send(f);
        Bytes r = receive(1, 1000);
        // A resend happens only when nothing arrives at all. A reply other than 0x06 fails at
        // once.
        if (r.empty()) {
            ++retries;
            send(f);
            r = receive(1, 1000);
        }
        return r.size() == 1 && r[0] == 0x06;
    }
    bool write(std::uint32_t address, const Bytes& data) {
        return write(address > 0xFFFFFF ? 'M' : 'W', address, data);
    }

    // PC test mode.
    static int itemSize(int item) { return item == 1 || item == 42 ? 2 : 1; }
    int testRead(int item) {
        const auto s = static_cast<std::uint8_t>(itemSize(item));
        send(Bytes{'R', 0, 0, static_cast<std::uint8_t>(item), s});
        Bytes r = receive(5u + s, 1000);
        if (r.size() != 5u + s) return -1;
        // The reply is a five-byte echo followed by the value, low byte first. So the bytes 0x34,
        // 0x12 give 0x1234.
        return s == 2 ? r[5] | (r[6] << 8) : r[5];
    }
    bool testSet(char letter, int item, int value) {
        const auto s = static_cast<std::uint8_t>(itemSize(item));
        Bytes f{static_cast<std::uint8_t>(letter), 0, 0,
                static_cast<std::uint8_t>(item),   s, static_cast<std::uint8_t>(value)};
        if (s == 2) f.push_back(static_cast<std::uint8_t>(value >> 8));
        send(f);
        Bytes r = receive(1, 1000);
        return r.size() == 1 && r[0] == 0x06;
    }

  private:
    cw::ByteLink& link_;
};

}  // namespace cw::radiosim::test
