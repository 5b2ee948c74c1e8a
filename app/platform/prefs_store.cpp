// SPDX-License-Identifier: MIT
#include "platform/prefs_store.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFuture>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include "json/json_text.h"
#include "platform/app_folder.h"

namespace tk::platform {
namespace {

// What the worker thread found when opening: the file and its members, or why it failed.
struct Loaded {
    std::filesystem::path file;  // empty: there is no usable folder, keep to memory
    Json members = Json::object();
    std::string error;  // empty on success
};

QString toQString(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

std::string memberName(std::string_view key) {
    return std::string(PrefsStore::kPrefix) + std::string(key);
}

// Throws unless `text` is valid UTF-8: other text could never be written out as JSON, so it
// would make every later write of the file fail.
void requireUtf8(std::string_view text, std::string_view what) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    if (decoder.hasError()) throw PrefsStoreError(std::string(what) + " is not valid UTF-8");
}

// Runs on a worker thread. Removes the temporary files that writes killed before their rename
// left beside `file`; nothing else in the folder is touched, and a file that cannot be removed
// is left for the next start.
void removeStaleTemporaryFiles(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::directory_iterator entry(file.parent_path(), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (PrefsStore::isOwnTemporaryFile(file, entry->path().filename()) &&
            entry->is_regular_file(ignored)) {
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

// Runs on a worker thread. A missing or empty file, or valid JSON that is not an object,
// gives no members; anything but a regular file (a folder, a device, a named pipe, whose
// opening could wait for ever), a file larger than PrefsStore::kMaxFileBytes, unreadable
// bytes, invalid UTF-8, invalid JSON or JSON nested too deeply to be written again give an
// error, and none of them is read. A byte-order mark before the text is skipped.
Loaded readFile(std::filesystem::path file) {
    Loaded loaded;
    loaded.file = std::move(file);
    removeStaleTemporaryFiles(loaded.file);
    // Made first: a path that Qt cannot name (not UTF-8) fails the opening here.
    QFile in(toQString(loaded.file));
    std::error_code statusError;
    const auto status = std::filesystem::status(loaded.file, statusError);
    if (status.type() == std::filesystem::file_type::not_found) return loaded;
    if (statusError) {
        loaded.error = statusError.message();
        return loaded;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        loaded.error = "it is not a regular file";
        return loaded;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        loaded.error = in.errorString().toStdString();
        return loaded;
    }
    const auto tooLarge =
        "it is larger than " + std::to_string(PrefsStore::kMaxFileBytes) + " bytes";
    const qint64 size = in.size();
    if (size > PrefsStore::kMaxFileBytes) {
        loaded.error = tooLarge;
        return loaded;
    }
    // A byte more than the size tells a file that grew past the limit since it was asked.
    const QByteArray bytes = in.read(size + 1);
    if (in.error() != QFileDevice::NoError) {
        loaded.error = in.errorString().toStdString();
        return loaded;
    }
    if (bytes.size() > PrefsStore::kMaxFileBytes) {
        loaded.error = tooLarge;
        return loaded;
    }
    if (bytes.isEmpty()) return loaded;
    try {
        Json parsed = parseJsonText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        if (parsed.is_object()) loaded.members = std::move(parsed);
    } catch (const std::exception& e) {
        loaded.error = e.what();
    }
    return loaded;
}

// Runs on a worker thread: finds (and makes) the app folder, then reads the file there. Without
// a usable folder (a path too long, a folder that cannot be made, no roaming folder) there is
// no stored file and the store keeps to memory.
Loaded readSharedFile() {
    const auto folder = appDataFolder();
    if (!folder) {
        qWarning() << "No usable folder for the preferences file: they are kept in memory only";
        return Loaded{};
    }
    return readFile(*folder / PrefsStore::kFileName);
}

// Runs on a worker thread (on the UI thread only when its event loop ends). The JSON text goes
// to a temporary file beside the target, is flushed to disk and then renamed over the target,
// so the file always holds a whole state.
bool writeFile(const std::filesystem::path& file, const Json& members) {
    if (file.empty()) return false;  // kept in memory only
    const std::string text = members.dump();
    QSaveFile out(toQString(file));
    const auto size = static_cast<qint64>(text.size());
    // The text goes to a buffer first; only flush() tells whether it reached the disk.
    // commit() would not notice a failed flush (a full disk, for one) and would put an empty
    // file in place of the good one. Without a commit the temporary file is dropped.
    if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), size) != size || !out.flush() ||
        !out.commit()) {
        qWarning() << "Could not write the preferences file" << out.fileName() << ":"
                   << out.errorString();
        return false;
    }
    return true;
}

}  // namespace

struct PrefsStore::Impl {
    // One write of the whole file, holding every change up to `through`.
    struct Write {
        std::uint64_t through = 0;
        QFuture<bool> done;
    };

