/*
 * Calculates the send effects the plain way, in double precision, as a reference for the fast
 * kernels. Delay lines keep their whole history or use a large ring, and coefficients are rounded
 * to Q15 where the result depends on it. Each Run takes the frames by value, adds the effect to
 * the dry sound and returns them. The chorus, delay and compact reverb work frame by frame,
 * whereas the tank reverbs first turn the whole delayed input into two sums and filter those at
 * the end. Within a frame the order of reads and writes is part of the result.
 */
#include "effect_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessavilan {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFullLevel = 32764 / 32768.0;

// Everything that was ever put in. In each frame, Ago comes before Put.
struct Line {
    std::vector<double> past;

    // Ago(1) is the value put in last, so frames must be at least 1. Anything from before the
    // start is silence.
    double Ago(int frames) const { return frames <= std::ssize(past) ? past[past.size() - frames] : 0; }
    void Put(double value) { past.push_back(value); }
};

struct Filter {
    double b0 = 1, b1 = 0, a1 = 0, x1 = 0, y1 = 0;

    double Run(double x) {
        // On the right y1 is still the previous output. The feedback is added, so a positive a1
        // gives a low-pass, and the defaults pass the input through.
        y1 = b0 * x + b1 * x1 + a1 * y1;
        x1 = x;
        return y1;
    }
};

double Nearest15(double value) {
    return std::round(value * 32768) / 32768;
}

// Cuts toward zero and stops at 32767, so a coefficient of 1 becomes 32767 / 32768.
double Cut15(double value) {
    return std::min(std::trunc(value * 32768), 32767.0) / 32768;
}

double Pole(int hz, int rate) {
    // At a quarter of the rate, such as 8000 Hz at 32000, t is 1 and the pole 0. At half the rate
    // t is huge and the pole rounds to -1.
    const double t = std::tan(kPi * hz / rate);
    return Nearest15((1 - t) / (1 + t));
}

Filter OnePole(int hz, int rate, int unity) {
    const double c = 2 - std::cos(2 * kPi * hz / rate);
    // This pole puts the half-power point at hz. For 8000 Hz at 32000, c is 2 and a is 8780 /
    // 32768.
    const double a = Nearest15(c - std::sqrt(c * c - 1));
    // The gain at 0 Hz is exactly 1 if unity is 32768 and slightly less for 32764 or 32767.
    return {unity / 32768.0 - a, 0, a};
}

Filter Damping(int hz, int rate) {
    // Even without a filter the signal is scaled by 32767 / 32768.
    return hz == 0 ? Filter{32767 / 32768.0} : OnePole(hz, rate, rate == 32000 ? 32764 : 32767);
}

void Add(float& lane, double value) {
    lane = static_cast<float>(lane + value);
}

// A line of a tank, by its length at the largest size and 48 kHz. Pass and the all-passes are one frame.
struct TankLine : Line {
    int length;
    int factor;

    TankLine(int baseLength, int sizeFactor) : length(baseLength), factor(sizeFactor) {}

    // A factor of 4096 is full size. With 1488 a position of 3687 becomes 1339, and position 1
    // would become 0, so the result is kept at 1 or more.
    double At(int position) const { return Ago(std::max(1, position * factor / 4096)); }
    double Out() const { return At(length); }

    double Pass(double x) {
        const double y = Out();
        Put(x);
        return y;
    }
    double InputAllPass(int d, double x) {
        // The delayed value is read before Put, or it would come from one frame later. The line
        // gets x - d * v, and TankAllPass is the same with the sign of the gain reversed.
        const double v = Out();
        Put(x - d / 32768.0 * v);
        return d / 32768.0 * x + Through(d) * v;
    }
    double TankAllPass(int e, double x) {
        const double v = Out();
        Put(x + e / 32768.0 * v);
        return -e / 32768.0 * x + Through(e) * v;
    }
    // This is 1 - gain^2 in integers: 26624 gives 32768 - 21632 = 11136. A gain of 0 would give
    // 32768 and is held to 32767.
    static double Through(int gain) { return std::min(32767, 32768 - gain * gain / 32768) / 32768.0; }
};

struct TankDamping {
    Filter low, high, fixed{0.78, 0, 0.21999};

