#pragma once

#include <functional>
#include <string>

namespace engine {

// The one visible failure report of the engine. The presenter decides how a box appears:
// the default writes it to the debug log, the desktop host shows a dialog, tests record it.
class MessageBox {
public:
    using Presenter = std::function<void(const std::string& title, const std::string& text)>;

    static void show(const std::string& title, const std::string& text);
    // An empty presenter restores the default.
    static void setPresenter(Presenter presenter);

private:
    static Presenter& presenter();
};

// Raises the "Assert error" box for a source file, an operation and a line.
void raiseAssertError(const char* file, const char* function, int line);

} // namespace engine

// For an operation that a subclass must override: says where the base version was reached.
#define ENGINE_ASSERT_ERROR() ::engine::raiseAssertError(__FILE__, __func__, __LINE__)
