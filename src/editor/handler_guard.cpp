/*
 * Turns an exception from a user action into an error box and a false result, and builds the
 * answer to a close request on that.
 */
#include "editor/handler_guard.h"

#include <exception>

#include "editor/form_zorvi_edit.h"

namespace zorvi::editor {

bool Guarded(HostServices& host, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        host.ShowError(error.what());
    } catch (...) {
        host.ShowError(kUnknownError);
    }
    return false;
}

bool MayCloseWindow(HostServices& host, TFormZorviEdit& form) {
    bool mayClose = false;
    const bool ran = Guarded(host, [&] {
        mayClose = form.FormCloseQuery();
        if (mayClose) form.FormClose();
    });
    // mayClose is already true when FormClose throws, so ran must agree as well.
    return ran && mayClose;
}

}  // namespace zorvi::editor
