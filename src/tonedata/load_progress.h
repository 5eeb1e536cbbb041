#pragma once

namespace tessavilan {

// Hears how far the wave data has loaded. A step is one MiB.
// Called on the thread that opens the first instance.
class CLoadProgress {
public:
    virtual void Begin(int stepCount) = 0;
    virtual void Step() = 0;

    // Follows every Begin, whether the load succeeded or not.
    virtual void End() = 0;

protected:
    ~CLoadProgress() = default;
};

}  // namespace tessavilan
