// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One-switch play: in the quiz the focus moves by itself from name to name, saying each, and the
// one switch (Space or Enter) chooses the name it is on; on a title screen that offers a choice of
// word sets, it moves over the arrows and J U G A R, silent.
#pragma once
#include "keys/eventtimes.h"
#include "keys/keyboardplay.h"
#include "quiz/moments.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace keys {

// The scan's beat: a tick every period, the first one period after start. Tests drive their own.
class ScanClock {
public:
    virtual ~ScanClock() = default;
    // Starts the ticks again from now.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    // The time in milliseconds, on a clock that never goes back.
    virtual qint64 now() const = 0;
    std::function<void()> onTick;
};

class Scanning {
public:
    explicit Scanning(KeyboardPlay &keys);
    ~Scanning();

    // Seconds from one name to the next; 0 turns the scan off.
    void setPeriod(double seconds);
    bool on() const { return period_ > 0; }
    // The clock to beat with, for tests; null gives back the game's own timer.
    void useClock(ScanClock *clock);

    // Space or Enter in the quiz chooses the name the scan was on when the key was pressed, by
    // the window system's stamp on it (keyTime; 0 for none), though the key reach the game after
    // the next step: the name to press, for the window's wiring. A second press on the same name
    // within a double click's time is the same choice, as the mouse's second click is.
    KeyUse keyDown(int keyCode, int shift, quint64 keyTime = 0);
    // A new question on the screen starts the scan afresh, one period on, at the left slot's name;
    // a wrong name chosen has it go on from that name; "F i n " stops it.
    quiz::Listener listener();
    // The title's choice came onto the screen (the keys hold its arrows) or left it: the scan
    // starts afresh over the arrows and J U G A R, or stops. Until its first step the switch
    // clicks J U G A R, as on a title with no choice; an arrow chosen has the scan go on from it.
    void choiceShown(bool shown);
    // The mouse was moved or pressed: the scan waits one period, then goes on where it was.
    void pointerUsed();

    // While this says so (the window is minimised), the beats pass without a step or a word, and
    // the scan goes on from where it was once the window is back.
    std::function<bool()> away;

private:
    void tick();
    // A screen the scan steps over: a question's names, or the title's choice while the title is
    // on the screen.
    bool scanned() const { return inQuestion_ || (choosing_ && keys_.choosing()); }
    void startAfresh();
    ScanClock &clock() { return *clock_; }
    // The name that had the ring at a time, by the steps since the mouse was last used or the
    // question came.
    forms::Label *ringAt(qint64 time) const;
    void forgetTheSteps();
    void questionShown();
    void missed(forms::Label &name);
    void ended();

    KeyboardPlay &keys_;
    std::unique_ptr<ScanClock> ownClock_;
    ScanClock *clock_;
    int period_ = 0;                // ms
    bool inQuestion_ = false;       // a question's names on the screen, scanned or not
    bool choosing_ = false;         // the title's choice on the screen, scanned or not
    forms::Label *from_ = nullptr;  // the name the next step goes on from
    EventTimes keyTimes_;
    struct Step {
        qint64 at;
        forms::Label *from;  // the name the ring left, or null
    };
    std::vector<Step> steps_;  // the last few, the oldest first
    struct {
        forms::Label *name = nullptr;
        qint64 at = 0;
    } lastChoice_;  // the name the switch last chose in this question, and when it was pressed
};

}  // namespace keys
