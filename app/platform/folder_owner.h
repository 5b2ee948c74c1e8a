// SPDX-License-Identifier: MIT
#pragma once
// One running copy of the app per data folder. The copy that starts first holds a lock file in
// the folder and listens on a local socket named after the folder; a later start on the same
// folder asks that copy to bring its window to the front and then ends, before it has read or
// written anything there. A lock left by a copy that died is taken over.
#include <filesystem>
#include <functional>
#include <memory>

#include <QString>

class QLocalServer;
class QLockFile;

namespace tk::platform {

class FolderOwner {
public:
    enum class Outcome {
        Owned,       // this process holds the folder now
        HandedOver,  // another copy holds it and has been asked to show its window
        Unanswered,  // another copy holds it but did not answer
    };
    struct Claim {
        Outcome outcome = Outcome::Owned;
        std::unique_ptr<FolderOwner> owner;  // set when Owned
    };

    // Takes `folder` for this process, or hands over to the live copy that holds it. Blocks for
    // at most a few seconds while it waits for that copy's answer. `onShowRequest` runs on this
    // thread's event loop whenever a later start asks the owner to show its window. A folder
    // where no lock can be made at all (a read-only one) is owned without a lock.
    static Claim claim(const std::filesystem::path& folder, std::function<void()> onShowRequest);

    // The local socket's name for `folder`: the same for every copy that uses the folder.
    static QString serverName(const std::filesystem::path& folder);

    ~FolderOwner();
    FolderOwner(const FolderOwner&) = delete;
    FolderOwner& operator=(const FolderOwner&) = delete;

private:
    FolderOwner();
    void _listen(const QString& name, std::function<void()> onShowRequest);

    std::unique_ptr<QLockFile> _lock;
    std::unique_ptr<QLocalServer> _server;
};

}  // namespace tk::platform
