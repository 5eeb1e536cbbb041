// CSynthAccess: the names of tones, and the user's programs in the patch bank. The bank has a lock of its
// own.

#include "params/param_context.h"
#include "params/synth_access.h"
#include "params/tone_selection.h"
#include "tonedata/patch_bank.h"

namespace tessavilan {
namespace {

constexpr int kUserBankMsb = BankMsbOf(CPatchBank::kFirstUserBankKey);
// Cannot clash with a real bank, since two halves of 0 or more never make a negative word.
constexpr int kNoBank = -1;

// An LSB beyond seven bits must not carry into the MSB.
int CheckedBankWord(int msb, int lsb) {
    // Unchecked, MSB 0 with LSB kMidiValueCount would give the same word as MSB 1 with LSB 0.
    constexpr ValueRange kHalves = {0, kMidiValueMax};
    return kHalves.Contains(msb) && kHalves.Contains(lsb) ? MakeBankWord(msb, lsb) : kNoBank;
}

// Goes in two steps: the map turns bank word and program into an entry, then the bank turns the
// entry into a record. The record comes back by value, or empty if there is none.
std::optional<CPartParam> FindProgram(const CPatchBank& bank, int bankWord, int program) {
    return bank.GetPartParam(CPatchMapRef(bank).GetEntry(bankWord, program));
}

}  // namespace

bool CSynthAccess::IsRhythmPart(int part) {
    const CHold hold(*m_context);
    // IsPart has to come first, so that GetPart is not asked for a part that does not exist. Such
    // a number answers false.
    return IsPart(part) && !m_context->Engine().GetPart(part).IsMelodic();
}

void CSynthAccess::SetToneName(int part, std::string_view name, ParamSetMode mode) {
    if (!IsPart(part)) {
        return;
    }
    const CHold hold(*m_context);
    // This refers to the engine's own record, not to a copy, so the hold has to last until both
    // changes are made.
    CPartParam& record = m_context->Engine().GetPart(part).GetParam();
    record.SetName(name);
    record.SetModified(true);
    m_context->Notify(MakePartId(PartParam::ToneName, part), mode);
}

std::optional<std::string> CSynthAccess::GetToneName(int bankMsb, int bankLsb, int program) {
    return GetToneNameByBankWord(CheckedBankWord(bankMsb, bankLsb), program);
}

std::optional<std::string> CSynthAccess::GetToneNameByBankWord(int bankWord, int program) {
    const std::optional<CPartParam> record =
        FindProgram(m_context->Engine().GetPatchBank(), bankWord, program);
    // The name is copied into a string of its own because the record ends with this call.
    return record ? std::optional(std::string(record->GetName())) : std::nullopt;
}

int CSynthAccess::GetProgramCategory(int bankMsb, int bankLsb, int program) {
    const std::optional<CPartParam> record =
        FindProgram(m_context->Engine().GetPatchBank(), CheckedBankWord(bankMsb, bankLsb), program);
    return record ? record->GetCategoryCode() : 0;
}

bool CSynthAccess::IsUserBank(int bankWord) {
    return CPatchMapRef(m_context->Engine().GetPatchBank()).IsUserBank(bankWord);
}

bool CSynthAccess::StoreUserProgram(int part, int bankLsb, int program, ParamSetMode mode) {
    const CHold hold(*m_context);
    const int bankWord = CheckedBankWord(kUserBankMsb, bankLsb);
    // A bad part number or a failed store returns before the notification, so a patch list change
    // is reported only when a program was stored.
    if (!IsPart(part) || !m_context->Engine().GetPart(part).StoreToUserProgram(bankWord, program)) {
        return false;
    }
    m_context->Notify(MakePatchListChangedId(kUserBankMsb, bankLsb), mode);
    return true;
}

std::vector<uint8_t> CSynthAccess::GetUserToneImage() {
    return m_context->Engine().GetPatchBank().GetUserToneImage();
}

bool CSynthAccess::SetUserToneImage(std::span<const uint8_t> image) {
    if (!m_context->Engine().GetPatchBank().SetUserToneImage(image)) {
        return false;
    }
    m_context->Notify(MakeCommandId(EditorCommand::PatchListChanged));
    return true;
}

}  // namespace tessavilan
