#include "platform/qt/pulse_output.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace qtplatform {

namespace {

using namespace std::chrono_literals;

// How far ahead of what is heard the server mixes the stream: PipeWire's
// server hears a sound written at its read position within this. (PulseAudio
// mixes a stream that had run dry anew at once.)
constexpr pa_usec_t kLatencyUsec = 5'000;
// How much the stream plays between two of its requests for data. While it
// plays nothing each request wakes the program, for nothing: so they are rare.
constexpr pa_usec_t kRequestUsec = 2'000'000;
// How long after its end a sound written may still be in the server's hands,
// to be dropped before the next one.
constexpr auto kHeardWithin = 100ms;
// After a failed connection the next try waits this long: each try reads the
// client's configuration anew.
constexpr auto kRetryAfter = 1s;

pa_sample_spec specOf(const WaveSound& layout) {
    using Sample = WaveSound::Sample;
    pa_sample_spec spec{};
    switch (layout.sample) {
        case Sample::UInt8: spec.format = PA_SAMPLE_U8; break;  // widened before it gets here
        case Sample::Int16: spec.format = PA_SAMPLE_S16LE; break;
        case Sample::Int24: spec.format = PA_SAMPLE_S24LE; break;
        case Sample::Int32: spec.format = PA_SAMPLE_S32LE; break;
        case Sample::Float32: spec.format = PA_SAMPLE_FLOAT32LE; break;
    }
    // Out of range is left invalid, for pa_sample_spec_valid to refuse.
    spec.channels = layout.channels <= 255 ? uint8_t(layout.channels) : 0;
    spec.rate = layout.rate;
    return spec;
}

// A stream that has run dry is filled out by PipeWire's server with zero
// bytes, which in unsigned 8-bit samples is no silence but the lowest level,
// a thump after every such sound: these go to the server as 16-bit samples.
WaveSound widened(WaveSound sound) {
    if (sound.sample != WaveSound::Sample::UInt8) return sound;
    QByteArray data(sound.data.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < sound.data.size(); ++i) {
        const int sample = (int(uint8_t(sound.data[i])) - 128) * 256;
        data[2 * i] = char(sample & 0xff);
        data[2 * i + 1] = char((sample >> 8) & 0xff);
    }
    sound.sample = WaveSound::Sample::Int16;
    sound.data = std::move(data);
    return sound;
}

}  // namespace

