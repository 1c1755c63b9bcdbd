/*
 * Drives a modal dialog from within its own message loop. The hook records a matching window on
 * activation and starts a thread timer, which the loop dispatches to run the action. Both static
 * callbacks reach the driver through a thread-local pointer, so the one constructed last on a
 * thread acts.
 */
#include "testsupport/modal.h"

#include <cstring>

namespace quarn::test {
namespace {
thread_local ModalDriver* t_driver = nullptr;
}

ModalDriver::ModalDriver(std::function<void(HWND)> action, const char* windowClass)
    : m_action(std::move(action)), m_class(windowClass)
{
    t_driver = this;
    m_hook = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
}

ModalDriver::~ModalDriver()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    if (m_timer)
        KillTimer(nullptr, m_timer);
    if (t_driver == this)
        t_driver = nullptr;
}

LRESULT CALLBACK ModalDriver::CbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    ModalDriver* self = t_driver;
    if (self && code == HCBT_ACTIVATE) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        char name[64] = {};
        GetClassNameA(hwnd, name, sizeof(name));
        // A dialog that is activated again after being handled is ignored, and only one window
        // waits at a time.
        if (std::strcmp(name, self->m_class) == 0 && hwnd != self->m_last && !self->m_pending) {
            // Act later, from inside the dialog's own loop, once it has finished initialising.
            self->m_pending = hwnd;
            self->m_timer = SetTimer(nullptr, 0, 1, TimerProc);
        }
    }
    return CallNextHookEx(self ? self->m_hook : nullptr, code, wParam, lParam);
}

void CALLBACK ModalDriver::TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    ModalDriver* self = t_driver;
    if (!self || self->m_timer != id)
        return;
    // State is reset before the action runs, so a second dialog opened by the action can be
    // scheduled in turn.
    self->m_timer = 0;
    HWND hwnd = self->m_pending;
    self->m_pending = nullptr;
    self->m_last = hwnd;
    // A dialog destroyed before the timer fired is not counted.
    if (IsWindow(hwnd)) {
        ++self->m_handled;
        self->m_action(hwnd);
    }
}

void ClickButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (button)
        SendMessageA(button, BM_CLICK, 0, 0);
    else
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

}  // namespace quarn::test