    std::filesystem::path file;
    FileWriter writer = writeFile;
    Json members;                     // the file's object, foreign members included
    std::uint64_t changes = 0;        // counts every change made to `members`
    std::uint64_t started = 0;        // the changes held by the last write started
    std::uint64_t written = 0;        // the changes held by the last write that succeeded
    std::shared_ptr<Write> inFlight;  // the write running now, if any
    QMetaObject::Connection quitConnection;

    ~Impl() { QObject::disconnect(quitConnection); }

    static std::shared_ptr<PrefsStore> fromLoaded(Loaded loaded) {
        if (!loaded.error.empty()) {
            throw PrefsStoreError("Cannot open the preferences file " + loaded.file.string() +
                                  ": " + loaded.error);
        }
        auto impl = std::make_unique<Impl>();
        impl->file = std::move(loaded.file);
        impl->members = std::move(loaded.members);
        std::shared_ptr<PrefsStore> store(new PrefsStore(std::move(impl)));
        if (QCoreApplication* app = QCoreApplication::instance()) {
            store->_impl->quitConnection = QObject::connect(
                app, &QCoreApplication::aboutToQuit, [weak = std::weak_ptr<PrefsStore>(store)] {
                    if (const auto self = weak.lock()) self->_impl->finishWrites();
                });
        }
        return store;
    }

    // The event loop is ending (or will not run again), so writes queued behind the running one
    // would never start: wait for that one and write what is left right here. A change whose
    // write failed (a full disk, a folder made read-only) is tried once more.
    void finishWrites() {
        if (inFlight) {
            finished(*inFlight, inFlight->done.result());
            inFlight.reset();
        }
        if (written < changes) {
            started = changes;
            if (writer(file, members)) written = changes;
        }
    }

    void finished(const Write& write, bool ok) {
        if (ok) written = std::max(written, write.through);
    }

    // Writes a copy of memory as it is now on a worker thread. Copying the members here, on
    // the only thread that touches them, costs far less than making their JSON text.
    std::shared_ptr<Write> startWrite() {
        auto write = std::make_shared<Write>();
        write->through = started = changes;
        write->done = QtConcurrent::run(writer, file, members);
        inFlight = write;
        return write;
    }

