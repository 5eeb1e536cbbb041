#pragma once

namespace tessavilan {

// Whoever hands out the voices that drive the slots. Audio thread, inside the render, under the engine lock.
class CVoiceOwner {
public:
    // The slot of this voice has fallen silent by itself. A slot that was stopped does not report.
    virtual void ResetVoice(int voice) = 0;

protected:
    ~CVoiceOwner() = default;
};

}  // namespace tessavilan
