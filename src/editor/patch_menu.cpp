#include "editor/patch_menu.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "params/synth_access.h"
#include "platform/text.h"
#include "tonedata/patch_bank.h"

namespace tessavilan {
namespace {

constexpr int kPresetBankMsb = 0;
constexpr int kUserBankMsb = 1;
constexpr int kRhythmGroup = CPatchBank::kPresetRhythmBankKey;
constexpr int kProgramsPerGroup = CPatchBank::kProgramsPerUserBank;
constexpr size_t kItemsPerColumn = 24;
// The last two digits of a tone's category code choose its instrument within the family.
constexpr int kCategoriesPerFamily = 100;

constexpr const char* kStringSections[] = {"Violin Section",     "Viola Section", "Cello Section",
                                           "Contrabass Section", "Combination",   "Full Strings"};
constexpr const char* kSoloStrings[] = {"Violin", "Viola", "Cello", "Contrabass", "Harp"};
constexpr const char* kBrassSections[] = {"Trumpet Section", "Trombone Section", "French Horn Section",
                                          "Combination", "Full Brasses"};
constexpr const char* kSoloBrasses[] = {"Trumpet",     "Trombone",   "Tuba",
                                        "French Horn", "Flugelhorn", "Euphonium"};
constexpr const char* kWoodwinds[] = {"Piccolo",      "Flute",   "Clarinet", "Oboe",
                                      "English Horn", "Bassoon", "Sax"};
constexpr const char* kKeysAndPercussion[] = {"Keyboard", "Chromatic Percussion", "Timpani"};

struct Family {
    const char* name;
    std::span<const char* const> instruments;
};

// By group, which is the bank LSB.
constexpr Family kFamilies[kRhythmGroup] = {
    {"String Sections", kStringSections},
    {"Solo Strings", kSoloStrings},
    {"Brass Sections", kBrassSections},
    {"Solo Brasses", kSoloBrasses},
    {"Woodwinds", kWoodwinds},
    {"Key&Percussion", kKeysAndPercussion},
};

std::string NameOf(CSynthAccess& access, ToneAddress tone) {
    return access.GetParamText(MakeToneNameId(tone.bankMsb, tone.bankLsb, tone.program));
}

void AddTone(CMenu& menu, ToneAddress tone, const std::string& name) {
    const bool user = tone.bankMsb == kUserBankMsb;
    const size_t position = menu.Items().size();
    const std::string text =
        Format("%c-%d %03d %s", user ? 'U' : 'P', tone.bankLsb, tone.program + 1, name.c_str());
    menu.Add(MenuIdOfTone(tone), text).startsColumn =
        user && position != 0 && position % kItemsPerColumn == 0;
}

// The position of a tone's instrument in its family's menu; none for a category that the family lacks. The
// rhythm sets are one leaf.
std::optional<size_t> LeafOf(CSynthAccess& access, ToneAddress tone) {
    if (tone.bankLsb == kRhythmGroup) {
        return 0;
    }
    if (tone.bankLsb < 0 || tone.bankLsb > kRhythmGroup) {
        return std::nullopt;
    }
    const int leaf =
        access.GetProgramCategory(tone.bankMsb, tone.bankLsb, tone.program) % kCategoriesPerFamily;
    if (leaf < 0 || leaf >= std::ssize(kFamilies[tone.bankLsb].instruments)) {
        return std::nullopt;
    }
    return static_cast<size_t>(leaf);
}

// Files each named program of a bank under its leaf. A tone of a category that has none is left out.
void AddBank(CSynthAccess& access, int bankMsb, int group, std::span<CMenu> leaves) {
    for (int program = 0; program < kProgramsPerGroup; ++program) {
        const ToneAddress tone{bankMsb, group, program};
        const std::string name = NameOf(access, tone);
        if (const std::optional<size_t> leaf = LeafOf(access, tone); !name.empty() && leaf) {
            AddTone(leaves[*leaf], tone, name);
        }
    }
}

// Each leaf has the presets and, if there are any, the user's programs below a separator.
std::vector<CMenu> BuildLeaves(CSynthAccess& access, int group, size_t count) {
    std::vector<CMenu> leaves(count);
    AddBank(access, kPresetBankMsb, group, leaves);
    for (CMenu& leaf : leaves) {
        leaf.AddSeparator();
    }
    AddBank(access, kUserBankMsb, group, leaves);
    for (CMenu& leaf : leaves) {
        if (leaf.Items().back().kind == MenuItemKind::Separator) {
            leaf.Items().pop_back();
        }
    }
    return leaves;
}

}  // namespace

void CPatchMenu::Rebuild() {
    if (!TakeChanged()) {
        return;
    }
    m_menu = {};
    for (int group = 0; group < kRhythmGroup; ++group) {
        const Family& family = kFamilies[group];
        std::vector<CMenu> leaves = BuildLeaves(*m_access, group, family.instruments.size());
        CMenu instruments;
        for (size_t leaf = 0; leaf < leaves.size(); ++leaf) {
            instruments.AddSubMenu(family.instruments[leaf], std::move(leaves[leaf]));
        }
        m_menu.AddSubMenu(family.name, std::move(instruments));
    }
    m_menu.AddSubMenu("Rhythm Set", std::move(BuildLeaves(*m_access, kRhythmGroup, 1).front()));
}

void CPatchMenu::TrackPatchMenu(CWnd& owner, Point point, int part, CMenu::Done done) {
    Rebuild();
    CheckCurrent(part);
    m_menu.Track(owner, point, std::move(done));
}

// The way to the part's tone is marked even when the tone itself has no entry, as an unnamed one has not.
void CPatchMenu::CheckCurrent(int part) {
    const ToneAddress tone = GetPartTone(*m_access, part);
    m_menu.CheckOnly(MenuIdOfTone(tone));
    if (const std::optional<size_t> leaf = LeafOf(*m_access, tone)) {
        MenuItem& family = m_menu.Items()[static_cast<size_t>(tone.bankLsb)];
        family.checked = true;
        if (tone.bankLsb != kRhythmGroup) {
            family.subMenu.Items()[*leaf].checked = true;
        }
    }
}

void CPatchMenu::TrackStoreMenu(CWnd& owner, Point point, int part, CMenu::Done done) {
    const int group = GetPartTone(*m_access, part).bankLsb;
    CMenu menu;
    for (int program = 0; program < kProgramsPerGroup; ++program) {
        const ToneAddress tone{kUserBankMsb, group, program};
        AddTone(menu, tone, NameOf(*m_access, tone));
    }
    menu.Track(owner, point, std::move(done));
}

}  // namespace tessavilan
