// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Form1: the window built from its inventory, and its wiring: the clicks and keys to the quiz and
// the window's handling, the answers to the sound cues and the record, the settings that change
// the window, and Form_Load.
#include "game/form1.h"
#include "forms/regions.h"
#include "game/exitlock.h"
#include "game/inventory.h"
#include "language/playword.h"
#include "language/text.h"
#include "pictures/animalpicture.h"
#include "quiz/answers.h"
#include "quiz/questions.h"
#include "quiz/screens.h"
#include "window/windowhandling.h"
#include "window/windowshape.h"
#include <QRandomGenerator>
#include <stdexcept>
#include <utility>

namespace game {

namespace {
// At the exit mark the program ends at once, once the answers still on their way to the record
// are written: each takes a moment, the lock no longer waited for; this bounds the wait only for a
// disk that does not answer at all.
constexpr std::chrono::milliseconds kRecordAtExit{5000};

// An index below zero stands for a control that is not part of an array: Label1 with -1 stays
// "Label1", Label3 with 2 becomes "Label3(2)". buildControls stores labels under these keys and
// label() looks them up, so both must go through here.
QString key(const QString &name, int index) { return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index); }

// Skips the five letters of "Image" and reads the number behind them: "Image12" gives 12.
QString pictureFile(const QString &name) { return pictures::animalPicture(name.mid(5).toInt()); }

// A label's caption in the chosen language, read here alone: the letters of the play word take
// the translated word's letters, in their places.
QString captionOf(const ControlRow &row)
{
    // The contents are compared, not the pointers; each label of the Label3 array carries this
    // same name and differs only by its index.
    if (qstrcmp(row.name, "Label3") == 0)
        return language::letterCaption(QString::fromUtf8(row.caption), QString::fromUtf8(kPlayWord),
                                       language::tr("play word", kPlayWord));
    return language::tr("window", row.caption);
}
}  // namespace

