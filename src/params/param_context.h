#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "dsp/dsp_engine.h"
#include "engine/ensemble_audition.h"
#include "engine/phrase_player.h"
#include "engine/synth_engine.h"
#include "params/param_table.h"
#include "platform/product.h"

namespace tessavilan {

class CHostPort;

// What stands behind CSynthAccess: the things that parameters live in, and the one sequence that every change
// goes through on the way to them, to the listeners and to the host.
// Any thread; the engines and players need a CHold. Nothing here allocates.
class CParamContext {
public:
    // Holds the DSP engine lock for a scope. The host may take locks of its own that its audio thread holds
    // while it calls us, so panel operations wait until the outermost hold has let go.
    class [[nodiscard]] CHold {
    public:
        explicit CHold(CParamContext& context);
        ~CHold();
        CHold(const CHold&) = delete;
        CHold& operator=(const CHold&) = delete;

    private:
        CParamContext& m_context;
    };

    CParamContext(CSynthEngine& engine, CDspEngine& dsp, CHostPort& host);

    CSynthEngine& Engine() const { return m_engine; }
    CDspEngine& Dsp() const { return m_dsp; }
    CPhrasePlayer& PhrasePlayer() { return m_phrasePlayer; }
    CEnsembleAudition& Audition() { return m_audition; }
    const std::string& RegistryKey() const { return m_registryKey; }

    // These hold the lock themselves.

    std::optional<int> Get(ParamId id);
    bool Set(ParamId id, int value, ParamSetMode mode);
    void Reset(ParamId id, ParamSetMode mode);

    // Tells the listeners, unless the mode says not to.
    void Notify(ParamId code, ParamSetMode mode = kSetNormal);

private:
    struct ControlChange {
        uint8_t channel;
        uint8_t controller;
        uint8_t value;
    };

    // The most that one hold collects is a loaded performance: four for each part and seven for the effects.
    struct PanelOperations {
        std::array<ControlChange, 128> changes;
        size_t count = 0;
    };

    bool Store(const ParamAddress& address, int value, ParamSetMode mode);
    void Post(const ParamAddress& address, ParamSetMode mode);
    void SendPanelOperation(ParamId code, int value);

    CSynthEngine& m_engine;
    CDspEngine& m_dsp;
    CHostPort& m_host;
    const std::string m_registryKey = kProductKey;
    CPhrasePlayer m_phrasePlayer;
    CEnsembleAudition m_audition;

    // Under the DSP engine lock.
    int m_holdDepth = 0;
    PanelOperations m_waiting{};
};

using CHold = CParamContext::CHold;

}  // namespace tessavilan
