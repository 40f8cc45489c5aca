/*
 * Looks up the GLX functions at run time through SDL and keeps them in globals for later copies.
 * canCopyRectangles() must succeed first, with a context current; until then copyRectangle() does
 * nothing.
 */
#include "platform/display/GlxCopy.hpp"

#include <SDL2/SDL.h>
// The X11 names stay in this file.
#include <GL/glx.h>
#include <GL/glxext.h>

#include <cstring>

namespace trivok::glx {

namespace {
using CurrentDisplay = ::Display* (*)();
using CurrentDrawable = GLXDrawable (*)();
using QueryExtensions = const char* (*)(::Display*, int);

PFNGLXCOPYSUBBUFFERMESAPROC g_copy = nullptr;
CurrentDisplay g_display = nullptr;
CurrentDrawable g_drawable = nullptr;

template <typename F>
F resolve(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Whether the space-separated list names `extension` exactly.
bool listed(const char* list, const char* extension) {
    const std::size_t length = std::strlen(extension);
    // A plain search would also accept a longer name that merely contains this one, so a hit
    // counts only between spaces or the ends of the list.
    for (const char* at = list; (at = std::strstr(at, extension)) != nullptr; at += length) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}
}  // namespace

bool canCopyRectangles() {
    g_display = resolve<CurrentDisplay>("glXGetCurrentDisplay");
    g_drawable = resolve<CurrentDrawable>("glXGetCurrentDrawable");
    const auto query = resolve<QueryExtensions>("glXQueryExtensionsString");
    if (!g_display || !g_drawable || !query) return false;
    ::Display* x = g_display();
    if (!x || !g_drawable()) return false;
    const char* extensions = query(x, DefaultScreen(x));
    // The list is asked before the address, since GLX may return an address even for a function
    // that the driver does not support.
    if (!extensions || !listed(extensions, "GLX_MESA_copy_sub_buffer")) return false;
    g_copy = resolve<PFNGLXCOPYSUBBUFFERMESAPROC>("glXCopySubBufferMESA");
    return g_copy != nullptr;
}

void copyRectangle(int x, int y, int width, int height) {
    // The display and drawable are read anew at each copy, so the copy goes to whatever drawable
    // is current then.
    if (g_copy) g_copy(g_display(), g_drawable(), x, y, width, height);
}

}  // namespace trivok::glx