// Members are made in the order form1.h declares them, so controls_ and sounds_ exist before
// keyboard_ is given them, and keyboard_ before scanning_. The pointers inside controls_ are still
// to be filled by buildControls. The handlers set below hold this, so the window object must stay
// where it was built.
Form1::Form1()
    : form_(QStringLiteral("Form1"), kFormWidth, window::kDesignHeight),
      keyboard_(controls_, [this](const QString &name) { sounds_.sayName(name); }), scanning_(keyboard_)
{
    form_.setCaption(QString::fromLatin1(kCaption));
    form_.setIcon(QStringLiteral(":/pictures/icon.ico"));
    form_.setPicture(QStringLiteral(":/pictures/background.gif"));
    form_.setHandPointer(QStringLiteral(":/pictures/hand.ico"), 16, 16);
    buildControls();
    chooser_ = std::make_unique<SetChooser>(form_, keyboard_, scanning_);
    // The chooser's own labels join the table that press() reads, so that a key or the switch can
    // click them as well as the mouse.
    clicks_.insert(chooser_->clicks());
    listenToMoments();
    form_.onLoad = [this] { Form_Load(); };
    form_.onMouseDown = [this](int button, int shift, float x, float y) {
        window::Form_MouseDown(form_, button, shift, x, y);
    };
    form_.onResize = [this] { window::Form_Resize(form_); };
    form_.onUnload = [](int &cancel) { window::Form_Unload(cancel); };
    form_.onKeyDown = [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    scanning_.away = [this] { return form_.windowState() == forms::Minimised; };
    form_.onPointerUsed = [this] {
        scanning_.pointerUsed();
        keyboard_.pointerUsed();
    };
}

void Form1::buildControls()
{
    for (const ControlRow &row : inventory()) {
        const QString name = QString::fromLatin1(row.name);
        std::function<void(quiz::Input)> click;
        // The click functions outlive this loop, but c names the member controls_, so what they
        // capture by reference lives as long as the window.
        quiz::Controls &c = controls_;
        switch (row.click) {
        case Handler::None: break;
        case Handler::Command1: click = [&c](quiz::Input) { quiz::Command1_Click(c); }; break;
        case Handler::Command2: click = [&c](quiz::Input) { quiz::Command2_Click(c); }; break;
        case Handler::Command3: click = [&c](quiz::Input) { quiz::Command3_Click(c); }; break;
        case Handler::Command4: click = [&c](quiz::Input) { quiz::Command4_Click(c); }; break;
        case Handler::Command5: click = [&c](quiz::Input) { quiz::Command5_Click(c); }; break;
        case Handler::Label2: click = [this](quiz::Input) { openQuiz(); }; break;
        case Handler::Label4: click = [this](quiz::Input) { titleClicked(); }; break;
        case Handler::Label8: click = [this](quiz::Input) { endGame(); }; break;
        case Handler::Label9:
            // The index is copied into the function, so each Label9 keeps its own number.
            click = [this, index = row.index](quiz::Input) { window::Label9_Click(form_, index); };
            break;
        case Handler::R1: click = [this](quiz::Input input) { rightAnswer(input); }; break;
        // The pointers r2 and r3 are followed only when the click comes. They are filled after
        // this loop, so following them here, while wiring, would be too early.
        case Handler::R2: click = [this](quiz::Input input) { miss(*controls_.r2, quiz::r2_Click, input); }; break;
        case Handler::R3: click = [this](quiz::Input input) { miss(*controls_.r3, quiz::r3_Click, input); }; break;
        }
        switch (row.kind) {
        case ControlKind::Button: {
            forms::CommandButton &b =
                form_.addButton({name, row.left, row.top, row.width, row.height, QString::fromUtf8(row.caption)});
            // A button's click is always reported as the mouse's, and it does not enter clicks_,
            // which holds labels only.
            if (click) b.onClick([click] { click(quiz::Input::Mouse); });
            break;
        }
        case ControlKind::Picture:
            pictures_.insert(name, &form_.addPicture({name, row.left, row.top, row.width, row.height, row.stretch,
                                                      pictureFile(name)}));
            break;
        case ControlKind::Label: {
            forms::Label &l =
                form_.addLabel({name, row.index, row.left, row.top, row.width, row.height, captionOf(row), row.font,
                                row.text, row.align, row.visible, row.pointer, language::tr("window", row.toolTip)});
            // A label without a handler gets no entry in clicks_, so press() on it does nothing.
            if (click) {
                l.onClick([click](forms::ClickFrom from) {
                    click(from == forms::ClickFrom::Touch ? quiz::Input::Touch : quiz::Input::Mouse);
                });
                // The same function serves the pointer through onClick and the keys and the switch
                // through press(); only the input passed to it differs.
                clicks_.insert(&l, click);
            }
            labels_.insert(key(name, row.index), &l);
            break;
        }
        }
    }
    // Only now are all labels and pictures in the tables. label() and picture() throw where a name
    // is missing, so an inventory that lacks one of these controls fails at construction, not in
    // the middle of a game.
    quiz::Controls &c = controls_;
    c.Label1 = &label("Label1");
    c.Label11 = &label("Label11");
    c.Label4 = &label("Label4");
    c.Label2 = &label("Label2");
    for (int i = 0; i < 5; ++i) {
        c.Label3[i] = &label("Label3", i);
        c.Label5[i] = &label("Label5", i);
    }
    c.Label6 = &label("Label6");
    c.Label7 = &label("Label7");
    c.aciertos = &label("aciertos");
    c.fallos = &label("fallos");
    c.contador = &label("contador");
    c.r1 = &label("r1");
    c.r2 = &label("r2");
    c.r3 = &label("r3");
    c.Label10 = &label("Label10");
    // Pictures are numbered from 1 like the questions, so place 0 of the array is not filled here.
    for (int n = 1; n <= quiz::kQuestionCount; ++n) c.Image[n] = &picture(QStringLiteral("Image%1").arg(n));
    // The caption is read when the finger has rested, not now, because the names change from
    // question to question.
    for (forms::Label *name : {c.r1, c.r2, c.r3}) name->onRest([this, name] { sounds_.sayName(name->caption()); });
}

// The one place that says who hears the game's moments.
void Form1::listenToMoments()
{
    moments_.listen(sounds_.listener());
    moments_.listen(record_.listener());
    moments_.listen(keyboard_.listener());
    moments_.listen(scanning_.listener());
    // The rounds are made later, at J U G A R or when the choice comes, so both pointers are
    // tested at each choice and not once here.
    moments_.listen({.chosen = [this](const quiz::Choice &choice) {
        if (practice_) practice_->chosen(choice);
        if (set_) set_->chosen(choice);
    }});
}

void Form1::press(forms::Label *control, quiz::Input input)
{
    if (!control) return;
    // A control that is not in the table gives an empty function, which is not called.
    if (const auto click = clicks_.value(control)) click(input);
}

void Form1::titleClicked()
{
    // While either choice is still to come the click is only noted. The function that ends the
    // last wait calls this one again.
    if (awaitingPractice_ || awaitingSet_) {
        titleClickKept_ = true;
        return;
    }
    chooser_->leave();
    // A set starts only where no game of a set and no practice of the animals has been made;
    // otherwise the choice is dropped below and the game goes on as it was.
    if (chosenSet_ && chosenSet_->playable() && !set_ && !practice_) {
        QRandomGenerator random = QRandomGenerator::securelySeeded();
        set_ = std::make_unique<SetGame>(form_, controls_, *chosenSet_, random, std::move(setRound_));
        sounds_.useWords(set_->clipOfName(), set_->takeClips());
        record_.playSet(set_->set().id, set_->set().title);
        if (set_->practice()) record_.keepAsPractice();
    }
    // The choice is spent whether it was played or not, so a later click on the title cannot start
    // it again.
    chosenSet_.reset();
    quiz::Label4_Click(controls_);
    if (practice_ || (set_ && set_->practice())) openQuiz();  // the story is for the first ride
}

// Takes the round of animals, or an empty list for the usual game. A choice that nobody waits for
// is ignored once a question is on screen.
void Form1::practise(std::vector<int> chosen)
{
    if (!awaitingPractice_ && moments_.question() != 0) return;  // a game is under way already
    if (!chosen.empty()) {
        practice_ = std::make_unique<PracticeRound>(controls_, std::move(chosen));
        record_.keepAsPractice();
    }
    awaitingPractice_ = false;
    // The wait for the set is tested first, so a kept click is not used up too early. With both
    // awaited and a click kept, this call ends one wait and leaves the click; playSet then ends
    // the other and plays it.
    if (!awaitingSet_ && std::exchange(titleClickKept_, false)) titleClicked();
}

// A null set is a valid choice and means the animals. Until J U G A R each call replaces the set
// before it.
void Form1::playSet(std::shared_ptr<const PlayableSet> set)
{
    if (set_ || !controls_.Label1->visible()) return;  // the title is gone: a game is under way
    chosenSet_ = std::move(set);
    awaitingSet_ = false;
    if (!awaitingPractice_ && std::exchange(titleClickKept_, false)) titleClicked();
}

// Ends the same wait as practise(), but only stores the words; titleClicked hands them to the
// set's game. The round and its set may therefore come in either order.
void Form1::practiseSet(std::vector<int> words)
{
    if (set_ || !controls_.Label1->visible()) return;
    setRound_ = std::move(words);
    awaitingPractice_ = false;
    if (!awaitingSet_ && std::exchange(titleClickKept_, false)) titleClicked();
}

void Form1::questionLaidOut()
{
    if (set_) set_->placeNames();
}

void Form1::openQuiz()
{
    // The quiz lays out its first question before the names are given their room, and the
    // listeners hear of the opening before they hear of the question.
    quiz::Label2_Click(controls_);
    questionLaidOut();
    moments_.quizOpened();
    moments_.questionShown(questionAt(1));
}

void Form1::endGame()
{
    // Silent at once: the record may yet take a moment.
    sounds_.silence();
    // This must come before Label8_Click, which ends the program: answers still on their way are
    // written here.
    record_.finish(kRecordAtExit);
    window::Label8_Click();
}

// Tells the round that a right answer is coming, lets the quiz move on, then reports. For question
// 4, not the last, listeners hear the choice for questionAt(4) and then questionAt(5) shown; after
// the last question they hear the end instead.
void Form1::rightAnswer(quiz::Input input)
{
    // Read before r1_Click, which may already put the next question's name on the label.
    const QString name = controls_.r1->caption();
    if (practice_ && moments_.question() != 0) practice_->rightAnswerComing();
    if (set_ && moments_.question() != 0) set_->rightAnswerComing();
    const quiz::Answered answered = quiz::r1_Click(controls_);
    if (answered.question == 0) return;  // no question had the number on screen: nothing happened
    if (!answered.last) questionLaidOut();
    moments_.chosen({controls_.r1, name, true, questionAt(answered.question), answered.last, input});
    if (answered.last) moments_.ended();
    else moments_.questionShown(questionAt(answered.question + 1));
}

// Shared by the two wrong names; answer is the quiz's handler for the one chosen. A miss never
// counts as the last answer and brings no new question.
void Form1::miss(forms::Label &name, void (*answer)(quiz::Controls &), quiz::Input input)
{
    answer(controls_);
    moments_.chosen({&name, name.caption(), false, moments_.question(), false, input});
}

// The order decides who gets a key: the exit, the sound, the scan, then keyboard play. A locked
// Ctrl+Q is no exit key, so it passes on to the later ones.
void Form1::Form_KeyDown(int keyCode, int shift)
{
    // Shift does not count here: Shift+M still switches the sound, while Ctrl+M and Alt+M go on to
    // the scan and the keyboard.
    const bool plain = (shift & (forms::CtrlKey | forms::AltKey)) == 0;
    // A key that clicks a control takes the click's own road, as the mouse's click would.
    if (keyEndsGame(keyCode, shift, exitLocked_)) endGame();
    else if (keyCode == 'M' && plain) sounds_.toggleMuted();
    else if (const keys::KeyUse scan = scanning_.keyDown(keyCode, shift, form_.keyTime()); scan.used)
        press(scan.press, quiz::Input::Switch);
    else press(keyboard_.keyDown(keyCode, shift).press, quiz::Input::Key);
}

void Form1::useSettings(const settings::Settings &settings)
{
    // Kept for Form_KeyDown, which asks it at each key; the mark itself is changed here once.
    exitLocked_ = settings.exitLocked();
    if (exitLocked_) lockExitMark(form_, label(QStringLiteral("Label8")));
    scanning_.setPeriod(settings.scanSeconds());
}

forms::Label &Form1::label(const QString &name, int index)
{
    // The table gives null for an unknown key. An array's label needs its index: without one, the
    // key is the bare name.
    forms::Label *l = labels_.value(key(name, index));
    if (!l) throw std::logic_error("no label " + key(name, index).toStdString());
    return *l;
}

forms::PictureBox &Form1::picture(const QString &name)
{
    forms::PictureBox *p = pictures_.value(name);
    if (!p) throw std::logic_error("no picture box " + name.toStdString());
    return *p;
}

void Form1::Form_Load()
{
    const quintptr handle = form_.handle();
    // The region must be built before SetWindowRgn, which gives the window what WindowRegion then
    // holds.
    window::BuildWindowRegion(1, 1, 0, 0, WindowRegion);
    forms::SetWindowRgn(handle, WindowRegion, true);
    // In twips: at 15 to a pixel, 1440 puts the title 96 pixels down.
    controls_.Label1->setTop(1440);
    controls_.Label1->setVisible(true);
    // Only the tops are set here; the three names keep the left edges they have.
    controls_.r1->setTop(quiz::kLeftSlot.top);
    controls_.r2->setTop(quiz::kRightSlot.top);
    controls_.r3->setTop(quiz::kLowerSlot.top);
}

}  // namespace game
