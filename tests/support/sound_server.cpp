/*
 * Runs a sound server of the test's own, records what its null sink plays, and measures that
 * recording. start() clears what an earlier run left, launches PulseAudio, or else a session bus,
 * PipeWire, WirePlumber and pipewire-pulse, then waits until pactl answers, loads the sink "rec"
 * and makes it the default. Only after that does it start parec, which writes the sink's monitor
 * as raw mono 16-bit samples to recording.raw. Every helper, pactl and parec included, runs in
 * environment(), so all of them reach only this folder's server. bursts() splits the recording
 * into stretches of sound, and kill() stops the recorder first and then the servers, newest first.
 */
#include "tests/support/sound_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <optional>

namespace fakes {

namespace {

// Must equal parec's --rate below, since bursts() turns sample counts into seconds with it.
constexpr int kRate = 44100;
// 44100 / 200 = 220 samples per window.
constexpr int kWindow = kRate / 200;  // 5 ms
// A window counts as sound when the root mean square of its samples exceeds this.
constexpr double kLoud = 1000;        // RMS of a window that holds sound (of 32767)
constexpr int kQuietWindows = 8;      // 40 ms of quiet end a burst

// Runs a helper to its end; its output, or nothing when it failed.
std::optional<QByteArray> run(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    // A helper that has not finished after 10 s is killed and reaped. A crash or a nonzero exit
    // gives nullopt, the same as a timeout, so callers treat a failed pactl like an absent server.
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return p.readAllStandardOutput();
}

// Polls every 20 ms for up to 10 s, then checks once more, so a condition met during the last
// sleep still counts.
bool waitFor(const std::function<bool()>& done) {
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(20))
        if (done()) return true;
    return done();
}

// The server that scripts/install-deps.sh installed for the tests, unless the
// environment names one.
QString serverKind() {
    const QString asked = qEnvironmentVariable("DRELLOK_TEST_SOUND_SERVER");
    if (!asked.isEmpty()) return asked;
    // PipeWire is chosen whenever pipewire-pulse is on the PATH.
    return QStandardPaths::findExecutable("pipewire-pulse").isEmpty() ? "pulseaudio" : "pipewire";
}

// WirePlumber as root would take the machine's sound cards, cameras and
// Bluetooth devices: the test's server has its null sink only.
constexpr const char* kNoDevices[][2] = {
    {"config/wireplumber/main.lua.d/80-no-devices.lua",
     "alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n"},
    {"config/wireplumber/bluetooth.lua.d/80-no-devices.lua", "bluez_monitor.enabled = false\n"},
};

// Creates the parent folders first; false when any step fails or the write comes up short.
bool writeFile(const QString& name, const QByteArray& text) {
    QFile f(name);
    return QDir().mkpath(QFileInfo(name).path()) && f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Reaps the killed process before releasing it. A null pointer is left alone, so kill() can run
// any number of times.
void stop(std::unique_ptr<QProcess>& process) {
    if (!process) return;
    process->kill();
    process->waitForFinished();
    process.reset();
}

}  // namespace

// No server or recorder outlives the object.
SoundServer::~SoundServer() {
    kill();
}

QProcessEnvironment SoundServer::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir_.path());
    env.insert("XDG_RUNTIME_DIR", dir_.path());
    env.insert("XDG_CONFIG_HOME", path("config"));
    env.insert("XDG_STATE_HOME", path("state"));
    // pactl and parec find the server through this.
    env.insert("PULSE_SERVER", QString::fromStdString(address()));
    // Nothing of a desktop: the session bus is the one started here (if any),
    // no X server to ask.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path("bus"));
    env.remove("DISPLAY");
    // Drops variables that would lead clients to the desktop's own server.
    for (const char* desktops : {"PULSE_RUNTIME_PATH", "PIPEWIRE_RUNTIME_DIR", "PIPEWIRE_REMOTE"}) env.remove(desktops);
    return env;
}

std::string SoundServer::address() const {
    return "unix:" + path("pulse/native").toStdString();
}

