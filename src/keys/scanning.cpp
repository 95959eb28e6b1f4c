// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scan over the names, on its own timer, beside the keyboard play whose focus it moves.
#include "keys/scanning.h"
#include "forms/form.h"
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>
#include <chrono>
#include <cmath>

namespace keys {

namespace {
// Steps kept for a key that comes late: more than a busy machine keeps a key waiting.
constexpr std::size_t kStepsKept = 8;

class TimerClock final : public ScanClock {
public:
    TimerClock()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTick) onTick();
        });
    }
    void start(int milliseconds) override { timer_.start(milliseconds); }
    void stop() override { timer_.stop(); }
    qint64 now() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

private:
    QTimer timer_;
};
}  // namespace

Scanning::Scanning(KeyboardPlay &keys) : keys_(keys), ownClock_(std::make_unique<TimerClock>()), clock_(ownClock_.get())
{
    clock_->onTick = [this] { tick(); };
}

Scanning::~Scanning() = default;

void Scanning::setPeriod(double seconds)
{
    period_ = seconds > 0 ? int(std::lround(seconds * 1000)) : 0;
    clock().stop();
    if (scanned()) startAfresh();
}

void Scanning::useClock(ScanClock *clock)
{
    clock_->stop();
    clock_ = clock ? clock : ownClock_.get();
    clock_->onTick = [this] { tick(); };
    if (scanned()) startAfresh();
}

void Scanning::startAfresh()
{
    if (inQuestion_) questionShown();
    else if (on()) {
        from_ = nullptr;
        forgetTheSteps();
        clock().start(period_);
    }
}

void Scanning::choiceShown(bool shown)
{
    if (choosing_ == shown) return;
    choosing_ = shown;
    if (inQuestion_ || !on()) return;
    if (shown) startAfresh();
    else {
        from_ = nullptr;
        forgetTheSteps();
        clock().stop();
    }
}

KeyUse Scanning::keyDown(int keyCode, int shift, quint64 keyTime)
{
    if (!on()) return {};
    const qint64 pressed = keyTimes_.happened(keyTime, clock().now());
    if ((shift & (forms::CtrlKey | forms::AltKey)) || !scanned()) return {};
    if (keyCode != forms::KeySpace && keyCode != forms::KeyReturn) return {};
    forms::Label *chosen = ringAt(pressed);
    const bool onTitle = !inQuestion_;
    if (onTitle && !chosen) return {true, keys_.hotArea()};
    if (!chosen || !chosen->visible()) return {true};
    const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (chosen == lastChoice_.name && pressed - lastChoice_.at < doubleClick) return {true};
    lastChoice_ = {chosen, pressed};
    // The ring goes back to the name chosen, should it have stepped on since the press.
    keys_.focusOn(chosen);
    // An arrow stepped the choice: a whole period to see it before the ring moves on.
    if (onTitle && chosen != keys_.hotArea()) {
        from_ = chosen;
        clock().start(period_);
    }
    return {true, chosen};
}

forms::Label *Scanning::ringAt(qint64 time) const
{
    for (const Step &step : steps_)
        if (time < step.at) return step.from;
    return keys_.focused();
}

// The window system hands the game its events in the order they happened: a key handled after
// the mouse was used, or after a new question came, was pressed after it, and the steps before
// that are no key's to go by.
void Scanning::forgetTheSteps()
{
    steps_.clear();
    lastChoice_ = {};
}

quiz::Listener Scanning::listener()
{
    return {.questionShown = [this](int) { questionShown(); },
            .chosen =
                [this](const quiz::Choice &choice) {
                    if (!choice.right) missed(*choice.name);
                },
            .ended = [this] { ended(); }};
}

void Scanning::questionShown()
{
    inQuestion_ = true;
    if (!on()) return;
    from_ = nullptr;
    forgetTheSteps();
    clock().start(period_);
}

void Scanning::ended()
{
    inQuestion_ = false;
    if (!on()) return;
    from_ = nullptr;
    forgetTheSteps();
    clock().stop();
}

void Scanning::missed(forms::Label &name)
{
    if (!on() || !inQuestion_) return;
    from_ = &name;
    clock().start(period_);
}

void Scanning::pointerUsed()
{
    if (!on() || !scanned()) return;
    if (keys_.focused()) from_ = keys_.focused();
    forgetTheSteps();
    clock().start(period_);
}

void Scanning::tick()
{
    if (!scanned()) {
        clock().stop();
        return;
    }
    if (away && away()) return;
    if (steps_.size() == kStepsKept) steps_.erase(steps_.begin());
    steps_.push_back({clock().now(), keys_.focused()});
    forms::Label *at = keys_.focused() ? keys_.focused() : from_;
    keys_.focusOn(at && at->visible() ? at : nullptr);
    keys_.step(1);
    from_ = keys_.focused();
}

}  // namespace keys
