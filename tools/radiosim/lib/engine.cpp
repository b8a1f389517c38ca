/*
 * Simulates the radio's side of a serial session. receive appends arriving bytes to the parser and
 * takes frames out one by one, cutting them in test or command mode depending on the current
 * phase. Each frame is counted, logged in the transcript and, in strict mode, checked for order.
 * It then goes to applyFaults, which either withholds it or lets carryOut act on the Radio model
 * and then reshapes the answer. phase_, the password flags and the acknowledge flags carry the
 * session from frame to frame, and each answer is handed back with the time it becomes ready.
 */
#include "radiosim/lib/engine.h"

#include <algorithm>
#include <utility>

namespace cw::radiosim {
namespace {

// Answers that carry data; after one of these, a radio whose ackMode is below 2 lets the software
// acknowledge it.
bool isDataReply(FrameKind k) {
    return k == FrameKind::InfoQuery || k == FrameKind::VersionQuery || k == FrameKind::Read ||
           k == FrameKind::ReadLong || k == FrameKind::ReadIdentity;
}

// Frames that reach flash by address, which are allowed only in programming mode.
bool isMemoryFrame(FrameKind k) {
    return k == FrameKind::Read || k == FrameKind::ReadLong || k == FrameKind::Write ||
           k == FrameKind::WriteLong;
}

// Bytes of a frame and of its answer that the transcript keeps when raw copies are off.
constexpr std::size_t kShortCopy = 16;

// The three phases between the preamble and programming mode.
bool inHandshake(Phase p) {
    return p == Phase::AwaitFamilyWord || p == Phase::AwaitStep2 || p == Phase::AwaitStep6;
}

}  // namespace

Engine::Engine(Radio radio) : radio_(std::move(radio)) {}

// The phase stored is the one in force before the frame is carried out, because checkOrder runs
// first.
void Engine::complain(std::size_t entry, const Frame& f, std::string reason) {
    violations_.push_back(Violation{entry, f.kind, phase_, std::move(reason)});
}

// Only records complaints and changes no state; receive compares the number of violations before
// and after to decide whether to ignore the frame.
void Engine::checkOrder(const Frame& f, std::size_t entry) {
    const FrameKind k = f.kind;
    // A search starts over whatever came before (a session that gave up half way, say).
    if (ackExpected_ && k != FrameKind::Ack && k != FrameKind::Search)
        complain(entry, f, "the previous reply was not acknowledged");
    // During the handshake only the expected step, a new search or test mode is accepted; any
    // other frame is noted as breaking the handshake off.
    if (inHandshake(phase_) && k != FrameKind::Search && k != FrameKind::TestMode) {
        const FrameKind expected = phase_ == Phase::AwaitFamilyWord ? FrameKind::FamilyWord
                                   : phase_ == Phase::AwaitStep2    ? FrameKind::HandshakeStep2
                                                                    : FrameKind::HandshakeStep6;
        if (k != expected) complain(entry, f, "handshake interrupted");
    }
    // Program phase does not count as searched, so PASSSTA or DEL-RCD during programming mode
    // draws a complaint.
    const bool readyOrProgram = phase_ == Phase::Ready || phase_ == Phase::Program;
    const bool searched = phase_ == Phase::Connected || phase_ == Phase::Ready;
    switch (k) {
        case FrameKind::PasswordState:
            if (!searched) complain(entry, f, "PASSSTA outside a searched connection");
            break;
        case FrameKind::PasswordWord:
            // Needs a PASSSTA since the last search, and at least one of the two password states
            // set.
            if (!sawPasswordState_)
                complain(entry, f, "PASWORD before PASSSTA");
            else if (radio_.readPasswordState != kPasswordSet &&
                     radio_.writePasswordState != kPasswordSet)
                complain(entry, f, "PASWORD while no password is set");
            break;
        case FrameKind::Password:
            if (!passwordWordAcked_) complain(entry, f, "password frame before PASWORD");
            break;
        case FrameKind::SysInfo:
            if (phase_ == Phase::Idle || phase_ == Phase::Test)
                complain(entry, f, "SYSINFO before PSEARCH");
            break;
        case FrameKind::DeleteRecords:
            if (!searched) complain(entry, f, "DEL-RCD before PSEARCH");
            break;
        case FrameKind::InfoQuery:
        case FrameKind::VersionQuery:
        case FrameKind::ReadIdentity:
        case FrameKind::WriteIdentity:
            if (!readyOrProgram) complain(entry, f, "query or identity frame before SYSINFO");
            break;
        case FrameKind::Preamble:
            if (!readyOrProgram) complain(entry, f, "preamble before SYSINFO");
            break;
        case FrameKind::FamilyWord:
            if (phase_ != Phase::AwaitFamilyWord)
                complain(entry, f, "family word without the preamble");
            break;
        case FrameKind::HandshakeStep2:
            if (phase_ != Phase::AwaitStep2) complain(entry, f, "0x02 outside the handshake");
            break;
        case FrameKind::Ack:
            if (!ackAllowed_) complain(entry, f, "ACK with no reply to acknowledge");
            break;
        case FrameKind::Unknown:
            complain(entry, f, "bytes that form no frame");
            break;
        default:
            break;
    }
    if (isMemoryFrame(k)) {
        if (phase_ != Phase::Program) complain(entry, f, "memory frame outside programming mode");
        // The long form is expected only where a 24-bit address cannot reach, that is from
        // 0x1000000 up.
        if ((k == FrameKind::ReadLong || k == FrameKind::WriteLong) && f.address <= 0xFFFFFF)
            complain(entry, f, "32-bit form for an address below 0x1000000");
    }
    if ((k == FrameKind::Read || k == FrameKind::ReadLong || k == FrameKind::ReadIdentity) &&
        f.length > radio_.maxReadLength)
        complain(entry, f, "read longer than the radio answers");
}

// Changes phase_ and the password flags, acts on the radio's flash, identity and test items, and
// returns an empty answer wherever the radio stays silent.
Bytes Engine::carryOut(const Frame& f) {
    // The flag as the previous reply left it; receive clears it only after this function returns.
    const bool ackAllowed = ackAllowed_;
    // For example, a search during AwaitStep2 first falls back to Ready here and then becomes
    // Connected below.
    if (inHandshake(phase_) && f.kind != FrameKind::FamilyWord &&
        f.kind != FrameKind::HandshakeStep2 && f.kind != FrameKind::HandshakeStep6)
        phase_ = Phase::Ready;  // a handshake broken off leaves the radio where it was before

    Bytes r;
    switch (f.kind) {
        case FrameKind::Search:
            phase_ = Phase::Connected;
            sawPasswordState_ = passwordWordAcked_ = false;
            // The answer is an ACK followed by the radio's search reply.
            r.resize(1 + radio_.searchReply.size());
            r[0] = kAck;
            std::copy(radio_.searchReply.begin(), radio_.searchReply.end(), r.begin() + 1);
            break;
        case FrameKind::PasswordState:
            sawPasswordState_ = true;
            // Answers 'P', then the write password state, then the read password state.
            r = {'P', radio_.writePasswordState, radio_.readPasswordState};
            break;
        case FrameKind::PasswordWord:
            passwordWordAcked_ = true;
            r = {kAck};
            break;
        case FrameKind::Password:
            // The byte at index 1 and the bytes from index 2 onward go to the password check; a
            // mismatch gets a NAK.
            r = {radio_.passwordMatches(f.raw[1], f.raw.data() + 2) ? kAck : kNak};
            break;
        case FrameKind::SysInfo:
            phase_ = Phase::Ready;
            r = {kAck};
            break;
        case FrameKind::TestMode:
            phase_ = Phase::Test;
            r = {kAck};
            break;
        case FrameKind::DeleteRecords:
            radio_.eraseRecords();
            r = {kAck};
            break;
        case FrameKind::FamilyWord:
            phase_ = Phase::AwaitStep2;
            r = {kAck};
            break;
        case FrameKind::Preamble:
            // The preamble gets no answer; the radio only starts waiting for the family word.
            phase_ = Phase::AwaitFamilyWord;
            break;
        case FrameKind::HandshakeStep2:
            // Outside its handshake step this frame gets no answer and changes nothing.
            if (phase_ == Phase::AwaitStep2) {
                phase_ = Phase::AwaitStep6;
                r = radio_.handshakeReply;
            }
            break;
        case FrameKind::HandshakeStep6:
            // Programming mode is entered from any phase; whether an ACK answers depends on the
            // radio's answerHandshakeStep6.
            phase_ = Phase::Program;
            if (radio_.answerHandshakeStep6) r = {kAck};
            break;
        case FrameKind::Ack:
            // An ACK is echoed only when the previous reply allowed one; otherwise nothing goes
            // back.
            if (ackAllowed) r = {kAck};
            break;
        case FrameKind::InfoQuery:
        case FrameKind::VersionQuery: {
            const auto& table = f.kind == FrameKind::InfoQuery ? radio_.info : radio_.versions;
            // An address with no entry gets no answer. The payload is cut to 255 bytes so its
            // count fits in one byte: a 300-byte entry goes out as 'V', the address's low byte,
            // 255, and 255 payload bytes.
            auto it = table.find(static_cast<int>(f.address));
            if (it == table.end()) break;
            const std::size_t n = std::min<std::size_t>(it->second.size(), 255);
            r = {'V', static_cast<std::uint8_t>(f.address & 0xFF), static_cast<std::uint8_t>(n)};
            r.insert(r.end(), it->second.begin(),
                     it->second.begin() + static_cast<std::ptrdiff_t>(n));
            break;
        }
        case FrameKind::Read:
        case FrameKind::ReadLong:
        case FrameKind::ReadIdentity: {
            // An over-long read gets no answer at all.
            if (f.length > radio_.maxReadLength) break;
            const Flash& space = f.kind == FrameKind::ReadIdentity ? radio_.identity : radio_.flash;
            // The answer echoes the whole read frame, then appends length bytes from the identity
            // space or the main flash.
            r = f.raw;
            r.resize(f.raw.size() + f.length);
            space.read(f.address, r.data() + f.raw.size(), f.length);
            break;
        }
        case FrameKind::Write:
        case FrameKind::WriteLong:
            // Writes are acknowledged with no check of address or length here.
            radio_.flash.write(f.address, f.data(), f.dataSize());
            r = {kAck};
            break;
        case FrameKind::WriteIdentity:
            radio_.identity.write(f.address, f.data(), f.dataSize());
            r = {kAck};
            break;
        case FrameKind::TestRead:
            // Item numbers 1 to kTestItemCount index testItems directly, and any other number gets
            // no answer. The live value goes out little-endian in the first two of the length
            // bytes, with zeros after: live 0x1234 with length 4 gives 34 12 00 00.
            if (f.address >= 1 && f.address <= kTestItemCount) {
                const std::uint16_t v = radio_.testItems[f.address].live;
                r = f.raw;
                for (std::uint32_t i = 0; i < f.length; ++i)
                    r.push_back(i < 2 ? static_cast<std::uint8_t>(v >> (8 * i)) : 0);
            }
            break;
        case FrameKind::TestWrite:
        case FrameKind::TestStore:
            if (f.address >= 1 && f.address <= kTestItemCount) {
                // Takes up to two data bytes little-endian. A store also sets the stored value,
                // and an unknown item gets a NAK.
                const auto v = static_cast<std::uint16_t>(
                    getLe(f.data(), static_cast<int>(std::min<std::size_t>(f.dataSize(), 2))));
                auto& item = radio_.testItems[f.address];
                item.live = v;
                if (f.kind == FrameKind::TestStore) item.stored = v;
                r = {kAck};
            } else {
                r = {kNak};
            }
            break;
        case FrameKind::Unknown:
            break;
    }
    return r;
}

void Engine::applyFaults(const Frame& f, Bytes& reply, std::int64_t& delayUs, std::string& names,
                         bool& done) {
    // The count already includes this frame, because receive raises it first, so nth = 1 hits the
    // first frame of the kind.
    const int n = counts_[static_cast<std::size_t>(f.kind)];
    std::vector<const Fault*> hits;
    for (const Fault& fault : faults_)
        if (fault.kind == f.kind && fault.hits(n)) hits.push_back(&fault);
    for (const Fault* h : hits) {
        if (!names.empty()) names += ",";
        names += describe(*h);
    }

    // The first NoReply or Nak, in the order the faults were added, takes effect: the frame is not
    // carried out, done stays false, and every other fault hitting it is dropped.
    for (const Fault* h : hits) {
        if (h->type == FaultType::NoReply || h->type == FaultType::Nak) {
            done = false;
            reply.clear();
            if (h->type == FaultType::Nak) reply = {kNak};
            return;
        }
    }
    done = true;
    // All other faults act after carryOut, so the radio's state changes even when the answer is
    // lost or spoiled.
    reply = carryOut(f);
    // Information and version replies with their full three-byte header; only these take the two
    // length faults.
    const bool vReply =
        (f.kind == FrameKind::InfoQuery || f.kind == FrameKind::VersionQuery) && reply.size() >= 3;
    for (const Fault* h : hits) {
        switch (h->type) {
            case FaultType::LostAnswer:
                reply.clear();
                break;
            case FaultType::LateReply:
                // The value is in milliseconds; the default adds 2,500,000 microseconds.
                delayUs += std::int64_t{h->value >= 0 ? h->value : 2500} * 1000;
                break;
            case FaultType::ShortReply: {
                // By default drops the last byte; a value at or above the answer's size leaves it
                // whole.
                const std::size_t keep = h->value >= 0 ? static_cast<std::size_t>(h->value)
                                                       : (reply.empty() ? 0 : reply.size() - 1);
                if (keep < reply.size()) reply.resize(keep);
                break;
            }
            case FaultType::ExtraBytes:
                if (h->bytes.empty())
                    reply.push_back(0x00);
                else
                    reply.insert(reply.end(), h->bytes.begin(), h->bytes.end());
                break;
            case FaultType::WrongFirstByte:
                // The default turns a zero byte into 0xEE and any other byte into 0x00, so the
                // byte always changes.
                if (!reply.empty())
                    reply[0] = h->value >= 0
                                   ? static_cast<std::uint8_t>(h->value)
                                   : static_cast<std::uint8_t>(reply[0] == 0 ? 0xEE : 0x00);
                break;
            case FaultType::WrongAddressEcho: {
                const std::size_t at = h->value >= 0 ? static_cast<std::size_t>(h->value) : 2;
                // Flips the lowest bit of that byte; an index past the end does nothing.
                if (at < reply.size()) reply[at] ^= 0x01;
                break;
            }
            case FaultType::OversizeLength:
                if (vReply) {
                    // Pads with zeros or cuts to exactly len payload bytes and announces len, so
                    // the default produces a 68-byte reply.
                    const std::size_t len = h->value >= 0 ? static_cast<std::size_t>(h->value) : 65;
                    reply.resize(3 + len, 0);
                    reply[2] = static_cast<std::uint8_t>(len);
                }
                break;
            case FaultType::ShortPayload:
                if (vReply) {
                    // Capped at the payload actually present, so this fault can only shorten the
                    // reply.
                    const std::size_t len = std::min<std::size_t>(
                        h->value >= 0 ? static_cast<std::size_t>(h->value) : 0, reply.size() - 3);
                    reply.resize(3 + len);
                    reply[2] = static_cast<std::uint8_t>(len);
                }
                break;
            case FaultType::NoReply:
            case FaultType::Nak:
                break;
        }
    }
}

std::vector<Reply> Engine::receive(const std::uint8_t* data, std::size_t n, std::int64_t atUs) {
    std::vector<Reply> out;
    parser_.append(data, n);
    for (;;) {
        // The mode is chosen frame by frame, so a frame that enters test mode changes how the
        // bytes after it are cut.
        auto parsed = parser_.next(phase_ == Phase::Test ? FrameParser::Mode::Test
                                                         : FrameParser::Mode::Command);
        if (!parsed) break;
        Frame& f = *parsed;
        // In AwaitStep6, an ACK byte is the handshake's last step.
        if (f.kind == FrameKind::Ack && phase_ == Phase::AwaitStep6)
            f.kind = FrameKind::HandshakeStep6;

        // Noise that follows noise joins its entry, so one burst of garbage is one complaint.
        if (f.kind == FrameKind::Unknown && !transcript_.empty() &&
            transcript_.back().kind == FrameKind::Unknown) {
            if (keepRaw_)
                transcript_.back().raw.insert(transcript_.back().raw.end(), f.raw.begin(),
                                              f.raw.end());
            continue;
        }

        // Counted before faults are matched; noise merged into the previous entry above is never
        // counted.
        ++counts_[static_cast<std::size_t>(f.kind)];
        TranscriptEntry e;
        e.index = transcript_.size();
        e.atUs = atUs;
        e.kind = f.kind;
        e.address = f.address;
        e.length = f.length;
        // The phase the frame met, recorded before carryOut can change it.
        e.phase = phase_;
        // Unless keepRaw_ is set, only the first 16 bytes are kept; a password frame then has
        // every byte from the third on masked.
        if (keepRaw_ || f.raw.size() <= kShortCopy)
            e.raw = f.raw;
        else
            e.raw.assign(f.raw.begin(), f.raw.begin() + kShortCopy);
        // A transcript goes into files and test logs: a password never does.
        if (f.kind == FrameKind::Password)
            for (std::size_t i = 2; i < e.raw.size(); ++i) e.raw[i] = '*';

        const std::size_t complaints = violations_.size();
        if (strict_) checkOrder(f, e.index);
        Bytes reply;
        std::int64_t delay = responseDelayUs_;
        bool done = false;
        // Only checkOrder can add a complaint here, so this branch is taken only in strict mode.
        if (violations_.size() != complaints) {
            // Out of order: ignored, as the radio would. Its state, and any acknowledge it
            // still waits for, stay as they were.
            transcript_.push_back(std::move(e));
            continue;
        }
        applyFaults(f, reply, delay, e.faults, done);
        // Whatever came, the chance to acknowledge the previous reply has passed, unless this
        // very frame was that acknowledgement (carryOut has used the flags by now).
        ackAllowed_ = ackExpected_ = false;
        // Only a whole data reply makes the ACK expected; a frame hit by any fault, even a late
        // reply, leaves the ACK merely allowed.
        if (done && isDataReply(f.kind) && !reply.empty() && radio_.ackMode < 2) {
            ackAllowed_ = true;
            ackExpected_ = e.faults.empty();
        }

        if (keepRaw_ || reply.size() <= kShortCopy)
            e.reply = reply;
        else
            e.reply.assign(reply.begin(), reply.begin() + kShortCopy);
        transcript_.push_back(std::move(e));
        // A silent frame still gets a transcript entry, but no Reply.
        if (!reply.empty()) out.push_back(Reply{atUs + delay, std::move(reply)});
    }
    return out;
}

}  // namespace cw::radiosim
