/*
 * Sends failure reports to a replaceable presenter kept in Services, or to the log when none is
 * set. raiseAssertError builds its text and goes the same way.
 */
#include "engine/services/MessageBox.h"

#include "engine/services/Log.h"
#include "engine/services/Services.h"

#include <cstdio>
#include <vector>

namespace engine {

MessageBox::Presenter& MessageBox::presenter() { return Services::shared().messagePresenter(); }

void MessageBox::show(const std::string& title, const std::string& text)
{
    if (presenter()) {
        presenter()(title, text);
    } else {
        log("Message box \"%s\": %s", title.c_str(), text.c_str());
    }
}

void MessageBox::setPresenter(Presenter newPresenter) { presenter() = std::move(newPresenter); }

// Measures first, then writes. "A.cpp", "run" and 7 give "A.cpp function:run line:7", 25
// characters in a buffer of 26. Null names become empty, and a formatting error leaves an empty
// text.
void raiseAssertError(const char* file, const char* function, int line)
{
    const char* fileText = file ? file : "";
    const char* functionText = function ? function : "";
    int length = std::snprintf(nullptr, 0, "%s function:%s line:%d", fileText, functionText, line);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    std::snprintf(text.data(), text.size(), "%s function:%s line:%d", fileText, functionText, line);
    MessageBox::show("Assert error", text.data());
}

} // namespace engine
