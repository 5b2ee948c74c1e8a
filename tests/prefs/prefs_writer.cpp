// SPDX-License-Identifier: MIT
// Writes the preference store in a loop until it is killed: prefs_writer FILE PAYLOAD_BYTES.
// Continues from the counter stored in FILE. Each round sets three states without waiting
// for the first two, so that writes queue and coalesce, then waits for the third and prints
// its counter once a write holding it has finished.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "platform/prefs_store.h"
#include "run_task.h"
#include "writer_state.h"

using tk::platform::PrefsStore;
using namespace tk::platform::testing;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: prefs_writer FILE PAYLOAD_BYTES\n");
        return 2;
    }
    const std::size_t payloadSize = std::stoul(argv[2]);
    auto store = tk::test::runTask(PrefsStore::open(argv[1]));

    std::int64_t counter = 0;
    if (const auto stored = store->getString(kWriterKey)) {
        const auto last = writerCounter(*stored, payloadSize);
        if (!last) {
            std::fprintf(stderr, "stored state is not whole\n");
            return 1;
        }
        counter = *last + 1;
    }
    for (;; counter += 3) {
        auto first = store->setString(std::string(kWriterKey), writerState(counter, payloadSize));
        auto second =
            store->setString(std::string(kWriterKey), writerState(counter + 1, payloadSize));
        if (tk::test::runTask(
                store->setString(std::string(kWriterKey), writerState(counter + 2, payloadSize)))) {
            std::printf("%lld\n", static_cast<long long>(counter + 2));
            std::fflush(stdout);
        }
    }
}
