#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/control_change_map.h"
#include "engine/param_id.h"

namespace tessavilan {

class CDspEngine;
class CEngineClient;
class CHostPort;
class CMidiReceiver;
class CParamContext;
class CSynthEngine;
class CUserFile;
class CVstProgramBank;

// Meter positions, 0..kMeterMax.
struct MasterMeters {
    int left;
    int right;
};

enum class MeterSide { Right = 0, Left = 1 };

inline constexpr int kMeterMax = 600;      // +12 dB; 100 for every 12 dB, so full scale is 500
inline constexpr int kSendMeterMax = 120;  // the same span in coarser steps

// The one door to the tone generator for the editor, the host and mapped controllers. Parts count from 0. An
// operation given a part, key, row or index that does not exist does nothing, and a setter answers whether it
// took the value.
// Any thread but for Start and the option file; the audio thread only what takes and gives plain numbers.
class CSynthAccess {
public:
    // Only remembers its three partners, which have to outlive it.
    CSynthAccess(CSynthEngine& engine, CDspEngine& dsp, CHostPort& host);
    ~CSynthAccess();

    CSynthAccess(const CSynthAccess&) = delete;
    CSynthAccess& operator=(const CSynthAccess&) = delete;

    // What CSynthEngine::Open takes. The engine saves the options through it when it closes, so close the
    // engine before the facade goes.
    CEngineClient& EngineClient();

    // Once both engines are open, and before anything below: joins the render, makes program 0, reads the
    // user's options and sets up the power-on ensemble.
    void Start();

    // ---- Any parameter, by identifier.

    // -1 for an identifier without a value; 0 for any command.
    int GetParam(ParamId id);
    bool SetParam(ParamId id, int value, ParamSetMode mode);
    // Sets the default, for the few parameters that have one.
    void ResetParam(ParamId id, ParamSetMode mode);
    // The value as the editor shows it; empty when there is no such text.
    std::string GetParamText(ParamId id);
    // Only a part's tone name takes a text.
    void SetParamText(ParamId id, std::string_view text, ParamSetMode mode);
    // "----------" for a parameter without a name.
    static std::string GetParamName(ParamId id);

    // A listener is called on whichever thread made a change, under the DSP engine lock, so it only posts.
    // Once RemoveListener has returned, no other thread is calling it or will.
    void AddListener(CMidiReceiver& listener);
    void RemoveListener(CMidiReceiver& listener);

    const std::string& GetRegistryKey() const;

    // ---- Master settings and options.

    int GetMasterParam(MasterParam number) { return GetParam(MakeMasterId(number)); }
    bool SetMasterParam(MasterParam number, int value, ParamSetMode mode) {
        return SetParam(MakeMasterId(number), value, mode);
    }

    // Whether new instances offer the host a parameter. It lives in the registry, so not on the audio thread.
    static bool IsVstAutomationOn(std::string_view registryKey);

    // The control change map and the four options, from and to the user's option file.
    bool LoadUserOptions();
    bool SaveUserOptions();

    // ---- Parts and their tones.

    int GetPartParam(int part, PartParam number) { return GetParam(MakePartId(number, part)); }
    bool SetPartParam(int part, PartParam number, int value, ParamSetMode mode) {
        return SetParam(MakePartId(number, part), value, mode);
    }
    bool IsRhythmPart(int part);

    std::string GetPartToneName(int part) { return GetParamText(MakePartId(PartParam::ToneName, part)); }
    // A name of more than 31 characters is not stored.
    void SetToneName(int part, std::string_view name, ParamSetMode mode);

    // The name of a program of the patch bank; nothing when there is no such program.
    std::optional<std::string> GetToneName(int bankMsb, int bankLsb, int program);
    std::optional<std::string> GetToneNameByBankWord(int bankWord, int program);
    // 0 when there is no such program.
    int GetProgramCategory(int bankMsb, int bankLsb, int program);
    bool IsUserBank(int bankWord);
    // Stores the part's tone or rhythm set, with its settings, in a user bank (MSB 1).
    bool StoreUserProgram(int part, int bankLsb, int program, ParamSetMode mode);

    // ---- Rhythm keys (notes 21..108) and scale tune (note names 0..11).

    int GetRhythmKeyParam(int part, int key, RhythmKeyParam number) {
        return GetParam(MakeRhythmKeyId(number, part, key));
    }
    bool SetRhythmKeyParam(int part, int key, RhythmKeyParam number, int value, ParamSetMode mode) {
        return SetParam(MakeRhythmKeyId(number, part, key), value, mode);
    }
    std::string GetRhythmKeyName(int part, int key) {
        return GetParamText(MakeRhythmKeyId(RhythmKeyParam::Name, part, key));
    }
    // "C#4 : name" for the part and key of the identifier.
    std::string GetRhythmKeyLabel(ParamId id);

    int GetScaleTune(int part, int note) { return GetParam(MakeScaleTuneId(note, part)); }
    bool SetScaleTune(int part, int note, int value, ParamSetMode mode) {
        return SetParam(MakeScaleTuneId(note, part), value, mode);
    }
    // Tunes the part to a row of kTemperaments, with the row's C on the given note and A left in tune.
    bool ApplyTemperament(int part, int temperament, int key, ParamSetMode mode);

    // ---- Effect presets. Each list begins with its factory rows; names have up to 12 characters.

    static int GetEffectPresetCount();
    static int GetReverbFactoryPresetCount();
    static int GetChorusFactoryPresetCount();

    int GetReverbPresetIndex() { return GetParam(MakeReverbId(ReverbParam::Preset)); }
    int GetChorusPresetIndex() { return GetParam(MakeChorusId(ChorusParam::Preset)); }
    bool IsReverbPresetEdited() { return GetParam(kReverbEdited) != 0; }
    bool IsChorusPresetEdited() { return GetParam(kChorusEdited) != 0; }
    std::string GetReverbPresetName(int row);
    std::string GetChorusPresetName(int row);

