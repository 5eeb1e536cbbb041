/*
 * Takes a parameter identifier to its table row and through that row to the value, then carries a
 * change on to the listeners and the host. Set stores through Store, notifies through Post and
 * queues a control change in SendPanelOperation. Holds nest on the DSP engine lock; the queue and
 * the nesting depth are shared under it, and the outermost hold sends the queue to the host once
 * it has unlocked.
 */
#include "params/param_context.h"

#include "params/host_port.h"
#include "params/param_target.h"
#include "params/value_conversion.h"

namespace tessavilan {
namespace {

bool Exists(const ParamTarget& target) {
    const ParamAccess& access = target.row.access;
    return !access.exists || access.exists(target);
}

}  // namespace

// The depth is raised only once the lock is had, so it counts the holds of the owning thread
// alone. Holds nest, in Set for one, so the lock has to let the same thread take it again.
CParamContext::CHold::CHold(CParamContext& context) : m_context(context) {
    m_context.m_dsp.GetLock().Lock();
    ++m_context.m_holdDepth;
}

CParamContext::CHold::~CHold() {
    if (--m_context.m_holdDepth > 0 || m_context.m_waiting.count == 0) {
        m_context.m_dsp.GetLock().Unlock();
        return;
    }
    // Copied and emptied before the unlock, because another thread may start to fill m_waiting as
    // soon as the lock is free.
    const PanelOperations due = m_context.m_waiting;
    m_context.m_waiting.count = 0;
    m_context.m_dsp.GetLock().Unlock();
    for (const ControlChange& change : std::span(due.changes).first(due.count)) {
        m_context.m_host.SendControlChange(change.channel, change.controller, change.value);
    }
}

CParamContext::CParamContext(CSynthEngine& engine, CDspEngine& dsp, CHostPort& host)
    : m_engine(engine), m_dsp(dsp), m_host(host) {
    m_phrasePlayer.Init(dsp);
    m_audition.Init(dsp);
}

std::optional<int> CParamContext::Get(ParamId id) {
    const std::optional<ParamAddress> address = ResolveParam(id);
    if (!address || !address->row.access.get) {
        return std::nullopt;
    }
    std::optional<CHold> hold;
    if (address->row.needsLock) {
        hold.emplace(*this);
    }
    const ParamTarget target{*address, *this};
    return Exists(target) ? std::optional(address->row.access.get(target)) : std::nullopt;
}

bool CParamContext::Set(ParamId id, int value, ParamSetMode mode) {
    const std::optional<ParamAddress> address = ResolveParam(id);
    if (!address || !address->row.access.set) {
        return false;
    }
    const ParamDesc& row = address->row;
    // Done before the store so that the host is told the switch position too: 100 becomes 1 and -3
    // becomes 0.
    if (row.kind.outOfRange == OutOfRange::AsSwitch) {
        value = value > 0 ? 1 : 0;
    }

    std::optional<CHold> storing;
    if (row.needsLock) {
        storing.emplace(*this);
    }
    if (!Store(*address, value, mode)) {
        return false;
    }

    // Needed even when the row is unlocked, because the queue is guarded by the lock. When storing
    // holds it as well, this one ends first and leaves the sending to the outer hold.
    const CHold reporting(*this);
    Post(*address, mode);
    if (row.panelNumber && mode != kSetNoEcho) {
        SendPanelOperation(address->CodeOf(*row.panelNumber), value);
    }
    return true;
}

void CParamContext::Reset(ParamId id, ParamSetMode mode) {
    const std::optional<ParamAddress> address = ResolveParam(id);
    if (!address || !address->row.defaultValue) {
        return;
    }
    const int value = *address->row.defaultValue;
    if (address->category != kParamMaster) {
        Set(id, value, mode);
        return;
    }

    // The master settings are reset without a word to the host.
    const CHold hold(*this);
    Store(*address, value, mode);
    if (NumberAs<MasterParam>(id) == MasterParam::KeyShift) {
        m_engine.GetSystem().Notify(CSystemParam::kSystemChanged);
    }
    Post(*address, mode);
}

void CParamContext::Notify(ParamId code, ParamSetMode mode) {
    if (mode != kSetNoNotify) {
        const CHold hold(*this);
        m_engine.NotifyParameterChanged(code);
    }
}

bool CParamContext::Store(const ParamAddress& address, int value, ParamSetMode mode) {
    const ParamDesc& row = address.row;
    const ParamTarget target{address, *this, mode};
    if (!Exists(target)) {
        return false;
    }
    if (!row.kind.range.Contains(value)) {
        // Ignore reports success without storing, so Set still notifies. Clamp turns 30 into 24
        // where the range is 0 to 24.
        switch (row.kind.outOfRange) {
            case OutOfRange::Refuse: return false;
            case OutOfRange::Ignore: return true;
            case OutOfRange::Clamp: value = row.kind.range.Clamp(value); break;
            case OutOfRange::AsSwitch:
            case OutOfRange::Pass: break;
        }
    }
    if (!row.access.set(target, value)) {
        return false;
    }
    if (row.dirty != kDirtyNone) {
        target.Part().MarkDirty(row.dirty);
    }
    return true;
}

void CParamContext::Post(const ParamAddress& address, ParamSetMode mode) {
    for (const ParamPost& post : {address.row.post, address.row.laterPost}) {
        if (post.when != Posting::Never) {
            // An Always post is sent as kSetNormal and so gets through even when the change was
            // made with kSetNoNotify.
            Notify(address.CodeOf(post.number), post.when == Posting::Always ? kSetNormal : mode);
        }
    }
}

void CParamContext::SendPanelOperation(ParamId code, int value) {
    // Once 128 changes are waiting, further ones are left out of the report to the host, though
    // their values are already stored.
    if (!m_engine.GetSystem().GetRecordPanelOperations() || m_waiting.count == m_waiting.changes.size()) {
        return;
    }
    const std::optional<ControllerAddress> bound =
        m_engine.GetControlChangeMap().Find(NormalizeParamId(code));
    const std::optional<int> controllerValue = ConvertParamToMidiValue(code, value);
    if (bound && controllerValue) {
        m_waiting.changes[m_waiting.count++] = {static_cast<uint8_t>(bound->channel),
                                                static_cast<uint8_t>(bound->controller),
                                                static_cast<uint8_t>(*controllerValue)};
    }
}

}  // namespace tessavilan
