// The installed plug-in, played as a player would try a new instrument. One thread.
#pragma once

#include <string>
#include <vector>

#include "host/hosted_plugin.h"

namespace tessavilan {

// One instance, started, with a mono mix of the first pair of outputs.
class CTryOut {
public:
    static constexpr int kRate = 44100;
    static constexpr int kVelocity = 100;

    CTryOut();

    const std::string& GetError() const { return m_plugin.GetError(); }

    // Dry, in the middle, at full volume and expression, with the wheel at rest.
    void Select(int channel, int bankKey, int program);

    void Play(int channel, int key, int velocity = kVelocity);
    void Release(int channel, int key);
    void Silence(int channel);

    std::vector<float> Render(double seconds);

private:
    static constexpr int kBlock = 1024;
    CHostedPlugin m_plugin;
};

}  // namespace tessavilan
