#pragma once
#include <windows.h>

#include <functional>

namespace quarn::test {

// Acts on modal dialogs of this thread from inside their own modal loop: a WH_CBT hook notices a
// dialog window ("#32770") being activated, and a thread timer then runs `action` on it. The action
// usually clicks a button that ends the dialog. Needs no code in the dialog.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(HWND)> action, const char* windowClass = "#32770");
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    int handled() const { return m_handled; }
    HWND lastWindow() const { return m_last; }

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);

    std::function<void(HWND)> m_action;
    const char* m_class;
    HHOOK m_hook = nullptr;
    UINT_PTR m_timer = 0;
    HWND m_pending = nullptr;
    HWND m_last = nullptr;
    int m_handled = 0;
};

// Clicks a dialog's button as a user would (BM_CLICK: press, release, BN_CLICKED to the dialog).
void ClickButton(HWND dialog, int id);

}  // namespace quarn::test
