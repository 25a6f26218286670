/*
 * Wraps `PeakLimiter` as an FAudio effect, an object whose function pointers lead to the functions
 * here. `create` sets them up; FAudio then calls `lock_for_process` with the audio format and
 * `process` for each block of the mix. The object is reference counted and ends in `destroy` when
 * the last reference is released.
 */
#include "platform/audio/limiter_effect.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include <FAPOBase.h>

#include "platform/audio/peak_limiter.h"

namespace foldwick {
namespace {

// FAudio sees only `base`, which must come first; the rest is ours.
struct LimiterFapo {
    FAPOBase base;
    FAPORegistrationProperties properties;
    PeakLimiter limiter;
    unsigned channels;
};
// Standard layout puts the first member at the object's own address, which the cast in `self`
// depends on.
static_assert(std::is_standard_layout_v<LimiterFapo>);

LimiterFapo& self(void* fapo) { return *static_cast<LimiterFapo*>(fapo); }

FAPORegistrationProperties registration() {
    FAPORegistrationProperties properties{};
    const std::string_view name = "Limiter";
    // Each character widens to a 16-bit unit, and the zeroed struct supplies the terminator.
    std::copy(name.begin(), name.end(), properties.FriendlyName);
    properties.MajorVersion = 1;
    properties.Flags = FAPOBASE_DEFAULT_FLAG;
    properties.MinInputBufferCount = 1;
    properties.MaxInputBufferCount = 1;
    properties.MinOutputBufferCount = 1;
    properties.MaxOutputBufferCount = 1;
    return properties;
}

int32_t FAPOCALL add_ref(void* fapo) { return FAPOBase_AddRef(&self(fapo).base); }

int32_t FAPOCALL release(void* fapo) { return FAPOBase_Release(&self(fapo).base); }

void FAPOCALL destroy(void* fapo) { delete &self(fapo); }

uint32_t FAPOCALL lock_for_process(void* fapo, uint32_t input_count,
                                   const FAPOLockForProcessBufferParameters* input, uint32_t output_count,
                                   const FAPOLockForProcessBufferParameters* output) {
    LimiterFapo& limiter = self(fapo);
    const uint32_t result = FAPOBase_LockForProcess(&limiter.base, input_count, input, output_count, output);
    // The format is taken over only when the base accepts it; `process` relies on this channel
    // count for its buffer sizes.
    if (result == 0) {
        limiter.channels = input->pFormat->nChannels;
        limiter.limiter.set_sample_rate(input->pFormat->nSamplesPerSec);
    }
    return result;
}

void FAPOCALL process(void* fapo, uint32_t, const FAPOProcessBufferParameters* input, uint32_t,
                      FAPOProcessBufferParameters* output, int32_t is_enabled) {
    LimiterFapo& limiter = self(fapo);
    const auto* source = static_cast<const float*>(input->pBuffer);
    auto* target = static_cast<float*>(output->pBuffer);
    // Input and output may be the same buffer, and then there is nothing to copy. Otherwise 512
    // stereo frames mean 1024 floats.
    if (target != source) {
        std::copy_n(source, std::size_t{input->ValidFrameCount} * limiter.channels, target);
    }
    output->ValidFrameCount = input->ValidFrameCount;
    output->BufferFlags = input->BufferFlags;
    // Limiting works in place on the output; a disabled effect passes the samples through
    // unchanged.
    if (is_enabled) limiter.limiter.process(target, input->ValidFrameCount, limiter.channels);
}

}  // namespace

FAPO* LimiterEffect::create(double ceiling_db) {
    // The rate and channel count are only known once FAudio locks the effect.
    auto* limiter = new LimiterFapo{{}, registration(), PeakLimiter(ceiling_db, 48000), 2};
    // This fills in the base's default functions, so our own must be assigned after it or they
    // would be overwritten.
    CreateFAPOBase(&limiter->base, &limiter->properties, nullptr, 0, 0);
    limiter->base.base.AddRef = add_ref;
    limiter->base.base.Release = release;
    limiter->base.base.LockForProcess = lock_for_process;
    limiter->base.base.Process = process;
    limiter->base.Destructor = destroy;
    // The caller receives the first reference and has to release it.
    return &limiter->base.base;
}

}  // namespace foldwick
