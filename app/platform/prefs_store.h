// SPDX-License-Identifier: MIT
#pragma once
// The preference store: string values under string keys, kept in memory and in one JSON file
// in the app folder. The file is one JSON object whose members are named by kPrefix followed
// by the key, in first-written order; members without the prefix are kept but not shown.
//
// Writes are atomic (temporary file in the same folder, flushed, then renamed over the file),
// run on a worker thread and are serialised: queued writes coalesce, and the file always ends
// with the latest in-memory state. Temporary files that a killed write left behind are
// removed when the store opens. A set or remove completes once a write that holds its
// change has finished, and tells whether that write succeeded. A change whose write failed
// stays in memory and goes out with every later write. When the application's event loop
// ends, or the host shuts the app down without it (finishSharedWrites), the running write is
// waited for, and changes still queued or not yet written (their write failed) are written at
// once.
//
// Without a usable app folder the shared store has no file: it starts empty, works in memory
// and every write fails quietly.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>
#include <QtGlobal>

#include "json/json_fields.h"

namespace tk::platform {

// Opening failed (not a regular file, too large, unreadable, not UTF-8 JSON), a stored value is not
// text, or a key or value handed in is not valid UTF-8.
class PrefsStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Owned through shared_ptr: a write in flight keeps the store alive until it has finished.
class PrefsStore : public std::enable_shared_from_this<PrefsStore> {
public:
    static constexpr std::string_view kPrefix = "tkprefs.";  // 8 characters, ends in a dot
    static constexpr std::string_view kFileName = "preferences.json";
    // The largest file that is read, far above any real one (50,000 orders take about 27 MB);
    // a larger file is refused without being read.
    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

    // The shared instance for this process, opened on the first request (the file is read
    // once). Throws when the file is not valid UTF-8 JSON; the next request then tries again.
    static QCoro::Task<std::shared_ptr<PrefsStore>> instance();

    // Blocks until the shared instance's file holds every change made so far (when it has
    // been opened): for a shutdown after which the event loop may not run again.
    static void finishSharedWrites();

    // Blocks until the running write has finished, then writes at once the changes that no
    // write holds yet or whose write failed; the same as at the end of the event loop.
    void finishWrites();

    // Writes `members` as the whole file; runs on a worker thread, one write at a time, and
    // gives whether the write succeeded. The default replaces the file atomically.
    using FileWriter = std::function<bool(const std::filesystem::path& file, const Json& members)>;

    // Opens a store on an explicit file (tests and tools), written by `writer` (the default
    // when empty). Throws like instance().
    static QCoro::Task<std::shared_ptr<PrefsStore>> open(std::filesystem::path file,
                                                         FileWriter writer = {});

    // The text under a key, or none. Throws when the stored value is not a string.
    std::optional<std::string> getString(std::string_view key) const;
    // The same without a copy, for a long value read at once: the view is valid until the
    // store next changes.
    std::optional<std::string_view> viewString(std::string_view key) const;

    // Change memory at once, then write the file. The result is whether the write that
    // holds this change succeeded; a failure is only written to the debug output. Throws,
    // without changing anything, when the key or the value is not valid UTF-8.
    QCoro::Task<bool> setString(std::string key, std::string value);
    QCoro::Task<bool> remove(std::string key);

    // Several keys changed at once: each is set to its text, or removed when it has none.
    // Every change reaches the file in the same write, so the file never holds some of them
    // without the others. Throws like setString, changing nothing.
    using Change = std::pair<std::string, std::optional<std::string>>;
    QCoro::Task<bool> apply(std::vector<Change> changes);

    // Whether the file name `candidate` is one of the temporary files that writes of `file`
    // make beside it.
    static bool isOwnTemporaryFile(const std::filesystem::path& file,
                                   const std::filesystem::path& candidate);

    const std::filesystem::path& file() const;

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace tk::platform
