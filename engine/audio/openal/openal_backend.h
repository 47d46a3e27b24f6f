#pragma once
// Sound through OpenAL Soft: one AL buffer per clip (made on first play, kept while the clip is
// in use), a pool of AL sources shared by every voice, the listener gain as AL_GAIN. Sound is 2D:
// sources sit on the listener.
//
// If no device opens (no sound card) it logs one warning and behaves like SilentAudioBackend,
// so the game runs on. ALSOFT_DRIVERS=null in the environment gives OpenAL a device that
// plays into nothing, for CI.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/silent_backend.h"

namespace eng {

class OpenALBackend : public AudioBackend {
public:
    // Opens the named device, or the default one.
    explicit OpenALBackend(const char* deviceName = nullptr);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    // False when it fell back to silence.
    bool deviceOpen() const { return device_ != nullptr; }

    VoiceId start(const VoiceStart& voice) override;
    void update(VoiceId voice, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    float position(VoiceId voice) const override;
    void setListenerGain(float gain) override;
    void advance(double time) override;
    void prepare(const ClipPtr& clip) override;

    // Voices that can sound at once; a start past it is dropped with a warning.
    static constexpr std::size_t kMaxVoices = 32;
    std::size_t bufferCount() const { return buffers_.size(); }

private:
    struct Slot {
        unsigned source = 0;             // AL source name
        VoiceId voice = kNoVoice;        // kNoVoice: free
        const AudioClip* clip = nullptr; // whose buffer it holds
    };
    struct Buffer {
        ClipPtr clip; // keeps the clip alive while its buffer exists
        unsigned buffer = 0;
    };

    Slot* find(VoiceId voice);
    const Slot* find(VoiceId voice) const;
    Slot* freeSlot();
    unsigned bufferFor(const ClipPtr& clip);
    void release(Slot& slot);
    void dropUnusedBuffers();
    void apply(const Slot& slot, const VoiceSettings& settings);

    void* device_ = nullptr;  // ALCdevice
    void* context_ = nullptr; // ALCcontext
    SilentAudioBackend fallback_;
    std::vector<Slot> slots_;
    std::vector<Buffer> buffers_;
    std::vector<std::int16_t> pcm_; // conversion scratch, reused
    VoiceId nextId_ = 1;
    unsigned framesSinceSweep_ = 0;
    bool warnedFull_ = false;
    bool warnedError_ = false;
};

} // namespace eng
