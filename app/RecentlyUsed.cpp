/*
 * Adds a file to the desktop's recently-used bookmark file through GLib. defaultFile picks that
 * file from XDG_DATA_HOME or HOME, and add loads, edits and rewrites it in one call, keeping no
 * state between calls.
 */
#include "RecentlyUsed.h"

#include "FrameTexts.h"

#include <cstdlib>
#include <glib.h>

#include <memory>

namespace {

struct GFreeDeleter {
    void operator()(void* p) const { g_free(p); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

struct BookmarksDeleter {
    void operator()(GBookmarkFile* b) const { g_bookmark_file_free(b); }
};

} // namespace

std::string RecentlyUsed::defaultFile()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and the HOME fallback is used.
    if (data && data[0] == '/') return std::string(data) + "/recently-used.xbel";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/recently-used.xbel";
}

bool RecentlyUsed::add(const std::string& path, const std::string& mimeType) const
{
    std::unique_ptr<GBookmarkFile, BookmarksDeleter> bookmarks(g_bookmark_file_new());
    GError* error = nullptr;
    if (!g_bookmark_file_load_from_file(bookmarks.get(), file_.c_str(), &error)) {
        // Only a missing file starts an empty list; any other load failure returns false, so an
        // existing list is never replaced.
        const bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
        g_clear_error(&error);
        if (!missing) return false;
    }
    // The conversion fails on a relative path, and then nothing is written.
    GText uri(g_filename_to_uri(path.c_str(), nullptr, &error));
    if (!uri) {
        g_clear_error(&error);
        return false;
    }
    g_bookmark_file_set_mime_type(bookmarks.get(), uri.get(), mimeType.c_str());
    const std::string name(app::text::kDesktopName), exec(app::text::kDesktopExec);
    g_bookmark_file_add_application(bookmarks.get(), uri.get(), name.c_str(), exec.c_str());
    const std::string folder = file_.substr(0, file_.rfind('/'));
    // The folder is made so that a first write succeeds; a failure here is not checked, since the
    // write below then fails and returns false.
    if (!folder.empty()) g_mkdir_with_parents(folder.c_str(), 0700);
    const bool written = g_bookmark_file_to_file(bookmarks.get(), file_.c_str(), &error);
    g_clear_error(&error);
    return written;
}
