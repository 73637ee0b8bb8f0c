// How soon a sound asked for is heard: bench/game.sh runs this against its
// private sound server (PULSE_SERVER). It plays a beep through the program's
// own sound player as a game does, one every `interval` ms, and records the
// server's null sink `rec` through its monitor. Each beep's delay runs from
// the play call to its first loud sample, placed in time by the recording's
// earliest-arriving fragment (the sink's clock and ours are both monotonic).
// The first beep opens the stream; the rest play on an open one.
//
//   sound_latency [beeps] [interval-ms]     (defaults: 50 220)
#include <pulse/pulseaudio.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/qt/qt_sound_player.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A 50 ms 441 Hz square tone at half of full scale, 16-bit mono 44.1 kHz.
QByteArray beepFile() {
    constexpr quint32 kRate = 44100, kFrames = kRate / 20;
    auto bytes = [](quint32 value, int width) {
        QByteArray b;
        for (int i = 0; i < width; ++i) b.append(char(value >> (8 * i)));
        return b;
    };
    QByteArray samples;
    for (quint32 i = 0; i < kFrames; ++i) samples += bytes(quint16(i * 882 / kRate % 2 == 0 ? 16384 : -16384), 2);
    const QByteArray body = "WAVEfmt " + bytes(16, 4) + bytes(1, 2) + bytes(1, 2) + bytes(kRate, 4) +
                            bytes(kRate * 2, 4) + bytes(2, 2) + bytes(16, 2) + "data" +
                            bytes(quint32(samples.size()), 4) + samples;
    return "RIFF" + bytes(quint32(body.size()), 4) + body;
}

// Records the null sink's monitor, noting when each fragment arrived.
class Recorder {
public:
    Recorder() {
        loop_ = pa_threaded_mainloop_new();
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "sound_latency");
        pa_context_set_state_callback(context_, &Recorder::contextChanged, this);
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
        pa_threaded_mainloop_start(loop_);
    }
    ~Recorder() {
        pa_threaded_mainloop_stop(loop_);
        if (stream_ != nullptr) pa_stream_unref(stream_);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_threaded_mainloop_free(loop_);
    }

    bool recording() {
        std::lock_guard lock(mutex_);
        return !samples_.empty();
    }
    double rate() const { return rate_; }

    // When the fragment that holds the first sample louder than `level`
    // arrived, among those that arrived from `from` on, within `within`.
    std::optional<Clock::time_point> onset(Clock::time_point from, Clock::duration within, int level) {
        std::lock_guard lock(mutex_);
        size_t begin = 0;
        for (const auto& [arrived, end] : arrivals_) {
            if (arrived > from + within) break;
            if (arrived >= from)
                for (size_t i = begin; i < end; ++i)
                    if (std::abs(samples_[i]) > level) return arrived;
            begin = end;
        }
        return std::nullopt;
    }

private:
    static void contextChanged(pa_context* context, void* self) {
        auto& r = *static_cast<Recorder*>(self);
        if (pa_context_get_state(context) != PA_CONTEXT_READY) return;
        // The sink's own rate, so that no resampler stands between it and us.
        pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 1};
        r.stream_ = pa_stream_new(context, "monitor", &spec, nullptr);
        pa_stream_set_read_callback(r.stream_, &Recorder::arrived, self);
        pa_stream_set_state_callback(r.stream_, &Recorder::streamChanged, self);
        // Fragments of 5 ms: how late one arrives after its sound is mixed
        // is at most that, and the server's cycle is no quicker than the
        // player's own stream asks for.
        pa_buffer_attr buffer{uint32_t(-1), uint32_t(-1), uint32_t(-1), uint32_t(-1),
                              uint32_t(pa_usec_to_bytes(5'000, &spec))};
        pa_stream_connect_record(r.stream_, "rec.monitor", &buffer,
                                 pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_FIX_RATE));
    }
    static void streamChanged(pa_stream* stream, void* self) {
        if (pa_stream_get_state(stream) == PA_STREAM_READY)
            static_cast<Recorder*>(self)->rate_ = pa_stream_get_sample_spec(stream)->rate;
    }
    static void arrived(pa_stream* stream, size_t, void* self) {
        auto& r = *static_cast<Recorder*>(self);
        const auto now = Clock::now();
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
            {
                std::lock_guard lock(r.mutex_);
                const auto* s = static_cast<const int16_t*>(data);
                if (s == nullptr)
                    r.samples_.insert(r.samples_.end(), bytes / 2, 0);  // a hole
                else
                    r.samples_.insert(r.samples_.end(), s, s + bytes / 2);
                r.arrivals_.emplace_back(now, r.samples_.size());
            }
            pa_stream_drop(stream);
        }
    }

    pa_threaded_mainloop* loop_;
    pa_context* context_;
    pa_stream* stream_ = nullptr;
    double rate_ = 48000;
    std::mutex mutex_;
    std::vector<int16_t> samples_;
    std::vector<std::pair<Clock::time_point, size_t>> arrivals_;  // when, and the samples by then
};

void spin(Clock::duration d) {
    for (const auto until = Clock::now() + d; Clock::now() < until; QThread::msleep(1))
        QCoreApplication::processEvents();
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int beeps = argc > 1 ? std::max(2, std::atoi(argv[1])) : 50;
    const auto interval = std::chrono::milliseconds(argc > 2 ? std::max(60, std::atoi(argv[2])) : 220);
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        std::fprintf(stderr, "sound_latency: PULSE_SERVER names no server\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("beep.wav");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(beepFile()) < 0) return 1;
    file.close();

    Recorder recorder;
    for (const auto until = Clock::now() + 5s; !recorder.recording() && Clock::now() < until;) spin(10ms);
    if (!recorder.recording()) {
        std::fprintf(stderr, "sound_latency: nothing recorded from rec.monitor\n");
        return 1;
    }
    spin(300ms);

    qtplatform::QtSoundPlayer player;
    std::vector<Clock::time_point> calls;
    for (int i = 0; i < beeps; ++i) {
        calls.push_back(Clock::now());
        player.play(path.toStdString());
        spin(interval - (Clock::now() - calls.back()));
    }
    spin(300ms);

    std::vector<double> open;
    std::optional<double> first;
    int missed = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto heard = recorder.onset(calls[i], std::min<Clock::duration>(interval, 200ms), 4000);
        if (!heard) {
            ++missed;
            continue;
        }
        if (i == 0)
            first = ms(*heard - calls[i]);
        else
            open.push_back(ms(*heard - calls[i]));
    }
    std::sort(open.begin(), open.end());
    std::printf("beeps %d, heard %d, sink rate %.0f Hz\n", beeps, beeps - missed, recorder.rate());
    std::printf("first sound of a stream: %s ms\n", first ? QByteArray::number(*first, 'f', 1).constData() : "unheard");
    if (!open.empty())
        std::printf("on an open stream: median %.1f ms, worst %.1f ms\n", open[open.size() / 2], open.back());
    return missed == 0 ? 0 : 2;
}