// Only the last 2000 bytes of the log are returned.
std::string SoundServer::log() const {
    QFile f(path("server.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().right(2000).toStdString() : std::string("no log");
}

bool SoundServer::launch(const QString& program, const QStringList& args) {
    // Kept before it starts, so kill() also stops a process that failed to start.
    const auto& process = servers_.emplace_back(std::make_unique<QProcess>());
    process->setProcessEnvironment(environment());
    process->setProcessChannelMode(QProcess::MergedChannels);
    // All servers append to one log, with their error output merged in.
    process->setStandardOutputFile(path("server.log"), QIODevice::Append);
    process->start(program, args);
    // Only waits for the process to start; start() checks readiness with pactl info.
    return process->waitForStarted();
}

bool SoundServer::startServers() {
    const QString kind = serverKind();
    // Anonymous auth on the private socket lets clients connect without a cookie.
    if (kind == "pulseaudio")
        return launch("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                                     "--use-pid-file=no", "--realtime=no", "--high-priority=no", "-L",
                                     "module-native-protocol-unix auth-anonymous=1 socket=" + path("pulse/native")});
    // The reason goes to the log, where the caller's log() finds it.
    if (kind != "pipewire") {
        writeFile(path("server.log"),
                  "DRELLOK_TEST_SOUND_SERVER is " + kind.toUtf8() + ", not pipewire or pulseaudio\n");
        return false;
    }
    // The configuration must be in place before WirePlumber reads it.
    for (const auto& [name, text] : kNoDevices)
        if (!writeFile(path(name), text)) return false;
    const auto appears = [&](const char* name) { return waitFor([&] { return QFile::exists(path(name)); }); };
    // The session bus must exist before PipeWire, and PipeWire's socket before WirePlumber and
    // pipewire-pulse.
    return launch("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--address=unix:path=" + path("bus")}) &&
           appears("bus") && launch("pipewire", {}) && appears("pipewire-0") && launch("wireplumber", {}) &&
           launch("pipewire-pulse", {});
}

bool SoundServer::start() {
    // Old sockets and recordings are removed so that the waits below cannot be met by leftovers.
    kill();
    // What a server ended at once left behind.
    for (const char* old : {"server.log", "recording.raw", "bus", "pipewire-0", "pulse/native"})
        QFile::remove(path(old));
    const auto pactl = [&](const QStringList& args) { return run("pactl", args, environment()); };
    // On PipeWire the default sink is WirePlumber's to choose: ready once it took this one.
    if (!QDir(dir_.path()).mkpath("pulse") || !startServers() ||
        !waitFor([&] { return pactl({"info"}).has_value(); }) ||
        !pactl({"load-module", "module-null-sink", "sink_name=rec"}) || !waitFor([&] {
            return pactl({"set-default-sink", "rec"}) && pactl({"get-default-sink"}) == "rec\n";
        }))
        return false;
    recorder_ = std::make_unique<QProcess>();
    recorder_->setProcessEnvironment(environment());
    recorder_->setStandardOutputFile(path("recording.raw"));
    // Signed 16-bit little-endian mono at kRate, the layout bursts() parses.
    recorder_->start("parec", {"--latency-msec=20", "-d", "rec.monitor", "--format=s16le",
                               "--rate=" + QString::number(kRate), "--channels=1", "--raw"});
    // True only once the first bytes are written, so the recording covers everything played after
    // start() returns.
    return recorder_->waitForStarted() && waitFor([&] { return QFile(path("recording.raw")).size() > 0; });
}

void SoundServer::kill() {
    stop(recorder_);
    while (!servers_.empty()) {
        stop(servers_.back());
        servers_.pop_back();
    }
}

// A trailing partial window is ignored.
std::vector<SoundServer::Burst> SoundServer::bursts() const {
    QFile f(path("recording.raw"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    const qsizetype samples = bytes.size() / 2;
    std::vector<Burst> found;
    int quiet = kQuietWindows;
    for (qsizetype at = 0; at + kWindow <= samples; at += kWindow) {
        double sum = 0;
        for (qsizetype i = at; i < at + kWindow; ++i) {
            const double s = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
            sum += s * s;
        }
        const double time = double(at) / kRate;
        if (std::sqrt(sum / kWindow) > kLoud) {
            // A new burst opens only after at least 8 quiet windows (40 ms). quiet starts at that
            // count, so the first loud window always opens one, and shorter gaps join two sounds
            // into one burst.
            if (quiet >= kQuietWindows) found.push_back({time, 0});
            // Extends the burst to the end of this window: a burst starting at 0.100 s whose last
            // loud window starts at 0.145 s gets a length of 0.050 s.
            found.back().length = time + double(kWindow) / kRate - found.back().start;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return found;
}

int SoundServer::streams() const {
    const auto out = run("pactl", {"list", "short", "sink-inputs"}, environment());
    // -1 when pactl fails, as it does once the server is gone.
    return out ? int(out->count('\n')) : -1;
}

}  // namespace fakes
