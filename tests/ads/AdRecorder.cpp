/*
 * Captures what leaves the engine through its Java call observer, log sink and message box
 * presenter, and stores it as text for tests to compare. These hooks are shared by the whole
 * process, so keep one recorder alive at a time: a second takes over the hooks, and its destructor
 * clears them.
 */
#include "AdRecorder.h"

#include "engine/services/Jni.h"
#include "engine/services/Log.h"
#include "engine/services/MessageBox.h"

AdRecorder::AdRecorder()
{
    engine::Jni::setJavaVM(nullptr);
    engine::Jni::setCallObserver([this](const engine::HostCall& call) {
        // Keeps the part after the last slash. Without a slash, rfind gives npos, which wraps to 0
        // and keeps the whole path.
        const std::string className = call.classPath.substr(call.classPath.rfind('/') + 1);
        calls.push_back(javaCall(className + "." + call.method, call.arguments));
    });
    engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    engine::MessageBox::setPresenter(
        [this](const std::string& title, const std::string& text) { messageBoxes.push_back(title + " / " + text); });
}

AdRecorder::~AdRecorder()
{
    engine::Jni::setCallObserver({});
    engine::setLogSink({});
    engine::MessageBox::setPresenter({});
}

void AdRecorder::clear()
{
    calls.clear();
    logLines.clear();
    messageBoxes.clear();
}

std::string javaCall(const std::string& classAndMethod, const std::vector<std::string>& arguments)
{
    std::string text = classAndMethod + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) text += (i ? ", " : "") + arguments[i];
    return text + ")";
}

std::string gaEvent(const std::string& category, const std::string& action, const std::string& label)
{
    return javaCall("AdsHandler.GASendEvent", {category, action, label});
}
