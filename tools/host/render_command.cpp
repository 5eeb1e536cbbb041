/*
 * Renders a song block by block through CSongPlayer and writes the chosen outputs as channels of a
 * float WAV file through libsndfile. Each block is interleaved, measured for its peak and written
 * before the next one is rendered, because the plug-in reuses its output buffers.
 */
#include "host/render_command.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "console/progress_line.h"

namespace tessavilan {

// `outputCount` must not exceed the number of outputs the instance has.
std::string RenderToFile(CHostedPlugin& plugin, const Song& song, const std::string& path, int outputCount) {
    const auto failure = [&](SNDFILE* file) { return "cannot write " + path + ": " + sf_strerror(file); };

    SF_INFO format{
        .samplerate = plugin.GetRate(), .channels = outputCount, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT};
    // Closes the file on the early returns as well.
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_WRITE, &format), &sf_close);
    if (!file) {
        return failure(nullptr);
    }
    // That chunk carries the time of day: without it, the same song gives the same file.
    sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);

    const int frames = plugin.GetMaxFrames();
    std::vector<float> interleaved(static_cast<size_t>(frames) * outputCount);
    float peak = 0.0f;
    CSongPlayer player(plugin, song);
    for (CProgressLine progress("Rendering"); player.RenderNext();) {
        for (int output = 0; output < outputCount; ++output) {
            const auto samples = plugin.GetOutput(output);
            for (int frame = 0; frame < frames; ++frame) {
                // With two outputs, frame 3 of output 1 lands at index 7.
                interleaved[frame * outputCount + output] = samples[frame];
                peak = std::max(peak, std::abs(samples[frame]));
            }
        }
        if (sf_writef_float(file.get(), interleaved.data(), frames) != frames) {
            return failure(file.get());
        }
        progress.Show(player.GetSeconds(), song.seconds);
    }
    // Closed by hand, since the deleter would discard a failure to finish the file.
    if (sf_close(file.release()) != 0) {
        return failure(nullptr);
    }
    // A peak of 0.5 shows as -6.0 dBFS, and complete silence as minus infinity.
    std::printf("%s: %.1f s, peak %.1f dBFS\n", path.c_str(), player.GetSeconds(), 20.0 * std::log10(peak));
    return {};
}

}  // namespace tessavilan
