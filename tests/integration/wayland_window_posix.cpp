// A Wayland program of the tests' own: one top-level window with the app id it is given, shown
// at once (or after a delay), kept until the compositor closes it or the program is ended. It
// stands for the programs that speak Wayland, without a toolkit that could behave otherwise from
// one compositor to the next.
// Usage: zorvi_wayland_window APP_ID [DELAY_MS]
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "xdg-shell-client-protocol.h"

namespace test_wayland_window_posix {
namespace {

// The width and height in pixels until the compositor names a size.
constexpr int kSide = 64;

// Filled by OnGlobal during the roundtrip in main. A member still null afterwards means that the
// compositor does not offer that interface.
struct Globals {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
};

// What the listeners and main share, handed to the callbacks as their data pointer, so it must
// live as long as events are dispatched. width and height are the size wanted, bufferWidth and
// bufferHeight the size last drawn; a difference makes OnSurfaceConfigure draw anew.
struct Window {
    wl_shm* shm = nullptr;
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
    int width = kSide;  // as the compositor asks: a maximized window takes the screen
    int height = kSide;
    int bufferWidth = 0;
    int bufferHeight = 0;
    bool closed = false;
};

// Runs once for each interface the compositor announces and binds the three that are needed, all
// at version 1, so only requests and events of that version may be counted on.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        globals->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        globals->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        globals->shell =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    }
}
void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistry = {OnGlobal, OnGlobalRemoved};

// A compositor may take a client that leaves its pings unanswered for hung.
void OnPing(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener kShell = {OnPing};

// A buffer of one colour in shared memory, as any client draws its first frame.
wl_buffer* MakeBuffer(wl_shm* shm, int width, int height) {
    // XRGB8888 takes 4 bytes a pixel: 64 by 64 gives a stride of 256 and a size of 16384 bytes.
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("zorvi-test-window", MFD_CLOEXEC);
    // A new memfd is empty; it needs its full length before its pages can be written through the
    // mapping.
    if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return nullptr;
    std::memset(pixels, 0x80, static_cast<std::size_t>(size));
    // The pixels belong to the memfd, not to the mapping, so they stay for the compositor to read.
    munmap(pixels, static_cast<std::size_t>(size));
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive on the compositor's side, and libwayland sends a
    // duplicate of the descriptor, so both can be let go here.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

// Ends each configure sequence, after OnToplevelConfigure has stored the size. The serial has to
// be acknowledged before the commit that answers it, and no buffer may be attached before the
// first configure.
void OnSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
    auto* window = static_cast<Window*>(data);
    xdg_surface_ack_configure(surface, serial);
    // An unchanged size reuses the buffer; the first call finds none and draws 64 by 64 unless a
    // size was asked for.
    if (window->buffer == nullptr || window->bufferWidth != window->width ||
        window->bufferHeight != window->height) {
        if (window->buffer != nullptr) wl_buffer_destroy(window->buffer);
        window->buffer = MakeBuffer(window->shm, window->width, window->height);
        window->bufferWidth = window->width;
        window->bufferHeight = window->height;
    }
    wl_surface_attach(window->surface, window->buffer, 0, 0);
    wl_surface_damage(window->surface, 0, 0, window->width, window->height);
    wl_surface_commit(window->surface);
}
const xdg_surface_listener kSurface = {OnSurfaceConfigure};

// Zero leaves the size to the client.
void OnToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                         wl_array*) {
    auto* window = static_cast<Window*>(data);
    // Only stored here; the surface's configure event that follows puts it to use. Otherwise the
    // last size stays.
    if (width > 0 && height > 0) {
        window->width = width;
        window->height = height;
    }
}
// Sets a flag only, so the loop in main ends once the current dispatch has returned.
void OnToplevelClose(void* data, xdg_toplevel*) { static_cast<Window*>(data)->closed = true; }
// This event and the next belong to later versions of xdg-shell than the one bound. Their slots
// are filled all the same, as libwayland aborts on an event whose handler is null.
void OnToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void OnToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevel = {OnToplevelConfigure, OnToplevelClose, OnToplevelBounds,
                                         OnToplevelCapabilities};

}  // namespace
}  // namespace test_wayland_window_posix

using namespace test_wayland_window_posix;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zorvi_wayland_window APP_ID [DELAY_MS]\n");
        return 2;
    }
    if (argc > 2) std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "zorvi_wayland_window: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistry, &globals);
    // Blocks until the compositor has answered everything sent so far, so OnGlobal has run for
    // every interface it announced at the start.
    wl_display_roundtrip(display);
    if (globals.compositor == nullptr || globals.shm == nullptr || globals.shell == nullptr) {
        std::fprintf(stderr, "zorvi_wayland_window: the compositor lacks xdg-shell or shm\n");
        return 1;
    }
    xdg_wm_base_add_listener(globals.shell, &kShell, nullptr);
    Window window;
    window.shm = globals.shm;
    window.surface = wl_compositor_create_surface(globals.compositor);
    xdg_surface* surface = xdg_wm_base_get_xdg_surface(globals.shell, window.surface);
    xdg_surface_add_listener(surface, &kSurface, &window);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
    xdg_toplevel_add_listener(toplevel, &kToplevel, &window);
    xdg_toplevel_set_app_id(toplevel, argv[1]);
    xdg_toplevel_set_title(toplevel, argv[1]);
    // A commit without a buffer, as xdg-shell asks for: it brings the first configure, whose
    // handler attaches the pixels. The listeners are set before it so that this event is not
    // missed.
    wl_surface_commit(window.surface);
    // Each dispatch sends what is queued, then waits for events and runs the listeners. It returns
    // -1 when the connection fails, which ends the program as a close does.
    while (!window.closed && wl_display_dispatch(display) != -1) {
    }
    wl_display_disconnect(display);
    return 0;
}
