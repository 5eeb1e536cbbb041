#pragma once

#include <array>
#include <string_view>

#include "tonedata/mod_depth.h"
#include "tonedata/part_fields.h"
#include "tonedata/tune_value.h"

namespace tessavilan {

// Hears when a record's modified flag changes, either way, on the thread that changed it.
class CPartParamObserver {
public:
    virtual void OnModifiedChanged() = 0;

protected:
    ~CPartParamObserver() = default;
};

// The settings of a part: its routing and mix, and the offsets that it applies on top of its tone. The patch
// bank keeps one with every program too.
//
// The fields of part_fields.h have `int Get<name>()` and `bool Set<name>(int)`, those of a rhythm key with
// the note first. A setter refuses a value outside the range (a switch takes anything but 0 as 1), and marks
// the record modified unless the field is one of the part's own. No value is ever out of range, whatever is
// loaded.
//
// Plain data that never allocates: any thread, one at a time.
class CPartParam {
public:
    static constexpr size_t kSaveSize = 441;
    static constexpr size_t kRawSize = 504;
    static constexpr size_t kNameSize = 32;  // with its NUL
    static constexpr int kChannelOff = 16;
    static constexpr int kScaleNoteCount = 12;

    CPartParam();

    // A part's record has one; those of the patch bank have none.
    void SetObserver(CPartParamObserver* observer) { m_observer = observer; }

    // Whether the part's tone or settings differ from its stored program.
    bool IsModified() const { return Get(kModified) != 0; }
    void SetModified(bool modified);

    // The mix, the mute flag and the same-note mode to their defaults, then ResetAll.
    void Reset();

    // What travels with a program to its defaults. Ends unmodified, and always tells the observer so.
    void ResetAll();

    // Takes what travels with a program, the fine tune in whole cents. The modified flag stays as it is.
    void CopyFrom(const CPartParam& other);

#define TESSAVILAN_OWN_MEMBERS(name, type, ...)                             \
    static constexpr PartField k##name{PartField::Type::type, __VA_ARGS__}; \
    int Get##name() const {                                                 \
        return Get(k##name);                                                \
    }                                                                       \
    bool Set##name(int value) {                                             \
        return Store(k##name, 0, value);                                    \
    }
#define TESSAVILAN_PROGRAM_MEMBERS(name, type, ...)                         \
    static constexpr PartField k##name{PartField::Type::type, __VA_ARGS__}; \
    int Get##name() const {                                                 \
        return Get(k##name);                                                \
    }                                                                       \
    bool Set##name(int value) {                                             \
        return Edit(k##name, 0, value);                                     \
    }
#define TESSAVILAN_KEY_MEMBERS(name, type, ...)                             \
    static constexpr PartField k##name{PartField::Type::type, __VA_ARGS__}; \
    int Get##name(int note) const {                                         \
        return Get(k##name, note);                                          \
    }                                                                       \
    bool Set##name(int note, int value) {                                   \
        return Edit(k##name, note, value);                                  \
    }

    TESSAVILAN_PART_OWN_FIELDS(TESSAVILAN_OWN_MEMBERS)
    TESSAVILAN_PART_PROGRAM_FIELDS(TESSAVILAN_PROGRAM_MEMBERS)
    TESSAVILAN_PART_KEY_FIELDS(TESSAVILAN_KEY_MEMBERS)

#undef TESSAVILAN_OWN_MEMBERS
#undef TESSAVILAN_PROGRAM_MEMBERS
#undef TESSAVILAN_KEY_MEMBERS

    // Cents for the note names C (0) to B (11). The setter clamps the value and refuses only a wrong note.
    static constexpr PartField kScaleTune{PartField::Type::S8, -63, 63, 0, 72, 24, 0, kScaleNoteCount};
    int GetScaleTune(int note) const {
        return Get(kScaleTune, note);
    }
    bool SetScaleTune(int note, int cents);

    // The low key is always below the high one.
    static constexpr PartField kKeyRangeHigh{PartField::Type::U8, 0, 127, 127, 397, 435};
    static constexpr PartField kKeyRangeLow{PartField::Type::U8, 0, 127, 0, 398, 436};
    int GetKeyRangeHigh() const {
        return Get(kKeyRangeHigh);
    }
    int GetKeyRangeLow() const {
        return Get(kKeyRangeLow);
    }
    bool SetKeyRange(int high, int low);

    // A view into the record. A name of 32 characters or more is refused.
    std::string_view GetName() const;
    bool SetName(std::string_view name);

    // Whole cents, -100..100.
    int GetFineTune() const {
        return m_fineTune.wholeCents;
    }
    bool SetFineTune(int cents);

    // The 7-bit value, 0..127.
    int GetModDepth() const {
        return m_modDepth.value7Bit;
    }
    bool SetModDepth(int value);

    // The same two in all their forms. RPNs change them through these, which marks nothing modified.
    const CTuneValue& FineTune() const {
        return m_fineTune;
    }
    CTuneValue& FineTune() {
        return m_fineTune;
    }
    const CModDepth& ModDepth() const {
        return m_modDepth;
    }
    CModDepth& ModDepth() {
        return m_modDepth;
    }

    // The image in a performance: the modified flag and what travels with a program. Loading brings every
    // value into range and does not call the observer. Both return kSaveSize.
    static constexpr size_t GetSaveSize() {
        return kSaveSize;
    }
    size_t Save(std::span<uint8_t, kSaveSize> image) const;
    size_t Load(std::span<const uint8_t, kSaveSize> image);

    // The image in the user files: every field. Loading is as above.
    void SaveRaw(std::span<uint8_t, kRawSize> image) const;
    void LoadRaw(std::span<const uint8_t, kRawSize> image);

private:
    static constexpr PartField kModified{PartField::Type::S32, 0, 1, 0, 32};

    // An index that the field does not have reads as the default.
    int Get(const PartField& field, int index = 0) const {
        return field.HasIndex(index) ? field.Read(m_raw, field.RawOffsetOf(index)) : field.defaultValue;
    }
    bool Store(const PartField& field, int index, int value);
    bool Edit(const PartField& field, int index, int value);
    void StoreInRange(const PartField& field, int index, int value);
    void StoreKeyRange(int high, int low);
    void StoreName(std::span<const uint8_t> name);
    void SetDefaults(std::span<const PartField> fields);

    // The fields lie where the raw image has them, so that even its unused bytes come back as they were read.
    std::array<uint8_t, kRawSize> m_raw{};
    CModDepth m_modDepth;
    CTuneValue m_fineTune;
    CPartParamObserver* m_observer = nullptr;
};

}  // namespace tessavilan
