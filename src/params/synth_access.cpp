// CSynthAccess: start-up, the engines' calls upward, and the operations on any identifier.

#include "params/synth_access.h"

#include "dsp/render_client.h"
#include "engine/engine_client.h"
#include "params/ensemble_templates.h"
#include "params/midi_names.h"
#include "params/param_target.h"
#include "params/program_bank.h"
#include "params/value_conversion.h"
#include "platform/text.h"
#include "platform/user_file.h"

namespace tessavilan {
namespace {

constexpr int kNoValue = -1;

// Parts count from 0 in the code and from 1 in the text: part 0 gives "[PART 01]".
std::string PartTagOf(const ParamAddress& address) {
    if (address.scope == ParamScope::RhythmKey) {
        return Format("[PART %02d (%s)]", address.part + 1, GetNoteName(address.key).c_str());
    }
    return Format("[PART %02d]", address.part + 1);
}

}  // namespace

// What the two engines ask of the layer above them. On their threads, under their terms.
class CSynthAccess::CEngineLink final : public CEngineClient, public CRenderClient {
public:
    CEngineLink(CSynthAccess& access, CParamContext& context) : m_access(access), m_context(context) {}

private:
    void OnMappedController(ParamId id, int midiValue) override {
        if (const std::optional<int> value = ConvertParamFromMidiValue(id, midiValue)) {
            m_context.Set(id, *value, kSetNoEcho);
        }
    }
    void ApplyPowerOnTemplate() override { m_access.ApplyEnsembleTemplate(kPowerOnTemplate, kSetNoNotify); }
    void OnEngineClosing() override { m_access.SaveUserOptions(); }

    void PlayPhraseBlock(int hostFrames) override { m_context.PhrasePlayer().ProcessBlock(hostFrames); }
    void MixAuditionBlock(MixBlock /*bus*/) override { m_context.Audition().MixBlock(); }
    bool IsAuditionPlaying() const override { return m_context.Audition().IsPlaying(); }
    void SilenceAllParts() override { m_access.AllSoundOff(); }
    void OnInternalRateChanged(int rate) override { m_context.Engine().SetSampleRate(rate); }

    CSynthAccess& m_access;
    CParamContext& m_context;
};

// m_context is declared before m_link in the class, so it exists when the link binds a reference
// to it, and it is destroyed after the link. The link merely stores its reference to *this, which
// is still under construction.
CSynthAccess::CSynthAccess(CSynthEngine& engine, CDspEngine& dsp, CHostPort& host)
    : m_context(std::make_unique<CParamContext>(engine, dsp, host)),
      m_link(std::make_unique<CEngineLink>(*this, *m_context)),
      m_programs(std::make_unique<CVstProgramBank>()),
      m_optionFile(std::make_unique<CUserFile>("UserOption", "the options")) {}

CSynthAccess::~CSynthAccess() {
    // The DSP engine is given a plain pointer to m_link in Start, so it has to be cleared before
    // the members go.
    m_context->Dsp().SetRenderClient(nullptr);
}

CEngineClient& CSynthAccess::EngineClient() {
    return *m_link;
}

void CSynthAccess::Start() {
    m_context->Dsp().SetRenderClient(m_link.get());
    // This images the state as it is before the options and the power-on ensemble. With
    // kProgramCount at 1, SetProgram replaces that image with the live state before it loads it.
    m_programs->Attach(*this);
    SetMasterParam(MasterParam::RecordPanelOperations, IsVstAutomationOn(GetRegistryKey()), kSetNoNotify);
    m_context->Audition().ReadInstallPath(GetRegistryKey());
    LoadUserOptions();
    m_context->Engine().ApplyPowerOnTemplate();
}

int CSynthAccess::GetParam(ParamId id) {
    return CategoryOf(id) == kParamCommand ? 0 : m_context->Get(id).value_or(kNoValue);
}

bool CSynthAccess::SetParam(ParamId id, int value, ParamSetMode mode) {
    // A command's identifier carries its part, key and number; mode has no effect on it.
    if (CategoryOf(id) == kParamCommand) {
        return DoCommand(PartOf(id), KeyOf(id), NumberAs<EditorCommand>(id), value);
    }
    return m_context->Set(id, value, mode);
}

void CSynthAccess::ResetParam(ParamId id, ParamSetMode mode) {
    m_context->Reset(id, mode);
}

std::string CSynthAccess::GetParamText(ParamId id) {
    // In this category the number, part and key fields hold bank MSB, bank LSB and program, so it
    // has to be dealt with before ResolveParam reads them as a part and key.
    if (CategoryOf(id) == kParamToneName) {
        return GetToneName(NumberOf(id), PartOf(id), KeyOf(id)).value_or("");
    }
    const std::optional<ParamAddress> address = ResolveParam(id);
    if (!address) {
        return {};
    }
    const ParamDesc& row = address->row;
    // A row's own text function wins, since it is given the whole target; otherwise the kind
    // formats the plain value, which is fetched only if there is such a formatter.
    if (row.access.text) {
        return row.access.text({*address, *m_context});
    }
    const std::optional<int> value = row.kind.text ? m_context->Get(id) : std::nullopt;
    return value ? row.kind.text(*value) : std::string();
}

void CSynthAccess::SetParamText(ParamId id, std::string_view text, ParamSetMode mode) {
    if (BaseIdOf(id) == MakePartId(PartParam::ToneName)) {
        SetToneName(PartOf(id), text, mode);
    }
}

std::string CSynthAccess::GetParamName(ParamId id) {
    const std::optional<ParamAddress> address = ResolveParam(id);
    if (!address || !address->row.name) {
        return std::string(kNoName);
    }
    // The row's name is itself the format, and its %s takes the part tag: "Scale Tune C  %s" for
    // part 0 gives "Scale Tune C  [PART 01]".
    return Format(address->row.name, PartTagOf(*address).c_str());
}

void CSynthAccess::AddListener(CMidiReceiver& listener) {
    m_context->Engine().AddListener(&listener);
}

void CSynthAccess::RemoveListener(CMidiReceiver& listener) {
    // Listeners are called under this hold, so taking it waits for a call in progress on another
    // thread before the listener is removed.
    const CHold hold(*m_context);
    m_context->Engine().RemoveListener(&listener);
}

const std::string& CSynthAccess::GetRegistryKey() const {
    return m_context->RegistryKey();
}

CVstProgramBank& CSynthAccess::Programs() {
    return *m_programs;
}

}  // namespace tessavilan
