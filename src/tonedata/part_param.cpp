/*
 * Holds a part's settings in a raw byte image, reached through tables that give each field its
 * type, range and place. Field writes go through Store, which refuses what is out of range; Edit
 * and the public setters then mark the part as modified, while copying and loading do not call the
 * observer. The modulation depth and the fine tune live in objects of their own, and meet the
 * image only on saving and loading. The name and the key range follow rules that no single field
 * can express, so they have store functions of their own.
 */
#include "tonedata/part_param.h"

#include <algorithm>

#include "platform/text.h"

namespace tessavilan {
namespace {

#define TESSAVILAN_LIST_FIELD(name, ...) CPartParam::k##name,

// clang-format off
constexpr PartField kOwnFields[] = {TESSAVILAN_PART_OWN_FIELDS(TESSAVILAN_LIST_FIELD)};
// CopyFrom, Save, Load and ResetAll all go by this list, so a field that is missing here is
// neither copied, saved nor reset by them.
constexpr PartField kProgramFields[] = {
    TESSAVILAN_PART_PROGRAM_FIELDS(TESSAVILAN_LIST_FIELD)
    TESSAVILAN_PART_KEY_FIELDS(TESSAVILAN_LIST_FIELD)
    CPartParam::kScaleTune,
    CPartParam::kKeyRangeHigh,
    CPartParam::kKeyRangeLow,
};
// clang-format on

constexpr PartField kResetFields[] = {CPartParam::kMuteFlag,   CPartParam::kSameNoteMode,
                                      CPartParam::kVolume,     CPartParam::kPan,
                                      CPartParam::kReverbSend, CPartParam::kChorusSend};

// The raw image begins with three words that mean nothing and are written as zero.
constexpr size_t kRawUnusedSize = 12;
constexpr size_t kRawModDepth = 64;
constexpr size_t kRawFineTune = 84;
constexpr size_t kRawName = 365;

constexpr size_t kSavedModified = 0;
constexpr size_t kSavedModDepth = 23;
constexpr size_t kSavedFineTune = 36;
// Must stay clear of the saved offsets in the field tables: the 32 bytes end at 333, between
// VelSwitchSens at 301 and RandModDepth at 334.
constexpr size_t kSavedName = 302;

constexpr int kMaxModDepth = 127;

template <class Visit>
void ForEachValue(std::span<const PartField> fields, Visit visit) {
    for (const PartField& field : fields) {
        for (int index = field.firstIndex; field.HasIndex(index); ++index) {
            visit(field, index);
        }
    }
}

}  // namespace

CPartParam::CPartParam() {
    SetDefaults(kOwnFields);
    SetDefaults(kProgramFields);
}

void CPartParam::SetModified(bool modified) {
    if (modified == IsModified()) {
        return;
    }
    Store(kModified, 0, modified);
    if (m_observer) {
        m_observer->OnModifiedChanged();
    }
}

void CPartParam::Reset() {
    SetDefaults(kResetFields);
    SetModified(true);
    ResetAll();
}

void CPartParam::ResetAll() {
    SetDefaults(kProgramFields);
    StoreName({});
    m_modDepth = {};
    m_fineTune = {};

    // SetModified does nothing when the flag keeps its value. Raising it first makes sure that the
    // observer hears of the reset even if the part was unmodified.
    Store(kModified, 0, true);
    SetModified(false);
}

// The part's own fields, such as the channel and the volume, stay as they are, and so does the
// modified flag.
void CPartParam::CopyFrom(const CPartParam& other) {
    ForEachValue(kProgramFields,
                 [&](const PartField& field, int index) { Store(field, index, other.Get(field, index)); });
    StoreName(std::span(other.m_raw).subspan(kRawName, kNameSize));
    m_modDepth = other.m_modDepth;
    m_fineTune.Set(static_cast<float>(other.GetFineTune()));
}

// Cents out of range are clamped, so only a note outside the field's list is refused.
bool CPartParam::SetScaleTune(int note, int cents) {
    return Edit(kScaleTune, note, std::clamp(cents, kScaleTune.minimum, kScaleTune.maximum));
}

bool CPartParam::SetKeyRange(int high, int low) {
    if (low >= high || low < kKeyRangeLow.minimum || high > kKeyRangeHigh.maximum) {
        return false;
    }
    StoreKeyRange(high, low);
    SetModified(true);
    return true;
}

std::string_view CPartParam::GetName() const {
    // The view ends at the first zero, which StoreName provides. It points into the record, so it
    // does not outlive a change of name.
    return reinterpret_cast<const char*>(&m_raw[kRawName]);
}

bool CPartParam::SetName(std::string_view name) {
    if (name.size() >= kNameSize) {
        return false;
    }
    StoreName(AsBytes(name));
    SetModified(true);
    return true;
}

bool CPartParam::SetFineTune(int cents) {
    if (cents < -CTuneValue::kMaxCents || cents > CTuneValue::kMaxCents) {
        return false;
    }
    m_fineTune.Set(static_cast<float>(cents));
    SetModified(true);
    return true;
}

bool CPartParam::SetModDepth(int value) {
    if (value < 0 || value > kMaxModDepth) {
        return false;
    }
    m_modDepth.Set(value);
    SetModified(true);
    return true;
}

size_t CPartParam::Save(std::span<uint8_t, kSaveSize> image) const {
    ForEachValue(kProgramFields, [&](const PartField& field, int index) {
        // The stride interleaves the key lists: KeyCoarse goes to 37 for note 21 and to 40 for
        // note 22, with KeyFine and KeyLevel of note 21 between them.
        field.Write(image, field.SavedOffsetOf(index), Get(field, index));
    });
    image[kSavedModified] = IsModified();
    // Only the 7-bit form is kept: 2 semitones and 64/128 are 250 cents, which save as 81 and load
    // as about 244.
    image[kSavedModDepth] = m_modDepth.value7Bit;
    image[kSavedFineTune] = static_cast<uint8_t>(GetFineTune());
    std::copy_n(&m_raw[kRawName], kNameSize, &image[kSavedName]);
    return kSaveSize;
}

size_t CPartParam::Load(std::span<const uint8_t, kSaveSize> image) {
    const int oldHigh = GetKeyRangeHigh();
    const int oldLow = GetKeyRangeLow();
    ForEachValue(kProgramFields, [&](const PartField& field, int index) {
        StoreInRange(field, index, field.Read(image, field.SavedOffsetOf(index)));
    });
    // Of a key range that is inside out, whichever end fits the old range is taken.
    if (GetKeyRangeLow() >= GetKeyRangeHigh()) {
        // Over an old range of 40 to 90, a loaded high of 60 with a low of 70 gives 40 to 60, and
        // a high of 30 with a low of 50 gives 50 to 90.
        const int high = GetKeyRangeHigh() > oldLow ? GetKeyRangeHigh() : oldHigh;
        StoreKeyRange(high, GetKeyRangeLow() < high ? GetKeyRangeLow() : oldLow);
    }
    Store(kModified, 0, image[kSavedModified]);
    m_modDepth.Set(image[kSavedModDepth]);
    const int cents = LoadLittle<int8_t>(image, kSavedFineTune);
    m_fineTune.Set(static_cast<float>(std::clamp(cents, -CTuneValue::kMaxCents, CTuneValue::kMaxCents)));
    StoreName(image.subspan(kSavedName, kNameSize));
    return kSaveSize;
}

void CPartParam::SaveRaw(std::span<uint8_t, kRawSize> image) const {
    std::copy(m_raw.begin(), m_raw.end(), image.begin());
    // The setters do not touch these bytes of the raw image, so both objects write their state
    // over the copy.
    m_modDepth.Save(image.subspan<kRawModDepth, CModDepth::kImageSize>());
    m_fineTune.Save(image.subspan<kRawFineTune, CTuneValue::kImageSize>());
}

void CPartParam::LoadRaw(std::span<const uint8_t, kRawSize> image) {
    std::copy(image.begin() + kRawUnusedSize, image.end(), m_raw.begin() + kRawUnusedSize);
    const auto mend = [this](const PartField& field, int index) {
        // Reads the copied bytes back by the field's type: 200 in Volume is signed, reads as -56
        // and becomes 0.
        StoreInRange(field, index, Get(field, index));
    };
    ForEachValue(kOwnFields, mend);
    ForEachValue(kProgramFields, mend);
    mend(kModified, 0);
    if (GetKeyRangeLow() >= GetKeyRangeHigh()) {
        StoreKeyRange(kKeyRangeHigh.defaultValue, kKeyRangeLow.defaultValue);
    }
    m_modDepth.Load(image.subspan<kRawModDepth, CModDepth::kImageSize>());
    m_fineTune.Load(image.subspan<kRawFineTune, CTuneValue::kImageSize>());
    StoreName(image.subspan(kRawName, kNameSize));
}

bool CPartParam::Store(const PartField& field, int index, int value) {
    // Comes before the range test, so that any nonzero value counts as on instead of being
    // refused.
    if (field.IsSwitch()) {
        value = value != 0;
    }
    if (!field.HasIndex(index) || value < field.minimum || value > field.maximum) {
        return false;
    }
    field.Write(m_raw, field.RawOffsetOf(index), value);
    return true;
}

bool CPartParam::Edit(const PartField& field, int index, int value) {
    if (!Store(field, index, value)) {
        return false;
    }
    SetModified(true);
    return true;
}

void CPartParam::StoreInRange(const PartField& field, int index, int value) {
    if (!Store(field, index, value)) {
        // An unknown phrase number means no phrase, not the nearest one.
        const bool isPhrase = field.rawOffset == kPhraseNumber.rawOffset;
        // A phrase number of 40 becomes 0, where clamping would give 34. An index outside the
        // field is refused here too, and nothing is stored.
        Store(field, index, isPhrase ? field.defaultValue : std::clamp(value, field.minimum, field.maximum));
    }
}

void CPartParam::StoreKeyRange(int high, int low) {
    Store(kKeyRangeHigh, 0, high);
    Store(kKeyRangeLow, 0, low);
}

// Takes up to 32 bytes, which may be the record's own, and terminates them if need be.
void CPartParam::StoreName(std::span<const uint8_t> name) {
    // The copy in between lets the source overlap the record, and fills up a shorter name with
    // zeros.
    std::array<uint8_t, kNameSize> padded{};
    std::copy(name.begin(), name.end(), padded.begin());
    // Without a zero among its 32 bytes, a name loses its last one to the terminator.
    if (std::find(padded.begin(), padded.end(), 0) == padded.end()) {
        padded.back() = 0;
    }
    std::copy(padded.begin(), padded.end(), &m_raw[kRawName]);
}

void CPartParam::SetDefaults(std::span<const PartField> fields) {
    ForEachValue(fields,
                 [this](const PartField& field, int index) { Store(field, index, field.defaultValue); });
}

}  // namespace tessavilan
