// Opening and closing the patch bank.
#include "platform/error_report.h"
#include "tonedata/base_data_file.h"
#include "tonedata/patch_bank.h"
#include "tonedata/tone_table.h"

namespace tessavilan {
namespace {

// The user tones of a bank start out as the first tone of the preset bank with the same LSB.
constexpr int kTemplateTones[] = {0, 34, 64, 84, 101, 129};
constexpr int kTemplateRhythmSet = 0;
// InitUserAreas gives each template one bank of user tones: 6 templates times 36 programs fill
// exactly 216. With another number of templates it would leave tones unset or run past the end.
static_assert(std::size(kTemplateTones) * CPatchBank::kProgramsPerUserBank == CPatchBank::kUserToneCount);

// Always false, so that a failing step can report and return in one statement.
bool Fail(const char* message) {
    ShowErrorBox(message);
    return false;
}

// Where the presets are: in the archive if the registry names one, else in a file each.
template <class Container>
bool LoadPresetSounds(Container& sounds, size_t count, const CRegistryKey& key, BaseDataKind kind,
                      const char* fileValue) {
    const std::string archivePath = key.GetString(kBaseDataFileValue).value_or("");
    bool loaded = false;
    // An archive that is named but does not open or lacks the entry counts as a failure; the
    // separate files are not tried instead.
    if (archivePath.empty()) {
        loaded = sounds.LoadFromFile(key.GetString(fileValue).value_or(""));
    } else if (CBaseDataFile archive; archive.Open(archivePath)) {
        const std::optional<std::vector<uint8_t>> image = archive.ReadEntry(kind);
        loaded = image && sounds.LoadFromMem(*image);
    }
    // Extra sounds are accepted, but fewer than count are not, since the settings and the map are
    // built for count programs.
    return loaded && sounds.GetCount() >= count;
}

// Shared by tones and rhythm sets. A value that its setter refuses leaves the field as it was.
void DescribePreset(CPartParam& param, const ToneTableRow& row) {
    param.SetName(row.name);
    param.SetPhraseNumber(row.phrase);
    param.SetCategoryCode(row.category);
}

}  // namespace

bool CPatchBank::Open(std::string_view productKey) {
    const std::optional<CRegistryKey> key = CRegistryKey::OpenOrReport(
        productKey, "Can not open registry. {7126E5D7-B2B4-436c-9DC2-3EDFA222B830}");
    if (!key) {
        return false;
    }
    // The order matters: the user areas are filled from the preset sounds and their settings, so
    // both must be there first. The first step that fails skips the rest, and Clear then drops
    // whatever had been loaded.
    if (!LoadPresets(*key) || !BuildPresetPartParams() || !InitUserAreas() || !BuildMap()) {
        Clear();
        return false;
    }
    // A user file that is missing or damaged leaves the templates in place.
    LoadUserPatchFile(productKey);
    LoadUserRhythmFile(productKey);
    // Set last, so that a Close after a failed Open does not write user files.
    m_open = true;
    return true;
}

// Saving comes before Clear, which frees the programs to be written. Clear also resets m_open, so
// a second Close writes nothing.
void CPatchBank::Close() {
    if (m_open) {
        SaveUserPatchFile();
        SaveUserRhythmFile();
    }
    Clear();
}

bool CPatchBank::LoadPresets(const CRegistryKey& key) {
    if (!LoadPresetSounds(m_patchPreset.sounds, kPresetToneCount, key, BaseDataKind::PresetTones, "PATCH")) {
        // Read again just to choose the message: an empty value means that LoadPresetSounds went
        // to the separate file.
        const bool fromFile = key.GetString(kBaseDataFileValue).value_or("").empty();
        return Fail(fromFile ? "can not load patch file." : "Error: m_patchPreset.LoadFromMem");
    }
    if (!LoadPresetSounds(m_rhythmPreset.sounds, kPresetRhythmSetCount, key, BaseDataKind::PresetRhythmSets,
                          "RHYTHM")) {
        return Fail("Error: can not load rhythm file.");
    }
    return true;
}

// The settings of the presets come from the built-in tables, not from the loaded data. Row i
// describes sound i, so a table must keep the order of the sounds.
bool CPatchBank::BuildPresetPartParams() {
    if (!m_patchPreset.CreateParams(kPresetToneCount)) {
        return Fail("Can not allocate memory. {7D07A14D-86D8-48fa-89AD-320543745691}");
    }
    for (int i = 0; i < kPresetToneCount; ++i) {
        const ToneTableRow& row = kToneTable[i];
        CPartParam& param = m_patchPreset.params[i];
        DescribePreset(param, row);
        // Both ends are set in one call because the low key must stay below the high one at every
        // moment.
        param.SetKeyRange(row.keyHigh, row.keyLow);
        param.SetModFadeSwitch(row.modFade);
        param.SetPreviewKey(row.previewKey);
    }

    if (!m_rhythmPreset.CreateParams(kPresetRhythmSetCount)) {
        return Fail("Can not allocate memory. {545FAA1D-6790-4ac0-87F5-5F457089C74C}");
    }
    for (int i = 0; i < kPresetRhythmSetCount; ++i) {
        DescribePreset(m_rhythmPreset.params[i], kKitTable[i]);
    }
    return true;
}

bool CPatchBank::InitUserAreas() {
    if (!m_patchUser.sounds.Create(kUserToneCount)) {
        return Fail("Initializing User Patch area is failure.");
    }
    if (!m_patchUser.CreateParams(kUserToneCount)) {
        return Fail("Can not allocate memory. {CA14EC20-5289-4a44-B1F9-3921A504D169}");
    }
    size_t first = 0;
    for (const int preset : kTemplateTones) {
        // With first at 0, preset 0 goes to user tones 0 to 35; then preset 34 goes to 36 to 71,
        // and so on until preset 129 fills 180 to 215. The settings are copied over the same
        // range, so that sound and record stay paired.
        m_patchUser.sounds.CopyPatches(first, kProgramsPerUserBank, m_patchPreset.sounds[preset]);
        for (CPartParam& param : std::span(m_patchUser.params).subspan(first, kProgramsPerUserBank)) {
            param.CopyFrom(m_patchPreset.params[preset]);
        }
        first += kProgramsPerUserBank;
    }

    if (!m_rhythmUser.sounds.Create(kUserRhythmSetCount)) {
        return Fail("Initializing User Rhythm area is failure.");
    }
    if (!m_rhythmUser.CreateParams(kUserRhythmSetCount)) {
        return Fail("Can not allocate memory. {45D6D6ED-A9D0-4ffe-8C21-D607E9A69863}");
    }
    m_rhythmUser.sounds.CopySets(0, kUserRhythmSetCount, m_rhythmPreset.sounds[kTemplateRhythmSet]);
    for (CPartParam& param : m_rhythmUser.params) {
        param.CopyFrom(m_rhythmPreset.params[kTemplateRhythmSet]);
    }
    return true;
}

// Connects bank keys and program numbers to indexes within the areas. It needs the tables and
// counts alone, so loading user files later does not affect it.
bool CPatchBank::BuildMap() {
    bool built = true;
    const auto addPresets = [&](ProgramType type, std::span<const ToneTableRow> table) {
        int index = 0;
        for (const ToneTableRow& row : table) {
            // The index is the row's position in its table, the same one that
            // BuildPresetPartParams uses. With &= a refused entry makes the result false, yet the
            // remaining rows are still entered.
            built &= SetEntry(row.bankKey, row.program, {type, index++});
        }
    };
    const auto addUserBanks = [&](ProgramType type, int firstKey, int count) {
        for (int index = 0; index < count; ++index) {
            // User tone 40 gets bank key 128 + 40 / 36 = 129 and program 40 % 36 = 4. The rhythm
            // sets follow the six tone banks, at key 134, and their 36 programs fill that one
            // bank.
            built &= SetEntry(firstKey + index / kProgramsPerUserBank, index % kProgramsPerUserBank,
                              {type, index});
        }
    };
    addPresets(ProgramType::kPresetPatch, kToneTable);
    addPresets(ProgramType::kPresetRhythm, kKitTable);
    addUserBanks(ProgramType::kUserPatch, kFirstUserBankKey, kUserToneCount);
    addUserBanks(ProgramType::kUserRhythm, kUserRhythmBankKey, kUserRhythmSetCount);
    return built;
}

// Also runs after an Open that stopped halfway, so it must cope with areas that are still empty.
// The map goes first, so no entry is left that points into an emptied area.
void CPatchBank::Clear() {
    m_open = false;
    RemoveAllBanks();
    for (PatchArea* area : {&m_patchPreset, &m_patchUser}) {
        area->sounds.FreePatches();
        // Assigning a new vector gives up the old storage, whereas clear() would keep its
        // capacity.
        area->params = std::vector<CPartParam>();
    }
    for (RhythmArea* area : {&m_rhythmPreset, &m_rhythmUser}) {
        area->sounds.FreeSets();
        area->params = std::vector<CPartParam>();
    }
}

}  // namespace tessavilan