    TankDamping(const TankReverbModel& model, int rate) {
        double c = Pole(model.lfHz, rate);
        // Six decibels are taken as exactly a factor of two, so -36 gives 1 / 64.
        double g = Nearest15(std::pow(2, model.lfDecibels / 6.0));
        // The gain is g at 0 Hz and 1 at half the rate. The high shelf below is the mirror image.
        low = {Cut15((1 + c) / 2 + g * (1 - c) / 2), Cut15(-(1 + c) / 2 + g * (1 - c) / 2), c};
        c = Pole(model.hfHz, rate);
        g = Nearest15(std::pow(2, model.hfDecibels / 6.0));
        high = {Cut15((1 - c) / 2 + g * (1 + c) / 2), Cut15((1 - c) / 2 - g * (1 + c) / 2), c};
    }

    double Run(double x) { return fixed.Run(high.Run(low.Run(x))); }
};

// Each tank turns the pre-delayed input into the two sums, before the high cut.
struct Sums {
    std::vector<double> left, right;
};

Sums RunType23(const TankReverbModel& m, int rate, bool longSet, const std::vector<double>& input) {
    const auto of = [&](auto first, auto second) { return longSet ? second : first; };
    const auto line = [&](int first, int second) { return TankLine(of(first, second), m.sizeFactor); };
    TankLine ia1 = line(168, 334), shortA = line(3, 7), ia2 = line(267, 530);
    TankLine ib1 = line(193, 383), shortB = line(4, 9), ib2 = line(319, 633);
    TankLine ta1 = line(504, 998), ta2 = line(970, 1922), ta3 = line(1845, 3654);
    TankLine a1 = line(3687, 7301), a2 = line(2691, 5328), a3 = line(1820, 3604);
    TankLine tb1 = line(555, 1100), tb2 = line(983, 1946), tb3 = line(1228, 2432);
    TankLine b1 = line(3109, 6157), b2 = line(2682, 5311), b3 = line(1911, 3784);
    TankDamping dampA(m, rate), dampB(m, rate);
    Filter slow{0.04477, 0, 0.95522};

    // For a loopGain of 29870, k is -28376 / 32768, which makes 1 + k about 0.134.
    const double g = m.loopGain / 32768.0, k = std::trunc(-19 * m.loopGain / 20.0) / 32768;
    // At density 127 the first all-pass would get 31500 and is held to 26624, while the second
    // gets 26600 and stays under the limit.
    const int d1 = std::min(26624, 31500 * m.density / 127), d2 = std::min(26624, 26600 * m.density / 127);
    const int gd = 16384 * m.diffusion / 127;
    // A weak loop also weakens the all-passes: with a loopGain of 6691 and full diffusion, e1 is
    // 8781 and e2 5436 instead of 16384.
    const int e1 = std::min(gd, 21 * m.loopGain / 16), e2 = std::min(gd, 13 * m.loopGain / 16);

    Sums sums;
    for (const double p : input) {
        // Both sums read their taps before anything is put in, or each tap would be a frame off.
        const double left =
            0.27199 * ta1.At(of(288, 571)) - 0.35 * a1.At(of(1272, 2520)) + 0.273 * a1.At(of(2799, 5542)) +
            0.365 * ta2.At(of(327, 648)) - 0.363 * a2.At(of(867, 1717)) + 0.275 * a2.At(of(2415, 4782)) -
            0.36801 * ta3.At(of(1047, 2074)) + 0.275 * a3.At(of(763, 1512)) + 0.368 * b1.At(of(108, 214)) -
            0.35501 * b1.At(of(1410, 2793)) + 0.273 * b1.At(of(2652, 5252)) - 0.36 * tb2.At(of(940, 1862)) +
            0.28 * b2.At(of(1673, 3313)) + 0.381 * tb3.At(of(262, 520)) - 0.356 * b3.At(of(755, 1495));
        const double right =
            0.363 * a1.At(of(379, 751)) - 0.361 * a1.At(of(1941, 3843)) + 0.26999 * a1.At(of(3567, 7063)) -
            0.361 * a2.At(of(125, 248)) + 0.26999 * a2.At(of(1673, 3313)) + 0.361 * ta3.At(of(332, 657)) +
            of(-0.5, 0.368) * a3.At(of(1, 1)) + 0.267 * a3.At(of(1397, 2766)) - 0.358 * b1.At(of(893, 1768)) +
            0.275 * b1.At(of(2035, 4030)) + 0.368 * tb2.At(of(280, 555)) - 0.363 * b2.At(of(621, 1230)) +
            0.26999 * b2.At(of(2609, 5166)) - 0.363 * tb3.At(of(1168, 2314)) + 0.265 * b3.At(of(1527, 3023));

        // Each tank is fed from the end of the other, so both ends are read before either tank
        // writes.
        const double endA = a3.Out(), endB = b3.Out();
        const double ea = ia2.InputAllPass(d2, shortA.Pass(ia1.InputAllPass(d1, p)));
        const double outA1 = a1.Pass(ta1.TankAllPass(e2, dampA.Run(ea + g * endB)));
        const double outA2 = a2.Pass(ta2.TankAllPass(e1, g * outA1));
        a3.Put(ta3.TankAllPass(e1, g * outA2));

        const double eb = ib2.InputAllPass(d2, shortB.Pass(ib1.InputAllPass(d1, p)));
        const double u = dampB.Run(b1.Pass(tb1.TankAllPass(e2, eb - g * endA)));
        // The slow low-pass gives back some of what g takes away, but only at the lowest
        // frequencies. Tank A has no such branch.
        const double outB2 = b2.Pass(tb2.TankAllPass(e1, g * u + (1 + k) * slow.Run(u)));
        b3.Put(tb3.TankAllPass(e1, g * outB2));

        // The direct parts are crossed: the left sum gets the input of tank B, the right one that
        // of tank A.
        sums.left.push_back(0.875 * eb + left);
        sums.right.push_back(0.875 * ea + right);
    }
    return sums;
}

