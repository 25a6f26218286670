#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>

#include "platform/audio/audio_mixer.h"
#include "support/temp_folder.h"

namespace foldwick::test {

// One frame of the mix as SDL's file-writing driver stores it.
struct StereoFrame {
    float left = 0.0f;
    float right = 0.0f;
};

// Points SDL's file-writing audio driver at a temporary file for one test:
// FAudio then mixes as fast as it can (no delay per buffer) into 32-bit float
// stereo at 48 kHz. Make it before the mixer and read `frames` after the mixer
// is gone, when the file is complete.
class DiskAudio {
public:
    static constexpr unsigned RATE = 48000;

    DiskAudio() {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (_folder / "mix.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
        ::setenv("SDL_AUDIO_FREQUENCY", std::to_string(RATE).c_str(), 1);
        ::setenv("SDL_AUDIO_CHANNELS", "2", 1);
    }

    // Everything the driver wrote.
    std::vector<StereoFrame> frames() const {
        std::ifstream file(_folder / "mix.raw", std::ios::binary);
        std::vector<StereoFrame> frames;
        StereoFrame frame;
        while (file.read(reinterpret_cast<char*>(&frame), sizeof frame)) frames.push_back(frame);
        return frames;
    }

    // Runs the mixer's frame update until `done` says so or ten seconds pass; false on the time-out.
    static bool pump_until(AudioMixer& mixer, const std::function<bool()>& done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            mixer.update(0.0);
        }
        return true;
    }

    // Runs the mixer's frame update for `milliseconds` of wall time.
    static void pump_for(AudioMixer& mixer, int milliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        pump_until(mixer, [&] { return std::chrono::steady_clock::now() > end; });
    }

private:
    TempFolder _folder;
};

}  // namespace foldwick::test