    // Completes once a write holding change number `change` has finished, with its result.
    // Writes run one at a time; whoever finds none running starts one with everything
    // changed so far, so changes queued behind a running write share the next one.
    static QCoro::Task<bool> writeThrough(std::shared_ptr<PrefsStore> self, std::uint64_t change) {
        Impl& impl = *self->_impl;
        for (;;) {
            auto write = impl.inFlight ? impl.inFlight : impl.startWrite();
            const bool ok = co_await write->done;
            impl.finished(*write, ok);
            if (impl.inFlight == write) impl.inFlight.reset();
            if (write->through >= change) co_return ok;
        }
    }
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

PrefsStore::~PrefsStore() = default;

QCoro::Task<std::shared_ptr<PrefsStore>> PrefsStore::open(std::filesystem::path file,
                                                          FileWriter writer) {
    auto store = Impl::fromLoaded(co_await QtConcurrent::run(readFile, std::move(file)));
    if (writer) store->_impl->writer = std::move(writer);
    co_return store;
}

namespace {

// The UI thread's shared store, once opened.
std::shared_ptr<PrefsStore>& sharedStore() {
    static std::shared_ptr<PrefsStore> shared;
    return shared;
}

}  // namespace

QCoro::Task<std::shared_ptr<PrefsStore>> PrefsStore::instance() {
    // The opening in progress that concurrent requests join. A failed opening is forgotten, so
    // the next request starts a new one.
    std::shared_ptr<PrefsStore>& shared = sharedStore();
    static std::shared_ptr<QFuture<Loaded>> opening;

    // Returned as copies: QCoro 0.8 moves from a non-const lvalue given to co_return, which
    // would empty `shared` and make every request open the file anew.
    if (shared) co_return std::shared_ptr<PrefsStore>(shared);
    if (!opening) opening = std::make_shared<QFuture<Loaded>>(QtConcurrent::run(readSharedFile));
    const auto attempt = opening;
    Loaded loaded;
    try {
        loaded = co_await *attempt;
    } catch (...) {
        // The worker itself failed (out of memory, a folder name it cannot convert): forget
        // this opening like any failed one.
        if (opening == attempt) opening.reset();
        throw;
    }
    if (opening == attempt) opening.reset();
    if (!shared) shared = Impl::fromLoaded(std::move(loaded));
    co_return std::shared_ptr<PrefsStore>(shared);
}

void PrefsStore::finishSharedWrites() {
    if (const auto& shared = sharedStore()) shared->finishWrites();
}

void PrefsStore::finishWrites() {
    _impl->finishWrites();
}

std::optional<std::string> PrefsStore::getString(std::string_view key) const {
    const auto text = viewString(key);
    if (!text) return std::nullopt;
    return std::string(*text);
}

std::optional<std::string_view> PrefsStore::viewString(std::string_view key) const {
    const auto found = _impl->members.find(memberName(key));
    if (found == _impl->members.end()) return std::nullopt;
    if (!found->is_string()) {
        throw PrefsStoreError("The preference " + std::string(key) + " does not hold text");
    }
    return std::string_view(found->get_ref<const std::string&>());
}

QCoro::Task<bool> PrefsStore::setString(std::string key, std::string value) {
    std::vector<Change> changes;
    changes.emplace_back(std::move(key), std::move(value));
    return apply(std::move(changes));
}

QCoro::Task<bool> PrefsStore::remove(std::string key) {
    std::vector<Change> changes;
    changes.emplace_back(std::move(key), std::nullopt);
    return apply(std::move(changes));
}

QCoro::Task<bool> PrefsStore::apply(std::vector<Change> changes) {
    for (const auto& [key, value] : changes) {
        if (!value) continue;  // removing a key that cannot be stored changes nothing
        requireUtf8(key, "A preference key");
        requireUtf8(*value, "The value of preference " + key);
    }
    for (auto& [key, value] : changes) {
        if (value) {
            _impl->members[memberName(key)] = std::move(*value);
        } else {
            _impl->members.erase(memberName(key));
        }
    }
    co_return co_await Impl::writeThrough(shared_from_this(), ++_impl->changes);
}

bool PrefsStore::isOwnTemporaryFile(const std::filesystem::path& file,
                                    const std::filesystem::path& candidate) {
    // The temporary file of a write is the file's name, a dot and six ASCII letters.
    using Char = std::filesystem::path::value_type;
    constexpr std::size_t kRandomLetters = 6;
    auto prefix = file.filename().native();
    prefix += Char('.');
    const auto& name = candidate.native();
    if (name.size() != prefix.size() + kRandomLetters || name.compare(0, prefix.size(), prefix))
        return false;
    return std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(), [](Char c) {
        return (c >= Char('a') && c <= Char('z')) || (c >= Char('A') && c <= Char('Z'));
    });
}

const std::filesystem::path& PrefsStore::file() const {
    return _impl->file;
}

}  // namespace tk::platform
