// The end of the program: _Exit skips every destructor and so every close or unload event.
#include "window/endprogram.h"
#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {
std::function<void()> &endAction()
{
    static std::function<void()> action;
    return action;
}
}  // namespace

void setEndAction(std::function<void()> action) { endAction() = std::move(action); }

void endProgram()
{
    if (endAction()) {
        endAction()();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace forms
