// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says while Qt starts: held back if it starts, one line if it cannot.
#pragma once
#include <QString>

namespace app {

// From its making until started(), what Qt and the libraries below it write is held back. Should
// Qt fail to start, the program ends with status 1 and one line: the short one where there is no
// display to open, Qt's own account of the cause otherwise. Should the process abort or crash
// meanwhile, what was held goes to standard error first. Debug output that the user asked Qt for
// (QT_DEBUG_PLUGINS, QT_LOGGING_RULES) is held and passed on with the rest.
class StartMessages {
public:
    // `afterwards`, when given, is said on a line of its own after the cause should Qt fail to
    // start, and the program then ends with `status` instead of 1 (what was done before Qt was
    // needed, say).
    explicit StartMessages(const QString &afterwards = {}, int status = 1);
    ~StartMessages();
    StartMessages(const StartMessages &) = delete;
    StartMessages &operator=(const StartMessages &) = delete;

    // Qt is up: the held messages go to standard error after all, and messages go their own way.
    void started();

private:
    QtMessageHandler previous_;
    bool open_ = true;
};

}  // namespace app
