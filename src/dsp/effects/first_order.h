#pragma once

namespace tessavilan {

// y[n] = b0 x[n] + b1 x[n-1] + a1 y[n-1]. As it is made, it changes nothing.
struct FirstOrder {
    float b0 = 1;
    float b1 = 0;
    float a1 = 0;
};

// A first-order filter that runs along one signal.
struct FirstOrderFilter {
    FirstOrder design;
    float lastInput = 0;
    float lastOutput = 0;

    void Clear() { lastInput = lastOutput = 0; }

    float operator()(float input) {
        lastOutput = design.b0 * input + design.b1 * lastInput + design.a1 * lastOutput;
        lastInput = input;
        return lastOutput;
    }
};

// tan(pi f / fs): a frequency as the bilinear transform sees it.
double Prewarp(double frequency, int sampleRate);

// The pole of a first-order section whose corner is the prewarped frequency.
double BilinearPole(double corner);

// The one shelf, by its gains at 0 Hz and at half the sample rate. (1, 0) is a low-pass, (0, 1) a high-pass.
FirstOrder Shelf(double pole, double lowGain, double highGain);

// The send effects keep their coefficients in Q15.
inline constexpr int kQ15One = 32768;
inline constexpr int kQ15Max = kQ15One - 1;
inline constexpr int kQ15CoarseMax = kQ15One - 4;  // Of the tables that go in steps of 4.

constexpr float FromQ15(int value) {
    return static_cast<float>(value) / kQ15One;
}

// To the nearest, saturating.
int ToQ15(double value);

// The shelf in Q15. The rounding never lifts a gain above 1, so it is safe inside a feedback loop.
FirstOrder ShelfQ15(double frequency, int sampleRate, double lowGain, double highGain);

// A one-pole low-pass that is 3 dB down at the frequency and has the gain `unity` (Q15) at 0 Hz.
FirstOrder OnePoleQ15(double frequency, int sampleRate, int unity);

}  // namespace tessavilan
