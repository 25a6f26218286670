#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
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

    // Frames the driver has written so far; it keeps writing silence while nothing plays.
    std::size_t frames_written() const {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(_folder / "mix.raw", error);
        return error ? 0 : static_cast<std::size_t>(bytes / sizeof(StereoFrame));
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

    // Runs the mixer's frame update until the driver has written `frames` more frames.
    bool pump_frames(AudioMixer& mixer, std::size_t frames) const {
        const std::size_t target = frames_written() + frames;
        return pump_until(mixer, [&] { return frames_written() >= target; });
    }

private:
    TempFolder _folder;
};

}  // namespace foldwick::test
