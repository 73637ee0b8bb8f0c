#pragma once

#include <chrono>
#include <optional>

#include "platform/qt/wave_sound.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace qtplatform {

// One playback stream on the desktop's sound server: PulseAudio, or the
// server of the same protocol that PipeWire runs.
//
// Each sound is written at once where the server reads next, so it is heard
// straight away, and a sound still playing is dropped first: a new sound cuts
// the one before. Between sounds the stream plays nothing and is written
// nothing; it asks for data so seldom that it hardly wakes the program.
//
// Nothing here ever waits for the server: the connection and the stream are
// made in the background by the client library's own thread. A server that
// is missing, hangs or goes away only leaves the sounds unheard; the next
// sound after it is back connects again. At most one stream of ours stands on
// the server: a new one is asked for only once the last one is gone.
//
// Qt 6.4's own output does none of this: it holds a short sound back until
// its buffer is full, waits for the server on the window's thread, and never
// tries a server again once it could not reach one.
class PulseOutput {
public:
    PulseOutput() = default;
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    void play(const WaveSound& sound);
    // Cuts the sound playing.
    void silence();
    // Lets go of the server: no stream and no connection are left.
    void close();
    // Whether a stream stands on the server now.
    bool streaming() const;

private:
    class Lock;
    bool connect();
    void disconnect();
    void openStream();
    void dropStream();
    void start();
    void cut();
    // Writes up to `bytes` more of the last sound, after what was written or at the read position.
    void write(size_t bytes, bool atReadPosition);
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void streamWants(pa_stream* stream, size_t bytes, void* self);

    pa_threaded_mainloop* loop_ = nullptr;
    // The rest is shared with the loop's thread, under its lock.
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::optional<WaveSound> sound_;                    // the last sound; the stream is of its layout
    qsizetype written_ = 0;                             // of the last sound; the rest goes as the stream asks for it
    bool waiting_ = false;                              // the last sound waits for the stream
    std::chrono::steady_clock::time_point playsUntil_;  // when what was written may still be heard
    std::optional<std::chrono::steady_clock::time_point> failedAt_;  // the last try to connect that failed
};

}  // namespace qtplatform
