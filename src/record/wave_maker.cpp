/*
 * Builds the WAV for one stored call from three steps that share the work folder. writeVoiceBits
 * unpacks the call's bytes into temp.bin, the decoder runs in that folder, and writeWavFile wraps
 * temp.dat as temp.wav. The first step that fails sets the error and returns at once, so wavPath
 * and lengthMs are filled only when every step succeeds.
 */
#include "record/wave_maker.h"

#include <unistd.h>

#include "record/voice_unpack.h"
#include "record/wav_file.h"

namespace cw {

WaveResult makeWaveFile(const WaveJob& job) {
    WaveResult r;
    if (job.workFolder.empty()) {
        r.error = WaveError::NoWorkFolder;
        return r;
    }
    const std::string bin = job.workFolder + "/temp.bin";
    const std::string pcm = job.workFolder + "/temp.dat";
    const std::string wav = job.workFolder + "/temp.wav";
    // A failure below must not leave the last call's sound behind as if it were this one.
    ::unlink(wav.c_str());

    VoiceFault fault = VoiceFault::None;
    r.file = writeVoiceBits(job.dataPath, job.position, job.length, bin, {}, &fault);
    if (!r.file) {
        // Only the two faults that concern the data file get their own error; any other fault,
        // None included, is reported as Unpack.
        r.error = fault == VoiceFault::DataFile               ? WaveError::DataFile
                  : fault == VoiceFault::LengthBeyondDataFile ? WaveError::CallLength
                                                              : WaveError::Unpack;
        return r;
    }
    if (job.decoder.empty()) {
        r.error = WaveError::DecoderNotFound;
        return r;
    }
    r.decode = runDecoder(job.decoder, job.workFolder, job.timeLimit);
    if (!r.decode.ok()) {
        r.error = WaveError::Decoder;
        return r;
    }
    r.file = writeWavFile(pcm, wav, r.dataBytes);
    if (!r.file) {
        r.error = WaveError::Wave;
        return r;
    }
    r.lengthMs = playbackLengthMs(r.dataBytes);
    r.wavPath = wav;
    return r;
}

}  // namespace cw