    bool SelectReverbPreset(int row, ParamSetMode mode) {
        return SetParam(MakeReverbId(ReverbParam::Preset), row, mode);
    }
    bool SelectChorusPreset(int row, ParamSetMode mode) {
        return SetParam(MakeChorusId(ChorusParam::Preset), row, mode);
    }
    bool StoreReverbPreset(int row, std::string_view name);
    bool StoreChorusPreset(int row, std::string_view name);

    // ---- Ensembles: the rows of kEnsembleTemplates.

    bool ApplyEnsembleTemplate(int index, ParamSetMode mode);
    // Starts the ensemble's recorded example, or on release fades it out.
    void PlayEnsembleAudition(int index, bool pressed);
    // While it plays, bus 0 is in use whatever the parts are assigned to.
    bool IsEnsembleAuditionPlaying();

    // ---- Commands.

    bool DoCommand(int part, int key, EditorCommand command, int value);
    void AllSoundOff();
    // Keys 21..108, at velocity 100.
    bool PlayPartNote(int part, int key, bool on);
    void ResetEngine();
    void PreviewPhrase(int part, bool on);

    // ---- Meters. Each shows the largest level since it was last read, and none takes a lock.

    int GetMeterParam(int part, MeterParam number) { return GetParam(MakeMeterId(number, part)); }
    MasterMeters GetMasterMeters() {
        return {GetMasterMeter(MeterSide::Left), GetMasterMeter(MeterSide::Right)};
    }
    int GetMasterMeter(MeterSide side) {
        return GetMeterParam(0, side == MeterSide::Left ? MeterParam::MasterLeft : MeterParam::MasterRight);
    }
    int GetPartMeter(int part) { return GetMeterParam(part, MeterParam::Part); }
    int GetReverbSendMeter() { return GetMeterParam(0, MeterParam::ReverbSend); }
    int GetChorusSendMeter() { return GetMeterParam(0, MeterParam::ChorusSend); }
    // Bit n is set when MIDI channel n has received a message since the last call.
    uint16_t GetChannelActivity();

    // ---- Output assignment.

    bool IsMultiOutput() { return GetParam(MakeOutputId(OutputParam::MultiOutput)) != 0; }
    bool SetMultiOutput(bool on, ParamSetMode mode) {
        return SetParam(MakeOutputId(OutputParam::MultiOutput), on, mode);
    }
    int GetPartOutput(int part) { return GetParam(MakeOutputId(OutputParam::PartBus, part)); }
    bool SetPartOutput(int part, int bus, ParamSetMode mode) {
        return SetParam(MakeOutputId(OutputParam::PartBus, part), bus, mode);
    }
    void ResetPartOutputs(ParamSetMode mode) { SetParam(MakeOutputId(OutputParam::ResetAll), 0, mode); }

    // ---- The control change map. None of these notifies the listeners.

    static bool IsControllerAssignable(ParamId id);
    std::optional<ControllerAddress> FindController(ParamId id);
    // A negative channel or controller removes the parameter's binding; false when it had none.
    bool AssignController(ParamId id, int channel, int controller);
    // Binds a part or scale tune parameter of every part n on channel n.
    bool AssignControllerAllParts(ParamId id, int controller);
    // kNoParam where nothing is bound.
    ParamId GetControllerParam(int channel, int controller);
    // 0 "Minimum Map", 1 "Normal Map", 2 "Logic".
    bool SetControlChangeMapPreset(int preset);
    // The readable listing as it goes into its file, which ends in a zero byte.
    std::vector<uint8_t> ExportControlChangeMapText();

    // While learning, controllers are only reported to the listeners.
    void BeginControllerLearn();
    void EndControllerLearn();

    // ---- The host's parameter and programs.

    ParamId GetAutomationSlot(int slot);
    // Assigning the parameter that the slot already holds frees the slot.
    bool AssignAutomationSlot(int slot, ParamId id);
    float GetAutomationValue(int slot);
    void SetAutomationValue(int slot, float normalized);

    CVstProgramBank& Programs();

    // ---- Images. A loader answers false, and changes nothing, for a wrong size or signature.

    // The whole sound state, without a signature; the buffer has GetPerformanceSize bytes.
    static size_t GetPerformanceSize();
    bool SavePerformance(std::span<uint8_t> image);
    bool LoadPerformance(std::span<const uint8_t> image);

    std::vector<uint8_t> GetPartImage(int part);
    bool SetPartImage(int part, std::span<const uint8_t> image);

    // The contents of the user's files: .tpe, .ttn, .trv, .tch and .tcc.
    std::vector<uint8_t> GetPerformanceImage();
    bool SetPerformanceImage(std::span<const uint8_t> image);
    std::vector<uint8_t> GetUserToneImage();
    bool SetUserToneImage(std::span<const uint8_t> image);
    std::vector<uint8_t> GetReverbPresetImage();
    bool SetReverbPresetImage(std::span<const uint8_t> image);
    std::vector<uint8_t> GetChorusPresetImage();
    bool SetChorusPresetImage(std::span<const uint8_t> image);
    std::vector<uint8_t> GetControlChangeMapImage();
    bool SetControlChangeMapImage(std::span<const uint8_t> image);

private:
    class CEngineLink;

    std::unique_ptr<CParamContext> m_context;
    std::unique_ptr<CEngineLink> m_link;
    std::unique_ptr<CVstProgramBank> m_programs;
    std::unique_ptr<CUserFile> m_optionFile;
};

}  // namespace tessavilan