Sums RunType4(const TankReverbModel& m, int rate, const std::vector<double>& input) {
    const auto line = [&](int length) { return TankLine(length, m.sizeFactor); };
    TankLine ia1 = line(49), ia2 = line(166), ia3 = line(282), ib1 = line(42), ib2 = line(134),
             ib3 = line(337);
    TankLine ta1 = line(747), a1 = line(5207), ta2 = line(2701), a2 = line(2423);
    TankLine tb1 = line(679), b1 = line(4527), tb2 = line(1421), b2 = line(3785), tb3 = line(2383),
             b3 = line(2076);
    TankDamping dampA(m, rate), dampB(m, rate);

    const double g = m.loopGain / 32768.0, k = std::trunc(-19 * m.loopGain / 20.0) / 32768;
    // The limit takes effect from density 86 for da and from 101 for db. dc never reaches it, with
    // 26600 at most.
    const int da = std::min(26624, 39700 * m.density / 127), db = std::min(26624, 33600 * m.density / 127);
    const int dc = std::min(26624, 26600 * m.density / 127);
    const int e = std::min(16384 * m.diffusion / 127, 8 * m.loopGain / 7);

    Sums sums;
    for (const double p : input) {
        const double left = -0.5 * a1.At(1011) + 0.5 * a1.At(2512) + 0.37 * a1.At(4202) + 0.5 * ta2.At(1004) -
                            0.375 * ta2.At(2584) + 0.37 * a2.At(1580) + 0.5 * b1.At(288) - 0.5 * b1.At(1954) +
                            0.37 * b1.At(3626) - 0.5 * tb2.At(716) + 0.37 * b2.At(1078) +
                            0.375 * b2.At(2970) + 0.5 * tb3.At(723) - 0.37001 * b3.At(226) +
                            0.375 * b3.At(1990);
        const double right = 0.5 * ta1.At(613) + 0.5 * a1.At(1881) - 0.38 * a1.At(3577) +
                             0.35999 * a1.At(5151) - 0.5 * ta2.At(1690) + 0.37 * a2.At(643) +
                             0.37 * a2.At(2407) - 0.5 * b1.At(1183) + 0.5 * b1.At(2653) + 0.37 * b1.At(4417) -
                             0.5 * b2.At(184) + 0.37 * b2.At(2052) + 0.375 * b2.At(3724) +
                             0.48 * tb3.At(1807) + 0.37 * b3.At(1170);

        const double endA = a2.Out(), endB = b3.Out();
        const double ea = ia3.InputAllPass(dc, ia2.InputAllPass(db, ia1.InputAllPass(da, p)));
        const double outA1 = a1.Pass(ta1.TankAllPass(e, ea + g * endB));
        a2.Put(ta2.TankAllPass(e, dampA.Run(g * outA1)));

        const double eb = ib3.InputAllPass(dc, ib2.InputAllPass(db, ib1.InputAllPass(da, p)));
        const double u = dampB.Run(b1.Pass(tb1.TankAllPass(e, eb - g * endA)));
        // Here the branch past g has no filter, so for a loopGain of 29870 this stage amplifies by
        // about 1.046. The loop still loses level, since g is applied four times on the way round.
        const double outB2 = b2.Pass(tb2.TankAllPass(e, g * u + (1 + k) * 0.99997 * u));
        b3.Put(tb3.TankAllPass(e, g * outB2));

        sums.left.push_back(0.5 * eb + left);
        sums.right.push_back(0.5 * ea + right);
    }
    return sums;
}

