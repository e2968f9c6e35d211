#pragma once
// Owners for the GDI and common-control handles that the editor creates and must give back.

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <type_traits>

namespace zorvi::editor::win32 {

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

struct ImageListDeleter {
    void operator()(HIMAGELIST images) const { ImageList_Destroy(images); }
};
using UniqueImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct AcceleratorDeleter {
    void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
};
using UniqueAccelerators = std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorDeleter>;

// The window's font: 8-point "MS Sans Serif" at the screen's resolution.
UniqueFont MakeWindowFont();

// A picture of the program's resources at the given size, or none.
UniqueIcon LoadIconResource(const char* name, int size);

}  // namespace zorvi::editor::win32