class PulseOutput::Lock {
public:
    explicit Lock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

PulseOutput::~PulseOutput() {
    if (loop_ == nullptr) return;
    close();
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

void PulseOutput::play(const WaveSound& sound) {
    if (loop_ == nullptr) {
        loop_ = pa_threaded_mainloop_new();
        if (loop_ == nullptr) return;
        if (pa_threaded_mainloop_start(loop_) < 0) {
            pa_threaded_mainloop_free(loop_);
            loop_ = nullptr;
            return;
        }
    }
    WaveSound wide = widened(sound);
    Lock lock(loop_);
    sound_ = std::move(wide);
    waiting_ = true;
    // While the server is still being reached, the stream opens once it is.
    if (!connect() || pa_context_get_state(context_) != PA_CONTEXT_READY) return;
    // A stream still being made takes the sound once it is ready.
    if (stream_ == nullptr)
        openStream();
    else if (pa_stream_get_state(stream_) == PA_STREAM_READY)
        streamChanged(stream_, this);
    else if (pa_stream_get_state(stream_) != PA_STREAM_CREATING)  // failed, or gone with its server
        openStream();
}

void PulseOutput::silence() {
    if (loop_ == nullptr) return;
    Lock lock(loop_);
    waiting_ = false;
    cut();
}

void PulseOutput::close() {
    if (loop_ == nullptr) return;
    Lock lock(loop_);
    disconnect();
    sound_.reset();
    waiting_ = false;
}

bool PulseOutput::streaming() const {
    if (loop_ == nullptr) return false;
    Lock lock(loop_);
    return stream_ != nullptr && PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
}

bool PulseOutput::connect() {
    if (context_ != nullptr) {
        if (PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) return true;
        disconnect();  // the server went away; a new connection may find it back
    }
    const auto now = std::chrono::steady_clock::now();
    if (failedAt_ && now - *failedAt_ < kRetryAfter) return false;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Drellok");
    if (context_ == nullptr) return false;
    pa_context_set_state_callback(context_, &PulseOutput::contextChanged, this);
    // No server of our own is started: a desktop starts its own when it is asked for.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_unref(context_);
        context_ = nullptr;
        failedAt_ = now;
        return false;
    }
    return true;
}

void PulseOutput::disconnect() {
    dropStream();
    if (context_ == nullptr) return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseOutput::contextChanged(pa_context* context, void* self) {
    auto& output = *static_cast<PulseOutput*>(self);
    switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            output.failedAt_.reset();
            output.openStream();
            break;
        case PA_CONTEXT_FAILED: output.failedAt_ = std::chrono::steady_clock::now(); break;
        default: break;
    }
}

// Called only where no stream is being made: one that is could not be
// dropped, and would stay on the server until the connection ends.
void PulseOutput::openStream() {
    dropStream();
    if (!sound_) return;
    const pa_sample_spec spec = specOf(*sound_);
    if (!pa_sample_spec_valid(&spec)) return;
    pa_channel_map map;
    pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_WAVEEX);
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    stream_ = pa_stream_new_with_proplist(context_, "Beeps", &spec, &map, properties);
    pa_proplist_free(properties);
    if (stream_ == nullptr) return;
    pa_stream_set_state_callback(stream_, &PulseOutput::streamChanged, this);
    pa_stream_set_write_callback(stream_, &PulseOutput::streamWants, this);
    // Playback starts at the first frame and goes on through silence when
    // the stream runs dry, so that a sound written at the read position is
    // heard at once. The target length leaves kLatencyUsec to the server
    // once two requests' worth is set aside.
    pa_buffer_attr buffer;
    buffer.maxlength = buffer.fragsize = uint32_t(-1);
    buffer.prebuf = 0;
    buffer.minreq = uint32_t(pa_usec_to_bytes(kRequestUsec, &spec));
    buffer.tlength = uint32_t(pa_usec_to_bytes(2 * (kRequestUsec + kLatencyUsec), &spec));
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
        dropStream();
}

void PulseOutput::dropStream() {
    if (stream_ == nullptr) return;
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
}

void PulseOutput::streamChanged(pa_stream* stream, void* self) {
    auto& output = *static_cast<PulseOutput*>(self);
    if (pa_stream_get_state(stream) != PA_STREAM_READY || !output.waiting_) return;
    const pa_sample_spec spec = specOf(*output.sound_);
    if (pa_sample_spec_equal(pa_stream_get_sample_spec(stream), &spec))
        output.start();
    else
        output.openStream();  // the sound came in another layout while the stream was being made
}

// Writes the waiting sound where the server reads next, in place of what is
// left of the one before.
void PulseOutput::start() {
    waiting_ = false;
    cut();
    written_ = 0;
    const pa_buffer_attr* buffer = pa_stream_get_buffer_attr(stream_);
    // A sound longer than the stream holds goes on as the stream asks for more.
    write(buffer != nullptr ? buffer->tlength : 0, true);
    playsUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(sound_->milliseconds()) + kHeardWithin;
}

void PulseOutput::cut() {
    if (sound_) written_ = sound_->data.size();
    if (stream_ == nullptr || pa_stream_get_state(stream_) != PA_STREAM_READY) return;
    // Only a sound that may still be playing is dropped: each drop is a
    // request that the server answers.
    if (std::chrono::steady_clock::now() < playsUntil_)
        if (pa_operation* flush = pa_stream_flush(stream_, nullptr, nullptr)) pa_operation_unref(flush);
    playsUntil_ = {};
}

void PulseOutput::streamWants(pa_stream*, size_t bytes, void* self) {
    static_cast<PulseOutput*>(self)->write(bytes, false);
}

void PulseOutput::write(size_t bytes, bool atReadPosition) {
    if (!sound_) return;
    const size_t frame = size_t(sound_->bytesPerFrame());
    const size_t size = std::min(bytes, size_t(sound_->data.size() - written_)) / frame * frame;
    if (size == 0) return;
    if (pa_stream_write(stream_, sound_->data.constData() + written_, size, nullptr, 0,
                        atReadPosition ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE) < 0)
        return;
    written_ += qsizetype(size);
}

}  // namespace qtplatform