// The compact reverb's positions, in the order in which a frame uses them.
// clang-format off
enum Position {
    kAp1 = 0, kAp2 = 2, kAp3 = 4, kAp4 = 6, kAp5 = 8,  // Each all-pass: write, then read.
    // The jumps to 16, 22 and 28 skip the read position of the all-pass named just before, which
    // allPass finds by adding 1.
    kLoop1Start = 10, kLeft1, kRight1, kAp7In, kAp7, kAp7Out = 16, kLeft2, kRight2, kLoop1End, kAp6,
    kLoop2Start = 22, kLeft3, kRight3, kAp8In, kAp8, kAp8Out = 28, kLeft4, kRight4, kLoop2End,
};
// clang-format on

constexpr int kPositions[4][32] = {
    {0,    323,  324,  562,  563,  705,  706,  707,  708,  953,  954,  705,  705,  1780, 1781, 2286,
     2287, 3228, 2569, 3981, 3982, 4248, 4249, 4398, 4745, 5143, 5144, 5610, 5611, 5871, 6479, 7175},
    {0,    917,  918,  1295, 1296, 1406, 1407, 1483, 1484, 2149,  2150,  2627,  3699,  4063,  4064,  4877,
     4878, 5462, 6772, 7217, 7218, 7960, 7961, 8494, 9690, 10097, 10098, 10879, 10880, 11441, 12700, 13128},
    {0,     523,   524,   863,   864,   1080,  1081,  2432,  2433,  3426, 3427,
     4533,  5168,  4963,  4963,  5598,  5599,  7913,  8568,  8937,  8938, 10166,
     10167, 13893, 16065, 13115, 13116, 14661, 14662, 16383, 15645, 16014},
    {0, 1,     2,     3, 4, 5, 6, 7,     0,     0, 0, 14335, 14335, 0,     0,     0,
     0, 14335, 14335, 0, 8, 0, 0, 14335, 14335, 0, 0, 0,     0,     14335, 14335, 14335},
};

}  // namespace

std::vector<MixFrame> ChorusModel::Run(std::vector<MixFrame> frames, int rate, double reverbSend,
                                       int headStart) const {
    Filter filter;
    if (lowPassHz != 0) {
        const double a = Pole(lowPassHz, rate);
        filter = {Cut15((1 - a) / 2), Cut15((1 - a) / 2), a};
    } else if (highPassHz != 0) {
        const double a = Pole(highPassHz, rate);
        filter = {Cut15((1 + a) / 2), -Cut15((1 + a) / 2), a};
    }
    Line line;
    const auto tap = [&](double phase) {
        // The remainder folds the phase into a triangle that goes from 0 to 1 and back over a
        // phase of 2. With 6352 depth steps and a pre-delay of 3296 at 48000 Hz, the tap moves
        // between 4944 and 5539 frames.
        const double position =
            std::abs(std::remainder(phase, 2)) * (depthSteps * rate / 32000) * 2047 / 32768 +
            preDelay * rate / 32000;
        const int whole = static_cast<int>(position);
        return std::lerp(line.Ago(whole), line.Ago(whole + 1), position - whole);
    };

    // The sweep's speed is a whole number of 2^-32 cycles for each frame.
    const double increment = 2 * std::ldexp(std::round(std::ldexp(rateHz / rate, 32)), -32);
    double phase = headStart * increment;
    for (MixFrame& frame : frames) {
        // Both taps are read before Put. Only the first one feeds back, and the second just
        // supplies the right side.
        const double y1 = tap(phase), y2 = tap(phase + phaseOffset);
        line.Put(filter.Run(y1 * feedback / 32768 + frame.chorusSend));
        Add(frame.left, y1 * kFullLevel);
        Add(frame.right, y2 * kFullLevel);
        Add(frame.reverbSend, (y1 + y2) * reverbSend);
        phase += increment;
    }
    return frames;
}

std::vector<MixFrame> DelayModel::Run(std::vector<MixFrame> frames, int rate, double reverbSend) const {
    Line line;
    Filter damping = Damping(dampingHz, rate);
    for (MixFrame& frame : frames) {
        const double c = line.Ago(centerMs * rate / 1000) * centerGain / 32768;
        const double l = line.Ago(leftMs * rate / 1000) * leftGain / 32768;
        const double r = line.Ago(rightMs * rate / 1000) * rightGain / 32768;
        // The centre tap alone feeds back, with its own gain already applied. It is heard on both
        // sides and so counts twice in the reverb send.
        line.Put(damping.Run(c) * feedback / 32768 + frame.chorusSend);
        Add(frame.left, (l + c) * kFullLevel);
        Add(frame.right, (r + c) * kFullLevel);
        Add(frame.reverbSend, (l + r + 2 * c) * reverbSend);
    }
    return frames;
}

