/*
 * Packs a part into a fixed block of bytes and puts such a block back. Save writes the head bytes,
 * the record, the tone and the rhythm set at fixed offsets. The constructor unpacks the last two
 * and corrects them, and ApplyTo then sets the part from those copies and from the remaining
 * bytes.
 */
#include "params/part_image.h"

#include <algorithm>

#include "params/param_target.h"
#include "params/tone_selection.h"
#include "tonedata/patch_bank.h"

namespace tessavilan {
namespace {

// The order is the stored format: ten single bytes at 0 to 9, then the blocks end to end, so a new
// entry in the middle moves all that follow.
enum Offset : size_t {
    kRhythmFlagAt,
    kBankLsbAt,
    kBankMsbAt,
    kProgramAt,
    kChannelAt,
    kSameNoteModeAt,
    kVolumeAt,
    kPanAt,  // with 64 added
    kReverbSendAt,
    kChorusSendAt,
    kRecordAt,
    kToneAt = kRecordAt + CPartParam::kSaveSize,
    kRhythmSetAt = kToneAt + CPatch::kSize,
};
// Stops the build if the total size changes, since images already stored would then no longer fit
// the offsets.
static_assert(kRecordAt == CPartImage::kHeadSize && CPartImage::kSize == 18681);

}  // namespace

void CPartImage::Save(const CPart& part, std::span<uint8_t, kSize> image) {
    const CPartParam& record = part.GetParam();
    const auto put = [&](Offset offset, int value) { image[offset] = static_cast<uint8_t>(value); };
    put(kRhythmFlagAt, !part.IsMelodic());
    put(kBankLsbAt, BankLsbOf(record.GetBankWord()));
    put(kBankMsbAt, BankMsbOf(record.GetBankWord()));
    put(kProgramAt, record.GetProgram());
    put(kChannelAt, record.GetReceiveChannel());
    put(kSameNoteModeAt, record.GetSameNoteMode());
    put(kVolumeAt, record.GetVolume());
    put(kPanAt, record.GetPan() + kToneBias);
    put(kReverbSendAt, record.GetReverbSend());
    put(kChorusSendAt, record.GetChorusSend());
    record.Save(image.subspan<kRecordAt, CPartParam::kSaveSize>());
    std::ranges::copy(part.GetTone().GetBytes(), &image[kToneAt]);
    std::ranges::copy(part.GetRhythmSet().GetBytes(), &image[kRhythmSetAt]);
}

CPartImage::CPartImage(std::span<const uint8_t, kSize> image) : m_image(image) {
    m_tone.SetBytes(image.subspan<kToneAt, CPatch::kSize>());
    m_tone.BringIntoRange();
    m_rhythmSet.SetBytes(image.subspan<kRhythmSetAt>());
    m_rhythmSet.BringIntoRange();
}

void CPartImage::ApplyTo(CParamContext& context, int index) const {
    CPart& part = context.Engine().GetPart(index);
    // A byte that its setter refuses leaves that value as it is.
    const auto set = [&](PartParam number, int value) {
        // The mode quiets the listeners, except for the tone name that Program posts in every
        // mode. Volume, the two sends and pan can still queue control changes, which wait until
        // the outermost hold ends.
        return context.Set(MakePartId(number, index), value, kSetNoNotify);
    };

    // The program change is what lets go of the sounding notes. Without one they must not outlast their tone.
    const int bankWord = MakeBankWord(m_image[kBankMsbAt], m_image[kBankLsbAt]);
    if (!CPatchMapRef(context.Engine().GetPatchBank()).IsValidProgram(bankWord, m_image[kProgramAt])) {
        part.AllSoundOff();
    }
    set(PartParam::BankLsb, m_image[kBankLsbAt]);
    set(PartParam::BankMsb, m_image[kBankMsbAt]);
    set(PartParam::Program, m_image[kProgramAt]);
    set(PartParam::ReceiveChannel, m_image[kChannelAt]);
    // No row of the part table covers this value, so it is written straight to the record.
    part.GetParam().SetSameNoteMode(m_image[kSameNoteModeAt]);
    set(PartParam::Volume, m_image[kVolumeAt]);
    set(PartParam::ReverbSend, m_image[kReverbSendAt]);
    set(PartParam::ChorusSend, m_image[kChorusSendAt]);
    set(PartParam::Pan, m_image[kPanAt] - kToneBias);

    // Over what the program brought, so that an edited tone comes back as it was saved.
    part.GetParam().Load(m_image.subspan<kRecordAt, CPartParam::kSaveSize>());
    part.GetTone() = m_tone;
    part.GetRhythmSet() = m_rhythmSet;
    part.SetRhythm(m_image[kRhythmFlagAt] != 0);
    // Load goes past the table's setters, which are what tell the equaliser of a new value, so the
    // loaded settings have to be applied here.
    part.ApplyEq();
    part.UpdatePitchBend();
}

}  // namespace tessavilan
