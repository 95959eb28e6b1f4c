// The scan over the names, on its own timer, beside the keyboard play whose focus it moves.
#include "app/scanning.h"
#include "window/form.h"
#include <QTimer>
#include <cmath>

namespace app {

namespace {
// Moves the focus from name to name at a steady pace, so that a single key is enough to answer. A
// clock, the timer here or one handed to useClock, calls tick, which steps the focus through
// KeyboardPlay. look starts the clock when the question's caption changes and stops it when there
// is none, while missed and pointerUsed give a fresh full period. question_ remembers what the
// clock was started for, and from_ the name to go on from when nothing has the focus.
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

private:
    QTimer timer_;
};
}  // namespace

Scanning::Scanning(quiz::Controls &controls, KeyboardPlay &keys)
    : c_(controls), keys_(keys), ownClock_(std::make_unique<TimerClock>()), clock_(ownClock_.get())
{
    clock_->onTick = [this] { tick(); };
}

Scanning::~Scanning() = default;

void Scanning::setPeriod(double seconds)
{
    // Kept in whole milliseconds: 2.5 seconds becomes 2500, and zero or less becomes 0.
    period_ = seconds > 0 ? int(std::lround(seconds * 1000)) : 0;
    // Forgetting the question makes look take the current one as new and start the clock with the
    // new period.
    question_.clear();
    clock().stop();
    look();
}

void Scanning::useClock(ScanClock *clock)
{
    // Stopped before it is replaced, since its onTick would still reach this object. A clock
    // passed in is not owned; null goes back to the own timer.
    clock_->stop();
    clock_ = clock ? clock : ownClock_.get();
    clock_->onTick = [this] { tick(); };
    question_.clear();
    look();
}

bool Scanning::keyDown(int keyCode, int shift)
{
    if (!on() || (shift & (forms::CtrlKey | forms::AltKey)) || !c_.r1->visible()) return false;
    if (keyCode != forms::KeySpace && keyCode != forms::KeyReturn) return false;
    // Space is passed on as Return too. With no name focused the key is still taken, but chooses
    // nothing.
    if (keys_.focused()) keys_.keyDown(forms::KeyReturn, 0);
    return true;
}

void Scanning::look()
{
    if (!on()) return;
    const QString question = c_.r1->visible() ? c_.contador->caption() : QString();
    // The same caption leaves the clock alone, so repeated calls do not put off the next step.
    if (question == question_) return;
    question_ = question;
    from_ = nullptr;
    if (question.isEmpty()) clock().stop();
    else clock().start(period_);
}

void Scanning::missed(forms::Label &name)
{
    if (!on() || question_.isEmpty()) return;
    from_ = &name;
    clock().start(period_);
}

void Scanning::pointerUsed()
{
    if (!on() || question_.isEmpty()) return;
    if (keys_.focused()) from_ = keys_.focused();
    clock().start(period_);
}

void Scanning::tick()
{
    if (!c_.r1->visible()) {
        clock().stop();
        return;
    }
    // The step is skipped but the clock runs on, so the scan resumes at a later tick.
    if (away && away()) return;
    forms::Label *at = keys_.focused() ? keys_.focused() : from_;
    // A name no longer visible is dropped, and the step then starts with no focus.
    keys_.focusOn(at && at->visible() ? at : nullptr);
    keys_.step(1);
    from_ = keys_.focused();
}

}  // namespace app
