/*
 * Sets window manager hints by writing X11 properties straight to a widget's native window. Each
 * public function gets Qt's own xcb connection, returns quietly when there is none, and looks up
 * atoms by name where no predefined one exists. The taskbar and normal-state calls read the
 * present value, change what they need and write the whole property back; the move call simply
 * replaces it.
 */
#include "desktop_window.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Replies from xcb are allocated with malloc and belong to the caller, hence free() as the
// deleter.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T *raw)
{
    return Reply<T>(raw, &std::free);
}

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // The 0 asks the server to create the name if it is not yet known, so NONE comes back only
    // when the request fails.
    const auto found = reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return found ? found->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<uint32_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const auto found =
        reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr));
    // A property that is absent or of another type or format reads as empty, which callers treat
    // as nothing set.
    if (!found || found->format != 32 || found->type != type)
        return {};
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(found.get()));
    // The length comes in bytes, so 8 bytes make two values.
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(found.get()) / 4);
}

void setProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                 const std::vector<uint32_t> &values)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, name, type, 32, uint32_t(values.size()),
                        values.data());
    xcb_flush(c);
}

// ICCCM WM_HINTS: flags, input, initial state, ...
constexpr uint32_t stateHint = 1u << 1;
constexpr uint32_t normalState = 1;

// Motif WM hints: flags, functions, decorations, input mode, status.
constexpr uint32_t mwmHintsFunctions = 1u << 0;
constexpr uint32_t mwmHintsDecorations = 1u << 1;
constexpr uint32_t mwmFuncClose = 1u << 5;

} // namespace

namespace DesktopWindow {

void skipTaskbar(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    // winId() creates the native window if there is none yet, so the property has somewhere to go.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    // Qt merges its own states into what stands there when it maps the window.
    std::vector<uint32_t> states = property(c, id, netWmState, XCB_ATOM_ATOM);
    for (const char *name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t state = atom(c, name);
        // The window may be shown many times; a state already listed is not added again.
        if (std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    setProperty(c, id, netWmState, XCB_ATOM_ATOM, states);
}

void showNormally(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const auto id = xcb_window_t(window->winId());
    std::vector<uint32_t> hints = property(c, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    // Word 2 counts only if it exists and its flag is set in word 0. The other words are written
    // back unchanged.
    if (hints.size() < 3 || !(hints[0] & stateHint) || hints[2] == normalState)
        return;
    hints[2] = normalState;
    setProperty(c, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);
}

void forbidMove(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    // This one atom serves as both the property's name and its type.
    const xcb_atom_t motifHints = atom(c, "_MOTIF_WM_HINTS");
    // No decorations, as Qt asks for a frameless window, and of the
    // functions only the close.
    setProperty(c, xcb_window_t(window->winId()), motifHints, motifHints,
                {mwmHintsFunctions | mwmHintsDecorations, mwmFuncClose, 0, 0, 0});
}

} // namespace DesktopWindow
