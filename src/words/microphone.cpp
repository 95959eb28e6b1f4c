// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The microphone through Qt Multimedia's audio source, which hands its samples to a device of ours
// as they come (push mode): no polling, and nothing lost between reads.
#include "words/microphone.h"
#include "language/text.h"
#include "wordmaker/recording.h"
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>
#include <utility>

namespace words {

namespace {
constexpr int kMeterMs = 50;
constexpr int kFallbackRate = 16000;
}  // namespace

// What the audio source writes into: every sample passed on as it comes.
class Microphone::Taker : public QIODevice {
public:
    explicit Taker(Microphone &microphone) : microphone_(microphone) {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 bytes) override
    {
        microphone_.took(data, bytes);
        return bytes;
    }

private:
    Microphone &microphone_;
};

bool Microphone::builtIn() { return true; }

QString Microphone::notHere()
{
    return language::tr("message", "Esta versión del programa no puede grabar con el micrófono");
}

Microphone::Microphone(int mostSeconds, QObject *parent) : QObject(parent), mostSeconds_(mostSeconds), meter_(this)
{
    meter_.setInterval(kMeterMs);
    connect(&meter_, &QTimer::timeout, this, [this] {
        emit level(peak_);
        peak_ = 0;
    });
}

Microphone::~Microphone()
{
    // Before any member goes: the sources' deletion may hand this object the calls still queued for it.
    closing_ = true;
    recording_ = false;
    meter_.stop();
    if (source_) {
        source_->disconnect(this);
        spent_.push_back(std::exchange(source_, nullptr));
    }
    letGoOfSpent();
}

void Microphone::letGoOfSpent()
{
    // Each taken out before it is deleted, since its deletion may come back here.
    while (!spent_.empty()) {
        QAudioSource *const spent = spent_.back();
        spent_.pop_back();
        delete spent;
    }
}

void Microphone::start()
{
    if (recording_ || closing_) return;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        emit ended({}, wordmaker::noMicrophone());
        return;
    }
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(1);
    const int preferred = device.preferredFormat().sampleRate();
    format.setSampleRate(preferred > 0 ? preferred : kFallbackRate);
    if (!device.isFormatSupported(format)) format.setSampleRate(kFallbackRate);

    source_ = new QAudioSource(device, format);
    if (!taker_) {
        taker_ = std::make_unique<Taker>(*this);
        taker_->open(QIODevice::WriteOnly);
    }
    taken_ = {format.sampleRate(), {}};
    peak_ = 0;
    recording_ = true;
    heard_ = false;
    connect(source_, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        if (recording_ && state == QAudio::StoppedState && source_->error() != QAudio::NoError)
            finish(language::tr("message", "Se ha perdido el micrófono mientras grababa"));
    });
    source_->start(taker_.get());
    if (source_->error() != QAudio::NoError) return finish(wordmaker::noMicrophone());
    meter_.start();
}

void Microphone::stop()
{
    if (recording_) finish({});
}

void Microphone::took(const char *data, qint64 bytes)
{
    if (!recording_) return;
    const auto most = std::size_t(taken_.rate) * std::size_t(mostSeconds_);
    const std::size_t count = std::min(std::size_t(bytes) / 2, most - taken_.samples.size());
    const std::size_t at = taken_.samples.size();
    taken_.samples.resize(at + count);
    std::memcpy(taken_.samples.data() + at, data, count * 2);
    peak_ = std::max(peak_, wordmaker::peakOf({taken_.samples.data() + at, count}));
    if (!heard_ && count > 0) {
        heard_ = true;
        emit hearing();
    }
    // Not ended from within the source's own write: once it has returned.
    if (taken_.samples.size() >= most) QMetaObject::invokeMethod(this, &Microphone::stop, Qt::QueuedConnection);
}

void Microphone::finish(const QString &why)
{
    meter_.stop();
    if (source_) {
        source_->disconnect(this);
        // Still recording while it stops, so that what it hands over as it stops is kept.
        source_->stop();
        spent_.push_back(std::exchange(source_, nullptr));
        QMetaObject::invokeMethod(this, &Microphone::letGoOfSpent, Qt::QueuedConnection);
    }
    recording_ = false;
    sound::Clip taken = std::move(taken_);
    taken_ = {};
    emit ended(taken, why);
}

}  // namespace words
