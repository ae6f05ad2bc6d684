// What the window tests hear and see beside the window: the beeps the viewer
// made, and the dialogs and message boxes it opened, answered at once.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wintest {

// Hears the viewer's beeps while it lives.
class BeepLog {
public:
    BeepLog();
    ~BeepLog();
    BeepLog(const BeepLog&) = delete;
    BeepLog& operator=(const BeepLog&) = delete;
    const std::vector<UINT>& beeps() const;
    void Clear();
};

// A dialog or message box as it was shown.
struct SeenDialog {
    std::string caption;
    std::vector<std::pair<int, std::string>> controls;  // id and text of each child
    std::string Text(int id) const;                     // "" when there is none
    bool Shows(const std::string& text) const;          // some child has exactly this text
};

// While alive, answers every dialog and message box that opens in this
// thread: one that `take` accepts is handed to `act` once (which must end
// it); any other is noted and gets a click on `button`.
class DialogWatch {
public:
    using Filter = std::function<bool(HWND dialog)>;
    using Action = std::function<void(HWND dialog)>;
    explicit DialogWatch(int button = IDOK, Filter take = nullptr, Action act = nullptr);
    ~DialogWatch();
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;
    const std::vector<SeenDialog>& seen() const;  // those answered with the button
    int taken() const;                            // those handed to `act`
};

}  // namespace wintest
