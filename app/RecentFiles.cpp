/*
 * Keeps one kind's recent-file list as numbered keys, prefix1 to prefix10, in the recent-files
 * section of the settings file. list reads those keys in order; add and remove change that list in
 * memory, and store rewrites all ten keys in one write. No list is held between calls, so each
 * change starts from the file as it is now.
 */
#include "RecentFiles.h"

#include "FrameTexts.h"

#include <algorithm>

namespace {

bool keepable(const std::string& path)
{
    // Blanks at either end or a line break could not come back from the settings file as the same
    // value, so such a path is never stored.
    return !path.empty() && path.size() <= IniFile::kMaxValue && path.find_first_of("\r\n") == std::string::npos &&
           path.front() != ' ' && path.front() != '\t' && path.back() != ' ' && path.back() != '\t';
}

} // namespace

RecentFiles::RecentFiles(const IniFile& settings, std::string prefix)
    : settings_(settings), prefix_(std::move(prefix))
{
}

std::vector<std::string> RecentFiles::list() const
{
    std::vector<std::string> paths;
    const std::string section(app::text::kRecentFilesSection);
    for (std::size_t i = 1; i <= kLimit; ++i) {
        std::string path = settings_.readString(section, prefix_ + std::to_string(i), "");
        // Empty keys are skipped, and a path repeated under two keys keeps only its first, newest
        // place.
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    }
    return paths;
}

void RecentFiles::add(const std::string& path)
{
    if (!keepable(path)) return;
    std::vector<std::string> paths = list();
    // Example: with A, B, C stored, adding B gives B, A, C; an eleventh distinct path pushes the
    // oldest out at the resize.
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    if (paths.size() > kLimit) paths.resize(kLimit);
    store(paths);
}

void RecentFiles::remove(const std::string& path)
{
    std::vector<std::string> paths = list();
    if (std::erase(paths, path) > 0) store(paths);
}

void RecentFiles::store(const std::vector<std::string>& paths)
{
    std::vector<std::pair<std::string, std::string>> values;
    // Every key up to kLimit is written, and those past the list get an empty value, so shrinking
    // from three paths to two clears key 3.
    for (std::size_t i = 0; i < kLimit; ++i)
        values.emplace_back(prefix_ + std::to_string(i + 1), i < paths.size() ? paths[i] : std::string());
    // An IniFile is its path: every write reads the file as it is now.
    IniFile(settings_.path()).writeStrings(std::string(app::text::kRecentFilesSection), values);
}
