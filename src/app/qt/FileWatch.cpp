/*
 * Implements FileWatch on top of a QFileSystemWatcher. It keeps, for each watched file, a stamp of
 * whether the file exists, its size and its modification time. Watch watches the files themselves
 * and the folder of each one. A change signal for a file or a folder updates the stamps and
 * watches again any file that exists but has dropped out of the watcher's list. The callback given
 * to the constructor runs only when a watched file that still exists has changed.
 */
#include "app/qt/FileWatch.h"

#include <QFileInfo>

namespace varnox {

FileWatch::FileWatch(std::function<void()> changed, QObject* parent) : QObject(parent), changed_(std::move(changed)) {
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::FileChanged);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::FolderChanged);
}

// A missing file gets the default stamp (exists false, size 0, null time). Two missing files
// therefore compare equal, and a removed file is told apart from an existing one.
FileWatch::Stamp FileWatch::StampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return {true, info.size(), info.lastModified()};
}

void FileWatch::Watch(const std::vector<std::string>& paths) {
    // Every old path is removed first, so files from the previous mixer no longer signal.
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    stamps_.clear();
    QStringList files, folders;
    for (const std::string& path : paths) {
        const QFileInfo info(QString::fromStdString(path));
        const QString absolute = info.absoluteFilePath();
        // Paths that name the same file are collapsed by absolute path. A file that does not exist
        // yet still gets a stamp, and only its folder is watched.
        if (stamps_.count(absolute)) continue;
        stamps_[absolute] = StampOf(absolute);
        if (info.exists()) files << absolute;
        if (!folders.contains(info.absolutePath())) folders << info.absolutePath();
    }
    if (!files.isEmpty()) watcher_.addPaths(files);
    if (!folders.isEmpty()) watcher_.addPaths(folders);
}

void FileWatch::Rewatch(const QString& path) {
    // Adds the file only if it exists and is not already in the watcher, so the same path is never
    // added twice.
    if (QFileInfo::exists(path) && !watcher_.files().contains(path)) watcher_.addPath(path);
}

void FileWatch::FileChanged(const QString& path) {
    // Paths are matched against the absolute paths stored by Watch; any other path is ignored.
    auto it = stamps_.find(path);
    if (it == stamps_.end()) return;
    it->second = StampOf(path);
    // A removed file is nothing to reload; the folder's watch sees it come back.
    if (!it->second.exists) return;
    // A file renamed over this one ends the watch on it: watch the new one.
    Rewatch(path);
    changed_();
}

void FileWatch::FolderChanged(const QString& folder) {
    // Only files in the signalled folder whose stamp really changed count. Example: a file renamed
    // over a watched file changes its size or time and triggers the callback, while a watched file
    // that is only deleted updates its stamp and triggers nothing.
    bool any = false;
    for (auto& [path, stamp] : stamps_) {
        if (QFileInfo(path).absolutePath() != folder) continue;
        const Stamp now = StampOf(path);
        if (now == stamp) continue;
        stamp = now;
        Rewatch(path);
        any = any || now.exists;
    }
    // The callback runs at most once per folder signal, however many of its files changed.
    if (any) changed_();
}

}  // namespace varnox