std::vector<MixFrame> CompactReverbModel::Run(std::vector<MixFrame> frames, int rate) const {
    int at[32];
    for (int i = 0; i < 32; ++i) {
        // Two neighbouring characters share a row, given in frames at 32000 Hz. The largest
        // position, 16383, becomes 24574 at 48000 and still fits in the ring.
        at[i] = kPositions[character / 2][i] * rate / 32000;
    }
    const bool echo = character >= 6;
    if (echo) {
        // Characters 6 and 7 are echoes timed by the setting. For time 31 at 44100 Hz, d is 4815
        // frames, and with character 7 the right side comes after 2422, about half of that.
        const int d = (56 * time + 11) * rate / 16000;
        at[kLeft1] = at[kLeft2] = at[kLeft3] = at[kLeft4] = at[kLoop2End] = d;
        at[kRight1] = at[kRight2] = at[kRight3] = at[kRight4] =
            character == 6 ? d : (56 * time + 22) * rate / 32000;
    }
    // At a gain of 0 an all-pass is a plain delay between its two positions. The feedback reaches
    // at most 127 * 256 / 32768 = 0.992 for the echoes and 0.744 otherwise.
    const double g = echo ? 0 : 0.5, feedback = (echo ? delayFeedback * 256 : time * 192) / 32768.0;
    const double level = character < 2 ? 0.125 : 0.25;
    const int inputHz[] = {2500, 0, 2500, 0, 3150, 0, 0, 0};
    Filter input = inputHz[character] == 0 ? Filter{32764 / 32768.0} : Damping(inputHz[character], rate);
    Filter loop1 = Damping(filterHz, rate), loop2 = loop1;

    std::vector<double> ring(32768);
    unsigned index = 0;
    // The index counts down, so a value written at one position is found one further on in the
    // next frame. Going below 0 is harmless because 32768 divides the range of unsigned.
    const auto r = [&](int position) -> double& { return ring[(index + at[position]) % 32768]; };
    const auto allPass = [&](int position, double gain, double x) {
        const double d = r(position + 1), w = x - gain * d;
        r(position) = w;
        return d + gain * w;
    };
    for (MixFrame& frame : frames) {
        const double v = input.Run(frame.reverbSend * level);
        // The steps must stay in this order, because some rows give several positions the same
        // number and a read then depends on which write came before it.
        const double s = allPass(kAp4, 0, allPass(kAp3, g, allPass(kAp2, g, allPass(kAp1, g, v))));
        r(kLoop1Start) = allPass(kAp5, g, s + feedback * loop1.Run(r(kLoop1End)));
        r(kAp7Out) = allPass(kAp7, g, r(kAp7In));
        r(kLoop2Start) = allPass(kAp6, g, s + feedback * loop2.Run(r(kLoop2End)));
        r(kAp8Out) = allPass(kAp8, g, r(kAp8In));
        Add(frame.left, (r(kLeft1) + r(kLeft2) + r(kLeft3) + r(kLeft4)) * kFullLevel);
        Add(frame.right, (r(kRight1) + r(kRight2) + r(kRight3) + r(kRight4)) * kFullLevel);
        --index;
    }
    return frames;
}

std::vector<MixFrame> TankReverbModel::Run(std::vector<MixFrame> frames, int rate, int type) const {
    // The pre-delay is silence put in front, 4944 frames for a setting of 3296 at 48000 Hz. The
    // resize below drops what is pushed past the end.
    std::vector<double> input(preDelay * rate / 32000);
    for (const MixFrame& frame : frames) {
        input.push_back(frame.reverbSend);
    }
    input.resize(frames.size());
    const Sums sums = type == 4 ? RunType4(*this, rate, input) : RunType23(*this, rate, type == 3, input);

    // The right filter is a copy, so the channels share coefficients but not state.
    Filter left = highCutHz == 0 ? Filter{} : OnePole(highCutHz, rate, 32768), right = left;
    for (size_t i = 0; i < frames.size(); ++i) {
        Add(frames[i].left, left.Run(sums.left[i]) * kFullLevel);
        Add(frames[i].right, right.Run(sums.right[i]) * kFullLevel);
    }
    return frames;
}

}  // namespace tessavilan
