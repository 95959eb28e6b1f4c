// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word maker's window: a set's title, author and licence, its words with their pictures and
// sounds, the chosen word on a small sail, saved as a .ondileta file and played in the game.
#pragma once
#include "sound/output.h"
#include "wordmaker/draft.h"
#include "wordmaker/picturelibrary.h"
#include "wordmaker/soundfile.h"
#include <QMainWindow>
#include <QMessageBox>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace sound {
class Player;
}

namespace words {

class Microphone;
class SailPreview;
class WordList;

// What the window asks the teacher for with a file dialog.
enum class Asked { OpenSet, SaveSet, Picture, Sound, Import };

struct WordWindowPlaces {
    QString setsFolder;      // where a new set is saved unless another folder is chosen
    QString recoveryFile;    // the copy of the work as it goes on
    QString gameProgram;     // the game, started on the set
    QString pictureLibrary;  // the folder of the library's pictures
    wordmaker::SoundLevel level;
    // The file the teacher chose, or empty: a file dialog unless the caller gives another way.
    std::function<QString(QWidget *, Asked, const QString &folder)> ask;
    std::unique_ptr<sound::Output> output;  // the game's player unless given
};

class WordWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit WordWindow(WordWindowPlaces places, QWidget *parent = nullptr);
    ~WordWindow() override;

    void newSet();
    bool openSet(const QString &path);  // false, with the lines shown, where the game refuses it
    // To the set's file, asking for one where it has none; whether a save was begun (the `saved`
    // signal says how it went).
    bool save();
    bool saveAs();
    void play();  // saved first, then the game started on it
    void recover();
    // The words of a table or a JClic project, read on a thread of its own, then a new set made of
    // them or added to this one, as the teacher says; the `imported` signal once it is done.
    void importFile(const QString &path);
    const wordmaker::Draft &draft() const { return draft_; }
    QString file() const { return path_; }
    bool unsaved() const { return unsaved_; }

signals:
    void saved(bool ok);
    void recoveryWritten();
    // A word said by the computer's voice, or recorded, has been given its sound, or let go of
    // (the word changed meanwhile, or nothing was heard: the lines say so).
    void spoken();
    void recorded();
    void imported();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void changed();  // the work differs from the file now: a copy of it is kept soon
    void showDraft();
    void showLines(const QStringList &lines);
    void selectionChanged();
    int currentWord() const;
    void addWord();
    void removeWord();
    void moveWord(int by);
    void editWord(int row, const QString &written);
    void choosePicture();
    void takePicture(int row, const QString &file);
    void chooseLibraryPicture();
    void takeLibraryPicture(int row, const wordmaker::PictureMatch &picture);
    void showCredits();
    void pastePicture();
    void chooseSound();
    void playSound(int row);
    // The word a sound is being made for, as it was when asked: the sound is its own only while it
    // is still the same word with the same sound.
    struct SoundFor {
        QString written;
        QByteArray sound;
    };
    SoundFor soundFor(int row) const;
    // Whether the sound was given to its word.
    bool giveSound(const SoundFor &asked, const sound::Clip &clip, const QString &source);
    void speakWord();
    void record();
    void recordingEnded(const sound::Clip &taken, const QString &why);
    // Saved to the set's file, or where the teacher says (asking, or where it has none); `then` once
    // it is saved. Whether a save was begun.
    bool saveThen(bool asking, std::function<void()> then);
    QMessageBox::StandardButton askAboutUnsaved();  // Save, Discard or Cancel
    void writeTo(const QString &path, std::function<void()> then);
    void keepCopy();
    void removeCopy();
    void readFields();
    void askImport();
    void takeImported(const QString &path, wordmaker::Imported imported);
    void newSetOf(const QString &path, wordmaker::Imported imported);
    void showImported(const QString &path, const wordmaker::Imported &imported, int added);

    WordWindowPlaces places_;
    wordmaker::Draft draft_;
    QString path_;
    bool unsaved_ = false;
    QLineEdit *title_ = nullptr, *author_ = nullptr, *licence_ = nullptr;
    QLabel *credits_ = nullptr;  // the licence line as the set will carry it, the library's credits in it
    WordList *list_ = nullptr;
    SailPreview *sail_ = nullptr;
    QLabel *lines_ = nullptr;
    QWidget *recoveryBar_ = nullptr;
    QTimer copyTimer_;
    sound::Player *ownPlayer_ = nullptr;                // the player made here, where none was given
    std::optional<wordmaker::PictureLibrary> library_;  // its index, read once a set is opened
    QThreadPool disk_;      // one thread: the saves and the copies written in the order asked
    QThreadPool voice_;     // the computer's voice, a word at a time
    QThreadPool import_;    // the files brought in, one at a time
    QString importFolder_;  // where the last file brought in was
    QPushButton *recordButton_ = nullptr;
    QProgressBar *recordLevel_ = nullptr;
    QThread *microphoneThread_ = nullptr;  // made on the first recording
    Microphone *microphone_ = nullptr;     // lives on microphoneThread_
    std::optional<SoundFor> recordingFor_;
};

}  // namespace words
