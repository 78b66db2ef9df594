#pragma once

#include <string>

// The desktop's list of recently used files, the freedesktop
// recently-used.xbel in $XDG_DATA_HOME (else ~/.local/share), which file
// managers and other programs read. GLib's GBookmarkFile keeps the format
// and the other programs' entries as they are.
class RecentlyUsed {
public:
    // The list's file for the environment as it is now.
    static std::string defaultFile();

    explicit RecentlyUsed(std::string file = defaultFile()) : file_(std::move(file)) {}
    // path (an absolute path) becomes a file this program used just now,
    // of the MIME type given. false when the list could not be read or
    // written: a list that cannot be read is left as it is, never replaced
    // by one holding this file alone.
    bool add(const std::string& path, const std::string& mimeType) const;

private:
    std::string file_;
};
