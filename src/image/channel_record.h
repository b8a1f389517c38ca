#pragma once
// The 48-byte channel record (channels and the two VFOs share it) and the channel contact
// word: every field's one place. Multi-bit fields are unsigned; bit 7 is the top bit.

#include <cstdint>

#include "image/byte_view.h"
#include "image/encodings.h"

namespace cw {

struct ChannelRecord {
    static constexpr std::uint32_t kSize = 48;

    static constexpr Field<FreqBcd> RxFreq{0};  // FF FF FF FF unset
    static constexpr Field<FreqBcd> TxFreq{4};
    static constexpr BitField ChannelType{8, 6, 2};  // 0 analog, 1 digital, 2 both
    static constexpr BitField RxOnly{8, 5, 1};
    static constexpr BitField Squelch{8, 4, 1};
    static constexpr BitField LoneWorker{8, 3, 1};
    static constexpr BitField PowerLevel{8, 1, 2};
    static constexpr BitField WideNarrow{8, 0, 1};
    static constexpr BitField AutoStartScan{9, 7, 1};
    static constexpr BitField AutoRoaming{9, 6, 1};
    static constexpr BitField ScanList{9, 0, 6};  // 0 none, 1..32
    static constexpr BitField AutoDetectTxMode{10, 6, 2};
    static constexpr BitField DigitalTxAdmit{10, 3, 3};
    static constexpr BitField AnalogTxAdmit{10, 0, 3};
    static constexpr BitField EmergencyAlarmIndication{11, 7, 1};
    static constexpr BitField EmergencyAlarmAck{11, 6, 1};
    static constexpr BitField EmergencyCallIndication{11, 5, 1};
    static constexpr BitField EmergencySystem{11, 0, 5};  // 0 none, 1..8
    static constexpr BitField AutoDetectResetTime{12, 0, 4};
    static constexpr BitField PrivateCallConfirmed{13, 5, 1};
    static constexpr BitField ShortDataSignificanceBit{13, 4, 1};
    static constexpr BitField AccessPolicy{13, 1, 2};
    static constexpr BitField DirectDualCapacity{14, 5, 1};
    static constexpr BitField Slot{14, 4, 1};
    static constexpr BitField ColorCode{14, 0, 4};
    static constexpr BitField Encryption{15, 7, 1};
    static constexpr BitField EncryptKey{15, 0, 6};
    static constexpr BitField DmrId{16, 0, 8};  // 0 the radio's own ID, 1..250
    static constexpr BitField RxGroupList{17, 0, 6};
    static constexpr BitField AprsPttMode{18, 4, 2};
    static constexpr Field<U16le> RxTone{19};  // ToneWord (decode)
    static constexpr Field<U16le> TxTone{21};  // ToneWord (encode)
    static constexpr BitField OffsetDirection{23, 6, 2};
    static constexpr BitField Scrambler{23, 5, 1};
    static constexpr BitField Vox{23, 4, 1};
    static constexpr BitField DtmfSystem{23, 0, 4};
    static constexpr BitField PttIdDisplay{24, 7, 1};
    static constexpr BitField RxSquelchMode{24, 4, 3};
    static constexpr BitField MonitorSquelchMode{24, 1, 3};
    static constexpr BitField ChannelChangeSquelchMode{24, 0, 1};
    static constexpr BitField RxSignalingSystem{25, 4, 4};
    static constexpr BitField TxSignalingSystem{25, 0, 4};
    static constexpr BitField TalkAroundStatus{26, 5, 2};
    static constexpr BitField TalkAround{26, 4, 1};
    static constexpr BitField SignalingType{26, 0, 3};
    static constexpr BitField AprsReportMode{27, 0, 8};
    static constexpr BitField AprsReportChannel{28, 0, 8};
    static constexpr BitField SquelchLevel{29, 0, 8};
    static constexpr BitField AnalogAprsReportFreq{30, 0, 8};
    static constexpr BitField AutoResetTime{32, 0, 8};
    static constexpr BitField CallAnswerTime{33, 0, 8};
    static constexpr BitField StepFreq{34, 4, 4};
    static constexpr BitField AutoResetMode{34, 0, 3};
    static constexpr Field<FreqBcdDigits> OffsetFreq{35};
};

// Byte 0 bits 7-4 and byte 1: the 12-bit transmit contact (0 none, 1..800); byte 0 bits 1-0
// repeat the channel type as last set; bits 3-2 stay 0.
struct ChannelContactWord {
    static constexpr BitField ContactHigh{0, 4, 4};
    static constexpr BitField TypeBits{0, 0, 2};
    static constexpr BitField ContactLow{1, 0, 8};
};

}  // namespace cw
