#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Music as it is written. The notation is described in README.md.

namespace tessavilan {

inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kTicksPerWhole = 4 * kTicksPerQuarter;

enum class Touch { Plain, Staccato, Tenuto, Slurred, SlurEnd };

struct ScoreNote {
    int start;  // ticks, like every time in a score
    int length;
    int key;
    Touch touch;
    bool accent;
};

struct DynamicMark {
    int tick;
    int level;     // the velocity of a plain note
    bool gradual;  // reached in a straight line from the mark before
};

struct ControllerMark {
    int tick;
    int controller;
    int value;
};

struct ScoreVoice {
    int channel = 0;  // from 0
    bool sustained = false;
    std::vector<ScoreNote> notes;
    std::vector<DynamicMark> dynamics;  // in time order, the first at tick 0
    std::vector<ControllerMark> controllers;
};

struct Meter {
    int beats = 4;
    int unit = 4;

    int GetBarTicks() const { return beats * kTicksPerWhole / unit; }

    // 6/8 and its kin are counted in dotted notes.
    int GetPulseTicks() const { return (beats > 3 && beats % 3 == 0 ? 3 : 1) * kTicksPerWhole / unit; }
};

struct Score {
    Meter meter;
    std::optional<int> ensemble;  // the template whose tones, places and effects the parts take first
    std::map<int, int> tempos = {{0, 120}};  // quarter notes a minute, by tick
    std::vector<ScoreVoice> voices;
};

// Nothing, and "name:line: what is wrong" in `error`, for a text with a mistake.
std::optional<Score> ParseScore(std::string_view text, const std::string& name, std::string& error);
std::optional<Score> ReadScore(const std::string& path, std::string& error);

// The number that a file's name begins with: 440 for "phrases/440_violin.score".
std::optional<int> GetScoreNumber(std::string_view path);

}  // namespace tessavilan
